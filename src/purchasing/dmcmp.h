#pragma once

// Purchasing data module: the purchase documents (invoice 21, supplier remission 22, purchase order 23,
// purchase return 24, supplier quotation 25), their accounting interfaces and postings, and what the
// stock popup hands to a purchasing screen (docs/compras.md, "The purchasing data module").

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"

#include <QDate>
#include <QObject>
#include <QString>

class Tfdmcmp : public QObject {
    Q_OBJECT

public:
    explicit Tfdmcmp(QObject *parent = nullptr);   // touches no database
    ~Tfdmcmp() override;

    // --- the documents ---------------------------------------------------------------------------
    // Each header by its id (parameter ID) with its lines as a detail linked by the header's id. They
    // are created with the module when the main data module exists; nothing opens them but a screen.
    db::ClientDataSet *TFactcomp = nullptr;          // FACTURAS_COMPRA
    db::ClientDataSet *TFactcompDetalle = nullptr;   // FACTURAS_COMPRAS_DETALLE
    db::ClientDataSet *TRemiprov = nullptr;          // REMISION_PROVEEDOR
    db::ClientDataSet *TRemiprovdetalle = nullptr;   // REMISION_PROVEEDOR_DET
    db::ClientDataSet *TOrdencomp = nullptr;         // ORDENES_COMPRA
    db::ClientDataSet *TOrcdetalle = nullptr;        // ORDENES_COMPRA_DETALLE
    db::ClientDataSet *TDevolcomp = nullptr;         // DEVOLUCIONES_COMPRAS
    db::ClientDataSet *Tdevolcompdetalle = nullptr;  // DEVOLUCIONES_COMPRAS_DET
    db::ClientDataSet *TCotiprov = nullptr;          // COTIZACION_PROVEEDOR
    db::ClientDataSet *TCotiprovdetalle = nullptr;   // COTIZACIONES_PROVEEDOR_DET
    // The procedures that give each kind a new id (output ID); the module that registers the documents
    // calls them, this program does not.
    static constexpr const char *SCambieidfactc = "CAMBIE_ID_COMPRAS";
    static constexpr const char *SCambieidremic = "CAMBIE_ID_REMIPROV";
    static constexpr const char *SCambieidordenc = "CAMBIE_ID_ORDENCOMP";
    static constexpr const char *SCambieiddevc = "CAMBIE_ID_DEVOLPROV";
    static constexpr const char *SCambieidcotc = "CAMBIE_ID_COTICOMP";

    // --- the purchase documents' accounting interfaces ----------------------------------------------
    // Every interface, with its additional accounts and its NIIF accounts as details (read only: they
    // are set up by the suite's purchasing module).
    db::ClientDataSet *TIntercomp = nullptr;      // INTERFAZ_COMPRAS
    db::ClientDataSet *TIntercmpctas = nullptr;   // INTERFAZ_COMPRAS_CTAS
    db::ClientDataSet *TIntcmpniif = nullptr;     // INTERFAZ_COMPRAS_NIIF
    static constexpr const char *SIdinterfazcmp = "CAMBIE_ID_INTERCOMPRA";
    // The candidates of the interface chooser (ID, NOMBRE), filled by abre_interfaz.
    db::ClientDataSet *CInterfaces = nullptr;

    // --- postings ----------------------------------------------------------------------------------
    // Each posts one document on the one posting contract (docs/contabilidad.md): the local book and,
    // when `fecha` is in the NIIF book's years, the NIIF book, in one transaction. Answers the voucher
    // id, 0 when nothing was posted (no row, errors, shown once per book, leave no voucher in either
    // book); sets fdm->mostrar_contabilizacion. An annulled document is refused by its procedure.
    int contabilice_facturac(int id, int interfaz, const QDate &fecha);      // 21, CONTABIL_FACTCOMP
    int contabilice_remiprov(int id, int interfaz, const QDate &fecha);      // 22, CONTABIL_REMIPROV
    int contabilice_devolucionc(int id, int interfaz, const QDate &fecha);   // 24, CONTABIL_DEVOLCOMP
    // The local book alone; the date is accepted and not used.
    int contabilice_facturai(int id, int interfaz, const QDate &fecha);      // 131, CONTABIL_FACTCOMP_INT
    int contabilice_cierrefaci(int id, int interfaz, const QDate &fecha);    // 137, CONTABIL_CIERRE_COMP_INT

    // The purchase interface a document of `tipo` and `prefijo` posts with (the shared chooser over
    // INTERFAZ_COMPRAS): none, a warning and 0; `elegir` false, 0 (the call only warns of a missing
    // one); one, its id; several, the chooser (cancelled: 0). A chosen interface of id 0 is refused
    // with its message and gives 0.
    int abre_interfaz(int tipo, const QString &prefijo, bool elegir);

    // --- the purchase order's approval ------------------------------------------------------------
    // The purchase chief's approval of order `id` through APRUEBE_ORDEN_COMPRA, which checks COMPRAS 63,
    // the order's state and the amount rule itself and records the session's user as the approver;
    // run again in a new transaction when another user was writing the order at the same moment.
    // True when this call approved it; false when the database approved nothing (already approved,
    // annulled, not there, over the maximum). A refusal of the database (the right, a maximum that is
    // not a number) is thrown.
    bool apruebe_orden_compra(int id);

    // --- hand-offs to the print screens ------------------------------------------------------------
    // The consultation writes the document's id just before it opens the print, which clears it.
    QString id_factura_compra_impresion;       // FACO_ID
    QString id_remision_proveedor_impresion;   // REPR_ID
    QString id_devolucion_compra_impresion;    // DVCO_ID
    QString id_orden_compra_impresion;         // ORDC_ID

    // --- what the stock popup hands to a purchasing screen -----------------------------------------
    // "S": the purchasing screen that opens the stock popup works with prices that include taxes.
    QString precio_con_impuestos;
    // The purchase quantities the popup's copy (F5) left in Csugerido, and the unit price copied
    // with them. The purchasing screen reads and resets both.
    bool sugerido_copiado = false;
    db::Decimal precio_sugerido;
    // In-memory rows, one per warehouse with a quantity to buy: Articulo (15), Bodega (2),
    // Sugerido (quantity) and Unidad (8). The purchasing screen opens it (abra_sugeridos) before it
    // opens the popup; the copy empties it and appends its rows.
    db::ClientDataSet *Csugerido = nullptr;
    // Opens Csugerido empty.
    void abra_sugeridos();

private:
    // Csugerido never reaches a database; a record set still names a connection.
    db::Connection sin_base_{QStringLiteral("Csugerido")};
};

extern Tfdmcmp *fdmcmp;
