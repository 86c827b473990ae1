/*
 * Shows one cash receipt read only, adding to the family's consultation its currency and rate, its
 * crossed payables and the later use of its payment instruments. The constructor builds every box
 * and panel, the settings step hides those the company does not use, and the header step fills
 * them and works out the derived figures. The crossed payables are summed while the header is
 * filled. The instruments' query instead runs only on request and is closed as soon as another
 * panel, or none, takes its place.
 */
#include "receivables/recibos/consrecicaja.h"

#include "documents/definicion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/keybutton.h"
#include "sales/recicajarut.h"
#include "shell/dm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

#include <initializer_list>

namespace {

// Shared by the amount columns formatted by hand here: the CREE withholding of the lines, the
// I.V.A. of the payments and the amount of the instruments' grid.
const QString kMontoRecibo = QStringLiteral("#,###.00");

// Tells the base which columns of the receipt feed its common boxes, its payments grid and its
// sums. The CREE withholding and the excess are not among them; muestre_encabezado_propio() fills
// those.
TConsultaCaja::ColumnasCaja columnas_recibo()
{
    TConsultaCaja::ColumnasCaja c;
    c.cobrador = "COBR_COD";
    c.filtro_sucursal = false;
    c.total = "RECA_MONTO";
    c.descuento = "RECA_DTOF";
    c.rtfte = "RECA_RTFTEMONTO";
    c.rtiva = "RECA_RTIVAMONTO";
    c.rtica = "RECA_RTICAMONTO";
    c.pagos = {{"FOPA_ID", "Forma pago"}, {"RCPA_BANCO", "Banco"},   {"RCPA_CUENTA", "Cuenta"},       {"RCPA_NUMERO", "Número"},
               {"RCPA_FECHA", "Fecha"},   {"RCPA_IVAMONTO", "I.V.A."}, {"RCPA_MONTO", "Monto", true}};
    // The exchange difference is listed here and read back through suma() for the "Dif. cambio:"
    // figure.
    c.sumas_detalle = {QStringLiteral("RCDE_DTOF"),  QStringLiteral("RCDE_DIFCAMBIO"), QStringLiteral("RCDE_RTFTE"),
                       QStringLiteral("RCDE_RTIVA"), QStringLiteral("RCDE_RTICA"),     QStringLiteral("RCDE_ABONO")};
    return c;
}

}  // namespace

// The family's part comes first, since the header, totals and button row are extended below, and
// termine_creacion() comes last, once every widget the overrides touch exists.
Tfconsrecicaja::Tfconsrecicaja(QWidget *parent) : TConsultaCaja(recibos_caja::definicion(), columnas_recibo(), parent)
{
    cree_caja();

    // The header's own boxes: the provisional receipt it came from, the currency with its rate, the date
    // its payment counts for the commissions.
    EdProvisional = caja_lectura(this, QStringLiteral("EdProvisional"));
    // The width is measured from a sample of ten digits in the current font plus 12 pixels, so it
    // follows the font size. It is a minimum, and the box may still grow.
    EdProvisional->setMinimumWidth(EdProvisional->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    LbProvisional = par_encabezado(0, 4, QStringLiteral("Provisional:"), EdProvisional);
    EdMoneda = caja_lectura(this, QStringLiteral("EdMoneda"));
    EdMoneda->setMinimumWidth(EdMoneda->fontMetrics().horizontalAdvance(QStringLiteral("PESO COLOMBIANO")) + 12);
    EdTrm = caja_lectura(this, QStringLiteral("EdTrm"));
    EdTrm->setMinimumWidth(EdTrm->fontMetrics().horizontalAdvance(QStringLiteral("0,000,000.00")) + 12);
    EdTrm->setAlignment(Qt::AlignRight);
    LbTrm = new QLabel(QStringLiteral("TRM:"), this);
    LbTrm->setObjectName(QStringLiteral("LbTrm"));
    // Currency and rate share one header cell, so the rate's label is a separate widget and has to
    // be hidden separately.
    LbMoneda = par_encabezado(2, 0, QStringLiteral("Moneda:"), en_fila({EdMoneda, LbTrm, EdTrm}, 0));
    EdFechaAplicacion = caja_fecha(this, QStringLiteral("EdFechaAplicacion"));
    LbFechaAplicacion = par_encabezado(2, 4, QStringLiteral("Fecha aplicación:"), EdFechaAplicacion);

    // The figures.
    QGridLayout *t = rejilla_totales();
    LbExcedente = cifra_en(t, PnTotales, "LbExcedente", QStringLiteral("Excedente:"), 2, 0);
    LbRetCree = cifra_en(t, PnTotales, "LbRetCree", QStringLiteral("Ret. CREE:"), 0, 2);
    LbCruce = cifra_en(t, PnTotales, "LbCruce", QStringLiteral("Cruce cuentas:"), 1, 2);
    // The extra argument receives the widget that holds this figure, so that the settings step can
    // hide it as a whole.
    LbDifCambio = cifra_en(t, PnTotales, "LbDifCambio", QStringLiteral("Dif. cambio:"), 2, 2, &PzDifCambio);
    LbVrOrigen = cifra_en(t, PnTotales, "LbVrOrigen", QStringLiteral("Vr.Origen:"), 0, 3);

    // The payables crossed against the receipt.
    const PanelFilas cuentas = panel_filas(QStringLiteral("PnCruceCuentas"), QStringLiteral("Pago cuenta por pagar "),
                                          QStringLiteral("F2: Continuar"), 1, "GrCruces",
                                          {{"RCCR_TIPODOC", "Tipo doc."},
                                           {"RCCR_PREFIJO", "Prefijo"},
                                           {"RCCR_NUMERO", "Número"},
                                           {"RCCR_NUMPROV", "No.Prov."},
                                           {"RCCR_DIFCAMBIO", "Dif.Cambio", true},
                                           {"RCCR_RTFTE", "Rt.Fuente", true},
                                           {"RCCR_RTIVA", "Rt.IVA", true},
                                           {"RCCR_RTICA", "Rt.ICA", true},
                                           {"RCCR_RCREE", "Rt.CREE", true},
                                           {"RCCR_DTOF", "Descuento", true},
                                           {"RCCR_ABONO", "Abono", true}});
    // The 1 passed to panel_filas() is the number filas_consulta(1) asks for when the crossed
    // payables are summed; change both together.
    PnCruceCuentas = cuentas.panel;
    GrCruces = cuentas.rejilla;
    PieCruces = cuentas.pie;

    // Where the receipt's instruments went: read when the panel is asked for, closed with it.
    QCrucescaja = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QCrucescaja"), this);
    QCrucescaja->setObjectName(QStringLiteral("QCrucescaja"));
    QCrucescaja->setProviderName(QStringLiteral("QCrucescaja"));
    QCrucescaja->setReadOnly(true);
    // The source is a stored procedure selected from like a table, with the receipt's id as its
    // argument. The query stays closed until cruces() binds :ID. The column names must match the
    // titles listed there and the MONTO format below.
    QCrucescaja->setCommandText(QStringLiteral("select FORMA, BANCO, CUENTA, NUMERO, FECHA, MONTO, TIPOSAL, NUMSALIDA, FECSAL "
                                               "from CRUCES_DOCUMENTOS_CAJA(:ID)"));
    // The panel is created without rows of its own, because its grid is bound to the separate
    // query above and added by hand.
    PnCrucesFp = panel_caja(QStringLiteral("PnCrucesFp"), QStringLiteral("Cruces de formas de pago"), QStringLiteral("Salir"), {});
    GrCrucesFp = new ui::DataGrid(PnCrucesFp);
    GrCrucesFp->setObjectName(QStringLiteral("GrCrucesFp"));
    GrCrucesFp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrCrucesFp->setModel(QCrucescaja);
    GrCrucesFp->setNumberFormat(QStringLiteral("MONTO"), kMontoRecibo);
    GrCrucesFp->setExportName(QStringLiteral("recibo"));
    capa_panel(PnCrucesFp)->addWidget(GrCrucesFp, 1);

    // Their keys do nothing: they act on a click, and Tab reaches them for a user without a mouse.
    BtCruceCuentas = ui::clickButton(QStringLiteral("F7:Cruce cuentas"), this, "BtCruceCuentas");
    BtCrucesFp = ui::clickButton(QStringLiteral("F8: Cruces"), this, "BtCrucesFp");
    for (QPushButton *b : {BtCruceCuentas, BtCrucesFp}) {
        // The position is worked out again on each turn. With "Ver pago" at index 3, the payables
        // button goes to 4 and the instruments button to 5; the second offset counts on the first
        // button being already in place.
        fila_botones()->insertWidget(fila_botones()->indexOf(BtVerPago) + (b == BtCruceCuentas ? 1 : 2), b);
    }
    connect(BtCruceCuentas, &QPushButton::clicked, this, [this] { cruce_cuentas(); });
    connect(BtCrucesFp, &QPushButton::clicked, this, [this] { cruces(); });
    // The receipt's own words for the family's buttons.
    BtNotas->setText(QStringLiteral("F12:Notas"));
    BtSalir->setText(QStringLiteral("Esc: Salir"));
    termine_creacion();
}

Tfconsrecicaja::~Tfconsrecicaja() = default;

// Has to run before configure_campos(), which uses con_moneda_ to decide whether the exchange
// difference column shows.
void Tfconsrecicaja::lea_configuracion()
{
    TConsultaCaja::lea_configuracion();
    con_moneda_ = configurado("GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA");
    con_fecha_aplicacion_ = configurado("CAJA", "RECIBOS", "PREGUNTAR FECHA DE APLICACION DEL PAGO QUE SE USA EN COMISIONES");
    // The list's type is spelled out because it mixes labels, edits and a plain widget, from which
    // a common type could not be deduced. Label, box and figure change together, so no caption is
    // left without its value.
    for (QWidget *w : std::initializer_list<QWidget *>{LbMoneda, EdMoneda, LbTrm, EdTrm, PzDifCambio})
        w->setVisible(con_moneda_);
    LbFechaAplicacion->setVisible(con_fecha_aplicacion_);
    EdFechaAplicacion->setVisible(con_fecha_aplicacion_);
    // The payables' documents by their names.
    GrCruces->setLookupList(QStringLiteral("RCCR_TIPODOC"),
                            nombres("select TIDO_COD, TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_CXP = 'S' order by TIDO_COD"));
}

void Tfconsrecicaja::configure_campos()
{
    titule_lineas({{"TIPODOC", "Tipo doc."},
                   {"RCDE_PREFIJO", "Pref."},
                   {"RCDE_NUMERO", "Número"},
                   {"RCDE_SUCURSAL", "Sucursal"},
                   {"RCDE_COMIP", "TCom"},
                   {"RCDE_DTOF", "Descuento"},
                   {"RCDE_DIFCAMBIO", "Dif.Cambio"},
                   {"RCDE_RTFTE", "Ret. fuente"},
                   {"RCDE_RTIVA", "Ret.IVA"},
                   {"RCDE_RTICA", "Ret.ICA"},
                   {"RCDE_RCREE", "Rt.CREE"},
                   {"RCDE_ABONO", "Abono"}},
                  {"RECA_ID", "RCDE_ITEM", "RCDE_TIPODOC", "RCDE_IDDOC", "RCDE_ANULADO", "RCDE_TRANSMIT"});
    // Follows the same setting as the currency boxes, so the column and its total in the figures
    // appear or disappear together.
    CDetalle->setFieldVisible(QStringLiteral("RCDE_DIFCAMBIO"), con_moneda_);
}

void Tfconsrecicaja::configure_rejilla()
{
    // Formatted here because RCDE_RCREE is not among the summed columns and RCPA_IVAMONTO lacks
    // the mark RCPA_MONTO carries in columnas_recibo().
    DgDetalle->setNumberFormat(QStringLiteral("RCDE_RCREE"), kMontoRecibo);
    DgDetalle->setStretchColumn(QStringLiteral("RCDE_NUMERO"));
    DgDetalle->setEnglishExportTypes(true);
    GrPagos->setNumberFormat(QStringLiteral("RCPA_IVAMONTO"), kMontoRecibo);
    GrPagos->setStretchColumn(QStringLiteral("RCPA_CUENTA"));
    GrCruces->setStretchColumn(QStringLiteral("RCCR_NUMERO"));
}

// The base fills the common boxes first. Everything set here is written again on each call, so
// nothing of a receipt shown earlier remains.
void Tfconsrecicaja::muestre_encabezado_propio()
{
    TConsultaCaja::muestre_encabezado_propio();
    const QString provisional = texto_cabeza("RECA_PROVISIONAL");
    EdProvisional->setText(provisional);
    // Visibility is set both ways, so a receipt with a provisional number shows the pair again
    // after one without it.
    LbProvisional->setVisible(!provisional.isEmpty());
    EdProvisional->setVisible(!provisional.isEmpty());
    EdMoneda->setText(nombre_de(QStringLiteral("select TIMO_NOMBRE from TIPOS_MONEDA where TIMO_COD = ?"), texto_cabeza("RECA_TIMO")));
    const db::Decimal trm = monto_cabeza("RECA_TRM");
    EdTrm->setText(monto(trm));
    EdFechaAplicacion->setText(texto_cabeza("RECA_FECAPL"));

    // The total in the receipt's currency: by its rate, or as it is without one.
    const db::Decimal total = monto_cabeza("RECA_MONTO");
    // A rate of zero would mean dividing by zero, so the total is then taken unchanged. Otherwise
    // 1,000,000 at a rate of 3,900 gives 256.4103, rounded to four decimals.
    vr_origen_ = trm.isZero() ? total : (total / trm).roundTo(4);
    // What was crossed against payables.
    suma_cruce_ = db::Decimal(0);
    // The sum stays at zero when there is no query, when it is not open, or when it has no
    // RCCR_ABONO column, since a negative index stops the loop before its first turn. Two rows of
    // 120.50 and 79.50 give 200.
    if (db::ClientDataSet *cruces = filas_consulta(1); cruces && cruces->isActive()) {
        const int abono = cruces->fieldIndex(QStringLiteral("RCCR_ABONO"));
        for (int i = 0; abono >= 0 && i < cruces->recordCount(); ++i)
            suma_cruce_ = suma_cruce_ + db::toDecimalOrZero(cruces->rowValue(i, abono));
    }
    LbExcedente->setText(monto(monto_cabeza("RECA_EXEDENTE")));
    LbRetCree->setText(monto(monto_cabeza("RECA_RTCREEM")));
    LbCruce->setText(monto(suma_cruce_));
    // Added up from the receipt's lines, while the excess and the CREE withholding above are read
    // directly from its header.
    LbDifCambio->setText(monto(suma(QStringLiteral("RCDE_DIFCAMBIO"))));
    LbVrOrigen->setText(monto(vr_origen_));
    // Posted later only while it is live: an annulled receipt, or one whose mark is not "N", never.
    BtContabilidad->setEnabled(texto_cabeza("RECA_ANULADO") == QLatin1String("N"));
}

// Runs no query, unlike cruces(): it only opens the panel over the rows the panel already has.
void Tfconsrecicaja::cruce_cuentas()
{
    abra_panel_caja(PnCruceCuentas, GrCruces);
}

// Reads the instruments anew at each request. Without an open receipt there is no id to ask for,
// so nothing happens.
void Tfconsrecicaja::cruces()
{
    if (!abierta())
        return;
    // Closed before the parameter changes, so that the open below runs the query for the current
    // receipt instead of keeping earlier rows.
    QCrucescaja->close();
    QCrucescaja->setParam(QStringLiteral("ID"), id_documento());
    if (!QCrucescaja->open())
        return;
    // A failed open has already returned, so the panel never appears over a query that did not
    // run.
    QCrucescaja->fetchAll();
    const struct {
        const char *campo, *titulo;
    } titulos[] = {{"FORMA", "Forma pago"}, {"BANCO", "Bco"},          {"CUENTA", "Cuenta"},         {"NUMERO", "Número"},
                   {"FECHA", "Fec.Ing."},   {"MONTO", "Monto"},        {"TIPOSAL", "Doc. salida"}, {"NUMSALIDA", "Número doc"},
                   {"FECSAL", "Fec.Sal."}};
    // The titles hold accented letters and are read as UTF-8; the field names are plain ASCII, for
    // which Latin-1 gives the same text.
    for (const auto &t : titulos)
        QCrucescaja->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    abra_panel_caja(PnCrucesFp, GrCrucesFp);
}

// The base reacts first. A null panel also differs from PnCrucesFp, so it closes the query too,
// while opening PnCrucesFp itself leaves the rows just read in place.
void Tfconsrecicaja::panel_cambiado(QGroupBox *panel)
{
    TConsultaCaja::panel_cambiado(panel);
    // The instruments' query lives only while its panel shows.
    if (panel != PnCrucesFp && QCrucescaja->isActive())
        QCrucescaja->close();
}
