/*
 * Describes the provisional receipt as data and puts a thin read-only screen over TConsultaCaja.
 * One function names the tables, columns, wording and id slots; another names the header, payment
 * and sum columns the cash screens read. The constructor hands both to the base, which builds the
 * widgets and fills them from those names. What remains here is captions, stretch columns and the
 * keys to silence, so the column names must agree across the definition, the column set and the
 * captions.
 */
#include "receivables/recibos/consreciprov.h"

#include "documents/definicion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "receivables/dmcja.h"
#include "shell/dm.h"

#include <QPushButton>
#include <QVariant>


namespace recibos_provisionales {

namespace {

documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = kTipo;
    // Registered by the suite's cash module; consulted and printed here.
    d.solo_consulta = true;
    d.clase_consulta = QStringLiteral("Tfconsreciprov");
    d.clase_impresion = QStringLiteral("Tfimprreciprov");
    d.tabla = QStringLiteral("RECIBO_PROVISIONAL");
    d.tabla_detalle = QStringLiteral("RECIBO_PROVISIONAL_DETALLE");
    d.conjunto = QStringLiteral("CReciprov");
    d.conjunto_detalle = QStringLiteral("CReciprovdet");
    d.proveedor = QStringLiteral("TReciprov");
    d.proveedor_detalle = QStringLiteral("TReciprovdet");
    d.cab.id = QStringLiteral("RCPR_ID");
    d.cab.numero = QStringLiteral("RCPR_NUMERO");
    d.cab.fecha = QStringLiteral("RCPR_FECHA");
    d.cab.usuario = QStringLiteral("RCPR_USUARIO");
    d.cab.anulado = QStringLiteral("RCPR_ANULADO");
    d.cab.transmitido = QStringLiteral("RCPR_TRANSMIT");
    d.cab.concepto = QStringLiteral("RCPR_CONC");
    d.cab.nit = QStringLiteral("TERC_NIT");
    d.cab.tercero = QStringLiteral("RCPR_NOMTERC");
    d.cab.observaciones = QStringLiteral("RCPR_OBS");
    // Its lines are the documents it pays, by the short name of their type.
    d.det.item = QStringLiteral("RPDE_ITEM");
    d.det.clave = QStringLiteral("RPDE_IDDOC");
    d.det.anulado = QStringLiteral("RPDE_ANULADO");
    d.det.transmitido = QStringLiteral("RPDE_TRANSMIT");
    d.det.total = QStringLiteral("RPDE_ABONO");
    // The short name comes from a scalar subquery, so a line whose type lacks TIDO_CART = 'S'
    // still appears, with an empty TIPODOC. The raw code travels beside it as RPDE_TIPODOC.
    d.columnas_detalle = {
        QStringLiteral("(select T.TIDO_NOMCORTO from TIPO_DOCUMENTO T where T.TIDO_COD = RECIBO_PROVISIONAL_DETALLE.RPDE_TIPODOC "
                       "and T.TIDO_CART = 'S') TIPODOC"),
        QStringLiteral("RPDE_PREFDOC"), QStringLiteral("RPDE_NUMDOC"), QStringLiteral("RPDE_SUCURSAL"), QStringLiteral("RPDE_RTFTE"),
        QStringLiteral("RPDE_RTIVA"),   QStringLiteral("RPDE_RTICA"),  QStringLiteral("RPDE_DTOF"),     QStringLiteral("RPDE_ABONO"),
        QStringLiteral("RCPR_ID"),      QStringLiteral("RPDE_ITEM"),   QStringLiteral("RPDE_TIPODOC"),  QStringLiteral("RPDE_IDDOC"),
        QStringLiteral("RPDE_ANULADO"), QStringLiteral("RPDE_TRANSMIT")};
    // The payment lines must stay at index 0: cree_caja builds GrPagos from that entry with the
    // columns in ColumnasCaja::pagos.
    d.filas_consulta = {{QStringLiteral("CReciprovpago"), QStringLiteral("RECIBO_PROVISIONAL_PAGO"), QStringLiteral("RCPR_ID"),
                         QStringLiteral("RPPA_ITEM")}};
    d.interfaz = ModuloInterfaz::Caja;
    d.modulo_configuracion = QStringLiteral("CAJA");
    d.acceso.modulo = QStringLiteral("CAJA");
    d.acceso.consultar = 31;
    // Printing it ends its consultation; one that is not there leaves the screen open, empty.
    d.consulta_cierra_tras_imprimir = true;
    d.consulta_vacia_sin_documento = true;
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta Recibos provisionales");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró el recibo provisional solicitado.");
    d.vocabulario.exportacion_consulta = QStringLiteral("reciboprovisional");
    d.vocabulario.etiqueta_tercero = QStringLiteral("Recibido de:");
    d.vocabulario.sustantivo = QStringLiteral("recibo provisional");
    // The explicit QString & return gives access to the slot itself rather than a copy, so the id
    // can be cleared there. fdmcja is read when the lambda runs, not when the definition is built.
    d.ranura = []() -> QString & { return fdmcja->id_recibo_provisional; };
    d.ranura_impresion = []() -> QString & { return fdmcja->id_recibo_provisional_impresion; };
    return d;
}

}  // namespace

const documentos::Definicion &definicion() { return documentos::definicion_registrada(kTipo, defina); }

}  // namespace recibos_provisionales

namespace {

// The column pointers and filtro_sucursal have no defaults in ColumnasCaja, so each must be set
// here. The titles and lineas_de_proveedor keep theirs, which makes "Ver pago" test for a
// customer.
TConsultaCaja::ColumnasCaja columnas_provisional()
{
    TConsultaCaja::ColumnasCaja c;
    // A non-null name makes cree_caja create EdCobrador; the value of VEND_COD is then looked up
    // as COBR_COD. For a user of branch 3 the lookup adds SUCU_ID = 3 or 0, so a collector of
    // branch 5 shows blank; a user of branch 0 gets no such filter.
    c.cobrador = "VEND_COD";
    // A user of a branch sees the names of its branch's cash boxes and collectors, and every branch's.
    c.filtro_sucursal = true;
    c.total = "RCPR_MONTO";
    c.descuento = "RCPR_DTOF";
    c.rtfte = "RCPR_RTFTE";
    c.rtiva = "RCPR_RTIVA";
    c.rtica = "RCPR_RTICA";
    c.pagos = {{"FOPA_ID", "Forma pago"}, {"RPPA_BANCO", "Banco"}, {"RPPA_CUENTA", "Cuenta"},
               {"RPPA_NUMERO", "Número"}, {"RPPA_FECHA", "Fecha"}, {"RPPA_MONTO", "Monto", true}};
    // These columns get both the footer sum and the two-decimal format in cree_caja.
    c.sumas_detalle = {QStringLiteral("RPDE_RTFTE"), QStringLiteral("RPDE_RTIVA"), QStringLiteral("RPDE_RTICA"),
                       QStringLiteral("RPDE_DTOF"), QStringLiteral("RPDE_ABONO")};
    return c;
}

}  // namespace

Tfconsreciprov::Tfconsreciprov(QWidget *parent) : TConsultaCaja(recibos_provisionales::definicion(), columnas_provisional(), parent)
{
    // Must precede termine_creacion: it creates GrPagos and the figure labels, which the later
    // hooks use without a null check.
    cree_caja();
    // No notes here.
    BtNotas->hide();
    termine_creacion();
}

Tfconsreciprov::~Tfconsreciprov() = default;

// The nine captions and six hidden names together cover the fifteen entries of columnas_detalle; a
// column added there needs a place in one of these lists.
void Tfconsreciprov::configure_campos()
{
    titule_lineas({{"TIPODOC", "Tipo doc."},
                   {"RPDE_PREFDOC", "Pref."},
                   {"RPDE_NUMDOC", "Número"},
                   {"RPDE_SUCURSAL", "Sucursal"},
                   {"RPDE_RTFTE", "Ret.fuente"},
                   {"RPDE_RTIVA", "Ret.IVA"},
                   {"RPDE_RTICA", "Ret.ICA"},
                   {"RPDE_DTOF", "Descuento"},
                   {"RPDE_ABONO", "Abono"}},
                  {"RCPR_ID", "RPDE_ITEM", "RPDE_TIPODOC", "RPDE_IDDOC", "RPDE_ANULADO", "RPDE_TRANSMIT"});
}

void Tfconsreciprov::configure_rejilla()
{
    DgDetalle->setStretchColumn(QStringLiteral("RPDE_NUMDOC"));
    GrPagos->setStretchColumn(QStringLiteral("RPPA_CUENTA"));
}

bool Tfconsreciprov::tecla_propia(int key)
{
    // Neither posting nor notes on this screen.
    if (key == Qt::Key_F11 || key == Qt::Key_F12)
        return true;
    // The base swallows F5, F7 and F8 in the same way and passes other keys to the family.
    return TConsultaCaja::tecla_propia(key);
}
