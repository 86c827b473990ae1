#pragma once

// TFExistencias ("Existencias"): the stock popup of one item. The stock of the item at a date, in
// the unit chosen, warehouse by warehouse (EXISTENCIAS_COMPRAS: stock, reserved, ordered, sales,
// latest purchase, suggested purchase), with the rows of the stock company beside them, the item's
// average and last cost with and without taxes for users with the cost right, and the ways to the
// item's lots, third parties, stands, reservations, inventory orders, suppliers and cost history.
//
// The opener writes the item to `articulo_existencias` (and optionally the date to `fecha_consulta`,
// or, from a document line, the document's date to `fecha_documento`, and the warehouse of its line
// to TfdmArt's `bodega_consulta`) and opens it as a child window; the popup clears the item and both
// dates. It gives nothing back, except the purchase quantities of F5 to the
// purchasing data module.

#include "platform/db/clientdataset.h"
#include "platform/db/decimal.h"
#include "platform/ui/screenbase.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class OrdenRejilla;

namespace ui {
class DataGrid;
class DataNavigator;
class GridFooter;
}  // namespace ui

class TFExistencias : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit TFExistencias(QWidget *parent = nullptr);
    ~TFExistencias() override;

    // A date handed over as text: "yyyy/MM/dd", "yyyy-MM-dd" or "dd/MM/yyyy"; an invalid date for
    // anything else (the popup then takes today).
    static QDate fecha_de_texto(const QString &texto);
    // `valor` × (1 + `porcentaje` / 100), rounded to a whole number, a half going to the even one.
    static db::Decimal mas_impuesto(const db::Decimal &valor, const db::Decimal &porcentaje);

    // --- what the popup holds ----------------------------------------------------------------------
    QString articulo() const { return articulo_; }
    QString bodega_resaltada() const { return bodega_; }
    QDate fecha() const;
    QString unidad() const;
    bool acceso_permitido() const { return acceso_; }
    bool con_costos() const { return costos_; }

    // --- what the user does ----------------------------------------------------------------------
    // Reads the stock grid again: the own company's rows, then the stock company's as local rows.
    // Purchase quantities typed for the own warehouses are kept.
    void refresque();
    void activar();                 // each activation: refresh and focus on the unit list
    void cambio_unidad_o_fecha();   // reload without the stock company, costs again (no consumption tax)
    bool abra_stand();              // F6: false when there is no current row
    bool grabe_stand();             // F2 with the stand box open
    void cancele_stand();           // Esc with the stand box open
    bool abra_lotes();              // F7
    bool abra_terceros();           // "F4:Terceros"
    void cierre_lotes();
    void cierre_terceros();
    void movimiento_lote();         // "&Movimiento" of the lots panel
    void movimiento_tercero();      // "&Movimiento" of the third parties panel
    // F5: the purchase quantities to the purchasing data module; false when nothing was copied
    // (the popup then stays open).
    bool copie_sugeridos();
    void precio_editado();          // leaving the price box

    // The warehouse of the current row of the stock grid (empty without rows).
    QString bodega_actual() const;
    // The source row of the current grid row, -1 without one.
    int fila_actual() const;

    bool functionKey(int key) override;
    void leave() override;

    // --- controls --------------------------------------------------------------------------------
    QLineEdit *EdArticulo = nullptr, *EdDescripcion = nullptr;
    QComboBox *EUnidad = nullptr;
    QDateEdit *EFecha = nullptr;
    QLabel *LbIva = nullptr;
    QLineEdit *EIva = nullptr;
    QLabel *LbCostop = nullptr, *LbUltimoc = nullptr, *LbPrommasiva = nullptr, *LbUltmasiva = nullptr,
           *LbPrecio = nullptr, *LbPrmasiva = nullptr;
    QLineEdit *Costop = nullptr, *Ultimoc = nullptr, *Prommasiva = nullptr, *Ultmasiva = nullptr,
              *Precio = nullptr, *Prmasiva = nullptr;

    ui::DataGrid *GrExistencias = nullptr;
    ui::GridFooter *PieExistencias = nullptr;
    OrdenRejilla *OrdenExistencias = nullptr;

    QPushButton *BtProveedores = nullptr, *BtCopiar = nullptr, *BtStands = nullptr, *BtTerceros = nullptr,
                *BtLotes = nullptr, *BtReservas = nullptr, *BtOrdenes = nullptr, *BtCostos = nullptr,
                *BtSalir = nullptr;

    // Lots panel ("Detalle lotes").
    QFrame *PnLotes = nullptr;
    ui::DataGrid *GrLotes = nullptr;
    ui::GridFooter *PieLotes = nullptr;
    ui::DataNavigator *NavLotes = nullptr;
    QPushButton *BtMovLote = nullptr, *BtCerrarLotes = nullptr;
    // Third parties panel ("Detalle terceros").
    QFrame *PnTerceros = nullptr;
    ui::DataGrid *GrTerceros = nullptr;
    ui::DataNavigator *NavTerceros = nullptr;
    QPushButton *BtMovTercero = nullptr, *BtCerrarTerceros = nullptr;
    // Stand box ("Modificar Stand ").
    QFrame *PnStand = nullptr;
    QLineEdit *EdStandArticulo = nullptr, *EdStandBodega = nullptr, *EdStandCod = nullptr, *EdStandMax = nullptr,
              *EdStandMin = nullptr;
    QPushButton *BtGrabarStand = nullptr, *BtCancelarStand = nullptr;

    // --- record sets -----------------------------------------------------------------------------
    db::ClientDataSet *CArticulo = nullptr;     // the item header
    db::ClientDataSet *CExistencias = nullptr;  // the stock grid
    db::ClientDataSet *CLotes = nullptr;        // SALDO_LOTES_FECHA
    db::ClientDataSet *CSaldoter = nullptr;     // SALDO_TERCEROS_FECHA
    db::ClientDataSet *CStand = nullptr;        // the STANDS row of the item and warehouse

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cree_controles();
    QFrame *cree_panel(const QString &titulo, const char *nombre);
    void abra_existencias();
    void agregue_compania2();
    void calcule_costos(bool con_consumo);
    void muestre_costos(bool visibles);
    void coloque_panel(QFrame *panel);
    void abra_pantalla(const QString &clase);
    QString modulo_acceso() const;
    db::Decimal decimal_de(const QLineEdit *caja) const;
    void ponga(QLineEdit *caja, const db::Decimal &valor);

    void ajuste_tamano();

    static constexpr int kAncho = 750, kAlto = 352;   // the design size
    static constexpr int kAnchoMaximo = 1180;         // what a 1366-pixel screen leaves to a child window

    QString articulo_;
    QString bodega_;
    QString precio_con_impuestos_;
    bool acceso_ = false;
    bool costos_ = false;
    bool cerrando_ = false;
    bool cargando_ = false;
    db::Decimal iva_;
    db::Decimal consumo_;
    QDate fecha_cargada_;
    QString unidad_cargada_;
};
