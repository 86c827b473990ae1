#pragma once

// ConsultaMovimiento: what the three movement screens share (Tfmovarti "Movimiento por artículo",
// Tfmovlote "Movimiento por lote", Tfmovtercero "Movimiento por tercero"). Each lists, row by row, the
// stock ledger's effects on one item in a period (MOVARTI_CANTIDADES, MOVLOTES_DESDE_HASTA,
// MOVTERCERO_DESDE_HASTA; docs/stock.md) with the sums of what entered and left, and opens the
// consultation of the document behind a row (F4 or a double click).
//
// Each screen reads its hand-off fields when it is created (the item from Tfdm::articulo_buscado; the
// warehouse, lot, expiry and NIT from TfdmArt; the period, Tfmovarti only, from
// fecha_inicial_consulta / fecha_final_consulta) and keeps them for its whole life: only the period
// changes. Every activation and every change of a date runs the query again.
//
// Keys: F5 runs the query again, F4 opens the document of the current row, Esc closes. A row's
// document opens through the screen registry: the row's short type name gives the type code (the
// catalogue of document types), the code gives the consultation screen and the found-document slot
// that receives the id; a type without a consultation screen in this program opens nothing.

#include "platform/ui/screenbase.h"

#include <QDate>
#include <QHash>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class FilaFiltros;
class OrdenRejilla;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DateBox;
class GridFooter;
}  // namespace ui

class ConsultaMovimiento : public ui::ScreenBase {
    Q_OBJECT

public:
    enum class Clase { Articulo, Lote, Tercero };

    ~ConsultaMovimiento() override;

    // The consultation screen of a document type, empty for a type that has none.
    static QString pantalla_consulta(int tipo);

    // What the screen holds.
    Clase clase() const { return clase_; }
    QString articulo() const { return articulo_; }
    QString bodega() const { return bodega_; }
    QString lote() const { return lote_; }
    QString vencimiento() const { return vencimiento_; }
    QString tercero() const { return tercero_; }
    QDate desde() const;
    QDate hasta() const;

    // Runs the query with the header's values (F5, each activation, a change of either date). False
    // when it failed: the error went to the common handler and the grid is empty.
    bool cargue();
    // F4: opens the consultation of the current row's document; null when nothing opened.
    QWidget *consulte();
    // The type code of the current row (0 when its short name is not in the catalogue or there is no
    // row) and its document id.
    int tipo_actual() const;
    qint64 id_actual() const;

    bool functionKey(int key) override;

    // --- controls --------------------------------------------------------------------------------
    ui::DateBox *DtDesde = nullptr, *DtHasta = nullptr;
    QLineEdit *EdArticulo = nullptr, *EdDescripcion = nullptr;
    QLineEdit *EdLote = nullptr, *EdVence = nullptr;         // Tfmovlote
    QLineEdit *EdTercero = nullptr, *EdNombre = nullptr;     // Tfmovtercero
    QCheckBox *CbFiltros = nullptr;
    ui::DataGrid *GrMovimiento = nullptr;
    OrdenRejilla *OrdenMovimiento = nullptr;
    FilaFiltros *FiltrosMovimiento = nullptr;
    ui::GridFooter *PieMovimiento = nullptr;
    QPushButton *BtActualizar = nullptr, *BtConsultar = nullptr, *BtSalir = nullptr;

    db::ClientDataSet *CMovimiento = nullptr;

protected:
    // Reads the hand-off fields of its kind (the subclass's constructor calls it, then
    // finishCreation()).
    explicit ConsultaMovimiento(Clase clase, QWidget *parent = nullptr);

private:
    void cree_controles();
    void lea_tipos();
    void activar();
    int fila_origen() const;

    Clase clase_;
    QString articulo_, bodega_, lote_, vencimiento_, tercero_;
    int sucursal_ = 0;
    QHash<QString, int> tipos_;   // TIDO_NOMCORTO -> TIDO_COD
    bool creado_ = false;
};
