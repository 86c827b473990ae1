#pragma once

// Tfentrada ("Entradas de mercancía"): a new stock entry, document type 11. The screen keeps the
// header and its lines in one nested record set, checks every typed line against the item data
// module, and saves with F2: the accounting interface, the id, header and lines written in one step,
// the price copy, the posting, the movement copy, the print and the next entry with the same prefix.
//
// What does not draw lives in plain functions (namespace entradas) that the tests call directly: the
// amounts of a line in the three tax modes, and the write of the entry.

#include "platform/db/decimal.h"
#include "platform/ui/screenbase.h"

#include <QDate>
#include <functional>
#include <QPointer>
#include <QString>
#include <QStringList>

class CajaTercero;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DataNavigator;
}

namespace entradas {

// The amounts of one line. Every product or quotient is taken to four decimals, a tie going to the
// even neighbour, at the point where it is kept:
//   base = q × c × (100 − d) / 100
//   costs before taxes ("N"):   VAT = base × p / 100          total = base + VAT + f × q × k
//   taxes included, consumption tax inside the base:
//                               VAT = (base − q × k) × p / (100 + p)   total = base
//   taxes included otherwise:   VAT = base × p / (100 + p)    total = base + q × k
struct MontosLinea {
    db::Decimal base, iva, total;
};
MontosLinea calcule_montos(const db::Decimal &cantidad, const db::Decimal &costo, const db::Decimal &descuento,
                           const db::Decimal &iva, const db::Decimal &consumo, const db::Decimal &factor,
                           bool impuestos_incluidos, bool consumo_en_base);

// The suggested unit cost of a line: the last cost, or the average one ("PROMEDIO"), or the higher of
// the two ("MAYOR"); with taxes included, the VAT added and, when the consumption tax is part of the
// base, factor × consumption tax added too.
db::Decimal costo_sugerido(const QString &politica, const db::Decimal &ultimo, const db::Decimal &promedio,
                           bool impuestos_incluidos, const db::Decimal &iva, bool consumo_en_base,
                           const db::Decimal &factor, const db::Decimal &consumo);

// The amount columns of the lines hold two decimals. The screen keeps the four-decimal results while
// the user types; the write brings each to two decimals as the column stores it (half away from
// zero), so that after the save the lines, the footer sums and the print show what the database holds.
extern const QStringList kMontosDosDecimales;

// What the write of an entry did.
struct ResultadoEscritura {
    bool escrita = false;   // header and lines are in the database
    int id = 0;             // the entry's id (taken even when the write failed: F2 writes it again)
    int intentos = 0;       // attempts of the write (more than one when another user held a row)
};

// Steps 4 and 5 of the save: an id from CAMBIE_ID_ENTRADA when the header has none yet (the header
// posted with it), then header and lines written in one transaction, all or nothing. A write that
// meets another user's write of the same rows (two entries of one item posted at once) is written
// again from the start; the user sees only the last attempt's error. On failure nothing is in the
// database, the record sets keep every change and the id, and the error went to the error handler.
ResultadoEscritura escriba_entrada(db::ClientDataSet &encabezado, int intentos_conflicto = 5);

// The price copy of the save: for each item of the lines, its sale price and its price rows, copied
// to every company of REPLICA_COMPANIA (queue rows of type "P"). `avance` hears the progress text.
void copie_precios(const QStringList &articulos, const std::function<void(const QString &)> &avance);

// The movement copy of the save: whether it is on (INVENTARIO/EXISTENCIAS "REPLICAR MOVIMIENTOS DE
// INVENTARIO EN COMPAÑIA DE EXISTENCIAS" and "... DE COMPROBANTES DE INVENTARIO" "SI", INVENTARIO/
// ARTICULOS "REPLICACION INMEDIATA ..." "INMEDIATA", each read only when the one before matched),
// and the copy of entry `id` into its warehouse's stock company.
bool replicacion_movimientos();
void replique_movimiento(int id);

}  // namespace entradas

class Tfentrada : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfentrada(QWidget *parent = nullptr);
    ~Tfentrada() override;

    // --- record sets ---------------------------------------------------------------------------
    db::ClientDataSet *CEntrada = nullptr;      // the header (a draft of the user, or a new one)
    db::ClientDataSet *CEntradaDet = nullptr;   // its lines, nested
    db::ClientDataSet *CPrefijo = nullptr;      // active entry prefixes the user may use
    db::ClientDataSet *CBodega = nullptr;       // active warehouses the user may use

    // --- header --------------------------------------------------------------------------------
    QComboBox *CbPrefijo = nullptr;
    QLineEdit *EdNumero = nullptr;
    QDateEdit *EdFecha = nullptr;
    QLineEdit *EdConcepto = nullptr;
    QLineEdit *EdReferencia = nullptr;
    QComboBox *CbBodega = nullptr;
    QCheckBox *CkImptos = nullptr;
    QLineEdit *EdTercero = nullptr;
    QLineEdit *EdOrden = nullptr;
    QToolButton *BtBodegas = nullptr;
    QToolButton *BtBuscar = nullptr;
    QToolButton *BtTerceros = nullptr;
    QToolButton *BtOrden = nullptr;

    // --- lines ---------------------------------------------------------------------------------
    ui::DataGrid *DgDetalle = nullptr;
    ui::DataNavigator *NvDetalle = nullptr;
    QLabel *LbPie = nullptr;            // count of lines and the sums
    QPlainTextEdit *MmObs = nullptr;
    QLineEdit *EdDescripcion = nullptr; // description of the current line
    QLabel *LbBodegaLinea = nullptr;    // warehouse name of the current line
    QLabel *LbReplicando = nullptr;     // "Actualizando información en la compañia ..."

    // --- buttons -------------------------------------------------------------------------------
    QPushButton *BtGrabar = nullptr;
    QPushButton *BtCancelar = nullptr;
    QPushButton *BtTraerSalida = nullptr;
    QPushButton *BtNegativos = nullptr;

    // Negative stock range panel (F8:Trae Negativos).
    QWidget *PnNegativos = nullptr;
    QComboBox *CbFamiliaDesde = nullptr, *CbFamiliaHasta = nullptr;
    QComboBox *CbGrupoDesde = nullptr, *CbGrupoHasta = nullptr;
    QPushButton *BtTraeExistencias = nullptr;
    QPushButton *BtCancelaNegativos = nullptr;

    // The save (F2). True when the entry was written.
    bool grabe();
    // Esc / "ESC: Cancelar": cancels the line being typed, else asks and closes.
    void leave() override;
    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;

    // Whether the screen closed itself while opening (no prefix).
    bool cerrando() const { return cerrando_; }
    // The header's prefix and number as they stand.
    QString prefijo() const;
    QString numero() const;
    // Sums of the footer (as stored: amounts to two decimals).
    db::Decimal suma(const QString &campo) const;

    // Activation hand-offs: the item chosen in the item search, the third party of the picker.
    void active();
    // "Trae existencias" of the negative stock panel.
    void traiga_negativos();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void cree_controles();
    void cree_datos();
    void lea_configuracion();
    void abra_borrador();
    void abra_prefijos();
    void abra_bodegas();
    // A new header in memory; its id (0 or less) is replaced by a real one when it is saved.
    void nuevo_encabezado(int id_provisional = 0);
    void muestre_encabezado();
    void escriba_encabezado();
    void cambie_prefijo();
    void valide_numero_digitado();
    void valide_fecha_digitada();
    void cambie_bodega();
    void cambie_impuestos();
    void siguiente_documento(const QString &prefijo);
    void abra(const QString &clase);
    bool cierre_linea();

    // Lines.
    void configure_rejilla();
    void configure_campos();
    void nueva_linea(db::ClientDataSet &ds);
    bool acepte_linea(db::ClientDataSet &ds);
    bool codigo_digitado(QString codigo);
    void articulo_cambiado();
    void unidad_cambiada();
    void lote_cambiado();
    bool bodega_linea_cambiada(const QString &bodega);
    void sugiera_costo();
    void calcule_linea();
    void recalcule_lineas();
    void revalide_linea();
    void actualice_pie();
    void actualice_linea_actual();
    void busque_articulo();
    void abra_existencias(bool con_bodega);
    void datos_adicionales();
    bool inserte_linea();

    bool ponga_y_verifique(const QString &campo, const QVariant &v);
    QDate fecha_encabezado() const;
    // Whether a line's warehouse is given and is one of the list's; otherwise the user is told which.
    bool bodega_valida(const QString &bodega) const;
    bool impuestos_incluidos() const;
    bool lotes_linea(const QString &articulo);
    db::Decimal valor(const QString &campo) const;
    QString texto(const QString &campo) const;
    void ponga(const QString &campo, const QVariant &valor);

    // Configuration read at creation.
    bool columna_consumo_ = false;
    QString politica_costo_;
    bool negativas_ = false;
    bool inhabilitar_imptos_ = false;
    bool filtrar_familia_ = false;
    bool replicar_movimientos_ = false;
    QString costo_cero_;
    bool verificar_orden_ = false;
    bool inhabilitar_fecha_ = false;
    bool bodega_por_item_ = false;
    bool consumo_en_base_ = false;
    bool acceso_costos_ = true;

    // State between events.
    int contador_lineas_ = 0;
    QString orden_origen_ = QStringLiteral("0");
    QStringList unidades_;
    bool lotes_ = false;
    bool encabezado_grabado_ = false;   // the header was posted by a save (lines re-validated on scroll)
    bool foco_rejilla_ = false;
    CajaTercero *caja_tercero_ = nullptr;   // the third party box and its picker
    bool cerrando_ = false;
    bool guardada_ = false;             // the entry on screen is in the database
    bool grabando_ = false;
    bool calculando_ = false;
    bool cargando_ = false;             // the header widgets are being filled from the record set
    bool colocada_ = false;
    QString numero_validado_;
    QDate fecha_validada_;
    int bodega_anterior_ = -1;
};
