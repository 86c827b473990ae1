#pragma once

// TFartxprov ("Artículos por proveedor"): the items a supplier sells, with the supplier's reference,
// description, cost and its date, edited in one grid and saved with F2; and the import of references
// and costs from a text file. Opened from the supplier search with the NIT in fdmter->nit_seleccionado
// (taken and emptied).
//
// A code typed in a row names the item (its description fills the row; a code that names no item is
// refused with "Artículo inactivo o no encontrado."); "?" plus text, F9 or a double click open the
// item search, whose pick goes into a new row when the screen is activated again.
//
// Saving and importing change what the company buys from the supplier: both need the right to modify
// suppliers (refused: "Acceso no permitido. NO se grabarán los cambios."). A save the database refuses
// keeps the screen open with what was typed.
//
// Import file: text, one item per line (CR, LF or CR LF; a last line without its end counts too);
// fields separated by "," and optionally enclosed in double quotes (a comma inside quotes belongs to
// the field, the quotes are dropped): code, cost, supplier's reference (optional); further fields are
// ignored and a field is cut at 255 characters. A line whose code names no item, or without code or
// a numeric cost, is skipped. An item already listed takes the new cost, date and reference.

#include "shell/pantallamaestra.h"

#include <QStringList>

class QDateEdit;
class QFrame;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace ui {
class DataNavigator;
}

// The lines and fields of an import file, as described above.
QList<QStringList> lea_lineas_importacion(const QByteArray &contenido);

class TFartxprov : public TPantallaMaestra {
    Q_OBJECT
public:
    explicit TFartxprov(QWidget *parent = nullptr);
    ~TFartxprov() override;

    const QString &nit() const { return nit_; }

    bool grabe_articulos();        // F2
    void busque_articulo();        // F9
    void muestre_importacion();    // "F9:Importar"
    // "F2: Importar": false when the path is missing or the file cannot be read.
    bool importe();
    void activar();

    bool functionKey(int key) override;
    void leave() override;

    QLineEdit *EdNit = nullptr, *EdNombre = nullptr;
    db::ClientDataSet *CArticulos = nullptr;
    ui::DataGrid *DgArticulos = nullptr;
    ui::DataNavigator *Navegador = nullptr;
    QPushButton *BtGrabar = nullptr, *BtSalir = nullptr, *BtImportar = nullptr;
    // The import box.
    QFrame *PnImportar = nullptr;
    QLineEdit *EdArchivo = nullptr;
    QDateEdit *EdFecha = nullptr;
    QProgressBar *Progreso = nullptr;
    QPushButton *BtExplorar = nullptr, *BtImportarArchivo = nullptr, *BtCancelarImportar = nullptr;

protected:
    QPushButton *boton_emergente_f2() const override;

private:
    bool puede_grabar() const;
    QString descripcion(const QString &codigo) const;

    QString nit_;
};
