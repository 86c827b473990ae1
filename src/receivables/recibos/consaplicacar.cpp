/*
 * Defines document kind 43 and builds the read-only screen that shows one such document. The
 * definition supplies the table, columns, wording and posting call, and the constructor passes it
 * to TConsultaCxp together with a set of labels. The constructor then adds a collector box and a
 * summing footer before it closes the base's creation sequence. The overrides title and hide the
 * columns, format the amounts and fill the header. One list of amount columns drives both the
 * number formats and the footer sums.
 */
#include "receivables/recibos/consaplicacar.h"

#include "documents/definicion.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridfooter.h"
#include "receivables/dmcar.h"

#include <QDate>
#include <QLineEdit>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>

namespace aplicaciones_cliente {

namespace {

// Starts from what cartera::definicion_cartera returns and then sets fields on top, so an
// assignment here replaces whatever the helper put in that field.
documentos::Definicion defina()
{
    documentos::Definicion d = cartera::definicion_cartera(43, "APLICACION_CLIENTE", "APCL", "TfconsaplicaCar", "Tfimprimeplicacion");
    d.cab.concepto = QStringLiteral("APCL_CONCEPTO");
    d.tabla_detalle = QStringLiteral("APLICACION_CLIENTE_DETALLE");
    d.det.item = QStringLiteral("ACDE_ITEM");
    d.det.anulado = QStringLiteral("ACDE_ANULADO");
    d.det.transmitido = QStringLiteral("ACDE_TRANSMIT");
    d.det.total = QStringLiteral("ACDE_APLICADO");
    // The grid's columns in the order shown (the type by the short name of the receivable documents),
    // then the rest of the line.
    d.columnas_detalle = {
        QStringLiteral("(select T.TIDO_NOMCORTO from TIPO_DOCUMENTO T where T.TIDO_COD = APLICACION_CLIENTE_DETALLE.ACDE_TIPODOC "
                       "and T.TIDO_CART = 'S') TIPODOC"),
        QStringLiteral("ACDE_PREFIJO"),  QStringLiteral("ACDE_NUMERO"),   QStringLiteral("ACDE_RTFTE"),    QStringLiteral("ACDE_RTIVA"),
        QStringLiteral("ACDE_RTICA"),    QStringLiteral("ACDE_RCREE"),    QStringLiteral("ACDE_APLICADO"), QStringLiteral("APCL_ID"),
        QStringLiteral("ACDE_ITEM"),     QStringLiteral("ACDE_TIPODOC"),  QStringLiteral("ACDE_IDDOC"),    QStringLiteral("ACDE_DIFCAMBIO"),
        QStringLiteral("ACDE_ANULADO"),  QStringLiteral("ACDE_TRANSMIT")};
    d.tamano_consulta = QSize(535, 387);
    // No right asked, but a prefix of the type must exist.
    d.consulta_pide_prefijo = true;
    // Posted later from the consultation, with the receivables interface of its prefix.
    d.contable = {43, "CONTABIL_APLICACL", true, nullptr};
    d.contabilizacion_posterior = true;
    // The module pointer is tested when a posting is asked for, not when the definition is built;
    // without the module the result is 0.
    d.contabilice = [](int id, int interfaz, const QDate &fecha) { return fdmcar ? fdmcar->contabilice_aplica(id, interfaz, fecha) : 0; };
    d.vocabulario.titulo = QStringLiteral("Consulta Aplicaciones");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta Aplicaciones");
    d.vocabulario.no_encontrado = QStringLiteral("No se encuentra la Aplicación solicitada ");
    d.vocabulario.exportacion_consulta = QStringLiteral("file1");
    d.vocabulario.sustantivo = QStringLiteral("aplicación");
    d.vocabulario.etiqueta_observaciones = QStringLiteral("Observación:");
    return d;
}

}  // namespace

// Hands over defina itself, uncalled. The 43 here and the two inside defina name the same kind and
// must change together.
const documentos::Definicion &definicion() { return documentos::definicion_registrada(43, defina); }

}  // namespace aplicaciones_cliente

namespace {

const QString kFormatoMonto = QStringLiteral("#,###.00");
// Read by the constructor for the footer and by configure_rejilla for the formats. Each name must
// also be among columnas_detalle.
const QStringList kSumas = {QStringLiteral("ACDE_RTFTE"), QStringLiteral("ACDE_RTIVA"), QStringLiteral("ACDE_RTICA"),
                            QStringLiteral("ACDE_RCREE"), QStringLiteral("ACDE_APLICADO")};

TConsultaCxp::ColumnasCxp columnas_aplicacion()
{
    TConsultaCxp::ColumnasCxp c;
    c.titulo_tercero = "Nit:";
    return c;
}

}  // namespace

// cree_cxp runs before the base's grid and buttons are touched, and termine_creacion runs last,
// once the collector box and the footer exist.
TfconsaplicaCar::TfconsaplicaCar(QWidget *parent) : TConsultaCxp(aplicaciones_cliente::definicion(), columnas_aplicacion(), parent)
{
    cree_cxp();
    BtCruces->hide();
    EdCobrador = caja_lectura(this, QStringLiteral("EdCobrador"));
    par_encabezado(2, 0, QStringLiteral("Cobrador:"), EdCobrador);
    PieAplicacion = new ui::GridFooter(DgDetalle, this);
    PieAplicacion->setObjectName(QStringLiteral("PieAplicacion"));
    PieAplicacion->setSumColumns(kSumas);
    // The position is looked up from the grid, so the footer lands directly under it: with the
    // grid at index 3, the footer goes in at 4.
    capa_principal()->insertWidget(capa_principal()->indexOf(DgDetalle) + 1, PieAplicacion);
    termine_creacion();
}

TfconsaplicaCar::~TfconsaplicaCar() = default;

void TfconsaplicaCar::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    // The titles are read as UTF-8 because of accents such as the one in "Número"; read as
    // Latin-1, that letter would show as two characters.
    const Titulo titulos[] = {{"TIPODOC", "Tipo Doc."},     {"ACDE_PREFIJO", "Prefijo"}, {"ACDE_NUMERO", "Número"},
                              {"ACDE_RTFTE", "Retefuente"}, {"ACDE_RTIVA", "Reteiva"},   {"ACDE_RTICA", "Reteica"},
                              {"ACDE_RCREE", "Rt.CREE"},    {"ACDE_APLICADO", "Aplicado"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    // These seven and the eight titled above make up the fifteen columns of the definition. Hiding
    // one leaves its value in the dataset.
    for (const char *oculto : {"APCL_ID", "ACDE_ITEM", "ACDE_TIPODOC", "ACDE_IDDOC", "ACDE_DIFCAMBIO", "ACDE_ANULADO", "ACDE_TRANSMIT"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
}

void TfconsaplicaCar::configure_rejilla()
{
    for (const QString &c : kSumas)
        DgDetalle->setNumberFormat(c, kFormatoMonto);
    DgDetalle->setStretchColumn(QStringLiteral("ACDE_NUMERO"));
}

void TfconsaplicaCar::muestre_encabezado_propio()
{
    TConsultaCxp::muestre_encabezado_propio();
    // The lines' export proposes one name, whatever the application.
    DgDetalle->setExportName(definicion().vocabulario.exportacion_consulta);
    // The header row holds the collector's code; the box shows the name found for it.
    EdCobrador->setText(cartera::nombre_cobrador(CEncabezado->value(QStringLiteral("COBR_COD"))));
    EdCobrador->setCursorPosition(0);
}

QString TfconsaplicaCar::texto_pie() const { return QStringLiteral("Items: %1").arg(CDetalle->recordCount()); }
