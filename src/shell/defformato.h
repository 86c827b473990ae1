#pragma once

// The screens that edit one print layout (docs/formatos.md): the new-layout screen `Tfdefformato`
// and, in shell/modformato.h, the modify screen `Tfmodformato`, both captioned "Definición de
// formatos documentos". The header is typed in boxes above two grids, "Datos a imprimir" (the data
// items) and "Lineas y cuadros" (the drawing elements), nested under the header by
// TIDO_COD;PREF_PRE: F2 writes header, items and elements in one transaction.
//
// Keys (no Shift, Ctrl or Alt): F2 "F2: Grabar"; Esc "Esc: Cancelar"; Enter moves to the next box.
// Closing the window any other way (its close box, the program closing) with unsaved work asks
// "Si cancela ahora perderá los datos no grabados, continuar?"; "No" keeps it open.

#include "platform/ui/screenbase.h"

#include <QList>
#include <QString>

#include <utility>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

// What the two editing screens share: the record sets, the header boxes, the grids with their
// columns and the rules of new rows, the picture panel and the save.
class TEditorFormato : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit TEditorFormato(QWidget *parent = nullptr);

    bool functionKey(int key) override;

    // F2: the header boxes into the header row, then header, items and elements written in one
    // step; the screen closes. False (the screen stays) when the database refused something: the
    // error went to the error handler.
    virtual bool grabe();

    // The picture panel "Gráfico" of a "G" element (double click on the elements' grid).
    void muestre_grafico();
    void cargue_grafico();   // a click on the picture: a bitmap file into FOLI_IMAGEN
    void oculte_grafico();   // "Continuar"

    db::ClientDataSet *CFormato = nullptr;   // FORMATOS
    db::ClientDataSet *CDatos = nullptr;     // FORMATO_DATOS of the header
    db::ClientDataSet *CLineas = nullptr;    // FORMATO_LINEAS of the header

    QComboBox *CbDocumento = nullptr;
    QComboBox *CbPrefijo = nullptr;
    QComboBox *CbImpresora = nullptr;
    QLineEdit *EdNroItems = nullptr;
    QCheckBox *ChPaginas = nullptr;
    QLineEdit *EdEntrelinea = nullptr;
    QComboBox *CbFont = nullptr;
    QLineEdit *EdFsize = nullptr;
    QLineEdit *EdAncho = nullptr;
    QLineEdit *EdAlto = nullptr;

    ui::DataGrid *DgDatos = nullptr;
    ui::DataGrid *DgLineas = nullptr;
    QToolButton *BtAgregarDato = nullptr, *BtBorrarDato = nullptr;
    QToolButton *BtAgregarLinea = nullptr, *BtBorrarLinea = nullptr;

    QFrame *PnGrafico = nullptr;
    QPushButton *BtImagen = nullptr;   // shows the picture; a click loads another
    QPushButton *BtContinuar = nullptr;

    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
    QWidget *PnBotones = nullptr;   // the button row (the modify screen adds its own)

    // The running numbers the next new item and element take.
    int ultimo_dato = 0;
    int ultima_linea = 0;

protected:
    // Header, items and elements written in one step, the screen staying open; false when the
    // database refused something (the error handler was told).
    bool aplique();
    // Opens the header set (its command text set by the screen) with the two detail sets; false when
    // that failed (the error handler was told).
    bool abra_conjuntos();
    // The grids' columns once the fields exist.
    void configure_columnas();
    // Header row -> boxes, and boxes -> header row.
    void muestre_encabezado();
    bool tome_encabezado();
    // Drops every unsaved change.
    void descarte();
    // Whether anything typed is not saved: a change in the record sets or a header box that differs
    // from its column.
    bool hay_cambios() const;
    // The header boxes' texts by column.
    QList<std::pair<const char *, QString>> cajas_encabezado() const;
    void closeEvent(QCloseEvent *event) override;

    bool grabado_ = false;

private:
    void muestre_imagen();
};

class Tfdefformato : public TEditorFormato {
    Q_OBJECT

public:
    explicit Tfdefformato(QWidget *parent = nullptr);

    // Choosing the type: its prefixes; none: "Debe crear antes los prefijos para el tipo de
    // documento." and the screen closes.
    void elija_documento(int indice);
    // Choosing the prefix: refused with "Ya existe un formato para ese documento. Use la opción de
    // modificar." when the type already has a layout there.
    void elija_prefijo(int indice);
    bool grabe() override;
    // Esc: asks "Si cancela ahora perderá los datos no grabados, continuar?".
    void leave() override;

private:
    bool existe_formato(int tipo, const QString &prefijo) const;
    void ponga_clave(const QVariant &tipo, const QVariant &prefijo);
};
