#pragma once

// The stock exit (document type 12): goods that leave one or several of the company's warehouses,
// each line valued at the item's average cost at the document date. Its screens are the document
// family's (documents/pantalladocumento.h); its lines follow the rules every stock-out document
// shares (documents/pantallasalida.h), with the exit's leaves:
//   TFSalidas ("Salidas de mercancía"), a new exit: the taxes-included mark, the oldest-lot mark,
//     the reservation and inventory order of the header (typed by prefix and number, or picked: the
//     exit takes the reservation's goods or the order's pending lines), the stock-load panel (F7:
//     Traer Exist. / Shift+F7), and the lines: item by code or bar code, units, the stock check of
//     each line, lots and their balance, the valuation in the three tax modes and the kits replaced
//     by their components.
// The consultation, search and print screens are Tfedtsalidas, Tfbuscsalida and Tfimprsalida; they
// read everything they share with this screen from salidas::definicion().

#include "documents/definicion.h"
#include "documents/panelexistencias.h"
#include "documents/montos.h"
#include "documents/pantallasalida.h"
#include "platform/db/decimal.h"
#include "shell/replicador.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QCheckBox;
class QComboBox;
class QEvent;
class QObject;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace db {
class ClientDataSet;
class Row;
}

namespace salidas {

// The exit's definition (registered by registre_documento_salida at start-up, or on first use).
const documentos::Definicion &definicion();
void registre_documento_salida();

// The amount columns of the lines, stored with two decimals.
extern const QStringList kMontosDosDecimales;

// --- the entry an exit writes into another company of the group ---------------------------------
// (src/stock/salida_grabar.cpp; docs/salidas.md "The entry in another company")
// The entry is written from what the stored exit recorded (SALI_ENTCIA, SALI_ENTBASE, SALI_ENTPREF,
// SALI_ENTNUMERO, SALI_ENTBODE), once: SALI_ENTID then holds its id there. The save and the retry
// screen both write it here; a second call finds it (by SALI_ENTID, or there by its reference and
// concept) and writes nothing.
enum class EnvioEntrada {
    Nada,          // the exit asked for no entry (or is not there)
    Escrita,       // written now
    Encontrada,    // it was there already (reminder "Ya se encontró la entrada.")
    SinConexion,   // the company was not reached ("No se pudo entablar la conexión con " + its database)
    Fallo,         // the company refused it (the error is in the result)
};
EnvioEntrada escriba_entrada_en_otra(qint64 id_salida, TReplicador::Resultado &r, const QString &base_cola = {});
// The annulment of that entry, carried over to the company and database the exit recorded (the
// retry screen's row names the database when the exit does not): the entry by SALI_ENTID while it
// still carries the exit's reference, else the one there with the exit's reference, date and the
// concept the write gave it ("SL No." + prefix + number + "-"). An entry annulled already stays as
// it is, so a second call changes nothing. Nothing is queued here.
EnvioEntrada anule_entrada_en_otra(qint64 id_salida, TReplicador::Resultado &r, const QString &base_cola = {});
// The same, once the exit's own annulment is committed (the search's annulment): a company not reached,
// or refusing it, gets the "e" row of the queue (registre_cola_entrada), and the result holds the
// messages to show. Nothing when the exit recorded no entry elsewhere.
TReplicador::Resultado anule_entrada_otra_compania(qint64 id_salida);
// The queue row of an entry still to write ("E") or to annul ("e"): the exit's id, its prefix +
// number, the company's code (never "INV") and database. One row per exit, letter and company: queued
// again, it stays one row; another document's row under the exit's id is left alone
// (TReplicador::registre_pendiente_id).
void registre_cola_entrada(QChar letra, qint64 id_salida, const QString &referencia, const QString &compania,
                           const QString &base);
// The retry screen's rows "E" / "e" of another company come here (registered with the area's screens).
void registre_reintento_entrada();

}  // namespace salidas

class TFSalidas : public TPantallaSalidaStock {
    Q_OBJECT

public:
    explicit TFSalidas(QWidget *parent = nullptr);
    ~TFSalidas() override;

    // --- the exit's own header -----------------------------------------------------------------
    QCheckBox *CkImptos = nullptr;     // "Imptos incluídos"
    QCheckBox *CkLoteAnt = nullptr;    // "Traer lote más antiguo"
    QLineEdit *EdReserva = nullptr;    // reservation: prefix and number, typed or picked
    QToolButton *BtReserva = nullptr;
    QLineEdit *EdOrden = nullptr;      // inventory order: prefix and number, typed or picked
    QToolButton *BtOrden = nullptr;

    // --- the exit's own buttons ----------------------------------------------------------------
    QPushButton *BtTraerExistencias = nullptr;   // "F7: Traer Exist."

    // Stock-load panel.
    documentos::PanelExistencias *PnExistencias = nullptr;
    QComboBox *CbFamiliaDesde = nullptr, *CbFamiliaHasta = nullptr;
    QComboBox *CbGrupoDesde = nullptr, *CbGrupoHasta = nullptr;
    QPushButton *BtTraeExistencias = nullptr;    // "Trae existencias"
    QPushButton *BtCancelaExistencias = nullptr; // "Cancelar"

    // Shows the stock-load panel (Shift+F7, "F7: Traer Exist.").
    void muestre_panel_existencias();
    // "Trae existencias": the stock of the header's warehouse at the end of the document date, for the
    // ranges of families and groups, becomes the lines.
    void traiga_existencias();

    // --- the reservation and the inventory order (src/stock/salida_reserva.cpp) -----------------
    // Leaving "Reserva:" with a reservation's prefix and number: the exit takes its goods (its third
    // party, warehouse and pending lines), or, when the lines are to be checked against it, only ties
    // itself to it.
    void reserva_digitada();
    // Leaving "Orden:" with an order's prefix and number: the order's pending lines.
    void orden_digitada();
    // The reservation search as a picker (its choice comes back on activation), and the order picker.
    void abra_selector_reserva();
    void abra_selector_orden();
    // The reservation whose goods the exit takes ("0": none).
    QString reserva_en_uso() const { return reserva_en_uso_; }

    // Whether lines of a kit the clerk typed are being written in its place.
    bool expandiendo_kit() const { return expandiendo_; }

    // --- "Replicar como entrada " (src/stock/salida_grabar.cpp) ----------------------------------
    // Shown with INVENTARIO/SALIDAS "REPLICAR COMO ENTRADA EN OTRA COMPAÑIA" = "SI": the company
    // ("Servidor:", one database per REPLICA_COMPANIA row), "Generar entrada en otra compañía" (enables
    // "Continuar"), and once connected the entry's prefix, number and warehouse there.
    QGroupBox *GbReplica = nullptr;
    QComboBox *CbServidor = nullptr;
    QCheckBox *CkGenerarEntrada = nullptr;
    QPushButton *BtContinuar = nullptr;
    QComboBox *CbPrefijoReplica = nullptr;
    QLineEdit *EdNumeroReplica = nullptr;
    QComboBox *CbBodegaReplica = nullptr;
    // "Continuar": reads the entry prefixes and warehouses of the chosen company. False when it was
    // not reached (its message shown, nothing queued: the exit is not stored yet).
    bool continue_replica();
    // Whether the save writes the entry (the company was reached and its prefix and warehouse chosen).
    bool entrada_en_otra() const { return replica_lista_; }

protected:
    TFSalidas(Modo modo, QWidget *parent);

    void lea_configuracion() override;
    void configure_campos() override;
    void configure_rejilla() override;
    void nueva_linea(db::ClientDataSet &ds) override;
    bool acepte_linea(db::ClientDataSet &ds) override;
    void nuevo_encabezado_propio() override;
    void muestre_encabezado_propio() override;
    void escriba_encabezado_propio() override;
    void prefijo_cambiado() override;
    bool salida_propia() override;
    bool atajo_propio(int key, Qt::KeyboardModifiers modificadores) override;

    // The exit's part of the shared line rules: the average cost with the taxes as the header says,
    // the exit's amounts, the header's marks, the reservation in use, and the kits' own moves.
    db::Decimal costo_linea(const QString &articulo) override;
    documentos::MontosLinea montos_linea(const db::Decimal &costo) override;
    bool impuestos_incluidos() const override;
    bool lote_antiguo() const override;
    db::Decimal reservado_propio(const QString &articulo, const QString &bodega) override;
    bool codigo_digitado(QString codigo) override;
    void activacion_propia() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void valore_todas() override;

    // The save's steps of the exit (src/stock/salida_grabar.cpp).
    bool verifique_lineas() override;
    void antes_de_escribir() override;
    void copie(int id) override;
    void siguiente() override;

private:
    void cree_replica_entrada();
    void prepare_replica_entrada();
    void prefijo_replica_cambiado();
    void suelte_replica_entrada();
    void escriba_entrada_elegida(int id);

    void cree_controles_salida();
    // Rows of a source (item code, quantity, unit, lot, warehouse, description) become lines through the
    // rules of a typed line; a refused one stops the load.
    void cargue_origen(const QList<db::Row> &filas);
    void lineas_vaciadas() override;
    // Kits: the line just posted is replaced by its components when it is a kit to expand.
    bool kit_a_expandir(const QString &articulo);
    void expanda_kit();
    void anote_componentes();
    QVariantList huella_componente() const;

    // Configuration read at creation.
    bool columna_consumo_ = false;
    bool inhabilitar_imptos_ = false;
    bool consumo_en_base_ = false;
    bool expandir_kits_ = false;
    bool verificar_reserva_ = false;
    bool mostrar_lote_antiguo_ = false;
    bool replicar_entrada_ = false;

    // State between events.
    QString reserva_en_uso_ = QStringLiteral("0");
    bool cargando_salida_ = false;
    bool expandiendo_ = false;
    // The kit line just posted, waiting to be replaced by its components (its SADE_ITEM; 0: none).
    int kit_pendiente_ = 0;
    // What each component line held when it was written (by SADE_ITEM): a change of it is refused.
    QHash<int, QVariantList> componentes_;

    // "Replicar como entrada ": the company reached and the automatic mark of its entry prefixes.
    bool replica_lista_ = false;
    QString replica_compania_, replica_base_;
    QHash<QString, bool> replica_prefijo_auto_;
};
