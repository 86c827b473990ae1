/*
 * Builds the record sets of the purchase documents and of their accounting interfaces, posts those
 * documents and approves purchase orders. The first instance made publishes itself in fdmcmp; when
 * fdm is null, only the in-memory Csugerido is created and the other sets stay null. Each posting
 * method pairs the caller's id, interface and date with one of the constants below and leaves the
 * work to contabilice_documento; the interface id can come from abre_interfaz. The approval uses
 * none of the record sets: it runs its procedure directly on fdm's connection.
 */
#include "purchasing/dmcmp.h"

#include "accounting/contabilizacion.h"
#include "purchasing/conjuntos.h"
#include "platform/db/retry.h"
#include "shell/dm.h"

#include <QStringList>

Tfdmcmp *fdmcmp = nullptr;

namespace {

// The purchase documents' postings: the procedure of each kind, with its NIIF twin for the documents
// that reach the NIIF book (errors read under the type and under 1000 + the type).
const DocumentoContable kFacturaCompra{21, "CONTABIL_FACTCOMP", true, nullptr};
const DocumentoContable kRemisionProveedor{22, "CONTABIL_REMIPROV", true, nullptr};
const DocumentoContable kDevolucionCompra{24, "CONTABIL_DEVOLCOMP", true, nullptr};
// The false marks a kind without a NIIF twin: 131 and 137 reach the local book alone.
const DocumentoContable kFacturaImportacion{131, "CONTABIL_FACTCOMP_INT", false, nullptr};
const DocumentoContable kCierreImportacion{137, "CONTABIL_CIERRE_COMP_INT", false, nullptr};

}  // namespace

Tfdmcmp::Tfdmcmp(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmcmp"));
    // A later instance still builds its own sets but does not take over the global.
    if (!fdmcmp)
        fdmcmp = this;
    // Made before the test of fdm because it needs no database, so the suggested quantities can be
    // used even when the document sets are not created.
    Csugerido = new db::ClientDataSet(sin_base_, QStringLiteral("Csugerido"), this);
    Csugerido->setObjectName(QStringLiteral("Csugerido"));
    Csugerido->addField(QStringLiteral("Articulo"), db::FieldType::Text, 15);
    Csugerido->addField(QStringLiteral("Bodega"), db::FieldType::Text, 2);
    Csugerido->addField(QStringLiteral("Sugerido"), db::FieldType::Decimal);
    Csugerido->addField(QStringLiteral("Unidad"), db::FieldType::Text, 8);
    if (!fdm)
        return;

    // Each call fills the two member pointers it is given, header first, then lines; the last two
    // names are the header's id and the line's item, here FACO_ID and FCDE_ITEM.
    documento_lectura(this, TFactcomp, TFactcompDetalle, "TFactcomp", "TFactcompDetalle", "FACTURAS_COMPRA", "FACTURAS_COMPRAS_DETALLE",
              "FACO_ID", "FCDE_ITEM");
    documento_lectura(this, TRemiprov, TRemiprovdetalle, "TRemiprov", "TRemiprovdetalle", "REMISION_PROVEEDOR", "REMISION_PROVEEDOR_DET",
              "REPR_ID", "RPVD_ITEM");
    documento_lectura(this, TOrdencomp, TOrcdetalle, "TOrdencomp", "TOrcdetalle", "ORDENES_COMPRA", "ORDENES_COMPRA_DETALLE", "ORDC_ID",
              "OCDE_ITEM");
    documento_lectura(this, TDevolcomp, Tdevolcompdetalle, "TDevolcomp", "Tdevolcompdetalle", "DEVOLUCIONES_COMPRAS",
              "DEVOLUCIONES_COMPRAS_DET", "DVCO_ID", "DVCD_ITEM");
    documento_lectura(this, TCotiprov, TCotiprovdetalle, "TCotiprov", "TCotiprovdetalle", "COTIZACION_PROVEEDOR",
              "COTIZACIONES_PROVEEDOR_DET", "COPR_ID", "CPDE_ITEM");

    TIntercomp = conjunto_lectura(this, QStringLiteral("TIntercomp"), QStringLiteral("SELECT * FROM INTERFAZ_COMPRAS ORDER BY INCO_ID"),
                          QStringLiteral("INTERFAZ_COMPRAS"), {QStringLiteral("INCO_ID")});
    TIntercmpctas = conjunto_lectura(this, QStringLiteral("TIntercmpctas"),
                             QStringLiteral("SELECT * FROM INTERFAZ_COMPRAS_CTAS WHERE INCO_ID = :INCO_ID ORDER BY INCC_ITEM"),
                             QStringLiteral("INTERFAZ_COMPRAS_CTAS"), {QStringLiteral("INCO_ID"), QStringLiteral("INCC_ITEM")});
    TIntcmpniif = conjunto_lectura(this, QStringLiteral("TIntcmpniif"), QStringLiteral("SELECT * FROM INTERFAZ_COMPRAS_NIIF WHERE INCO_ID = :INCO_ID"),
                           QStringLiteral("INTERFAZ_COMPRAS_NIIF"), {QStringLiteral("INCO_ID")});
    // The linking field has the same name as the :INCO_ID parameter of both detail queries, so the
    // accounts follow the interface that is current in TIntercomp.
    TIntercomp->addDetail(TIntercmpctas, {QStringLiteral("INCO_ID")});
    TIntercomp->addDetail(TIntcmpniif, {QStringLiteral("INCO_ID")});

    CInterfaces = lista_interfaces(this);
}

Tfdmcmp::~Tfdmcmp()
{
    // Destroying a second instance must not clear the pointer to the first.
    if (fdmcmp == this)
        fdmcmp = nullptr;
}

void Tfdmcmp::abra_sugeridos()
{
    // Closing first drops the rows left by an earlier use of the popup.
    Csugerido->close();
    Csugerido->createDataSet();
}

// --- postings ------------------------------------------------------------------------------------

int Tfdmcmp::contabilice_facturac(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kFacturaCompra, id, interfaz, fecha);
}

int Tfdmcmp::contabilice_remiprov(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kRemisionProveedor, id, interfaz, fecha);
}

int Tfdmcmp::contabilice_devolucionc(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kDevolucionCompra, id, interfaz, fecha);
}

int Tfdmcmp::contabilice_facturai(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kFacturaImportacion, id, interfaz, fecha);
}

int Tfdmcmp::contabilice_cierrefaci(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kCierreImportacion, id, interfaz, fecha);
}

int Tfdmcmp::abre_interfaz(int tipo, const QString &prefijo, bool elegir)
{
    // The :: is needed because this method hides the shared function of the same name.
    return ::abre_interfaz(this, ModuloInterfaz::Compras, tipo, prefijo, elegir);
}

bool Tfdmcmp::apruebe_orden_compra(int id)
{
    // The body can run more than once, so the statement is built inside it on the transaction of
    // that attempt. fdm must exist by now: it is not tested here.
    return db::retryOnConflict(fdm->Velquor, [id](db::Transaction &tr) {
        db::Statement s(tr, QStringLiteral("execute procedure APRUEBE_ORDEN_COMPRA ?"));
        s.bindAll({id});
        s.execute();
        // Only an answer of 1 counts as approved; a null becomes 0 through toInt and gives false.
        return s.value(0).toInt() == 1;
    });
}
