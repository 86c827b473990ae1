/*
 * Defines the disbursement document and builds the screen that shows it with its payables,
 * accounting lines, cash lines, bank movement and crossed customer documents. The definition lists
 * four extra row sets, which the screen reaches by position. The constructor builds the grids and
 * panels, lea_configuracion decides whether currency is shown, and muestre_encabezado_propio
 * computes the figures from the rows read. Those figures also decide whether the bank panel may
 * open. The accounting grid accepts typing: each checked cell goes through revise_contable, and
 * the accounts, parties and centres chosen in other screens enter through tome_selecciones.
 */
#include "receivables/recibos/consegresos.h"

#include "accounting/dmcnt.h"
#include "documents/definicion.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/keybutton.h"
#include "receivables/dmcja.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

#include <exception>
#include <initializer_list>

// === the kind ====================================================================================

namespace egresos {

namespace {

const DocumentoContable kContable{kTipo, "CONTABIL_EGRESO", true, nullptr};

documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = kTipo;
    // Registered by the suite's cash module; consulted, posted and printed here.
    d.solo_consulta = true;
    d.clase_consulta = QStringLiteral("Tfconsegresos");
    d.clase_impresion = QStringLiteral("Tfimpregreso");
    d.tabla = QStringLiteral("EGRESOS");
    d.tabla_detalle = QStringLiteral("EGRESOS_DETALLE");
    d.conjunto = QStringLiteral("CEgresos");
    d.conjunto_detalle = QStringLiteral("CEgresodetalle");
    d.proveedor = QStringLiteral("TEgresos");
    d.proveedor_detalle = QStringLiteral("TEgresodetalle");
    d.cab.id = QStringLiteral("EGRE_ID");
    d.cab.numero = QStringLiteral("EGRE_NUMERO");
    d.cab.fecha = QStringLiteral("EGRE_FECHA");
    d.cab.usuario = QStringLiteral("EGRE_USUARIO");
    d.cab.anulado = QStringLiteral("EGRE_ANULADO");
    d.cab.transmitido = QStringLiteral("EGRE_TRANSMIT");
    d.cab.concepto = QStringLiteral("EGRE_CONC");
    d.cab.nit = QStringLiteral("TERC_NIT");
    d.cab.tercero = QStringLiteral("EGRE_NOMTERC");
    d.cab.observaciones = QStringLiteral("EGRE_OBS");
    // Its lines are the payables it paid, by the short name of their type.
    d.det.item = QStringLiteral("EGDE_ITEM");
    d.det.clave = QStringLiteral("EGDE_IDDOC");
    d.det.anulado = QStringLiteral("EGDE_ANULADO");
    d.det.transmitido = QStringLiteral("EGDE_TRANSMIT");
    d.det.total = QStringLiteral("EGDE_ABONO");
    // The first column is a subquery named TIPODOC, the name configure_campos titles it by. It is
    // null when the type's code is not marked as a payable. The raw code also travels as
    // EGDE_TIPODOC, which stays hidden.
    d.columnas_detalle = {
        QStringLiteral("(select T.TIDO_NOMCORTO from TIPO_DOCUMENTO T where T.TIDO_COD = EGRESOS_DETALLE.EGDE_TIPODOC "
                       "and T.TIDO_CXP = 'S') TIPODOC"),
        QStringLiteral("EGDE_PREFIJO"),  QStringLiteral("EGDE_NUMERO"),   QStringLiteral("EGDE_NUMPROV"), QStringLiteral("EGDE_DIFCAMBIO"),
        QStringLiteral("EGDE_RTFTE"),    QStringLiteral("EGDE_RTIVA"),    QStringLiteral("EGDE_RTICA"),   QStringLiteral("EGDE_RCREE"),
        QStringLiteral("EGDE_DTOF"),     QStringLiteral("EGDE_ABONO"),    QStringLiteral("EGRE_ID"),      QStringLiteral("EGDE_ITEM"),
        QStringLiteral("EGDE_TIPODOC"),  QStringLiteral("EGDE_IDDOC"),    QStringLiteral("EGDE_ANULADO"), QStringLiteral("EGDE_TRANSMIT")};
    // Read with it: the accounting lines (the screen's grid), the cash lines, the bank movement and the
    // customer documents crossed.
    d.filas_consulta = {
        {QStringLiteral("CEgreconta"), QStringLiteral("EGRESOS_CONTABILIDAD"), QStringLiteral("EGRE_ID"), QStringLiteral("EGCO_ITEM")},
        {QStringLiteral("CEgrecaja"), QStringLiteral("EGRESOS_CAJA"), QStringLiteral("EGRE_ID"), QStringLiteral("EGCA_ITEM")},
        {QStringLiteral("CEgrebanco"), QStringLiteral("EGRESOS_BANCO"), QStringLiteral("EGRE_ID"), QStringLiteral("EGRE_ID")},
        {QStringLiteral("CEgrecruces"), QStringLiteral("EGRESOS_CRUCEC"), QStringLiteral("EGRE_ID"), QStringLiteral("EGCC_ITEM")}};
    d.contable = kContable;
    d.interfaz = ModuloInterfaz::Caja;
    d.interfaz_al_elegir_prefijo = false;
    d.prefijos_por_usuario = false;
    d.modulo_configuracion = QStringLiteral("CAJA");
    // Under the payables module it is that module's option 31; elsewhere the cash module's 41.
    d.acceso.modulo = QStringLiteral("CAJA");
    d.acceso.consultar = 41;
    // The right is worked out on each call from the module in use at that moment, so the same
    // screen can ask for different options. The module name must match to the letter; any other
    // falls to the cash module's option. Without fdm, access is refused.
    d.acceso_consulta = [] {
        if (!fdm)
            return false;
        if (fdm->modulo_actual == QLatin1String("C. X PAGAR"))
            return fdm->valide_acceso(QStringLiteral("C. X PAGAR"), 31);
        return fdm->valide_acceso(QStringLiteral("CAJA"), 41);
    };
    // Consulting and printing use separate slots, so writing the id to print leaves the consulted
    // one alone. Both lambdas return references into fdmcja, which must exist when they are
    // called.
    d.ranura = []() -> QString & { return fdmcja->id_egreso; };
    d.ranura_impresion = []() -> QString & { return fdmcja->id_egreso_impresion; };
    // Without the cash module, opening an interface and posting both give 0 instead of reaching
    // through a null pointer.
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmcja ? fdmcja->abre_interfaz(kTipo, prefijo, elegir) : 0; };
    d.contabilice = [](int id, int interfaz, const QDate &fecha) { return fdmcja ? fdmcja->contabilice_egreso(id, interfaz, fecha) : 0; };
    d.vocabulario.titulo = QStringLiteral("Egreso");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta de egresos");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró el comprobante de egreso solicitado.");
    d.vocabulario.exportacion_consulta = QStringLiteral("egreso");
    d.vocabulario.etiqueta_tercero = QStringLiteral("Pagado a:");
    d.vocabulario.sustantivo = QStringLiteral("egreso");
    return d;
}

}  // namespace

const documentos::Definicion &definicion() { return documentos::definicion_registrada(kTipo, defina); }

// Turns the stored kind, counted from 1, into its name: "2" reads nombres[1], "TRASLADO A CAJA".
// Surrounding blanks are ignored. An empty text, one that isn't a number, or a number outside 1 to
// 5 gives an empty string.
QString nombre_tipo(const QString &tipo)
{
    static const char *const nombres[] = {"CUENTA POR PAGAR", "TRASLADO A CAJA", "OTROS EGRESOS", "PRESTAMOS EMPLEADOS", "PAGO NOMINA"};
    bool ok = false;
    const int n = tipo.trimmed().toInt(&ok);
    // The range is tested before the array is indexed. The limit of 5 is the length of the list
    // above, so a new name needs both changed.
    return ok && n >= 1 && n <= 5 ? QString::fromLatin1(nombres[n - 1]) : QString();
}

}  // namespace egresos

// === the screen ==================================================================================

namespace {

const QString kMonto = QStringLiteral("#,###.00");

// The accounting lines' columns.
const QString kCuenta = QStringLiteral("CUEN_COD");
const QString kNit = QStringLiteral("EGCO_NIT");
const QString kProy = QStringLiteral("EGCO_PROY");
const QString kCentro = QStringLiteral("EGCO_CENTRO");
const QString kSubc = QStringLiteral("EGCO_SUBC");

// Tells TConsultaCaja which columns and titles to use. Its payments grid is given the accounting
// lines here, which is why the constructor later takes GrPagos as GrContabilidad.
TConsultaCaja::ColumnasCaja columnas_egreso()
{
    TConsultaCaja::ColumnasCaja c;
    c.cobrador = nullptr;
    c.filtro_sucursal = false;
    c.total = "EGRE_MONTO";
    c.descuento = "EGRE_DTOF";
    c.rtfte = "EGRE_RTFTEMONTO";
    c.rtiva = "EGRE_RTIVAMONTO";
    c.rtica = "EGRE_RTICAMONTO";
    c.pagos = {{"CUEN_COD", "Cuenta"},     {"EGCO_NIT", "Tercero"},   {"EGCO_PROY", "Proy."},       {"EGCO_CENTRO", "Centro"},
               {"EGCO_SUBC", "Subc."},     {"EGCO_CATEG", "Categ."},  {"EGCO_CONC", "Concepto"},    {"EGCO_BASEM", "Base"},
               {"EGCO_PORC", "%"},         {"EGCO_DEBITOS", "Débitos", true}, {"EGCO_CREDITOS", "Créditos", true}};
    // The amount columns of the payables to be summed; the names must match those in
    // columnas_detalle. EGDE_DIFCAMBIO is also asked for by name when the exchange difference is
    // shown among the figures.
    c.sumas_detalle = {QStringLiteral("EGDE_DIFCAMBIO"), QStringLiteral("EGDE_RTFTE"), QStringLiteral("EGDE_RTIVA"),
                       QStringLiteral("EGDE_RTICA"),     QStringLiteral("EGDE_RCREE"), QStringLiteral("EGDE_DTOF"),
                       QStringLiteral("EGDE_ABONO")};
    c.titulo_pagos = QStringLiteral("Contabilización");
    c.titulo_total = QStringLiteral("Total:");
    c.titulo_lineas = QStringLiteral("Pago cuenta por pagar ");
    c.aceptar_lineas = QStringLiteral("F2: Continuar");
    c.cancelar_lineas = QString();
    c.lineas_de_proveedor = true;
    return c;
}

}  // namespace

Tfconsegresos::Tfconsegresos(QWidget *parent) : TConsultaCaja(egresos::definicion(), columnas_egreso(), parent)
{
    // Has to come before the next line, which copies the base's grid pointer. From then on GrPagos
    // and GrContabilidad are one widget under two names.
    cree_caja();
    GrContabilidad = GrPagos;
    // Position 0 is the first entry of d.filas_consulta, the accounting lines; 1 is the cash, 2
    // the bank and 3 the crossed documents. The panels below and muestre_encabezado_propio use the
    // same numbers, so reordering the entries in the definition means changing them all.
    CContabilidad = filas_consulta(0);

    // The header's own boxes: the class, the kind, the currency with its rate.
    EdClase = caja_lectura(this, QStringLiteral("EdClase"));
    // Sized from a sample text in the box's own font, plus 12 pixels. It is a minimum, so the box
    // may still grow.
    EdClase->setMinimumWidth(EdClase->fontMetrics().horizontalAdvance(QStringLiteral("PAGO A PROVEEDORES")) + 12);
    par_encabezado(0, 4, QStringLiteral("Clase:"), EdClase);
    EdTipo = caja_lectura(this, QStringLiteral("EdTipo"));
    EdTipo->setMinimumWidth(EdTipo->fontMetrics().horizontalAdvance(QStringLiteral("PRESTAMOS EMPLEADOS")) + 12);
    par_encabezado(2, 4, QStringLiteral("Tipo:"), EdTipo);
    EdMoneda = caja_lectura(this, QStringLiteral("EdMoneda"));
    EdMoneda->setMinimumWidth(EdMoneda->fontMetrics().horizontalAdvance(QStringLiteral("PESO COLOMBIANO")) + 12);
    EdTrm = caja_lectura(this, QStringLiteral("EdTrm"));
    EdTrm->setMinimumWidth(EdTrm->fontMetrics().horizontalAdvance(QStringLiteral("0,000,000.00")) + 12);
    EdTrm->setAlignment(Qt::AlignRight);
    LbTrm = new QLabel(QStringLiteral("TRM:"), this);
    LbTrm->setObjectName(QStringLiteral("LbTrm"));
    // The caption is kept because lea_configuracion hides it together with the boxes. "TRM:" is a
    // separate label since it sits inside the row, between the two boxes.
    LbMoneda = par_encabezado(2, 0, QStringLiteral("Moneda:"), en_fila({EdMoneda, LbTrm, EdTrm}, 0));

    // The figures.
    QGridLayout *t = rejilla_totales();
    LbExcedente = cifra_en(t, PnTotales, "LbExcedente", QStringLiteral("Excedente:"), 2, 0);
    LbRetCree = cifra_en(t, PnTotales, "LbRetCree", QStringLiteral("Ret. CREE:"), 0, 2);
    LbCaja = cifra_en(t, PnTotales, "LbCaja", QStringLiteral("De caja:"), 1, 2);
    LbBanco = cifra_en(t, PnTotales, "LbBanco", QStringLiteral("Del Banco:"), 0, 3);
    // A plain label, not a figure: it goes in the cell under the bank amount and says whether that
    // money left by cheque or by withdrawal.
    LbTipoBanco = new QLabel(PnTotales);
    LbTipoBanco->setObjectName(QStringLiteral("LbTipoBanco"));
    t->addWidget(LbTipoBanco, 1, 3, Qt::AlignRight);
    LbCruce = cifra_en(t, PnTotales, "LbCruce", QStringLiteral("Cruce cuentas:"), 0, 4);
    // The extra argument hands back the widget that lea_configuracion shows or hides as a whole.
    // The next figure does the same; the ones above stay visible and don't need it.
    LbDifCambio = cifra_en(t, PnTotales, "LbDifCambio", QStringLiteral("Dif. cambio:"), 1, 4, &PzDifCambio);
    LbVrOrigen = cifra_en(t, PnTotales, "LbVrOrigen", QStringLiteral("Vr.Origen:"), 2, 4, &PzVrOrigen);

    // The accounting lines keep the registration's aids; what is typed stays on the screen.
    CContabilidad->setReadOnly(false);
    // A double click, the edit key or simply typing opens a cell. The dataset has to be writable
    // as well, hence the line before.
    GrContabilidad->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed);
    // campo is captured by copy. The loop variable refers to an element of a temporary list that
    // is gone once the loop ends, long before a cell is checked.
    for (const QString &campo : {kCuenta, kNit, kProy, kCentro})
        GrContabilidad->setCellCheck(campo, [this, campo](ui::DataGrid &, const QModelIndex &, QVariant &valor) {
            return revise_contable(campo, valor);
        });
    // The subcentre joins the list here: project, centre and subcentre all open the same picker.
    for (const QString &campo : {kCuenta, kNit, kProy, kCentro, kSubc})
        GrContabilidad->setCellDoubleClick(campo, [this, campo](ui::DataGrid &, const QModelIndex &) { doble_clic_contable(campo); });

    // The cash lines.
    const PanelFilas caja = panel_filas(QStringLiteral("PnCaja"), QStringLiteral("Pago de caja "), QStringLiteral("Continuar"), 1, "GrCaja",
                                        {{"CAJA_ID", "Caja"},
                                         {"FOPA_ID", "Forma pago"},
                                         {"EGCA_BANCO", "Banco"},
                                         {"EGCA_CUENTA", "Cuenta"},
                                         {"EGCA_NUMERO", "Número"},
                                         {"EGCA_FECHA", "Fecha"},
                                         {"EGCA_MONTO", "Monto", true}});
    PnCaja = caja.panel;
    GrCaja = caja.rejilla;
    PieCaja = caja.pie;
    cierre_al_salir(PnCaja);

    // The bank movement: the cheque or the withdrawal, on its account (one line: no sums under it).
    const PanelFilas banco = panel_filas(QStringLiteral("PnBanco"), QStringLiteral("Pago del Banco "), QStringLiteral("Continuar"), 2,
                                         "GrBanco",
                                         {{"CUBA_COD", "Cuenta"},
                                          {"PRBA_PREF", "Prefijo"},
                                          {"EGBC_NUMERO", "Número"},
                                          {"EGBC_FECHA", "Fecha"},
                                          {"EGBC_BENEF", "Beneficiario"},
                                          {"EGBC_CONCEPTO", "Concepto"},
                                          {"EGBC_GMF", "GMF"},
                                          {"EGBC_MONTO", "Monto", true}});
    PnBanco = banco.panel;
    GrBanco = banco.rejilla;
    // The panel may come without a footer, so the pointer is tested before use.
    if (banco.pie)
        banco.pie->hide();
    LbDocBanco = new QLabel(PnBanco);
    LbDocBanco->setObjectName(QStringLiteral("LbDocBanco"));
    // Index 0 puts the label above the grid. Its text, the same as that of LbTipoBanco, is set
    // when the header is shown.
    capa_panel(PnBanco)->insertWidget(0, LbDocBanco);

    // The customer documents crossed.
    const PanelFilas cruces = panel_filas(QStringLiteral("PnCruces"), QStringLiteral("Pago de Cliente"), QStringLiteral("F2: Continuar"), 3,
                                          "GrCruces",
                                          {{"EGCC_TIPODOC", "Tipo doc."},
                                           {"EGCC_PREFIJO", "Prefijo"},
                                           {"EGCC_NUMERO", "Número"},
                                           {"EGCC_SUCURSAL", "Sucursal"},
                                           {"EGCC_DIFCAMBIO", "Dif.Cambio", true},
                                           {"EGCC_RTFTE", "Rt.Fuente", true},
                                           {"EGCC_RTIVA", "Rt.IVA", true},
                                           {"EGCC_RTICA", "Rt.ICA", true},
                                           {"EGCC_RCREE", "Rt.CREE", true},
                                           {"EGCC_DTOF", "Descuento", true},
                                           {"EGCC_ABONO", "Abono", true}});
    PnCruces = cruces.panel;
    GrCruces = cruces.rejilla;
    PieCruces = cruces.pie;
    cierre_al_salir(PnCruces);
    cierre_al_salir(PnPagoCliente);

    // It acts on a click (its key does nothing); Tab reaches it too.
    BtCruceCuentas = ui::clickButton(QStringLiteral("F7: Cruce cuentas   "), this, "BtCruceCuentas");
    // Placed right after BtVerPago, wherever that button stands in the row.
    fila_botones()->insertWidget(fila_botones()->indexOf(BtVerPago) + 1, BtCruceCuentas);
    connect(BtCruceCuentas, &QPushButton::clicked, this, [this] { cruce_cuentas(); });
    BtNotas->setText(QStringLiteral("F12:Notas"));
    BtSalir->setText(QStringLiteral("Esc: Salir"));
    // Called last, when the boxes, panels and buttons that the overrides below dereference have
    // been created.
    termine_creacion();
}

Tfconsegresos::~Tfconsegresos() = default;

void Tfconsegresos::lea_configuracion()
{
    TConsultaCaja::lea_configuracion();
    // configure_campos reads this flag too, so the configuration has to be read before the columns
    // are set up.
    con_moneda_ = configurado("GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CUENTAS POR PAGAR");
    // The list's type is written out because the elements are labels, line edits and plain
    // widgets, from which a common type could not be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{LbMoneda, EdMoneda, LbTrm, EdTrm, PzDifCambio, PzVrOrigen})
        w->setVisible(con_moneda_);
    // The lists the grids show names from.
    GrCaja->setLookupList(QStringLiteral("CAJA_ID"), nombres("select CAJA_ID, CAJA_NOMBRE from CAJAS order by CAJA_ID"));
    GrCaja->setLookupList(QStringLiteral("FOPA_ID"), nombres("select FOPA_ID, FOPA_NOM from FORMAS_PAGO order by FOPA_ID"));
    GrBanco->setLookupList(QStringLiteral("CUBA_COD"), nombres("select CUBA_COD, CUBA_NUMERO from CUENTAS_BANCO order by CUBA_COD"));
    GrCruces->setLookupList(QStringLiteral("EGCC_TIPODOC"),
                            nombres("select TIDO_COD, TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_CART = 'S' order by TIDO_COD"));
}

void Tfconsegresos::configure_campos()
{
    titule_lineas({{"TIPODOC", "Tipo doc."},
                   {"EGDE_PREFIJO", "Prefijo"},
                   {"EGDE_NUMERO", "Número"},
                   {"EGDE_NUMPROV", "No.Prov."},
                   {"EGDE_DIFCAMBIO", "Dif.Cambio"},
                   {"EGDE_RTFTE", "Rt.Fuente"},
                   {"EGDE_RTIVA", "Rt.IVA"},
                   {"EGDE_RTICA", "Rt.ICA"},
                   {"EGDE_RCREE", "Rt.CREE"},
                   {"EGDE_DTOF", "Descuento"},
                   {"EGDE_ABONO", "Abono"}},
                  {"EGRE_ID", "EGDE_ITEM", "EGDE_TIPODOC", "EGDE_IDDOC", "EGDE_ANULADO", "EGDE_TRANSMIT"});
    // Hidden along with the currency boxes when the configuration doesn't ask for an exchange
    // rate. The column stays in the dataset.
    CDetalle->setFieldVisible(QStringLiteral("EGDE_DIFCAMBIO"), con_moneda_);
}

void Tfconsegresos::configure_rejilla()
{
    DgDetalle->setStretchColumn(QStringLiteral("EGDE_NUMERO"));
    DgDetalle->setEnglishExportTypes(true);
    GrContabilidad->setStretchColumn(QStringLiteral("EGCO_CONC"));
    // This column carries no true flag in columnas_egreso, unlike the debits and credits, and gets
    // its amount format here.
    GrContabilidad->setNumberFormat(QStringLiteral("EGCO_BASEM"), kMonto);
    GrCaja->setStretchColumn(QStringLiteral("EGCA_CUENTA"));
    GrBanco->setStretchColumn(QStringLiteral("EGBC_CONCEPTO"));
    GrCruces->setStretchColumn(QStringLiteral("EGCC_NUMERO"));
}

void Tfconsegresos::muestre_encabezado_propio()
{
    TConsultaCaja::muestre_encabezado_propio();
    // The header holds codes; the class and the currency are looked up by theirs, while the kind
    // is translated by nombre_tipo without a query.
    EdClase->setText(nombre_de(QStringLiteral("select CLEG_NOMBRE from CLASE_EGRESO where CLEG_ID = ?"), texto_cabeza("CLEG_ID")));
    EdTipo->setText(egresos::nombre_tipo(texto_cabeza("EGRE_TIPO")));
    EdMoneda->setText(nombre_de(QStringLiteral("select TIMO_NOMBRE from TIPOS_MONEDA where TIMO_COD = ?"), texto_cabeza("EGRE_MONEDA")));
    // Kept in a variable because it is used twice: shown here, and as the divisor of the original
    // value further down.
    const db::Decimal trm = monto_cabeza("EGRE_TRM");
    EdTrm->setText(monto(trm));
    for (QLineEdit *e : {EdClase, EdTipo, EdMoneda})
        e->setCursorPosition(0);

    // What the rows read say: the cash lines' sum, the bank movement, the customer documents crossed.
    auto suma_de = [](db::ClientDataSet *filas, const char *columna) {
        // A row set that is missing or not open adds up to zero. The sum is kept in Decimal, so
        // cents do not pick up binary rounding.
        db::Decimal s(0);
        if (!filas || !filas->isActive())
            return s;
        // A column that isn't found gives a negative index, which stops the loop before its first
        // turn. A value that isn't a number counts as zero: 100.50, an empty cell and 20 give
        // 120.50.
        const int c = filas->fieldIndex(QString::fromLatin1(columna));
        for (int i = 0; c >= 0 && i < filas->recordCount(); ++i)
            s = s + db::toDecimalOrZero(filas->rowValue(i, c));
        return s;
    };
    de_caja_ = suma_de(filas_consulta(1), "EGCA_MONTO");
    cruce_ = suma_de(filas_consulta(3), "EGCC_ABONO");
    // Reset before the bank rows are read, so that a movement from an earlier fill cannot keep the
    // bank panel open to F5.
    con_banco_ = false;
    QString tipo_banco;
    LbBanco->clear();
    if (db::ClientDataSet *banco = filas_consulta(2); banco && banco->isActive() && banco->recordCount() > 0) {
        const db::Decimal monto_banco = db::toDecimalOrZero(banco->rowValue(0, banco->fieldIndex(QStringLiteral("EGBC_MONTO"))));
        // Only a positive amount counts as a payment from the bank. With zero the figure stays
        // blank and pago_banco does nothing, though the type of movement is still shown.
        if (monto_banco > db::Decimal(0)) {
            con_banco_ = true;
            LbBanco->setText(monto(monto_banco));
        }
        // Code 72 reads "CHEQUE"; any other, including a null that converts to 0, reads "RETIRO".
        tipo_banco = banco->rowValue(0, banco->fieldIndex(QStringLiteral("EGBC_TIPOBCO"))).toInt() == 72 ? QStringLiteral("CHEQUE")
                                                                                                        : QStringLiteral("RETIRO");
    }
    // With no bank row tipo_banco is still empty, so both labels are blanked.
    LbTipoBanco->setText(tipo_banco);
    LbDocBanco->setText(tipo_banco);
    // The total in the disbursement's currency: by its rate, or as it is without one.
    const db::Decimal total = monto_cabeza("EGRE_MONTO");
    // The zero test also prevents a division by zero. A total of 1,000,000 at a rate of 4,100
    // gives 243.9024; with no rate it stays 1,000,000.
    vr_origen_ = trm.isZero() ? total : (total / trm).roundTo(4);

    LbExcedente->setText(monto(monto_cabeza("EGRE_EXCEDENTE")));
    LbRetCree->setText(monto(monto_cabeza("EGRE_RTCREE")));
    LbCaja->setText(monto(de_caja_));
    LbCruce->setText(monto(cruce_));
    LbDifCambio->setText(monto(suma(QStringLiteral("EGDE_DIFCAMBIO"))));
    // Shown with four decimals, the same number it was rounded to, instead of going through monto
    // like the other figures.
    LbVrOrigen->setText(db::formatNumber(vr_origen_, 4, db::displayStyle()));
    // Posted later only while it is live.
    BtContabilidad->setEnabled(texto_cabeza("EGRE_ANULADO") == QLatin1String("N"));
}

// Gives the amount as shown on the screen, already formatted. It is empty when no positive bank
// payment was found, or before the label exists.
QString Tfconsegresos::del_banco() const { return LbBanco ? LbBanco->text() : QString(); }

// The condition is an open document with a positive total. It does not look at de_caja_, so the
// panel can open with no cash lines in it.
void Tfconsegresos::pago_caja()
{
    if (!abierta() || !(monto_cabeza("EGRE_MONTO") > db::Decimal(0)))
        return;
    abra_panel_caja(PnCaja, GrCaja);
}

// con_banco_ is set while the header is being shown, so until then this does nothing.
void Tfconsegresos::pago_banco()
{
    if (!abierta() || !con_banco_)
        return;
    abra_panel_caja(PnBanco, GrBanco);
}

void Tfconsegresos::cruce_cuentas() { abra_panel_caja(PnCruces, GrCruces); }

// F4 and F5 are taken here even when their panel refuses to open, so the base does not act on
// them. Other keys go on to it.
bool Tfconsegresos::tecla_propia(int key)
{
    if (key == Qt::Key_F4) {
        pago_caja();
        return true;
    }
    if (key == Qt::Key_F5) {
        pago_banco();
        return true;
    }
    return TConsultaCaja::tecla_propia(key);
}

// --- the accounting grid -------------------------------------------------------------------------

bool Tfconsegresos::revise_contable(const QString &campo, QVariant &valor)
{
    // The method returns true on every path. It turns down a value by showing a message and
    // emptying valor, so the caller has to use valor as it stands afterwards.
    const QString texto = valor.toString().trimmed();
    try {
        if (campo == kCuenta) {
            // Leaving the cell empty is allowed, and without the accounting module the code is
            // accepted unchecked.
            if (texto.isEmpty() || !fdmcnt)
                return true;
            // The order follows the codes of error_cuenta, counted from 1: an error of 2 shows the
            // second message. A result outside 1 to 4 leaves the value as typed.
            static const char *const mensajes[] = {"La cuenta especificada no existe.", "El código de cuenta está incompleto o demasiado largo.",
                                                   "La cuenta es de nivel inferior al mínimo afectable.",
                                                   "La cuenta indicada tiene auxiliares definidos."};
            const int error = fdmcnt->error_cuenta(texto, false);
            if (error >= 1 && error <= 4) {
                ui::dialogs().information(QString::fromUtf8(mensajes[error - 1]));
                valor = QVariant();
            }
            return true;
        }
        if (campo == kNit) {
            if (texto.isEmpty())
                return true;
            // Only whether a row exists matters; the name selected is not used.
            if (fdm->Velquor.select(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = ?"), {texto}).isEmpty()) {
                ui::dialogs().information(QStringLiteral("Tercero no encontrado."));
                valor = QVariant();
            }
            return true;
        }
        // The project or the centre, once the three codes are there.
        const QString proy = campo == kProy ? texto : CContabilidad->text(kProy).trimmed();
        // The code being edited comes from valor, since this check runs on the typed value; the
        // others come from the current row. The same choice is made for the project above.
        const QString centro = campo == kCentro ? texto : CContabilidad->text(kCentro).trimmed();
        const QString subc = CContabilidad->text(kSubc).trimmed();
        // An incomplete set passes, so the codes can be filled in one at a time without a message
        // on each.
        if (proy.isEmpty() || centro.isEmpty() || subc.isEmpty())
            return true;
        // The three are checked as one combination: the centre must belong to the project, and the
        // subcentre to both. Codes that exist separately but not together are turned down.
        if (fdm->Velquor
                .select(QStringLiteral("select c.PROY_COD, c.CENT_COD from CENTROS c, SUBCENTROS s where c.PROY_COD = ? and "
                                       "c.CENT_COD = ? and s.SUBC_COD = ? and s.PROY_COD = c.PROY_COD and s.CENT_COD = c.CENT_COD"),
                        {proy, centro, subc})
                .isEmpty()) {
            ui::dialogs().information(QStringLiteral("Centro-subcentro no encontrado."));
            // The other code of the pair is emptied in the row, then the subcentre, and finally
            // the edited one through valor. If the project was typed, the centre is emptied here;
            // either way all three end up blank.
            CContabilidad->setValue(campo == kProy ? kCentro : kProy, QVariant());
            CContabilidad->setValue(kSubc, QVariant());
            valor = QVariant();
        }
    } catch (const std::exception &e) {
        // If a query fails, the error is handed over here and valor is not emptied: the text stays
        // as typed, unchecked.
        fdm->ENoManejada(e);
    }
    return true;
}

// Makes sure there is a line that can be written to. False means there is none, and the caller
// must not set values.
bool Tfconsegresos::linea_contable()
{
    if (!CContabilidad || !CContabilidad->isActive())
        return false;
    const auto estado = CContabilidad->state();
    // A line already being inserted or edited is reused, so a choice lands on the line in
    // progress.
    if (estado == db::ClientDataSet::Insert || estado == db::ClientDataSet::Edit)
        return true;
    // In any other state a new line is added; the current one is not put into edit.
    return CContabilidad->append();
}

// Copies into the accounting line whatever the pickers left in the accounting and parties modules.
// Either module may be absent, and each kind of choice is taken independently of the others.
void Tfconsegresos::tome_selecciones()
{
    if (!fdmcnt && !fdmter)
        return;
    const bool cuenta = fdmcnt && !fdmcnt->cuenta_seleccionada.isEmpty();
    const bool tercero = fdmter && !fdmter->nit_seleccionado.isEmpty();
    const bool centro = fdmcnt && !fdmcnt->centro_seleccionado.isEmpty();
    // linea_contable comes last in the condition because it may add a line: with nothing chosen it
    // is never called, and no blank line appears.
    if (!(cuenta || tercero || centro) || !linea_contable())
        return;
    if (tercero)
        CContabilidad->setValue(kNit, tome_texto(fdmter->nit_seleccionado));
    // A chosen centre brings its project and subcentre with it, so the row receives the three
    // codes from the same choice. They are set straight into the dataset, without a call to
    // revise_contable here.
    if (centro) {
        CContabilidad->setValue(kCentro, tome_texto(fdmcnt->centro_seleccionado));
        CContabilidad->setValue(kProy, tome_texto(fdmcnt->proyecto_seleccionado));
        CContabilidad->setValue(kSubc, tome_texto(fdmcnt->subcentro_seleccionado));
    }
    if (cuenta)
        CContabilidad->setValue(kCuenta, tome_texto(fdmcnt->cuenta_seleccionada));
    // A scroll area paints its contents on the viewport, so that is the widget to refresh for the
    // new values to show.
    GrContabilidad->viewport()->update();
}

void Tfconsegresos::doble_clic_contable(const QString &campo)
{
    QString clase;
    if (campo == kCuenta)
        clase = QStringLiteral("Tfcuentas");
    else if (campo == kNit)
        clase = QStringLiteral("Tfterceros");
    else
        clase = QStringLiteral("Tfcentros");
    // When no screen is registered under that class, the double click does nothing.
    if (!RegistroPantallas::instancia().existe(clase))
        return;
    // The flag is up only while the picker runs and is lowered before its result is looked at.
    fdm->seleccion_modal = true;
    const int r = ejecute_modal(RegistroPantallas::instancia().crear(clase, nullptr));
    fdm->seleccion_modal = false;
    // Only a result of 1 takes the choice. With any other result the accounting line is left
    // untouched and no new one is added.
    if (r == 1)
        tome_selecciones();
}

// The other way in for a choice, for a picker that is not run by doble_clic_contable. The focus
// test limits it to the accounting grid, so coming back with the focus elsewhere takes nothing.
void Tfconsegresos::activacion_propia()
{
    TConsultaCaja::activacion_propia();
    // A picker opened from the accounting grid hands its choice back to it.
    if (GrContabilidad && focusWidget() == GrContabilidad)
        tome_selecciones();
}
