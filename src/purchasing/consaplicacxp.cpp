/*
 * Describes the supplier application as document type 53 and shows one with its lines and their
 * sums. The definition names the detail table, its columns and the posting function; the base
 * class takes it in its constructor. The screen then adds a footer under the grid, and its
 * overrides set titles, hidden columns, number formats and the export name. The column names tie
 * these parts together: a line column added to the definition also needs a title or a place among
 * the hidden ones.
 */
#include "purchasing/consaplicacxp.h"

#include "documents/definicion.h"
#include "purchasing/dmcxp.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridfooter.h"

#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>

namespace aplicaciones_proveedor {

namespace {

documentos::Definicion defina()
{
    documentos::Definicion d =
        cxpagar::definicion_cxp(53, "APLICACION_PROVEDOR", "APPR", "Tfconsaplicacxp", "Tfimpraplicacionp");
    d.tabla_detalle = QStringLiteral("APLICACION_PROVEEDOR_DETALLE");
    d.det.item = QStringLiteral("APPD_ITEM");
    d.det.anulado = QStringLiteral("APPD_ANULADO");
    d.det.transmitido = QStringLiteral("APPD_TRANSMIT");
    d.det.total = QStringLiteral("APPD_APLICADO");
    // The grid's columns in the order shown (the type by the short name the payables documents have),
    // then the rest of the line.
    d.columnas_detalle = {
        QStringLiteral("(select T.TIDO_NOMCORTO from TIPO_DOCUMENTO T where T.TIDO_COD = APLICACION_PROVEEDOR_DETALLE.APPD_TIPODOC "
                       "and T.TIDO_CXP = 'S') TIPODOC"),
        QStringLiteral("APPD_PREFIJO"),   QStringLiteral("APPD_NUMERO"),  QStringLiteral("APPD_RTFTE"),    QStringLiteral("APPD_RTIVA"),
        QStringLiteral("APPD_RTICA"),     QStringLiteral("APPD_RCREE"),   QStringLiteral("APPD_APLICADO"), QStringLiteral("APPR_ID"),
        QStringLiteral("APPD_ITEM"),      QStringLiteral("APPD_TIPODOC"), QStringLiteral("APPD_IDDOC"),    QStringLiteral("APPD_DIFCAMBIO"),
        QStringLiteral("APPD_ANULADO"),   QStringLiteral("APPD_TRANSMIT")};
    // Both this size and the column list belong to the consultation; the shared payables values
    // come from definicion_cxp above.
    d.tamano_consulta = QSize(537, 378);
    // Posted later from the consultation, with the payables interface of its prefix.
    d.contable = {53, "CONTABIL_APLICAPR", true, nullptr};
    d.contabilizacion_posterior = true;
    // The module pointer is tested at each call, not when the definition is built; without the
    // payables module the result is 0 and nothing is posted.
    d.contabilice = [](int id, int interfaz, const QDate &fecha) { return fdmcxp ? fdmcxp->contabilice_aplicapr(id, interfaz, fecha) : 0; };
    d.vocabulario.titulo = QStringLiteral("Consulta Aplicaciones  Proveedores");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta Aplicaciones  Proveedores");
    d.vocabulario.no_encontrado = QStringLiteral("No se encuentra la  Aplicación solicitada. ");
    d.vocabulario.exportacion_consulta = QStringLiteral("APLICACIONCXP");
    d.vocabulario.sustantivo = QStringLiteral("aplicación");
    return d;
}

}  // namespace

const documentos::Definicion &definicion() { return documentos::definicion_registrada(53, defina); }

}  // namespace aplicaciones_proveedor

namespace {

const QString kFormatoMonto = QStringLiteral("#,##0.00");
// One list serves both the footer's sums and the grid's number formats, so a summed column cannot
// miss its format.
const QStringList kSumas = {QStringLiteral("APPD_RTFTE"), QStringLiteral("APPD_RTIVA"), QStringLiteral("APPD_RTICA"),
                            QStringLiteral("APPD_RCREE"), QStringLiteral("APPD_APLICADO")};

}  // namespace

// The empty braces give the base class no header amount columns, since the amounts of an
// application are in its lines.
Tfconsaplicacxp::Tfconsaplicacxp(QWidget *parent) : TConsultaCxp(aplicaciones_proveedor::definicion(), {}, parent)
{
    // Set before cree_cxp so that the flag is already in place while the screen is built.
    con_notas_ = true;
    cree_cxp();
    BtCruces->hide();
    // The footer is tied to DgDetalle, so it can only be made after cree_cxp has run.
    PieAplicacion = new ui::GridFooter(DgDetalle, this);
    PieAplicacion->setObjectName(QStringLiteral("PieAplicacion"));
    PieAplicacion->setSumColumns(kSumas);
    // Places the footer right below the grid: with the grid at index 3 it goes in at 4. Were the
    // grid not in this layout, indexOf would give -1 and the footer would land at the top.
    capa_principal()->insertWidget(capa_principal()->indexOf(DgDetalle) + 1, PieAplicacion);
    termine_creacion();
}

Tfconsaplicacxp::~Tfconsaplicacxp() = default;

void Tfconsaplicacxp::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    // Eight titled columns here and seven hidden below cover the fifteen of the definition.
    // TIPODOC is the short name looked up by the subquery, while APPD_TIPODOC is the raw code and
    // stays hidden.
    const Titulo titulos[] = {{"TIPODOC", "Tipo Doc."},     {"APPD_PREFIJO", "Prefijo"}, {"APPD_NUMERO", "Número"},
                              {"APPD_RTFTE", "Retefuente"}, {"APPD_RTIVA", "Reteiva"},   {"APPD_RTICA", "Reteica"},
                              {"APPD_RCREE", "RtCREE"},     {"APPD_APLICADO", "Aplicado"}};
    // Titles are read as UTF-8 because of accents such as the one in "Número"; the field names are
    // plain ASCII.
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    for (const char *oculto : {"APPR_ID", "APPD_ITEM", "APPD_TIPODOC", "APPD_IDDOC", "APPD_DIFCAMBIO", "APPD_ANULADO", "APPD_TRANSMIT"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
}

void Tfconsaplicacxp::configure_rejilla()
{
    for (const QString &c : kSumas)
        DgDetalle->setNumberFormat(c, kFormatoMonto);
    DgDetalle->setStretchColumn(QStringLiteral("APPD_NUMERO"));
}

void Tfconsaplicacxp::muestre_encabezado_propio()
{
    // The base goes first so that the fixed export name set afterwards is the one that remains.
    TConsultaCxp::muestre_encabezado_propio();
    // The lines' export has one name, whatever the application.
    DgDetalle->setExportName(definicion().vocabulario.exportacion_consulta);
}

// Counts the records of the lines' dataset, so an application of four lines gives "Items: 4".
QString Tfconsaplicacxp::texto_pie() const { return QStringLiteral("Items: %1").arg(CDetalle->recordCount()); }
