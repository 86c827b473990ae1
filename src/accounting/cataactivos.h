#pragma once

// Tfcataactivos ("Catálogo de activos"): prints or exports the fixed assets of a code or description
// range (CATALOGO_ACTIVOS) through the report definition "catalogos" of Contabilidad/Reportes, with
// the parameters "NomCia" (GENERAL / GENERAL "NOMBRE COMPAÑIA"), "Titulo", "Licencia" and "Usuario".
// F2 prints (the print options first), "F4:Exportar" saves the rows in one of the grid's five file
// types (proposing "RepActivos."). An empty range is "0" to "ZZ"; "Hasta:" left empty takes "Desde:".
// An empty "Título:" is composed from the order and the range. The screen closes after printing,
// exporting or finding no data ("No hay datos que cumplan con los rangos indicados.").
//
// A double click on "Desde:" or "Hasta:" opens the local chart picker; the code chosen fills that box
// when the screen is active again (Tfdmcnt::cuenta_seleccionada, taken and cleared).

#include "platform/print/document.h"
#include "platform/ui/screenbase.h"

#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class Row;
}

class Tfcataactivos : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfcataactivos(QWidget *parent = nullptr);
    ~Tfcataactivos() override;

    enum class Resultado { Impreso, Exportado, SinDatos, Cancelado, Fallido };
    // F2 (exportar false) or "F4:Exportar": reads the range, then prints or exports, and closes.
    Resultado ejecute(bool exportar);
    // The title composed from the order and the range: "Orden:" caption ":" from "..." to.
    QString titulo_compuesto() const;

    // What the last print drew, the rows it read and the parameters it was given.
    const print::Document &documento() const { return documento_; }
    int filas() const { return filas_; }
    QString parametro(const QString &nombre) const;

    bool functionKey(int key) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    QLineEdit *EdDesde = nullptr, *EdHasta = nullptr, *EdTitulo = nullptr;
    QRadioButton *RbCodigo = nullptr, *RbDescripcion = nullptr;
    QPushButton *BtImprimir = nullptr, *BtExportar = nullptr, *BtSalir = nullptr;
    QLabel *PnGenerando = nullptr;

private:
    void activar();

    QLineEdit *campo_cuenta_ = nullptr;   // the box whose double click opened the chart
    print::Document documento_;
    int filas_ = 0;
    QList<QPair<QString, QVariant>> parametros_;
};
