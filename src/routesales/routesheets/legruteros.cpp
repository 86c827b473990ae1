/*
 * Legalises a confirmed route sheet: returns, receipts, resales and collections on other invoices
 * are typed in panels, summed, turned into commissions and handed to the document's save. The
 * constructor builds the widgets and nested row sets before abra_legalizacion decides whether the
 * sheet may be edited. Accepting a return or receipt panel writes its sum to the current invoice
 * row, from which actualice_resumen derives the totals. Header choices, pct_ and the bases stay in
 * widgets and members until escriba_encabezado_propio copies them to CEncabezado. cambiando_ marks
 * values set by code, and activacion_propia collects what other screens chose.
 */
#include "routesales/routesheets/legruteros.h"

#include "documents/definicion.h"
#include "documents/lineaspago.h"
#include "documents/listas.h"
#include "items/dmart.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "receivables/dmcar.h"
#include "routesales/routesheets/rutero.h"
#include "sales/dmfact.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kModulo = QStringLiteral("FACTURACION");
const QString kCategoriaRutero = QStringLiteral("RUTERO");
const QString kDocumentos = QStringLiteral("DOCUMENTOS");
const QString kFormato = QStringLiteral("#,###.00");

// The payments of a sheet's invoice and those of the other collections.
const documentos::ColumnasPago kPagosRecibo{QStringLiteral("RTRC_ITERC"),  QStringLiteral("RTRC_FORMAP"),   QStringLiteral("RTRC_BANCO"),
                                            QStringLiteral("RTRC_CUENTA"), QStringLiteral("RTRC_NUMERO"),   QStringLiteral("RTRC_FECHA"),
                                            QStringLiteral("RTRC_IVAMONTO"), QStringLiteral("RTRC_MONTO"), QStringLiteral("RTRC_ANULADO"),
                                            QStringLiteral("RTRC_TRANSMIT")};
// Both column sets are filled by position, so the order of the names is what gives them their
// meaning: the tax amount goes before the amount here, although the query of COtros selects
// RTOR_MONTO before RTOR_IVAMONTO. Two names swapped would still compile and would send one figure
// into the other's column.
const documentos::ColumnasPago kPagosOtros{QStringLiteral("RTOR_ITERC"),  QStringLiteral("RTOR_FORMAP"),   QStringLiteral("RTOR_BANCO"),
                                           QStringLiteral("RTOR_CUENTA"), QStringLiteral("RTOR_NUMERO"),   QStringLiteral("RTOR_FECHA"),
                                           QStringLiteral("RTOR_IVAMONTO"), QStringLiteral("RTOR_MONTO"), QStringLiteral("RTOR_ANULADO"),
                                           QStringLiteral("RTOR_TRANSMIT")};

// An empty column counts as zero, so the sums below need no null test. Where null and zero must be
// told apart, as in escriba_encabezado_propio, isNull is asked of the row set itself.
db::Decimal dec(const QVariant &v) { return db::toDecimalOrZero(v); }

QString marca_si_no(bool si) { return si ? QStringLiteral("S") : QStringLiteral("N"); }

// A box is read-only and out of the tab order unless the caller passes false. A figure the user
// may type also needs its own editingFinished handler, because nothing here ties the box to a
// column: EdGastos, the seller's percentages and the receipt's deductions get theirs where they
// are created.
QLineEdit *caja_cifra(QWidget *padre, const char *nombre, bool solo_lectura = true)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setAlignment(Qt::AlignRight);
    e->setReadOnly(solo_lectura);
    if (solo_lectura)
        e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(120);
    return e;
}

}  // namespace

namespace ruteros {

namespace {

// Starts from a copy of the sheet's common definition and changes what differs for the
// legalisation, so a column or rule added there reaches this screen too unless a line below
// replaces it.
documentos::Definicion defina_legalizacion()
{
    documentos::Definicion d = definicion();
    d.clase_nuevo = QStringLiteral("Tflegruteros");
    d.clase_consulta = QStringLiteral("Tflegruteros");
    // Open to the legalisation until it is closed (a confirmed sheet; the screen asks for that too).
    d.cab.abierto = QStringLiteral("RUTE_CERRADO");
    d.cab.valor_abierto = QStringLiteral("N");
    d.permanece_tras_grabar = false;
    // The invoices' zone and weight are the editor's: the legalisation reads the lines' own columns, the
    // returned value before the received one.
    d.columnas_detalle.removeIf([](const QString &c) { return c.contains(QLatin1String("select"), Qt::CaseInsensitive); });
    // The column is taken out before the position is looked up, because its removal may shift
    // RUTD_VRRECIBO by one; it also leaves the column in the list once, wherever it stood.
    // RUTD_VRRECIBO has to be in the list, since indexOf gives -1 for a missing name and that is
    // no place to insert at.
    d.columnas_detalle.removeAll(QStringLiteral("RUTD_VRDEV"));
    d.columnas_detalle.insert(d.columnas_detalle.indexOf(QStringLiteral("RUTD_VRRECIBO")), QStringLiteral("RUTD_VRDEV"));
    d.vocabulario.titulo_consulta = QStringLiteral("Legalización Rutero");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró el rutero a legalizar");
    return d;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference handed to the base
// constructor stays valid for as long as a screen lives. Later calls return the same object
// without building it again.
const documentos::Definicion &definicion_legalizacion()
{
    static const documentos::Definicion d = defina_legalizacion();
    return d;
}

}  // namespace ruteros

// === the screen ====================================================================================

Tflegruteros::Tflegruteros(QWidget *parent) : TPantallaDocumento(ruteros::definicion_legalizacion(), Modo::Consulta, parent)
{
    setObjectName(QStringLiteral("Tflegruteros"));
    cree_encabezado();
    cree_resumen();
    cree_paneles();
    // The row sets come after the panels and before lea_listas, which ties payment columns,
    // lookups and pick lists to grids and sets together. Calling lea_listas earlier would reach
    // grids or sets that do not exist yet.
    cree_conjuntos();
    lea_listas();
    termine_creacion();
    // Comes last because it reads the sheet's row, the filled lists and the configuration flags,
    // and then sets the state of widgets that the earlier steps created.
    abra_legalizacion();
}

// The callbacks capture this, while the sets are child objects that Qt deletes in the base
// destructor, after this class's own members are gone. Emptying the callbacks first keeps a set
// that still drops or posts a row during its destruction from calling into a half-destroyed
// screen. The null test covers a set that was not created.
Tflegruteros::~Tflegruteros()
{
    for (db::ClientDataSet *c : {CDevolucion, CRecibo, CReventa, COtros})
        if (c) {
            c->onNewRecord = nullptr;
            c->beforePost = nullptr;
        }
}

// Builds the header's own boxes and the three extra buttons; no value is read here.
// muestre_encabezado_propio fills these widgets from CEncabezado and escriba_encabezado_propio
// copies them back, so a new header field needs a line in both as well as its widget here.
void Tflegruteros::cree_encabezado()
{
    EdVehiculo = caja(QStringLiteral("EdVehiculo"), 8, true);
    EdConductor = caja(QStringLiteral("EdConductor"), 20, true);
    EdNomConductor = caja(QStringLiteral("EdNomConductor"), 60, true);
    EdAuxiliar1 = caja(QStringLiteral("EdAuxiliar1"), 20, true);
    EdNomAuxiliar1 = caja(QStringLiteral("EdNomAuxiliar1"), 60, true);
    EdAuxiliar2 = caja(QStringLiteral("EdAuxiliar2"), 20, true);
    EdNomAuxiliar2 = caja(QStringLiteral("EdNomAuxiliar2"), 60, true);
    EdZona = caja(QStringLiteral("EdZona"), 3, true);
    EdHoraSalida = caja(QStringLiteral("EdHoraSalida"), 8, true);
    // The assistants and the driver are picked (F5, F6 or a double click): the cursor stops there.
    for (QLineEdit *e : {EdAuxiliar1, EdAuxiliar2, EdConductor}) {
        e->setFocusPolicy(Qt::StrongFocus);
        e->installEventFilter(this);
    }
    // A double click on the vehicle opens the vehicles' screen; its choice comes back on activation.
    EdVehiculo->installEventFilter(this);
    auto lista = [this](const char *nombre) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    CbRuta = lista("CbRuta");
    CbPrefDev = lista("CbPrefDev");
    CbPrefRdc = lista("CbPrefRdc");
    CbCaja = lista("CbCaja");
    CbBodegaLeg = lista("CbBodegaLeg");
    BtRutas = imagen(QStringLiteral("BtRutas"), QStringLiteral("Rutas"));
    connect(BtRutas, &QToolButton::clicked, this, [this] { abra(QStringLiteral("Tfrutas")); });
    EdHoraLeg = new QTimeEdit(this);
    EdHoraLeg->setObjectName(QStringLiteral("EdHoraLeg"));
    EdHoraLeg->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    CkCerrado = new QCheckBox(QStringLiteral("Cerrado"), this);
    CkCerrado->setObjectName(QStringLiteral("CkCerrado"));
    LbHoraMax = etiqueta(QStringLiteral("Hora Máx:"));
    LbHoraMax->setObjectName(QStringLiteral("LbHoraMax"));
    LbRuta = etiqueta(QStringLiteral("Ruta:"));
    EdVehiculo->setMaximumWidth(90);
    EdZona->setMaximumWidth(50);
    EdHoraSalida->setMaximumWidth(70);

    QGridLayout *cab = rejilla_encabezado();
    par_encabezado(0, 4, QStringLiteral("Prefijo dev.:"), CbPrefDev);
    par_encabezado(1, 4, QStringLiteral("Prefijo recibo:"), CbPrefRdc);
    par_encabezado(2, 4, QStringLiteral("Caja:"), CbCaja);
    // The three pairs above join rows 0 to 2 at column 4, while vehicle, assistants and route take
    // rows f to f + 2. Changing f therefore moves those three rows together.
    const int f = 3;
    cab->addWidget(etiqueta(QStringLiteral("Vehículo:")), f, 0);
    cab->addWidget(en_fila({EdVehiculo, etiqueta(QStringLiteral("Distrito:")), EdZona, etiqueta(QStringLiteral("Salida:")), EdHoraSalida}, -1),
                   f, 1);
    cab->addWidget(etiqueta(QStringLiteral("Conductor:")), f, 2);
    cab->addWidget(en_fila({EdConductor, EdNomConductor}, 1), f, 3);
    par_encabezado(f, 4, QStringLiteral("Bodega:"), CbBodegaLeg);
    cab->addWidget(etiqueta(QStringLiteral("Auxiliar 1:")), f + 1, 0);
    cab->addWidget(en_fila({EdAuxiliar1, EdNomAuxiliar1}, 1), f + 1, 1);
    cab->addWidget(etiqueta(QStringLiteral("Auxiliar 2:")), f + 1, 2);
    cab->addWidget(en_fila({EdAuxiliar2, EdNomAuxiliar2}, 1), f + 1, 3);
    par_encabezado(f + 1, 4, QStringLiteral("Hora legaliza:"), en_fila({EdHoraLeg, CkCerrado}, -1));
    cab->addWidget(LbRuta, f + 2, 0);
    cab->addWidget(en_fila({CbRuta, BtRutas}, 0), f + 2, 1);
    cab->addWidget(LbHoraMax, f + 2, 2, 1, 3);

    BtReventa = ui::keyButton(QStringLiteral("F7: Reventa"), this, "BtReventa");
    BtRecaudos = ui::keyButton(QStringLiteral("F8: Recaudos"), this, "BtRecaudos");
    BtCalcular = ui::keyButton(QStringLiteral("F5:Calcular"), this, "BtCalcular");
    connect(BtReventa, &QPushButton::clicked, this, [this] { abra_reventa(); });
    connect(BtRecaudos, &QPushButton::clicked, this, [this] { abra_otros(); });
    connect(BtCalcular, &QPushButton::clicked, this, [this] { calcule(); });
    fila_botones()->insertWidget(0, BtReventa);
    fila_botones()->insertWidget(1, BtRecaudos);
    fila_botones()->insertWidget(2, BtCalcular);
    if (EdDescripcion)
        EdDescripcion->hide();
    if (BtCruces)
        BtCruces->hide();
}

// Builds the totals box and the commission box. Their figures are written by actualice_resumen and
// muestre_comisiones, apart from the seller and deliverer names, which come with the header, and
// the return figures, which calcule writes.
void Tflegruteros::cree_resumen()
{
    // The label is created without a parent, as are the small two-box widgets made by fila2
    // further down; adding them to a grid that already sits on a group box gives them that box as
    // parent, and with it their deletion.
    auto par = [](QGridLayout *g, int fila, int col, const QString &t, QWidget *w) {
        auto *l = new QLabel(t);
        g->addWidget(l, fila, col);
        g->addWidget(w, fila, col + 1);
    };
    PnTotales = new QGroupBox(this);
    PnTotales->setObjectName(QStringLiteral("PnTotales"));
    auto *gt = new QGridLayout(PnTotales);
    gt->setContentsMargins(6, 4, 6, 4);
    gt->setVerticalSpacing(2);
    EdVenta = caja_cifra(PnTotales, "EdVenta");
    EdReventa = caja_cifra(PnTotales, "EdReventa");
    EdVentaNeta = caja_cifra(PnTotales, "EdVentaNeta");
    EdDevTotal = caja_cifra(PnTotales, "EdDevTotal");
    EdRecibido = caja_cifra(PnTotales, "EdRecibido");
    EdCartera = caja_cifra(PnTotales, "EdCartera");
    EdOtrosRecaudos = caja_cifra(PnTotales, "EdOtrosRecaudos");
    EdGastos = caja_cifra(PnTotales, "EdGastos", false);
    EdNeto = caja_cifra(PnTotales, "EdNeto");
    par(gt, 0, 0, QStringLiteral("Venta:"), EdVenta);
    par(gt, 1, 0, QStringLiteral("Reventa:"), EdReventa);
    par(gt, 2, 0, QStringLiteral("Venta neta:"), EdVentaNeta);
    par(gt, 0, 2, QStringLiteral("Dev.Total:"), EdDevTotal);
    par(gt, 1, 2, QStringLiteral("Recibido:"), EdRecibido);
    par(gt, 2, 2, QStringLiteral("Cartera:"), EdCartera);
    par(gt, 0, 4, QStringLiteral("Otros Recaudos:"), EdOtrosRecaudos);
    par(gt, 1, 4, QStringLiteral("Gastos:"), EdGastos);
    par(gt, 2, 4, QStringLiteral("Neto a recibir:"), EdNeto);
    connect(EdGastos, &QLineEdit::editingFinished, this, [this] {
        // Leaving the box fires this even when nobody may edit, for example on a closed sheet, and
        // a refresh by code can be under way. Either case must not write the header.
        if (!editable() || cambiando_)
            return;
        // The box shows thousands separators, which the parser is not given: "1,250.50" becomes
        // "1250.50". Text that cannot be read as a number is stored as zero, and the refresh below
        // then shows that zero in the box.
        const auto v = db::Decimal::parse(EdGastos->text().remove(u','));
        CEncabezado->setValue(QStringLiteral("RUTE_GASTOS"), v ? QVariant::fromValue(*v) : QVariant(0));
        actualice_resumen(false);
    });

    PnComision = new QGroupBox(this);
    PnComision->setObjectName(QStringLiteral("PnComision"));
    auto *gc = new QGridLayout(PnComision);
    gc->setContentsMargins(6, 4, 6, 4);
    gc->setVerticalSpacing(2);
    EdBaseG = caja_cifra(PnComision, "EdBaseG");
    EdBaseGr = caja_cifra(PnComision, "EdBaseGr");
    EdComVnd = caja_cifra(PnComision, "EdComVnd", false);
    EdComVndGr = caja_cifra(PnComision, "EdComVndGr", false);
    EdComEnt = caja_cifra(PnComision, "EdComEnt");
    EdComEntGr = caja_cifra(PnComision, "EdComEntGr");
    EdMontoVnd = caja_cifra(PnComision, "EdMontoVnd");
    EdMontoVndGr = caja_cifra(PnComision, "EdMontoVndGr");
    EdMontoEnt = caja_cifra(PnComision, "EdMontoEnt");
    EdMontoEntGr = caja_cifra(PnComision, "EdMontoEntGr");
    EdTotalVnd = caja_cifra(PnComision, "EdTotalVnd");
    EdTotalEnt = caja_cifra(PnComision, "EdTotalEnt");
    EdDev = caja_cifra(PnComision, "EdDev");
    EdPd = caja_cifra(PnComision, "EdPd");
    EdDevGr = caja_cifra(PnComision, "EdDevGr");
    EdPg = caja_cifra(PnComision, "EdPg");
    EdVendedor = caja_cifra(PnComision, "EdVendedor");
    EdEntregador = caja_cifra(PnComision, "EdEntregador");
    for (QLineEdit *e : {EdComVnd, EdComVndGr, EdComEnt, EdComEntGr, EdPd, EdPg})
        e->setMaximumWidth(60);
    for (QLineEdit *e : {EdVendedor, EdEntregador}) {
        e->setAlignment(Qt::AlignLeft);
        e->setMaximumWidth(260);
    }
    auto fila2 = [](QWidget *a, QWidget *b) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a);
        h->addWidget(b);
        return w;
    };
    par(gc, 0, 0, QStringLiteral("Base General:"), EdBaseG);
    par(gc, 1, 0, QStringLiteral("Base Grupo:"), EdBaseGr);
    par(gc, 2, 0, QStringLiteral("Vendedor:"), EdVendedor);
    par(gc, 0, 2, QStringLiteral("Comisión general vnd:"), fila2(EdComVnd, EdMontoVnd));
    par(gc, 1, 2, QStringLiteral("Comisión grupo vnd:"), fila2(EdComVndGr, EdMontoVndGr));
    par(gc, 2, 2, QStringLiteral("Entregador:"), EdEntregador);
    par(gc, 0, 4, QStringLiteral("Comisión general Ent:"), fila2(EdComEnt, EdMontoEnt));
    par(gc, 1, 4, QStringLiteral("Comisión grupo Ent:"), fila2(EdComEntGr, EdMontoEntGr));
    par(gc, 0, 6, QStringLiteral("Comisión total vendedor:"), EdTotalVnd);
    par(gc, 1, 6, QStringLiteral("Comisión entregador:"), EdTotalEnt);
    par(gc, 2, 4, QStringLiteral("Devoluciones:"), fila2(EdDev, EdPd));
    par(gc, 2, 6, QString(), fila2(EdDevGr, EdPg));
    // A percentage typed: the amounts again.
    for (QLineEdit *e : {EdComVnd, EdComVndGr})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (!editable() || cambiando_)
                return;
            const auto v = db::Decimal::parse(e->text().remove(u','));
            // The slots of pct_ are fixed across the screen: 0 is the seller's general rate, 1 the
            // seller's group rate, 2 and 3 the same two for the deliverer. Only the seller's pair
            // can be typed. Unreadable text gives a zero rate. The new rate stays in pct_ until
            // escriba_encabezado_propio stores it.
            pct_[e == EdComVnd ? 0 : 1] = v ? *v : db::Decimal();
            muestre_comisiones();
        });
    // Both boxes go in just before the layout's last item. Since the first insertion raises the
    // count by one, the second lands after it: totals above, commissions below, and the item that
    // was last stays last.
    capa_principal()->insertWidget(capa_principal()->count() - 1, PnTotales);
    capa_principal()->insertWidget(capa_principal()->count() - 1, PnComision);
}

// Builds the four panels with their grids, without data: configure_rejilla attaches the row sets
// once they are open. cree_panel and capa_panel supply the frame, and abra_panel later shows one
// of them.
void Tflegruteros::cree_paneles()
{
    auto panel = [this](const char *nombre, const QString &titulo) { return cree_panel(QString::fromLatin1(nombre), titulo); };
    auto rejilla = [](QGroupBox *p, const char *nombre) {
        auto *g = new ui::DataGrid(p);
        g->setObjectName(QString::fromLatin1(nombre));
        g->setMinimumHeight(120);
        return g;
    };
    auto linea = [](QVBoxLayout *v, std::initializer_list<QWidget *> ws) {
        auto *h = new QHBoxLayout;
        for (QWidget *w : ws)
            h->addWidget(w);
        h->addStretch(1);
        v->addLayout(h);
    };

    PnDevolucion = panel("PnDevolucion", QStringLiteral("Devolución"));
    QVBoxLayout *vd = capa_panel(PnDevolucion);
    LbFacturaDev = new QLabel(PnDevolucion);
    LbClienteDev = new QLabel(PnDevolucion);
    linea(vd, {new QLabel(QStringLiteral("Factura:"), PnDevolucion), LbFacturaDev, new QLabel(QStringLiteral("Cliente:"), PnDevolucion),
               LbClienteDev});
    GrDevolucion = rejilla(PnDevolucion, "GrDevolucion");
    vd->addWidget(GrDevolucion);

    PnRecibo = panel("PnRecibo", QStringLiteral("Recibo de caja"));
    QVBoxLayout *vr = capa_panel(PnRecibo);
    LbFacturaRec = new QLabel(PnRecibo);
    LbClienteRec = new QLabel(PnRecibo);
    linea(vr, {new QLabel(QStringLiteral("Factura:"), PnRecibo), LbFacturaRec, new QLabel(QStringLiteral("Cliente:"), PnRecibo), LbClienteRec});
    EdAbono = caja_cifra(PnRecibo, "EdAbono");
    EdExedente = caja_cifra(PnRecibo, "EdExedente", false);
    EdDescuento = caja_cifra(PnRecibo, "EdDescuento", false);
    EdRtica = caja_cifra(PnRecibo, "EdRtica", false);
    EdRtiva = caja_cifra(PnRecibo, "EdRtiva", false);
    EdRtfte = caja_cifra(PnRecibo, "EdRtfte", false);
    linea(vr, {new QLabel(QStringLiteral("Abono factura:"), PnRecibo), EdAbono, new QLabel(QStringLiteral("Exedente:"), PnRecibo), EdExedente,
               new QLabel(QStringLiteral("Descuento:"), PnRecibo), EdDescuento, new QLabel(QStringLiteral("Rte. ICA:"), PnRecibo), EdRtica,
               new QLabel(QStringLiteral("Rte. IVA:"), PnRecibo), EdRtiva, new QLabel(QStringLiteral("Rte.Fuente:"), PnRecibo), EdRtfte});
    // Pairs a box with the column of the invoice row it edits. The five handlers made from this
    // table are the same, so a further deduction needs a pair here, a term in recibido_de_nuevo,
    // and its place in the proposal and the display of abra_recibo.
    const std::pair<QLineEdit *, const char *> montos[] = {{EdExedente, "RUTD_EXEDENTE"}, {EdDescuento, "RUTD_DSCTO"},
                                                           {EdRtica, "RUTD_RTICA"},       {EdRtiva, "RUTD_RTIVA"},
                                                           {EdRtfte, "RUTD_RTFTE"}};
    for (const auto &[caja, columna] : montos) {
        // The handler outlives this function and the local table, so it takes its own copy of the
        // column name.
        const QString c = QString::fromLatin1(columna);
        connect(caja, &QLineEdit::editingFinished, this, [this, caja, c] {
            // The boxes belong to the receipt panel; a late editingFinished, fired when the focus
            // leaves while the panel is closing, must not change the invoice row.
            if (panel_abierto() != Panel::Recibo || cambiando_)
                return;
            const db::Decimal v = caja_decimal(caja);
            // Passing through a box without changing it must not work out the received value
            // again, because that would replace the amount already agreed in the payment rows.
            if (v == dec(CDetalle->value(c)))
                return;
            CDetalle->setValue(c, QVariant::fromValue(v));
            recibido_de_nuevo();
        });
    }
    GrRecibo = rejilla(PnRecibo, "GrRecibo");
    vr->addWidget(GrRecibo);

    PnReventa = panel("PnReventa", QStringLiteral("Reventa"));
    QVBoxLayout *vv = capa_panel(PnReventa);
    LbClienteReventa = new QLabel(PnReventa);
    LbArticuloReventa = new QLabel(PnReventa);
    LbClienteReventa->setObjectName(QStringLiteral("LbClienteReventa"));
    LbArticuloReventa->setObjectName(QStringLiteral("LbArticuloReventa"));
    linea(vv, {new QLabel(QStringLiteral("Nombre Cliente:"), PnReventa), LbClienteReventa, new QLabel(QStringLiteral("Artículo:"), PnReventa),
               LbArticuloReventa});
    GrReventa = rejilla(PnReventa, "GrReventa");
    vv->addWidget(GrReventa);

    PnOtros = panel("PnOtros", QStringLiteral("Otros recaudos"));
    QVBoxLayout *vo = capa_panel(PnOtros);
    LbClienteOtros = new QLabel(PnOtros);
    LbClienteOtros->setObjectName(QStringLiteral("LbClienteOtros"));
    linea(vo, {new QLabel(QStringLiteral("Nombre Cliente:"), PnOtros), LbClienteOtros});
    GrOtros = rejilla(PnOtros, "GrOtros");
    vo->addWidget(GrOtros);
}

// The four sets of rows besides the invoices, nested in the sheet: they are read, edited and written
// with it, in its one transaction.
void Tflegruteros::cree_conjuntos()
{
    // Makes a set with its update table and key but leaves it closed and read-only.
    // configure_rejilla opens it, and abra_legalizacion lifts the read-only state for a sheet that
    // can be legalised. The key columns have to appear in the select, since they identify the row
    // to write.
    auto conjunto = [this](const char *nombre, const QString &tabla, const QString &sql, const QStringList &clave) {
        auto *c = new db::ClientDataSet(fdm->Velquor, QString::fromLatin1(nombre), this);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setCommandText(sql);
        c->setUpdateTable(tabla);
        c->setKeyFields(clave);
        c->setReadOnly(true);
        return c;
    };
    CDevolucion = conjunto("CDevolucion", QStringLiteral("RUTERO_DEVOLUCION"),
                           QStringLiteral("SELECT RTDV_CODBAR, RTDV_CANT, RTDV_UNIDAD, RTDV_BODEGA, RTDV_LOTE, RTDV_PRUNIT, RTDV_DTOPORC, RTDV_IVAMONTO, "
                                          "RTDV_CONSUMO, RTDV_TOTAL, RTDV_MOTIVO, RUTE_ID, RUTD_ITEM, RTDV_ITEDV, RTDV_ARTIC, RTDV_FACTOR, "
                                          "RTDV_DTOMONTO, RTDV_IVAPORC, RTDV_REFERENCIA, RTDV_DTO1, RTDV_DTO2, RTDV_DTO3, RTDV_DESC, "
                                          "RTDV_ANULADO, RTDV_TRANSMIT FROM RUTERO_DEVOLUCION WHERE RUTE_ID = :RUTE_ID AND RUTD_ITEM = :RUTD_ITEM "
                                          "ORDER BY RTDV_ITEDV"),
                           {QStringLiteral("RUTE_ID"), QStringLiteral("RUTD_ITEM"), QStringLiteral("RTDV_ITEDV")});
    CRecibo = conjunto("CRecibo", QStringLiteral("RUTERO_RECIBO"),
                       QStringLiteral("SELECT RTRC_FORMAP, RTRC_BANCO, RTRC_CUENTA, RTRC_NUMERO, RTRC_FECHA, RTRC_IVAMONTO, RTRC_MONTO, RUTE_ID, "
                                      "RUTD_ITEM, RTRC_ITERC, RTRC_ANULADO, RTRC_TRANSMIT FROM RUTERO_RECIBO WHERE RUTE_ID = :RUTE_ID "
                                      "AND RUTD_ITEM = :RUTD_ITEM ORDER BY RTRC_ITERC"),
                       {QStringLiteral("RUTE_ID"), QStringLiteral("RUTD_ITEM"), QStringLiteral("RTRC_ITERC")});
    CReventa = conjunto("CReventa", QStringLiteral("RUTERO_REFACTURA"),
                        QStringLiteral("SELECT RUTF_PREF, RUTF_VEND, RUTF_PTVT, RUTF_NIT, RUTF_SUCURSAL, RUTF_CODBAR, RUTF_CANT, RUTF_UNIDAD, "
                                       "RUTF_BODEGA, RUTF_LOTE, RUTF_PRUNIT, RUTF_DTOPORC, RUTF_IVAMONTO, RUTF_CONSUMO, RUTF_TOTAL, "
                                       "RUTF_CANCELA, RUTE_ID, RUTF_ITEM, RUTE_ITEM, RUTF_ARTIC, RUTF_FACTOR, RUTF_DTOMONTO, RUTF_IVAPORC, "
                                       "RUTF_REFERENCIA, RUTF_DTO1, RUTF_DTO2, RUTF_DTO3, RUTF_DESC, RUTF_ANULADO, RUTF_TRANSMIT, "
                                       "RUTF_IDFACT, RUTF_LIPR FROM RUTERO_REFACTURA WHERE RUTE_ID = :RUTE_ID ORDER BY RUTF_ITEM"),
                        {QStringLiteral("RUTE_ID"), QStringLiteral("RUTF_ITEM")});
    COtros = conjunto("COtros", QStringLiteral("RUTERO_OTROS_RECIBOS"),
                      QStringLiteral("SELECT RTOR_NUMFAC, RTOR_FORMAP, RTOR_BANCO, RTOR_CUENTA, RTOR_NUMERO, RTOR_FECHA, RTOR_MONTO, "
                                     "RTOR_IVAMONTO, RUTE_ID, RTOR_ITERC, RTOR_FACTID, RTOR_ANULADO, RTOR_TRANSMIT, RTOR_IDREC "
                                     "FROM RUTERO_OTROS_RECIBOS WHERE RUTE_ID = :RUTE_ID ORDER BY RTOR_ITERC"),
                      {QStringLiteral("RUTE_ID"), QStringLiteral("RTOR_ITERC")});
    // Returns and payments hang from an invoice row by sheet and item, so they change as the
    // cursor moves over the invoices. Resales and other collections hang from the sheet alone and
    // stay the same whichever invoice is current. The named columns supply the parameters of each
    // query.
    CDetalle->addDetail(CDevolucion, {QStringLiteral("RUTE_ID"), QStringLiteral("RUTD_ITEM")});
    CDetalle->addDetail(CRecibo, {QStringLiteral("RUTE_ID"), QStringLiteral("RUTD_ITEM")});
    CEncabezado->addDetail(CReventa, {QStringLiteral("RUTE_ID")});
    CEncabezado->addDetail(COtros, {QStringLiteral("RUTE_ID")});
    // Rows left without their key column are dropped silently when posted (the payments' rule is the
    // payment lines', lea_listas).
    ui::setDropNewRowWithoutKey(*CDevolucion, {QStringLiteral("RTDV_ARTIC")});
    ui::setDropNewRowWithoutKey(*CReventa, {QStringLiteral("RUTF_ARTIC")});

    // These run on a row that has just been appended, whoever appended it, so the defaults are set
    // in one place. Code that appends and then writes its own values, as abra_recibo does with
    // item 1, overrides what the callback put there.
    CRecibo->onNewRecord = [this](db::ClientDataSet &ds) { nuevo_pago(ds); };
    CReventa->onNewRecord = [this](db::ClientDataSet &ds) { nueva_reventa(ds); };
    COtros->onNewRecord = [this](db::ClientDataSet &ds) { nuevo_recaudo(ds); };
    // This only warns: the row is added all the same, and the user can still pick the prefix in
    // the header.
    CDevolucion->onNewRecord = [this](db::ClientDataSet &) {
        if (CbPrefDev->currentText().trimmed().isEmpty())
            ui::dialogs().information(QStringLiteral("Debe indicar el prefijo de las devoluciones."));
    };
}

// Fills the combos and the grids' lists in one read-only transaction. It runs at construction,
// again when a sheet that can be legalised opens, and on each return to an editable screen, so it
// must bear being repeated: the first-choice members and the prefix tables are reset before they
// are filled.
void Tflegruteros::lea_listas()
{
    const int agencia = fdm->agencia_usuario;
    const documentos::FiltroSucursal filtro = documentos::filtro_sucursal();
    try {
        db::Transaction tr(fdm->Velquor, db::Transaction::ReadOnly);
        documentos::llene_lista(tr, CbRuta, QStringLiteral("select RUTA_ID, RUTA_NOM from RUTAS_ENTREGA order by RUTA_NOM"));
        // 33 is the document type used for the returns' prefixes and 61 the one for the receipts'.
        // cantidad_devuelta_cambiada asks for the tax setting of a return prefix with the same 33,
        // so the two must agree.
        documentos::llene_prefijos_sucursal(tr, CbPrefDev, 33);
        documentos::llene_prefijos_sucursal(tr, CbPrefRdc, 61);
        // The constant condition lets the branch filter be appended as a further "and" term, or as
        // nothing at all when the filter is empty. The values travel beside it in the order of its
        // placeholders.
        documentos::llene_lista(tr, CbCaja, QStringLiteral("select CAJA_ID, CAJA_NOMBRE from CAJAS where 1 = 1") + filtro.sql +
                                               QStringLiteral(" order by CAJA_ID"),
                                filtro.valores, false);
        documentos::llene_lista(tr, CbBodegaLeg, QStringLiteral("select BODE_COD, BODE_NOM from BODEGA order by BODE_COD"));
        // Payment forms, return reasons, sellers, points of sale and the resale prefixes for the grids.
        const QList<ui::DataGrid::ListItem> formas = documentos::formas_pago(tr);
        QList<ui::DataGrid::ListItem> motivos, vendedores, puntos;
        {
            db::Statement s(tr, QStringLiteral("select MODV_ID, MODV_NOM from MOTIVO_DEVOLUCION order by MODV_ID"));
            s.execute();
            while (s.fetch())
                motivos << ui::DataGrid::ListItem{s.row().text(0).trimmed(), s.row().text(1).trimmed()};
        }
        {
            // The configuration is asked only for a user tied to an agency; agency 0 sees the
            // active sellers of every agency. The placeholder in the query and the bound list hang
            // on this one flag, so that their counts agree. Sellers with SUCU_ID 0 are offered to
            // any agency.
            const bool por_agencia = agencia != 0 && fdm->configuracion(kModulo, kDocumentos, QStringLiteral("INDEPENDIZAR VENDEDORES POR AGENCIA"))
                                                             .trimmed() == QLatin1String("SI");
            db::Statement s(tr, QStringLiteral("select VEND_COD, VEND_NOMBRE from VENDEDORES where VEND_ESTADO = 'A'") +
                                    (por_agencia ? QStringLiteral(" and (SUCU_ID = ? or SUCU_ID = 0)") : QString()) +
                                    QStringLiteral(" order by VEND_NOMBRE"));
            s.bindAll(por_agencia ? QVariantList{agencia} : QVariantList{});
            s.execute();
            // Remembers the first code read as the proposal of nueva_reventa. Sellers are ordered
            // by name, so it is the first by name and not the lowest code; primer_ptvt_ below is
            // ordered by code.
            primer_vendedor_ = QVariant();
            while (s.fetch()) {
                if (primer_vendedor_.isNull())
                    primer_vendedor_ = s.row().value(0);
                vendedores << ui::DataGrid::ListItem{s.row().text(0).trimmed(), s.row().text(1).trimmed()};
            }
        }
        {
            // At construction the header may not hold a sheet yet, and then the points of sale are
            // not narrowed to a warehouse. Later calls take the warehouse from the sheet's row,
            // not from the combo; a choice made in the combo reaches that row through
            // escriba_encabezado_propio.
            const QVariant bodega = CEncabezado && CEncabezado->isActive() && !CEncabezado->isEmpty()
                                        ? CEncabezado->value(QStringLiteral("RUTE_BODEGA"))
                                        : QVariant();
            QString sql = QStringLiteral("select PTVT_ID, PTVT_NOM from PUNTO_VENTA where PTVT_ACTIVO = 'S'") + filtro.sql;
            QVariantList v = filtro.valores;
            if (!bodega.isNull() && !bodega.toString().trimmed().isEmpty()) {
                sql += QStringLiteral(" and BODE_COD = ?");
                v << bodega.toString().trimmed();
            }
            db::Statement s(tr, sql + QStringLiteral(" order by PTVT_ID"));
            s.bindAll(v);
            s.execute();
            primer_ptvt_ = QVariant();
            while (s.fetch()) {
                if (primer_ptvt_.isNull())
                    primer_ptvt_ = s.row().value(0);
                puntos << ui::DataGrid::ListItem{s.row().text(0).trimmed(), s.row().text(1).trimmed()};
            }
        }
        {
            // The active invoice prefixes whose number lies inside their numbering authorisation (the
            // user's own when the company filters prefixes by user).
            const bool por_usuario =
                fdm->configuracion(kModulo, kDocumentos, QStringLiteral("FILTRAR PREFIJOS POR USUARIO")).trimmed() == QLatin1String("SI");
            // The number is tested inside the range at both ends. With an authorisation from 1 to
            // 5000, a prefix standing at 5000 is still offered and at 5001 it is not. The optional
            // conditions are added in the same order as their values, since the placeholders are
            // bound by position.
            QString sql = QStringLiteral("select p.PREF_PRE, coalesce(p.PREF_IVAINC, 'S'), coalesce(a.AUTO_CONTADO, 'N') "
                                         "from AUTORIZACIONES a join PREFIJOS p on a.PREF_PRE = p.PREF_PRE "
                                         "where p.TIDO_COD = 31 and p.PREF_ACTIVO = 'S' and a.AUTO_INICIAL <= p.PREF_ACTUAL "
                                         "and a.AUTO_FINAL >= p.PREF_ACTUAL");
            QVariantList v;
            if (por_usuario) {
                sql += QStringLiteral(" and exists (select 1 from PREFIJOS_USUARIO u where u.TIDO_COD = p.TIDO_COD and u.PREF_PRE = p.PREF_PRE "
                                      "and u.USER_COD = ?)");
                v << fdm->usuario_actual;
            }
            if (agencia != 0) {
                sql += QStringLiteral(" and (p.SUCU_ID = ? or p.SUCU_ID = 0)");
                v << agencia;
            }
            db::Statement s(tr, sql + QStringLiteral(" order by p.PREF_PRE"));
            s.bindAll(v);
            s.execute();
            prefijos_reventa_.clear();
            orden_prefijos_reventa_.clear();
            while (s.fetch()) {
                const QString p = s.row().text(0).trimmed();
                // A prefix with several authorisations comes back once for each that covers its
                // number. The first row read decides its flags, and the prefix appears once in the
                // pick list.
                if (prefijos_reventa_.contains(p))
                    continue;
                // Both flags are true for anything but "N": the first says whether prices include
                // the tax, the second whether the sale is for cash. The query has already replaced
                // nulls, by "S" for the tax flag and by "N" for the cash flag. cliente_reventa
                // treats a prefix that is not for cash as credit.
                prefijos_reventa_.insert(p, {s.row().text(1).trimmed() != QLatin1String("N"), s.row().text(2).trimmed() != QLatin1String("N")});
                orden_prefijos_reventa_ << p;
            }
        }
        tr.commit();
        // The grids are touched only after every list has been read. An error in any of the
        // queries jumps to the handler and leaves them with what they had before.
        documentos::configure_pagos(*GrRecibo, *CRecibo, kPagosRecibo, formas);
        documentos::configure_pagos(*GrOtros, *COtros, kPagosOtros, formas, {QStringLiteral("RTOR_NUMFAC")});
        GrDevolucion->setLookupList(QStringLiteral("RTDV_MOTIVO"), motivos);
        GrReventa->setLookupList(QStringLiteral("RUTF_VEND"), vendedores);
        GrReventa->setLookupList(QStringLiteral("RUTF_PTVT"), puntos);
        GrReventa->setPickList(QStringLiteral("RUTF_PREF"), orden_prefijos_reventa_);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// Reads the switches that shape the screen into members, for the other methods to use without
// asking again; cantidad_devuelta_cambiada is the exception and re-reads two of them.
void Tflegruteros::lea_configuracion()
{
    auto conf = [](const QString &categoria, const QString &propiedad) {
        return fdm->configuracion(kModulo, categoria, propiedad).trimmed();
    };
    // Whole numbers, or the opening fails with the conversion's error.
    auto entero = [](const QString &texto) {
        // A setting left empty means zero. Text such as "10 min" is refused as a whole instead of
        // being taken as 10.
        if (texto.isEmpty())
            return 0;
        bool ok = false;
        const int n = texto.toInt(&ok);
        if (!ok)
            throw std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(texto).toStdString());
        return n;
    };
    pregunta_comision_ = conf(kCategoriaRutero, QStringLiteral("PREGUNTAR PORCENTAJE DE COMISION EN RUTERO")) == QLatin1String("SI");
    modo_distrito_ = conf(kCategoriaRutero, QStringLiteral("TRAER AUTOMATICAMENTE FACTURAS DEL DISTRITO ASIGNADO")) == QLatin1String("SI");
    validar_hora_ = conf(kCategoriaRutero, QStringLiteral("VALIDAR HORA DE LEGALIZACION DE LA ZONA")) == QLatin1String("SI");
    redondear_ = conf(kDocumentos, QStringLiteral("REDONDEAR SUBTOTAL E IVA POR ITEM")) == QLatin1String("SI");
    consumo_en_base_ = conf(QStringLiteral("ARTICULOS"), QStringLiteral("IMPOCONSUMO INCLUIDO EN EL PRECIO BASE DE VENTA ANTES DE IVA")) ==
                       QLatin1String("SI");
    accion_cartera_ = conf(QStringLiteral("FACTURAS"), QStringLiteral("ACCION A TOMAR SI EL CLIENTE TIENE CARTERA VENCIDA"));
    try {
        minutos_espera_ = entero(conf(kCategoriaRutero, QStringLiteral("MAXIMO NUMERO DE MINUTOS DE ESPERA PARA LEGALIZAR RUTERO SEGUN HORARIO ASIGNADO")));
        multiplo_ = entero(conf(kDocumentos, QStringLiteral("REDONDEO AL MULTIPLO DE DIEZ EN TOTALES")));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        // The closing waits for the event loop, so that the running step can finish first; with
        // this as context the call is dropped if the screen is destroyed before. The qualified
        // name runs ScreenBase's own leave, whatever a class further down defines.
        QTimer::singleShot(0, this, [this] { ui::ScreenBase::leave(); });
    }
    // Without this setting the percentages are neither shown nor recalculated by hand, but
    // verifique_lineas still calculates them at the save. panel_cambiado tests the same flag when
    // it brings the box back.
    PnComision->setVisible(pregunta_comision_);
    BtCalcular->setVisible(pregunta_comision_);
    // The same combo and the same column serve both ways of working; only the caption changes.
    LbRuta->setText(modo_distrito_ ? QStringLiteral("Distrito:") : QStringLiteral("Ruta:"));
}

// The opening's steps once the sheet is read.
void Tflegruteros::abra_legalizacion()
{
    // These three checks only inform. The opening continues without the prefixes, and the user can
    // see and read the sheet. Agency 0 counts the prefixes of all agencies, any other its own and
    // those with SUCU_ID 0.
    try {
        const int agencia = fdm->agencia_usuario;
        if (fdm->Velquor.selectValue(QStringLiteral("select count(*) from PREFIJOS where TIDO_COD = 37 and PREF_ACTIVO = 'S' "
                                                    "and (? = 0 or SUCU_ID = ? or SUCU_ID = 0)"),
                                     {agencia, agencia})
                .toInt() == 0)
            ui::dialogs().information(QStringLiteral("Debe crear antes un prefijo válido para el documento."));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    if (CbPrefRdc->count() == 0)
        ui::dialogs().information(QStringLiteral("Debe crear antes un prefijo válido para el recibo."));
    if (CbPrefDev->count() == 0)
        ui::dialogs().information(QStringLiteral("Debe crear antes un prefijo válido para la devolución."));
    if (!abierta())
        return;
    const bool anulado = anulada();
    const bool confirmado = CEncabezado->text(QStringLiteral("RUTE_CONFIMADO")) == QLatin1String("S");
    const bool cerrado = CEncabezado->text(QStringLiteral("RUTE_CERRADO")) == QLatin1String("S");
    // Resale and other collections are numbered on from the highest stored.
    contador_reventa_ = contador_otros_ = 0;
    try {
        // RDB$DATABASE holds exactly one row, so both maxima come back together in one row. For a
        // sheet without rows max gives null, which becomes 0, and the first new row is numbered 1;
        // with a highest item of 7 the next is 8.
        const db::Row r = fdm->Velquor.selectOne(
            QStringLiteral("select (select max(RUTF_ITEM) from RUTERO_REFACTURA where RUTE_ID = ?), "
                           "(select max(RTOR_ITERC) from RUTERO_OTROS_RECIBOS where RUTE_ID = ?) from RDB$DATABASE"),
            {id_documento(), id_documento()});
        contador_reventa_ = r.value(0).toInt();
        contador_otros_ = r.value(1).toInt();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // The column order has to match the slots of pct_, here and in escriba_encabezado_propio:
    // seller general, seller group, deliverer general, deliverer group.
    const char *columnas[] = {"RUTE_COMIVND", "RUTE_COMIVGR", "RUTE_COMIENT", "RUTE_COMIEGR"};
    for (int i = 0; i < 4; ++i)
        pct_[i] = dec(CEncabezado->value(QString::fromLatin1(columnas[i])));
    base_g_ = dec(CEncabezado->value(QStringLiteral("RUTE_BASEG")));
    base_gr_ = dec(CEncabezado->value(QStringLiteral("RUTE_BASEGR")));
    // Shows the stored header before anything is proposed. Called after the proposals it would put
    // the stored, possibly empty, values back over them.
    muestre_encabezado_propio();
    // An annulled, unconfirmed or closed sheet opens for reading: it keeps its stored rates and
    // bases, gets no proposals, and everything below that depends on editable() stays off.
    const bool legalizable = !anulado && confirmado && !cerrado;
    if (legalizable) {
        // What the opening proposes is shown, and written with the sheet at its save: closing without a
        // save loses nothing the user typed.
        cambiando_ = true;
        if (CEncabezado->isNull(QStringLiteral("RUTE_HORALEG")))
            EdHoraLeg->setTime(db::Clock::now().time());
        // The zone's percentages, every opening.
        db::Row zona;
        try {
            // The first four columns follow the slots of pct_, so the loop below can copy them by
            // index. The fifth, the warehouse, is read on its own further down.
            zona = fdm->Velquor.selectOne(QStringLiteral("select ZONA_COMV, ZONA_COMVG, ZONA_COME, ZONA_COMEG, ZONA_BODEGA from ZONAS where ZONA_ID = ?"),
                                          {CEncabezado->text(QStringLiteral("RUTE_ZONA")).trimmed()});
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        // The zone's current rates replace the stored ones read above. A zone that is not found
        // leaves all four at zero.
        for (int i = 0; i < 4; ++i)
            pct_[i] = zona.isEmpty() ? db::Decimal() : dec(zona.value(i));
        // Has to follow both the rates and the legalisation hour: the check compares the time
        // shown in EdHoraLeg and takes one point off the deliverer's rate just loaded. Before the
        // loop, its reduction would be overwritten.
        if (validar_hora_)
            revise_hora();
        // Prefixes and till proposed only where the sheet has none; the zone's warehouse.
        if (CEncabezado->text(QStringLiteral("RUTE_PREFDEV")).trimmed().isEmpty() && CbPrefDev->count() > 0)
            CbPrefDev->setCurrentIndex(0);
        if (CEncabezado->text(QStringLiteral("RUTE_PREFRDC")).trimmed().isEmpty() && CbPrefRdc->count() > 0)
            CbPrefRdc->setCurrentIndex(0);
        if (CEncabezado->isNull(QStringLiteral("RUTE_CAJA")) && CbCaja->count() > 0)
            CbCaja->setCurrentIndex(0);
        // The zone's warehouse goes before the one stored with the sheet. Without a zone or
        // without a warehouse in it, the combo keeps what the header showed.
        if (!zona.isEmpty() && !zona.text(4).trimmed().isEmpty())
            documentos::elija_lista(CbBodegaLeg, zona.text(4).trimmed());
        cambiando_ = false;
        lea_listas();
    }
    habilite_edicion(legalizable);
    // The sets were created read-only, and a sheet that may not be legalised leaves them so, even
    // if some path tried to add a row.
    if (editable())
        for (db::ClientDataSet *c : {CDevolucion, CRecibo, CReventa, COtros})
            c->setReadOnly(false);
    // A stored sheet keeps its number and date; the work starts on the invoices.
    EdNumero->setReadOnly(true);
    EdFecha->setReadOnly(true);
    DgDetalle->setFocus();
    // Rows are neither added nor removed here: the invoices are the confirmed sheet's.
    DgDetalle->setRowsAddable(false);
    NvDetalle->hide();
    // The casts give the list one common type, as the widgets are of several classes. The totals
    // and commission boxes are disabled as a whole, which also stops EdGastos and the two
    // percentage boxes from being typed in.
    for (QWidget *w : {static_cast<QWidget *>(CbRuta), static_cast<QWidget *>(CbPrefDev), static_cast<QWidget *>(CbPrefRdc),
                       static_cast<QWidget *>(CbCaja), static_cast<QWidget *>(CbBodegaLeg), static_cast<QWidget *>(EdHoraLeg),
                       static_cast<QWidget *>(CkCerrado), static_cast<QWidget *>(BtReventa), static_cast<QWidget *>(BtRecaudos),
                       static_cast<QWidget *>(BtCalcular), static_cast<QWidget *>(PnTotales), static_cast<QWidget *>(PnComision),
                       static_cast<QWidget *>(BtRutas)})
        w->setEnabled(editable());
    for (ui::DataGrid *g : {GrDevolucion, GrRecibo, GrReventa, GrOtros})
        // The lines' own way of opening a cell (typing, a double click, the edit key), never a move.
        g->setEditTriggers(editable() ? DgDetalle->editTriggers() : QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers));
    // The same key saves while the sheet can be edited and prints when it is open for reading, so
    // the caption tells which of the two it will do.
    if (BtImprimir)
        BtImprimir->setText(editable() ? QStringLiteral("F2: Grabar") : QStringLiteral("F2: Imprimir"));
    muestre_comisiones();
    actualice_resumen();
}

// Compares the legalisation hour with the zone's limit for today and lowers the deliverer's
// general rate by one point when it is exceeded or when no limit is set. It changes pct_ alone;
// the sheet takes the new rate when the header is written.
void Tflegruteros::revise_hora()
{
    // QDate counts the days from 1 for Monday to 7 for Sunday, so ZOLE_DIA must be stored with
    // that numbering for the row to be found.
    const int dia = db::Clock::today().dayOfWeek();
    QVariant hora;
    bool hallada = false;
    try {
        const QList<db::Row> filas = fdm->Velquor.select(QStringLiteral("select ZOLE_HORA from ZONA_LEGALIZA where ZONA_ID = ? and ZOLE_DIA = ?"),
                                                         {CEncabezado->text(QStringLiteral("RUTE_ZONA")).trimmed(), dia});
        if (!filas.isEmpty()) {
            hallada = true;
            hora = filas.first().value(0);
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        // A failed query is not a missing hour: the rate is left as it was.
        return;
    }
    const db::Decimal uno(1);
    // One whole percentage point, not one per cent of the rate: 3.00 becomes 2.00. The group rate
    // in slot 3 is not touched.
    auto reduzca = [this, &uno] { pct_[2] -= uno; };
    if (!hallada) {
        ui::dialogs().information(
            QStringLiteral("No se encontró hora de legalización para este día, se disminuirá la comisión al entregador."));
        reduzca();
        return;
    }
    const QTime maxima = hora.toTime();
    const QTime legaliza = EdHoraLeg->time();
    // The difference is taken without sign and cut to whole minutes, for the label as well as for
    // the test. With a limit of 17:00, both 16:15 and 17:45 show 45.
    const int minutos = qAbs(maxima.secsTo(legaliza)) / 60;
    LbHoraMax->setText(QStringLiteral("Hora Máx:") + maxima.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" Dif:") +
                       QString::number(minutos));
    // The second condition is what tells late from early, since the minutes carry no sign. With a
    // wait of 30 minutes and a limit of 17:00, 17:45 is late; 17:30:59 still counts as 30 minutes
    // and passes.
    if (minutos > minutos_espera_ && legaliza > maxima) {
        ui::dialogs().information(QStringLiteral("Se ha excedido el máximo tiempo para legalizar, se disminuirá la comisión al entregador."));
        reduzca();
    }
}

// Hides every column first and then shows the listed ones, so a column added to the query stays
// out of sight until it is named here. The tick for delivered on credit is the one column the user
// may change in the grid; the returned and received values change through their panels.
void Tflegruteros::configure_campos()
{
    const struct {
        const char *campo, *titulo;
    } columnas[] = {{"RUTD_PREF", "Pref."},         {"RUTD_NUMERO", "Factura"},  {"RUTD_NIT", "Cliente"},
                    {"RUTD_NOMCLI", "Nombre"},      {"RUTD_CONTACTO", "Contacto"}, {"RUTD_VEND", "Vend"},
                    {"RUTD_ZONA", "Zona"},          {"RUTD_VALOR", "Valor"},     {"RUTD_CAJAS", "Cajas"},
                    {"RUTD_ENTREGADO", "Cred."},    {"RUTD_VRDEV", "Vr.Devolución"}, {"RUTD_VRRECIBO", "Vr.Recibido"}};
    db::ClientDataSet::ColumnBatch lote(CDetalle);
    for (const QString &campo : CDetalle->fieldNames())
        CDetalle->setFieldVisible(campo, false);
    for (const auto &c : columnas) {
        const QString campo = QString::fromLatin1(c.campo);
        CDetalle->setFieldVisible(campo, true);
        // The titles carry accents, which take more than one byte in UTF-8. Read as Latin-1,
        // "Devolución" would show two wrong characters in place of the accented one, whereas the
        // column names are plain ASCII.
        CDetalle->setDisplayName(campo, QString::fromUtf8(c.titulo));
        CDetalle->setFieldReadOnly(campo, campo != QLatin1String("RUTD_ENTREGADO"));
    }
}

// Sets up the invoice grid, then opens the nested sets and gives each panel grid its model, its
// columns and its reactions to typing. The column setup needs the field names, so it cannot come
// before the sets are open.
void Tflegruteros::configure_rejilla()
{
    for (const char *c : {"RUTD_VALOR", "RUTD_CAJAS", "RUTD_VRDEV", "RUTD_VRRECIBO"})
        DgDetalle->setNumberFormat(QString::fromLatin1(c), kFormato);
    DgDetalle->setCheckColumn(QStringLiteral("RUTD_ENTREGADO"));
    DgDetalle->setStretchColumn(QStringLiteral("RUTD_NOMCLI"));
    DgDetalle->setCellDoubleClick(QStringLiteral("RUTD_VRDEV"), [this](ui::DataGrid &, const QModelIndex &) { abra_devolucion(); });
    DgDetalle->setCellDoubleClick(QStringLiteral("RUTD_VRRECIBO"), [this](ui::DataGrid &, const QModelIndex &) { abra_recibo(); });
    // Needed for Enter on the two value columns, which eventFilter turns into opening a panel.
    // Installing the same filter again does not make it run twice.
    DgDetalle->installEventFilter(this);

    // The panels' grids (the sets nested under the invoice rows open with them once the sheet is read).
    for (db::ClientDataSet *c : {CDevolucion, CRecibo, CReventa, COtros})
        if (!c->isActive() && CDetalle->isActive())
            c->open();
    // Without an open sheet there are no fields to show or hide; what follows would have nothing
    // to work on.
    if (!CDevolucion->isActive())
        return;
    GrDevolucion->setModel(CDevolucion);
    GrRecibo->setModel(CRecibo);
    GrReventa->setModel(CReventa);
    GrOtros->setModel(COtros);
    auto columnas = [](db::ClientDataSet *c, std::initializer_list<std::pair<const char *, const char *>> visibles,
                       std::initializer_list<const char *> escritas) {
        // Everything starts hidden and read-only. The second list shows columns, the third opens
        // some of them to typing, so a column that is visible but missing from the third, such as
        // a total, can be seen but not typed over.
        db::ClientDataSet::ColumnBatch lote(c);
        for (const QString &campo : c->fieldNames()) {
            c->setFieldVisible(campo, false);
            c->setFieldReadOnly(campo, true);
        }
        for (const auto &[campo, titulo] : visibles) {
            c->setFieldVisible(QString::fromLatin1(campo), true);
            c->setDisplayName(QString::fromLatin1(campo), QString::fromUtf8(titulo));
        }
        for (const char *campo : escritas)
            c->setFieldReadOnly(QString::fromLatin1(campo), false);
    };
    columnas(CDevolucion,
             {{"RTDV_CODBAR", "Artículo"}, {"RTDV_CANT", "Cantidad"}, {"RTDV_UNIDAD", "Unidad"}, {"RTDV_BODEGA", "Bodega"},
              {"RTDV_LOTE", "Lote"}, {"RTDV_PRUNIT", "Vr.Unitario"}, {"RTDV_DTOPORC", "% Dto."}, {"RTDV_IVAMONTO", "I.V.A."},
              {"RTDV_CONSUMO", "Consumo"}, {"RTDV_TOTAL", "Total"}, {"RTDV_MOTIVO", "Motivo"}},
             {"RTDV_CANT", "RTDV_MOTIVO"});
    columnas(CRecibo,
             {{"RTRC_FORMAP", "Forma pago"}, {"RTRC_BANCO", "Banco"}, {"RTRC_CUENTA", "Cuenta"}, {"RTRC_NUMERO", "Número"},
              {"RTRC_FECHA", "Fecha"}, {"RTRC_IVAMONTO", "I.V.A."}, {"RTRC_MONTO", "Monto"}},
             {"RTRC_FORMAP", "RTRC_BANCO", "RTRC_CUENTA", "RTRC_NUMERO", "RTRC_FECHA", "RTRC_IVAMONTO", "RTRC_MONTO"});
    columnas(CReventa,
             {{"RUTF_PREF", "Pref."}, {"RUTF_VEND", "Vendedor"}, {"RUTF_PTVT", "Pto.Vta."}, {"RUTF_NIT", "Cliente"},
              {"RUTF_SUCURSAL", "Suc."}, {"RUTF_CODBAR", "Artículo"}, {"RUTF_CANT", "Cantidad"}, {"RUTF_UNIDAD", "Unidad"},
              {"RUTF_BODEGA", "Bodega"}, {"RUTF_LOTE", "Lote"}, {"RUTF_PRUNIT", "Vr.Unitario"}, {"RUTF_DTOPORC", "% Dto."},
              {"RUTF_IVAMONTO", "I.V.A."}, {"RUTF_CONSUMO", "Consumo"}, {"RUTF_TOTAL", "Total"}, {"RUTF_CANCELA", "Recibo"}},
             {"RUTF_PREF", "RUTF_VEND", "RUTF_PTVT", "RUTF_NIT", "RUTF_SUCURSAL", "RUTF_CODBAR", "RUTF_CANT", "RUTF_UNIDAD", "RUTF_LOTE",
              "RUTF_PRUNIT", "RUTF_DTOPORC", "RUTF_CANCELA"});
    columnas(COtros,
             {{"RTOR_NUMFAC", "Factura"}, {"RTOR_FORMAP", "Forma pago"}, {"RTOR_BANCO", "Banco"}, {"RTOR_CUENTA", "Cuenta"},
              {"RTOR_NUMERO", "Número"}, {"RTOR_FECHA", "Fecha"}, {"RTOR_MONTO", "Monto"}, {"RTOR_IVAMONTO", "I.V.A."}},
             {"RTOR_NUMFAC", "RTOR_FORMAP", "RTOR_BANCO", "RTOR_CUENTA", "RTOR_NUMERO", "RTOR_FECHA", "RTOR_MONTO", "RTOR_IVAMONTO"});
    for (const char *c : {"RTDV_PRUNIT", "RTDV_IVAMONTO", "RTDV_CONSUMO", "RTDV_TOTAL"})
        GrDevolucion->setNumberFormat(QString::fromLatin1(c), kFormato);
    for (const char *c : {"RUTF_PRUNIT", "RUTF_IVAMONTO", "RUTF_CONSUMO", "RUTF_TOTAL"})
        GrReventa->setNumberFormat(QString::fromLatin1(c), kFormato);
    GrReventa->setCheckColumn(QStringLiteral("RUTF_CANCELA"));
    GrDevolucion->setStretchColumn(QStringLiteral("RTDV_MOTIVO"));
    GrDevolucion->setRowsAddable(false);

    GrDevolucion->setCellCheck(QStringLiteral("RTDV_CANT"), [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        // The check runs while the cell still holds the typed value as a proposal. Putting the
        // work off to the event loop lets the value reach the row first, so that the amounts are
        // worked out from the new quantity. With this as context, the call is dropped if the
        // screen goes away meanwhile.
        QTimer::singleShot(0, this, [this] { cantidad_devuelta_cambiada(); });
        (void)v;
        return true;
    });
    GrReventa->setCellCheck(QStringLiteral("RUTF_NIT"), [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        const QString nit = v.toString().trimmed();
        // The text is copied into the deferred call, because the reference v belongs to the check
        // and is gone by the time the call runs.
        QTimer::singleShot(0, this, [this, nit] { cliente_reventa(nit); });
        return true;
    });
    GrReventa->setCellCheck(QStringLiteral("RUTF_CODBAR"), [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        const QString codigo = v.toString().trimmed();
        QTimer::singleShot(0, this, [this, codigo] { articulo_reventa(codigo); });
        return true;
    });
    for (const char *c : {"RUTF_CANT", "RUTF_PRUNIT", "RUTF_DTOPORC"})
        GrReventa->setCellCheck(QString::fromLatin1(c), [this](ui::DataGrid &, const QModelIndex &, QVariant &) {
            QTimer::singleShot(0, this, [this] { montos_reventa(); });
            return true;
        });
    GrReventa->setCellCheck(QStringLiteral("RUTF_UNIDAD"), [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        const QString unidad = v.toString().trimmed();
        QTimer::singleShot(0, this, [this, unidad] {
            // The row may have been posted between the typing and this call. When it cannot be put
            // back into edit, factor and amounts stay as they are.
            if (CReventa->state() == db::ClientDataSet::Browse && !CReventa->edit())
                return;
            CReventa->setValue(QStringLiteral("RUTF_FACTOR"),
                               QVariant::fromValue(fdmArt->factor_unidad(CReventa->text(QStringLiteral("RUTF_ARTIC")).trimmed(), unidad)));
            montos_reventa();
        });
        return true;
    });
    GrReventa->setCellDoubleClick(QStringLiteral("RUTF_NIT"), [this](ui::DataGrid &, const QModelIndex &) {
        // The search returns just an identification number in a field that is shared by all party
        // searches. This mark tells activacion_propia to give it to the resale row and not to the
        // driver or an assistant.
        destino_tercero_ = u'F';
        abra(QStringLiteral("Tfbuscclie"));
    });
    GrReventa->setCellDoubleClick(QStringLiteral("RUTF_CODBAR"), [this](ui::DataGrid &, const QModelIndex &) { abra(QStringLiteral("TFBuscarti")); });
    GrOtros->setCellCheck(QStringLiteral("RTOR_NUMFAC"), [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        const QString texto = v.toString().trimmed();
        // Unlike the other checks this one runs at once, because its outcome decides what the cell
        // may keep: factura_recaudo sets RTOR_FACTID when it finds the invoice and clears it when
        // it refuses it.
        factura_recaudo(texto);
        // Refused (or the search asked for): the cell is left empty.
        if (COtros->value(QStringLiteral("RTOR_FACTID")).isNull())
            v = QString();
        return true;
    });
    GrOtros->setCellDoubleClick(QStringLiteral("RTOR_NUMFAC"), [this](ui::DataGrid &, const QModelIndex &) {
        if (fdm)
            fdm->modo_consulta = false;
        abra(QStringLiteral("Tfbuscfactura"));
    });
    connect(CReventa, &db::ClientDataSet::currentRowChanged, this, [this] {
        LbArticuloReventa->setText(CReventa->text(QStringLiteral("RUTF_DESC")).trimmed());
    });
}

// === the header ====================================================================================

void Tflegruteros::muestre_encabezado_propio()
{
    if (!CEncabezado->isActive() || CEncabezado->isEmpty())
        return;
    // The earlier value is kept and put back, not simply set to false, so a call made while
    // another method is already filling widgets does not lift that method's guard too early. The
    // other refreshes do the same.
    const bool antes = cambiando_;
    cambiando_ = true;
    auto t = [this](const char *c) { return CEncabezado->text(QString::fromLatin1(c)).trimmed(); };
    EdVehiculo->setText(t("RUTE_VEHICULO"));
    EdConductor->setText(t("RUTE_CONDUCTOR"));
    EdNomConductor->setText(t("RUTE_NOMCOND"));
    EdAuxiliar1->setText(t("RUTE_AUXILIAR1"));
    // The sheet stores the assistants' numbers only, and their names are looked up for display.
    // The driver's name, by contrast, is a column of the sheet and is shown as stored.
    EdNomAuxiliar1->setText(fdmter ? fdmter->nom_tercero(t("RUTE_AUXILIAR1")) : QString());
    EdAuxiliar2->setText(t("RUTE_AUXILIAR2"));
    EdNomAuxiliar2->setText(fdmter ? fdmter->nom_tercero(t("RUTE_AUXILIAR2")) : QString());
    EdZona->setText(t("RUTE_ZONA"));
    EdHoraSalida->setText(CEncabezado->value(QStringLiteral("RUTE_HORA")).toTime().toString(QStringLiteral("HH:mm")));
    documentos::elija_lista(CbRuta, CEncabezado->value(QStringLiteral("RUTE_RUTA")));
    documentos::elija_lista(CbPrefDev, CEncabezado->value(QStringLiteral("RUTE_PREFDEV")));
    documentos::elija_lista(CbPrefRdc, CEncabezado->value(QStringLiteral("RUTE_PREFRDC")));
    documentos::elija_lista(CbCaja, CEncabezado->value(QStringLiteral("RUTE_CAJA")));
    documentos::elija_lista(CbBodegaLeg, CEncabezado->value(QStringLiteral("RUTE_BODEGA")));
    EdHoraLeg->setTime(CEncabezado->value(QStringLiteral("RUTE_HORALEG")).toTime());
    CkCerrado->setChecked(t("RUTE_CERRADO") == QLatin1String("S"));
    ponga_decimal(EdGastos, dec(CEncabezado->value(QStringLiteral("RUTE_GASTOS"))));
    EdVendedor->setText(t("RUTE_NOMVEND"));
    EdEntregador->setText(t("RUTE_NOMENT"));
    cambiando_ = antes;
}

// Copies the widgets and the calculated members into the header row. It writes only values that
// differ, so that saving without a change does not mark the header as modified. Widgets filled by
// abra_legalizacion's proposals reach the row here for the first time.
void Tflegruteros::escriba_encabezado_propio()
{
    if (!editable() || !CEncabezado->isActive() || CEncabezado->isEmpty())
        return;
    auto ponga_si_cambia = [this](const QString &c, const QVariant &v) {
        // Two nulls are equal, a null and a value differ, and two values are compared as trimmed
        // text, so padding that a fixed-width column adds does not count as a change.
        const QVariant actual = CEncabezado->value(c);
        if ((actual.isNull() && v.isNull()) || (!actual.isNull() && !v.isNull() && actual.toString().trimmed() == v.toString().trimmed()))
            return;
        CEncabezado->setValue(c, v);
    };
    const char *columnas[] = {"RUTE_COMIVND", "RUTE_COMIVGR", "RUTE_COMIENT", "RUTE_COMIEGR"};
    // The null test is not redundant: dec turns a null into zero, so a zero rate would look
    // unchanged and the column would stay null. With the test, a real zero is stored. The two
    // bases below follow the same rule.
    for (int i = 0; i < 4; ++i)
        if (dec(CEncabezado->value(QString::fromLatin1(columnas[i]))) != pct_[i] || CEncabezado->isNull(QString::fromLatin1(columnas[i])))
            CEncabezado->setValue(QString::fromLatin1(columnas[i]), QVariant::fromValue(pct_[i]));
    if (dec(CEncabezado->value(QStringLiteral("RUTE_BASEG"))) != base_g_ || CEncabezado->isNull(QStringLiteral("RUTE_BASEG")))
        CEncabezado->setValue(QStringLiteral("RUTE_BASEG"), QVariant::fromValue(base_g_));
    if (dec(CEncabezado->value(QStringLiteral("RUTE_BASEGR"))) != base_gr_ || CEncabezado->isNull(QStringLiteral("RUTE_BASEGR")))
        CEncabezado->setValue(QStringLiteral("RUTE_BASEGR"), QVariant::fromValue(base_gr_));
    if (CEncabezado->isNull(QStringLiteral("RUTE_GASTOS")))
        CEncabezado->setValue(QStringLiteral("RUTE_GASTOS"), 0);
    ponga_si_cambia(QStringLiteral("RUTE_RUTA"), documentos::dato_lista(CbRuta));
    ponga_si_cambia(QStringLiteral("RUTE_PREFDEV"), documentos::dato_lista(CbPrefDev));
    ponga_si_cambia(QStringLiteral("RUTE_PREFRDC"), documentos::dato_lista(CbPrefRdc));
    ponga_si_cambia(QStringLiteral("RUTE_CAJA"), documentos::dato_lista(CbCaja));
    ponga_si_cambia(QStringLiteral("RUTE_BODEGA"), documentos::dato_lista(CbBodegaLeg));
    ponga_si_cambia(QStringLiteral("RUTE_HORALEG"), EdHoraLeg->time());
    ponga_si_cambia(QStringLiteral("RUTE_CERRADO"), marca_si_no(CkCerrado->isChecked()));
    // An empty box is stored as null and not as an empty text. The same goes for the driver and
    // the assistants in the lines that follow.
    ponga_si_cambia(QStringLiteral("RUTE_VEHICULO"), EdVehiculo->text().trimmed().isEmpty() ? QVariant() : QVariant(EdVehiculo->text().trimmed()));
    ponga_si_cambia(QStringLiteral("RUTE_CONDUCTOR"), EdConductor->text().trimmed().isEmpty() ? QVariant() : QVariant(EdConductor->text().trimmed()));
    ponga_si_cambia(QStringLiteral("RUTE_NOMCOND"), EdNomConductor->text().trimmed().isEmpty() ? QVariant() : QVariant(EdNomConductor->text().trimmed()));
    ponga_si_cambia(QStringLiteral("RUTE_AUXILIAR1"), EdAuxiliar1->text().trimmed().isEmpty() ? QVariant() : QVariant(EdAuxiliar1->text().trimmed()));
    ponga_si_cambia(QStringLiteral("RUTE_AUXILIAR2"), EdAuxiliar2->text().trimmed().isEmpty() ? QVariant() : QVariant(EdAuxiliar2->text().trimmed()));
}

// Checks the plate before showing it, so an unknown vehicle leaves the box as it was. A known one
// also brings its usual driver, replacing the one on the sheet; a vehicle without a driver leaves
// the present driver alone.
void Tflegruteros::vehiculo_cambiado(const QString &placa)
{
    if (placa.isEmpty())
        return;
    try {
        const QList<db::Row> f = fdm->Velquor.select(QStringLiteral("select VEHI_CONDUCTOR from VEHICULOS where VEHI_COD = ?"), {placa});
        if (f.isEmpty()) {
            ui::dialogs().information(QStringLiteral("No se encontró el vehículo indicado."));
            return;
        }
        EdVehiculo->setText(placa);
        if (!f.first().text(0).trimmed().isEmpty())
            conductor_cambiado(f.first().text(0).trimmed());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// The name doubles as the test of existence: an empty one means the number is not a driver's, and
// both boxes keep what they had. That way number and name cannot end up belonging to different
// people.
void Tflegruteros::conductor_cambiado(const QString &nit)
{
    const QString nombre = fdmter ? fdmter->nombre_conductor(nit) : QString();
    if (nombre.isEmpty()) {
        ui::dialogs().information(QStringLiteral("No se encontró el conductor."));
        return;
    }
    EdConductor->setText(nit);
    EdNomConductor->setText(nombre);
}

// One method serves both assistants; the caller passes the pair of boxes. They must be given as a
// pair, since the number and name are written together after the look-up succeeds.
void Tflegruteros::auxiliar_cambiado(QLineEdit *codigo, QLineEdit *nombre, const QString &nit)
{
    const QString n = fdmter ? fdmter->nom_tercero(nit) : QString();
    if (n.isEmpty()) {
        ui::dialogs().information(QStringLiteral("No se encontró el tercero."));
        return;
    }
    codigo->setText(nit);
    nombre->setText(n);
}

// Remembers for whom the search is opened: 'C' for the driver, 'A' and 'B' for the first and
// second assistant. The answer arrives later, in activacion_propia, which reads the mark. Drivers
// have a search of their own; the assistants are picked from the general one.
void Tflegruteros::abra_tercero(QChar destino)
{
    destino_tercero_ = destino;
    abra(destino == u'C' ? QStringLiteral("Tfbusconductor") : QStringLiteral("Tfterceros"));
}

// Runs when the screen becomes active again and takes over what another screen left in the shared
// modules: a vehicle, a party, a sales return or an item. A sheet open for reading ignores them
// all.
void Tflegruteros::activacion_propia()
{
    if (!editable())
        return;
    // The lists are read again first, so a route or other entry changed in a screen opened from
    // here is there to choose on the return.
    lea_listas();
    if (fdmter) {
        const QString vehiculo = tome_texto(fdmter->vehiculo_seleccionado);
        if (!vehiculo.isEmpty()) {
            // The vehicle brings its driver through vehiculo_cambiado. A party number left over
            // beside it is dropped, or the lines below would assign it to whatever box
            // destino_tercero_ last named.
            fdmter->nit_seleccionado.clear();
            vehiculo_cambiado(vehiculo);
        }
        const QString nit = tome_texto(fdmter->nit_seleccionado);
        if (!nit.isEmpty()) {
            if (destino_tercero_ == u'C')
                conductor_cambiado(nit);
            else if (destino_tercero_ == u'A')
                auxiliar_cambiado(EdAuxiliar1, EdNomAuxiliar1, nit);
            else if (destino_tercero_ == u'B')
                auxiliar_cambiado(EdAuxiliar2, EdNomAuxiliar2, nit);
            else if (destino_tercero_ == u'F' && panel_abierto() == Panel::Reventa) {
                // A chosen customer goes to the resale row that is current, opened for editing if
                // need be. A chosen item, further down, starts a new row instead when none is
                // being edited.
                if (CReventa->state() == db::ClientDataSet::Browse)
                    CReventa->edit();
                CReventa->setValue(QStringLiteral("RUTF_NIT"), nit);
                cliente_reventa(nit);
            }
        }
    }
    if (fdmfact) {
        const QString devolucion = tome_texto(fdmfact->id_devolucion_impresion);
        if (!devolucion.isEmpty() && !CDetalle->isEmpty()) {
            // Links the invoice row to the sales return just made and takes that document's total
            // as the returned value. From then on abra_recibo and recibido_de_nuevo stop
            // subtracting the returned value, because RUTD_DEVID is no longer zero.
            CDetalle->setValue(QStringLiteral("RUTD_DEVID"), devolucion.toInt());
            try {
                CDetalle->setValue(QStringLiteral("RUTD_VRDEV"),
                                   fdm->Velquor.selectValue(QStringLiteral("select DEVT_TOTAL from DEVOLUCIONES_VENTAS where DEVT_ID = ?"),
                                                            {devolucion.toInt()}));
            } catch (const std::exception &e) {
                fdm->ENoManejada(e);
            }
        }
    }
    const QString articulo = tome_texto(fdm->articulo_buscado);
    if (!articulo.isEmpty() && panel_abierto() == Panel::Reventa) {
        // With a row already being typed the item goes into it; otherwise a new row is appended,
        // which runs nueva_reventa for its defaults before the item is written.
        if (CReventa->state() == db::ClientDataSet::Browse)
            CReventa->append();
        CReventa->setValue(QStringLiteral("RUTF_CODBAR"), articulo);
        articulo_reventa(articulo);
    }
}

// True means the key has been dealt with here, and false lets the usual handling go on. F5 and F6
// are kept even when the sheet cannot be edited, so they do not fall through to another meaning.
bool Tflegruteros::tecla_propia(int key)
{
    switch (key) {
    case Qt::Key_F2:
        // Only marks the print that follows a save as the valued one, and lets the key go on to
        // the ordinary F2. A sheet open for reading keeps the flag as it was.
        if (editable())
            fdmfact->rutero_valorizado = true;
        return false;
    case Qt::Key_F5:
        // The second assistant is the default: only with the cursor in the first assistant's box
        // does F5 ask for the first.
        if (editable())
            abra_tercero(EdAuxiliar1->hasFocus() ? u'A' : u'B');
        return true;
    case Qt::Key_F6:
        if (editable())
            abra_tercero(u'C');
        return true;
    case Qt::Key_F7:
    case Qt::Key_F8:
    case Qt::Key_F4:
    case Qt::Key_F9:
        // The vehicle's button is hidden here; the resale and collections open on a click.
        return true;
    default:
        return false;
    }
}

// Returning true ends the event here; everything that is not one of the cases below goes to the
// base class, whose own handling has to keep working for the same widgets.
bool Tflegruteros::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick && editable()) {
        if (objeto == EdConductor || objeto == EdAuxiliar1 || objeto == EdAuxiliar2) {
            abra_tercero(objeto == EdConductor ? u'C' : objeto == EdAuxiliar1 ? u'A' : u'B');
            return true;
        }
        if (objeto == EdVehiculo) {
            abra(QStringLiteral("Tfvehiculos"));
            return true;
        }
    }
    // Enter on the returned or received value opens its panel, as a double click does.
    if (objeto == DgDetalle && evento->type() == QEvent::KeyPress && panel_abierto() == Panel::Ninguno) {
        auto *k = static_cast<QKeyEvent *>(evento);
        // Qt reports the main Enter key and the one on the number pad as different keys, so both
        // are tested. With no modifiers asked for, the number pad's Enter can carry the keypad
        // modifier and then goes on to the base class.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            const QString columna = DgDetalle->columnKey(DgDetalle->currentIndex().column());
            if (columna == QLatin1String("RUTD_VRDEV")) {
                abra_devolucion();
                return true;
            }
            if (columna == QLatin1String("RUTD_VRRECIBO")) {
                abra_recibo();
                return true;
            }
        }
    }
    return TPantallaDocumento::eventFilter(objeto, evento);
}

// The first arg call fills %1 with the count; the second takes four texts at once and puts them
// into the markers that remain, %2 to %5, in the order given.
QString Tflegruteros::texto_pie() const
{
    return QStringLiteral("Facturas: %1   Valor: %2   Cajas: %3   Devolución: %4   Recibido: %5")
        .arg(CDetalle->recordCount())
        .arg(db::formatDisplay(suma(QStringLiteral("RUTD_VALOR"))), db::formatDisplay(suma(QStringLiteral("RUTD_CAJAS"))),
             db::formatDisplay(suma(QStringLiteral("RUTD_VRDEV"))), db::formatDisplay(suma(QStringLiteral("RUTD_VRRECIBO"))));
}

// Skipped while code is changing values, since calcule and the panels may pass through rows with
// half-written figures and refresh the summary themselves at the end.
void Tflegruteros::linea_actual_propia()
{
    if (!cambiando_)
        actualice_resumen(true);
}

// === helpers =======================================================================================

db::Decimal Tflegruteros::campo(db::ClientDataSet *ds, const QString &nombre) const { return dec(ds->value(nombre)); }

// Turns the displayed text back into a figure: "1,250.50" gives 1250.50, and an empty or
// unreadable box gives zero.
db::Decimal Tflegruteros::caja_decimal(const QLineEdit *caja) const
{
    const auto v = db::Decimal::parse(caja->text().trimmed().remove(u','));
    return v ? *v : db::Decimal();
}

void Tflegruteros::ponga_decimal(QLineEdit *caja, const db::Decimal &valor) const { caja->setText(db::formatDisplay(valor)); }

db::Decimal Tflegruteros::suma_detalle(const QString &c) const { return db::columnSum(*CDetalle, c); }

// === the summary and the commissions ===============================================================

void Tflegruteros::actualice_resumen(bool con_abonos)
{
    if (!CDetalle->isActive())
        return;
    const bool antes = cambiando_;
    cambiando_ = true;
    // Without invoices only the sale is reset; the remaining boxes keep what they show.
    if (CDetalle->isEmpty()) {
        ponga_decimal(EdVenta, db::Decimal());
        cambiando_ = antes;
        return;
    }
    const db::Decimal venta = suma_detalle(QStringLiteral("RUTD_VALOR"));
    const db::Decimal devuelto = suma_detalle(QStringLiteral("RUTD_VRDEV"));
    const db::Decimal recibido = suma_detalle(QStringLiteral("RUTD_VRRECIBO"));
    const db::Decimal reventa = db::columnSum(*CReventa, QStringLiteral("RUTF_TOTAL"));
    const db::Decimal otros = documentos::suma_pagos(*COtros, kPagosOtros);
    // What the resale collected on the spot.
    db::Decimal abonos;
    // The positions are looked up once before the loop and the rows are read by number. The loop's
    // condition asks isActive first, so a set that is not open is not counted.
    const int ft = CReventa->fieldIndex(QStringLiteral("RUTF_TOTAL")), fc = CReventa->fieldIndex(QStringLiteral("RUTF_CANCELA"));
    for (int r = 0; CReventa->isActive() && r < CReventa->recordCount(); ++r)
        if (CReventa->rowValue(r, fc).toString() == QLatin1String("S"))
            abonos += dec(CReventa->rowValue(r, ft));
    const db::Decimal gastos = dec(CEncabezado->value(QStringLiteral("RUTE_GASTOS")));
    // Resale adds to the sale and returns take from it. With 1,000 sold, 200 resold and 100
    // returned, the net sale is 1,100.
    const db::Decimal neta = venta + reventa - devuelto;
    ponga_decimal(EdVenta, venta);
    ponga_decimal(EdReventa, reventa);
    ponga_decimal(EdVentaNeta, neta);
    ponga_decimal(EdDevTotal, devuelto);
    ponga_decimal(EdRecibido, recibido);
    // With nothing received the whole sale is shown as outstanding. Otherwise the resale, which
    // the net sale includes, is taken out again: with a net sale of 1,100, of which 200 resale,
    // 600 received, a discount of 50 and no excess, the box shows 250.
    ponga_decimal(EdCartera, recibido.isZero() ? venta
                                               : neta - recibido - suma_detalle(QStringLiteral("RUTD_DSCTO")) -
                                                     suma_detalle(QStringLiteral("RUTD_EXEDENTE")) - reventa);
    ponga_decimal(EdOtrosRecaudos, otros);
    ponga_decimal(EdGastos, gastos);
    // One figure whatever recomputes it: what was received, collected besides and paid on resale,
    // less the expenses.
    (void)con_abonos;
    // For example, 600 received, 100 from other collections, 50 of expenses and 30 of resale
    // marked as paid give 680. Resale without the mark does not enter, as its money has not been
    // collected.
    ponga_decimal(EdNeto, recibido + otros - gastos + abonos);
    cambiando_ = antes;
}

// Shows rates, bases and amounts from pct_ and the two base members. It stores nothing, so it can
// be called after any change to them, and it must be, because the boxes do not follow the members
// by themselves.
void Tflegruteros::muestre_comisiones()
{
    if (!CEncabezado->isActive() || CEncabezado->isEmpty())
        return;
    const auto halfEven = db::Rounding::HalfEven;
    const bool antes = cambiando_;
    cambiando_ = true;
    const db::Decimal g = base_g_, gr = base_gr_;
    const db::Decimal pv = pct_[0], pvg = pct_[1], pe = pct_[2], peg = pct_[3];
    // Multiplies before dividing, and rounds halves to the even digit in both steps. A base of
    // 1,000,000 at 2.5 gives 25,000.
    auto monto = [&](const db::Decimal &base, const db::Decimal &p) { return base.multiply(p, halfEven).divide(db::Decimal(100), halfEven); };
    ponga_decimal(EdBaseG, g);
    ponga_decimal(EdBaseGr, gr);
    EdComVnd->setText(db::formatNumber(pv, 2, db::displayStyle()));
    EdComVndGr->setText(db::formatNumber(pvg, 2, db::displayStyle()));
    EdComEnt->setText(db::formatNumber(pe, 2, db::displayStyle()));
    EdComEntGr->setText(db::formatNumber(peg, 2, db::displayStyle()));
    ponga_decimal(EdMontoVnd, monto(g, pv));
    ponga_decimal(EdMontoVndGr, monto(gr, pvg));
    ponga_decimal(EdMontoEnt, monto(g, pe));
    ponga_decimal(EdMontoEntGr, monto(gr, peg));
    // General and group commissions come from separate bases and are added only for the total. The
    // seller takes slots 0 and 1, the deliverer 2 and 3.
    ponga_decimal(EdTotalVnd, monto(g, pv) + monto(gr, pvg));
    ponga_decimal(EdTotalEnt, monto(g, pe) + monto(gr, peg));
    cambiando_ = antes;
}

// Gathers the invoices, their returns, the resales and the other collections from the row sets
// into one input, lets ruteros::calcule_comisiones work out the bases, and then lowers the rates
// if the returns are too high. It works on what is on the screen, saved or not, except for returns
// that were not loaded.
void Tflegruteros::calcule()
{
    if (!abierta() || !CEncabezado->isActive())
        return;
    ruteros::EntradaComision e;
    e.rutero = int(id_documento());
    e.grupo_especial = fdm->configuracion(kModulo, kCategoriaRutero, QStringLiteral("GRUPO DE MERCANCIA CON PORCENTAJE DE COMISION ESPECIAL EN RUTERO")).trimmed();
    e.grupo_excluido = fdm->configuracion(kModulo, kCategoriaRutero, QStringLiteral("GRUPO DE MERCANCIA A EXCLUIR DE LAS COMISIONES EN RUTERO")).trimmed();
    // A row still being edited is posted first. If that is refused, the calculation stops before
    // any base or rate has been changed.
    if (CDetalle->state() != db::ClientDataSet::Browse && !CDetalle->post())
        return;
    const bool antes = cambiando_;
    cambiando_ = true;
    const int fid = CDetalle->fieldIndex(QStringLiteral("RUTD_FACTID")), fv = CDetalle->fieldIndex(QStringLiteral("RUTD_VALOR")),
              fr = CDetalle->fieldIndex(QStringLiteral("RUTD_VRRECIBO")), fd = CDetalle->fieldIndex(QStringLiteral("RUTD_VRDEV")),
              fi = CDetalle->fieldIndex(QStringLiteral("RUTD_ITEM"));
    const int da = CDevolucion->fieldIndex(QStringLiteral("RTDV_ARTIC")), dt = CDevolucion->fieldIndex(QStringLiteral("RTDV_TOTAL")),
              di = CDevolucion->fieldIndex(QStringLiteral("RTDV_IVAMONTO"));
    // The returns of an invoice row never opened here are the stored ones: read once for the sheet,
    // and only when some row needs them.
    QHash<int, QList<QPair<QString, db::Decimal>>> guardadas;
    bool leidas = false;
    for (int r = 0; r < CDetalle->recordCount(); ++r) {
        const QVariantList fila = CDetalle->rowValues(r);
        ruteros::EntradaComision::Factura f;
        f.id = fila.value(fid).toInt();
        f.valor = dec(fila.value(fv));
        f.recibido = dec(fila.value(fr));
        f.devuelto = dec(fila.value(fd));
        // The returned lines are wanted only where the row has a returned value; most of the work
        // below is skipped for an invoice that came back empty-handed.
        if (!f.devuelto.isZero()) {
            QList<QVariantList> devoluciones;
            // Loaded returns are preferred to the stored ones, because they hold changes not yet
            // saved. Each line goes in without its tax: a total of 119 with 19 of tax counts as
            // 100.
            if (CDevolucion->rowsOfMaster(r, devoluciones)) {
                for (const QVariantList &d : devoluciones)
                    f.devoluciones << qMakePair(d.value(da).toString(), dec(d.value(dt)) - dec(d.value(di)));
            } else {
                if (!leidas) {
                    // Set before the query, so that a failure is reported once and not again for
                    // every invoice that needs the stored returns.
                    leidas = true;
                    try {
                        for (const db::Row &g : fdm->Velquor.select(QStringLiteral("select RUTD_ITEM, RTDV_ARTIC, RTDV_TOTAL - RTDV_IVAMONTO "
                                                                                    "from RUTERO_DEVOLUCION where RUTE_ID = ?"),
                                                                     {id_documento()}))
                            guardadas[g.value(0).toInt()] << qMakePair(g.text(1), dec(g.value(2)));
                    } catch (const std::exception &ex) {
                        fdm->ENoManejada(ex);
                    }
                }
                // The query's net amount is the same figure as in the branch above, so both
                // sources can be mixed within one sheet. An item without stored returns yields an
                // empty list.
                f.devoluciones = guardadas.value(fila.value(fi).toInt());
            }
        }
        e.facturas << f;
    }
    if (CReventa->state() != db::ClientDataSet::Browse)
        CReventa->post();
    for (int k = 0; k < CReventa->recordCount(); ++k) {
        const QVariantList v = CReventa->rowValues(k);
        const db::Decimal total = dec(v.value(CReventa->fieldIndex(QStringLiteral("RUTF_TOTAL"))));
        // Resale also enters without its tax, while the other collections below go in with their
        // full amount and the invoice they pay. Rows with a zero figure are left out, among them
        // one just appended and not filled in.
        if (!total.isZero())
            e.reventa << qMakePair(v.value(CReventa->fieldIndex(QStringLiteral("RUTF_ARTIC"))).toString(),
                                   total - dec(v.value(CReventa->fieldIndex(QStringLiteral("RUTF_IVAMONTO")))));
    }
    if (COtros->state() != db::ClientDataSet::Browse)
        COtros->post();
    for (int k = 0; k < COtros->recordCount(); ++k) {
        const QVariantList v = COtros->rowValues(k);
        const db::Decimal monto = dec(v.value(COtros->fieldIndex(QStringLiteral("RTOR_MONTO"))));
        if (!monto.isZero())
            e.otros << qMakePair(v.value(COtros->fieldIndex(QStringLiteral("RTOR_FACTID"))).toInt(), monto);
    }
    ruteros::ResultadoComision r;
    try {
        r = ruteros::calcule_comisiones(e);
    } catch (const std::exception &ex) {
        fdm->ENoManejada(ex);
        // This early way out has to put the guard back too, or later handlers would ignore the
        // user's typing. Bases and rates keep their former values.
        cambiando_ = antes;
        return;
    }
    base_g_ = r.base_general;
    base_gr_ = r.base_grupo;
    ponga_decimal(EdDev, r.devoluciones);
    ponga_decimal(EdDevGr, r.devoluciones_grupo);
    if (r.hay_devoluciones) {
        EdPd->setText(db::formatNumber(r.porcentaje_dev, 2, db::displayStyle()));
        EdPg->setText(db::formatNumber(r.porcentaje_dev_grupo, 2, db::displayStyle()));
    }
    // Returns above 3 % of a base: that pair of percentages becomes the zone's reduced one.
    const db::Decimal tres(3);
    if (r.hay_devoluciones && (r.porcentaje_dev > tres || r.porcentaje_dev_grupo > tres)) {
        db::Row zona;
        try {
            // The columns come as seller, deliverer, then seller and deliverer of the group, which
            // is not the order of pct_; hence the slots 0, 2, 1 and 3 in the assignments below.
            zona = fdm->Velquor.selectOne(QStringLiteral("select ZONA_COMVR, ZONA_COMER, ZONA_COMVRG, ZONA_COMERG from ZONAS where ZONA_ID = ?"),
                                          {CEncabezado->text(QStringLiteral("RUTE_ZONA")).trimmed()});
        } catch (const std::exception &ex) {
            fdm->ENoManejada(ex);
        }
        auto z = [&zona](int i) { return zona.isEmpty() ? db::Decimal() : dec(zona.value(i)); };
        // Each pair is judged on its own percentage. With returns of 3.5 on the general base and 2
        // on the group, only slots 0 and 2 take the reduced rates. Exactly 3 changes nothing. If
        // the zone cannot be read, the pair becomes zero.
        if (r.porcentaje_dev > tres) {
            pct_[0] = z(0);
            pct_[2] = z(1);
        }
        if (r.porcentaje_dev_grupo > tres) {
            pct_[1] = z(2);
            pct_[3] = z(3);
        }
    }
    cambiando_ = antes;
    muestre_comisiones();
    actualice_resumen();
}

// === the save ======================================================================================

bool Tflegruteros::verifique_lineas()
{
    // The save is refused while a panel is open, because its rows have not been summed into the
    // invoice row yet; the panel has to be accepted or cancelled first.
    if (panel_abierto() != Panel::Ninguno)
        return false;
    // Must come before the test below, which reads RUTE_CERRADO from the row: the tick box gets
    // there only through this call. A sheet being closed now has "S" in the row and "N" as its old
    // value, so it is still calculated this last time; one already stored as closed is not.
    escriba_encabezado_propio();
    // An open sheet is calculated at every save.
    if (CEncabezado->text(QStringLiteral("RUTE_CERRADO")) != QLatin1String("S") || CEncabezado->oldValue(QStringLiteral("RUTE_CERRADO")).toString() != QLatin1String("S"))
        calcule();
    fdmfact->rutero_valorizado = true;
    return TPantallaDocumento::verifique_lineas();
}

void Tflegruteros::documento_regrabado(bool)
{
    // The save's print is the valued sheet.
    fdmfact->rutero_valorizado = true;
}

// === the panels ====================================================================================

Tflegruteros::Panel Tflegruteros::panel_abierto() const
{
    // The other-collections panel is whatever is in use and is not one of the three compared. A
    // further panel needs its own comparison here, or it would be taken for that one.
    const QGroupBox *p = panel_en_uso();
    return !p ? Panel::Ninguno
              : p == PnDevolucion ? Panel::Devolucion : p == PnRecibo ? Panel::Recibo : p == PnReventa ? Panel::Reventa : Panel::Otros;
}

// The summary and the commissions give their place to an open panel.
void Tflegruteros::panel_cambiado(QGroupBox *panel)
{
    // A null pointer means that no panel is open any more. The commissions come back only if the
    // configuration shows them at all.
    PnTotales->setVisible(!panel);
    PnComision->setVisible(!panel && pregunta_comision_);
}

// Only an explicit "N" means prices without tax. An unknown prefix, an empty column or a failed
// query count as tax included, the same default montos_reventa uses for a prefix that is not in
// its table.
bool Tflegruteros::prefijo_iva_incluido(const QString &tabla_tipo, const QString &prefijo) const
{
    try {
        const QList<db::Row> f = fdm->Velquor.select(QStringLiteral("select PREF_IVAINC from PREFIJOS where TIDO_COD = ? and PREF_PRE = ?"),
                                                     {tabla_tipo.toInt(), prefijo});
        return f.isEmpty() || f.first().text(0).trimmed() != QLatin1String("N");
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return true;
    }
}

// Opens the return panel for the current invoice. Nothing opens on a read-only sheet, without
// invoices, or over another panel. The invoice is looked up first for the labels, and a missing
// one stops the opening.
void Tflegruteros::abra_devolucion()
{
    if (!editable() || CDetalle->isEmpty() || panel_abierto() != Panel::Ninguno)
        return;
    // The prefix is fixed on the row the first time its return is opened; a row that already has
    // one keeps it when the header's choice changes later.
    if (CDetalle->text(QStringLiteral("RUTD_PREFDEV")).trimmed().isEmpty())
        CDetalle->setValue(QStringLiteral("RUTD_PREFDEV"), documentos::dato_lista(CbPrefDev));
    const QString factura = CDetalle->text(QStringLiteral("RUTD_PREF")).trimmed() + QStringLiteral(" ") + CDetalle->text(QStringLiteral("RUTD_NUMERO")).trimmed();
    try {
        const QList<db::Row> f = fdm->Velquor.select(QStringLiteral("select f.FACT_NOMCLIENTE, t.TERC_CONTACTO from FACTURAS f join TERCEROS t "
                                                                    "on f.TERC_NIT = t.TERC_NIT where f.FACT_ID = ?"),
                                                     {CDetalle->value(QStringLiteral("RUTD_FACTID"))});
        if (f.isEmpty()) {
            ui::dialogs().information(QStringLiteral("No se encontró la factura ") + factura);
            return;
        }
        LbFacturaDev->setText(factura);
        LbClienteDev->setText(f.first().text(0).trimmed() + QStringLiteral("/") + f.first().text(1).trimmed());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // Proposed only when there are no returned lines, so quantities typed earlier are kept when
    // the panel is opened again. Cancelling the panel removes the lines, and the next opening
    // proposes them afresh.
    if (CDevolucion->isEmpty())
        proponga_devolucion();
    abra_panel(PnDevolucion, GrDevolucion);
    // What is typed there is the quantity.
    GrDevolucion->setCurrentIndex(GrDevolucion->model()->index(qMax(0, CDevolucion->currentRow()), GrDevolucion->columnOf(QStringLiteral("RTDV_CANT"))));
}

// Every line of the invoice not yet returned, with the quantity still to return in the line's unit.
void Tflegruteros::proponga_devolucion()
{
    QList<db::Row> lineas;
    try {
        lineas = fdm->Velquor.select(
            QStringLiteral("select ARTI_COD, FADE_CANT, FADE_UNIDAD, FADE_PRUNIT, FADE_DTOPORC, FADE_DTOMONTO, FADE_CODBAR, FADE_FACTOR, "
                           "FADE_DEVUELTO, FADE_CONSUMO, FADE_IVAPORC, FADE_REFERENCIA, FADE_DESC, FADE_LOTE, BODE_COD, FADE_IVAMONTO, "
                           "FADE_TOTAL, FADE_DTO1, FADE_DTO2, FADE_DTO3 from FACTURAS_DETALLE where FACT_ID = ? and FADE_CANT > 0 "
                           "and (FADE_CANT - FADE_DEVUELTO) > 0 and substring(ARTI_COD from 1 for 2) <> '.t' order by FADE_ITEM"),
            {CDetalle->value(QStringLiteral("RUTD_FACTID"))});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    const auto halfEven = db::Rounding::HalfEven;
    int item = 0;
    for (const db::Row &l : lineas) {
        const db::Decimal cant = dec(l.value(1)), factor = dec(l.value(7)), devuelto = dec(l.value(8));
        // The returned quantity is kept in base units and the sold one in the line's unit, so the
        // sale is converted first. Ten units sold with a factor of 2 and 4 returned leave 20 - 4 =
        // 16 base units.
        const db::Decimal pendiente = (factor.isZero() ? cant : factor.multiply(cant, halfEven)) - devuelto;
        if (pendiente <= db::Decimal())
            continue;
        CDevolucion->append();
        // Numbering can start at 1 because the method is called only when the invoice has no
        // returned lines.
        CDevolucion->setValue(QStringLiteral("RTDV_ITEDV"), ++item);
        // Written early for good reason: a new row without RTDV_ARTIC is dropped without a word
        // when it is posted.
        CDevolucion->setValue(QStringLiteral("RTDV_ARTIC"), l.value(0));
        // A line sold without a bar code shows the item's own code in that column, which is the
        // one the grid presents as the item.
        CDevolucion->setValue(QStringLiteral("RTDV_CODBAR"), l.text(6).trimmed().isEmpty() ? l.value(0) : l.value(6));
        CDevolucion->setValue(QStringLiteral("RTDV_UNIDAD"), l.value(2));
        CDevolucion->setValue(QStringLiteral("RTDV_IVAPORC"), l.value(10));
        CDevolucion->setValue(QStringLiteral("RTDV_CONSUMO"), l.value(9));
        CDevolucion->setValue(QStringLiteral("RTDV_PRUNIT"), l.value(3));
        CDevolucion->setValue(QStringLiteral("RTDV_DTOPORC"), l.value(4));
        CDevolucion->setValue(QStringLiteral("RTDV_DTOMONTO"), l.value(5));
        CDevolucion->setValue(QStringLiteral("RTDV_REFERENCIA"), l.value(11));
        CDevolucion->setValue(QStringLiteral("RTDV_DESC"), l.value(12));
        CDevolucion->setValue(QStringLiteral("RTDV_LOTE"), l.value(13));
        CDevolucion->setValue(QStringLiteral("RTDV_IVAMONTO"), l.value(15));
        CDevolucion->setValue(QStringLiteral("RTDV_TOTAL"), l.value(16));
        CDevolucion->setValue(QStringLiteral("RTDV_DTO1"), l.value(17));
        CDevolucion->setValue(QStringLiteral("RTDV_DTO2"), l.value(18));
        CDevolucion->setValue(QStringLiteral("RTDV_DTO3"), l.value(19));
        CDevolucion->setValue(QStringLiteral("RTDV_FACTOR"), factor.isZero() ? QVariant(1) : QVariant::fromValue(factor));
        CDevolucion->setValue(QStringLiteral("RTDV_BODEGA"), documentos::dato_lista(CbBodegaLeg));
        CDevolucion->setValue(QStringLiteral("RTDV_ANULADO"), QStringLiteral("N"));
        CDevolucion->setValue(QStringLiteral("RTDV_TRANSMIT"), QStringLiteral("N"));
        // The pending base units go back to the line's unit: 16 with a factor of 2 are proposed as
        // 8.
        if (!factor.isZero())
            CDevolucion->setValue(QStringLiteral("RTDV_CANT"), QVariant::fromValue(pendiente.divide(factor, halfEven)));
        else
            CDevolucion->setValue(QStringLiteral("RTDV_CANT"), QVariant::fromValue(cant));
        CDevolucion->post();
    }
    // Back to the first line, as appending leaves the cursor on the last one and the panel puts
    // its cell on the current row.
    CDevolucion->first();
}

// Works out tax and total of the current returned line after its quantity changed, and posts it so
// that the sum taken when the panel is accepted finds the new total. It runs deferred from the
// cell's check, so the panel may have been closed in between.
void Tflegruteros::cantidad_devuelta_cambiada()
{
    if (panel_abierto() != Panel::Devolucion || CDevolucion->isEmpty())
        return;
    // A quantity deleted from the cell is left alone rather than counted as zero;
    // acepte_panel_propio drops such a line later.
    if (CDevolucion->isNull(QStringLiteral("RTDV_CANT")) || CDevolucion->isNull(QStringLiteral("RTDV_PRUNIT")))
        return;
    // The configuration is read again at each change, as the prefix may have changed.
    const bool redondear = fdm->configuracion(kModulo, kDocumentos, QStringLiteral("REDONDEAR SUBTOTAL E IVA POR ITEM")).trimmed() == QLatin1String("SI");
    const bool consumo = fdm->configuracion(kModulo, QStringLiteral("ARTICULOS"),
                                            QStringLiteral("IMPOCONSUMO INCLUIDO EN EL PRECIO BASE DE VENTA ANTES DE IVA"))
                             .trimmed() == QLatin1String("SI");
    const auto m = ruteros::montos_rutero(campo(CDevolucion, QStringLiteral("RTDV_CANT")), campo(CDevolucion, QStringLiteral("RTDV_PRUNIT")),
                                          campo(CDevolucion, QStringLiteral("RTDV_DTOPORC")), campo(CDevolucion, QStringLiteral("RTDV_IVAPORC")),
                                          campo(CDevolucion, QStringLiteral("RTDV_CONSUMO")),
                                          prefijo_iva_incluido(QStringLiteral("33"), CbPrefDev->currentText().trimmed()), consumo, redondear, multiplo_);
    // The cell may have left the row in edit or already posted it; both cases must end in edit
    // before the values are written.
    if (CDevolucion->state() == db::ClientDataSet::Browse)
        CDevolucion->edit();
    CDevolucion->setValue(QStringLiteral("RTDV_IVAMONTO"), QVariant::fromValue(m.iva));
    CDevolucion->setValue(QStringLiteral("RTDV_TOTAL"), QVariant::fromValue(m.total));
    CDevolucion->post();
}

db::Decimal Tflegruteros::saldo_factura(const QDate &fecha)
{
    if (!fdmcar)
        return {};
    return fdmcar->saldo_doc_cartera(31, CDetalle->value(QStringLiteral("RUTD_FACTID")).toInt(), fecha)
        .roundTo(4, db::Rounding::HalfEven);
}

// Opens the receipt panel for the current invoice and, the first time, proposes the whole
// remaining balance as one payment. An invoice that already has payment rows opens with its stored
// figures.
void Tflegruteros::abra_recibo()
{
    if (!editable() || CDetalle->isEmpty() || panel_abierto() != Panel::Ninguno)
        return;
    const db::Decimal saldo = saldo_factura(QDate(9999, 12, 31));
    const db::Decimal devuelto = campo(CDetalle, QStringLiteral("RUTD_VRDEV"));
    const bool con_devolucion = CDetalle->value(QStringLiteral("RUTD_DEVID")).toInt() != 0;
    // A returned value lowers what can be received only until it becomes a sales return. With a
    // balance of 100 and 100 returned, nothing is left to receive if no return document exists;
    // once there is one, the balance itself decides.
    if (saldo.isZero() || (!con_devolucion && saldo <= devuelto)) {
        ui::dialogs().information(QStringLiteral("Documento previamente cancelado."));
        return;
    }
    saldo_recibo_ = saldo;
    const QString factura = CDetalle->text(QStringLiteral("RUTD_PREF")).trimmed() + QStringLiteral(" ") + CDetalle->text(QStringLiteral("RUTD_NUMERO")).trimmed();
    db::Decimal iva;
    try {
        const QList<db::Row> f = fdm->Velquor.select(QStringLiteral("select f.FACT_NOMCLIENTE, t.TERC_CONTACTO, f.FACT_IVAMONTO from FACTURAS f "
                                                                    "join TERCEROS t on f.TERC_NIT = t.TERC_NIT where f.FACT_ID = ?"),
                                                     {CDetalle->value(QStringLiteral("RUTD_FACTID"))});
        if (f.isEmpty()) {
            ui::dialogs().information(QStringLiteral("No se encontró la factura ") + factura);
            return;
        }
        LbFacturaRec->setText(factura);
        LbClienteRec->setText(f.first().text(0).trimmed() + QStringLiteral("/") + f.first().text(1).trimmed());
        iva = dec(f.first().value(2));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // The columns and boxes written below are the ones whose handlers work out the received value
    // again; the guard keeps these writes from being taken for typing.
    cambiando_ = true;
    // An empty set marks the first opening. Discount and excess start at zero, while withholdings
    // already on the row are kept and reduce the proposal.
    if (CRecibo->isEmpty()) {
        CDetalle->setValue(QStringLiteral("RUTF_PREFRDC"), documentos::dato_lista(CbPrefRdc));
        for (const char *c : {"RUTD_DSCTO", "RUTD_EXEDENTE"})
            CDetalle->setValue(QString::fromLatin1(c), 0);
        // With a balance of 500, 80 returned without a return document and 10 withheld at source,
        // 410 is proposed. The same figure goes to the invoice row and to the single payment row,
        // so that both agree from the start.
        const db::Decimal recibido = saldo - (con_devolucion ? db::Decimal() : devuelto) - campo(CDetalle, QStringLiteral("RUTD_RTFTE")) -
                                     campo(CDetalle, QStringLiteral("RUTD_RTIVA")) - campo(CDetalle, QStringLiteral("RUTD_RTICA"));
        CDetalle->setValue(QStringLiteral("RUTD_VRRECIBO"), QVariant::fromValue(recibido));
        CRecibo->append();
        // Appending has already run nuevo_pago, which numbers the row and warns if prefix or till
        // are missing. The set was empty, so the number is 1 in any case.
        CRecibo->setValue(QStringLiteral("RTRC_ITERC"), 1);
        CRecibo->setValue(QStringLiteral("RTRC_MONTO"), QVariant::fromValue(recibido));
        CRecibo->setValue(QStringLiteral("RTRC_IVAMONTO"), QVariant::fromValue(iva));
        CRecibo->post();
    }
    ponga_decimal(EdAbono, campo(CDetalle, QStringLiteral("RUTD_VRRECIBO")));
    ponga_decimal(EdExedente, campo(CDetalle, QStringLiteral("RUTD_EXEDENTE")));
    ponga_decimal(EdDescuento, campo(CDetalle, QStringLiteral("RUTD_DSCTO")));
    ponga_decimal(EdRtica, campo(CDetalle, QStringLiteral("RUTD_RTICA")));
    ponga_decimal(EdRtiva, campo(CDetalle, QStringLiteral("RUTD_RTIVA")));
    ponga_decimal(EdRtfte, campo(CDetalle, QStringLiteral("RUTD_RTFTE")));
    cambiando_ = false;
    abra_panel(PnRecibo, GrRecibo);
    GrRecibo->setCurrentIndex(GrRecibo->model()->index(qMax(0, CRecibo->currentRow()), GrRecibo->columnOf(QStringLiteral("RTRC_MONTO"))));
}

// The received value worked out afresh: the balance, less the discount and the withholdings and the
// returned value not yet a sales return, plus the excess. A single payment row follows it.
void Tflegruteros::recibido_de_nuevo()
{
    // The balance is asked again with the same far date as in abra_recibo, so both work from the
    // same kind of figure and differ only by the deductions.
    const db::Decimal saldo = saldo_factura(QDate(9999, 12, 31));
    const bool con_devolucion = CDetalle->value(QStringLiteral("RUTD_DEVID")).toInt() != 0;
    // With a balance of 500, a discount of 20, an excess of 5, 10 withheld at source and 80
    // returned without a document, the result is 395. It is worked out from the balance each time
    // and not from the previous value, so repeated changes do not pile up.
    const db::Decimal recibido = saldo - campo(CDetalle, QStringLiteral("RUTD_DSCTO")) + campo(CDetalle, QStringLiteral("RUTD_EXEDENTE")) -
                                 campo(CDetalle, QStringLiteral("RUTD_RTFTE")) - campo(CDetalle, QStringLiteral("RUTD_RTIVA")) -
                                 campo(CDetalle, QStringLiteral("RUTD_RTICA")) -
                                 (con_devolucion ? db::Decimal() : campo(CDetalle, QStringLiteral("RUTD_VRDEV")));
    CDetalle->setValue(QStringLiteral("RUTD_VRRECIBO"), QVariant::fromValue(recibido));
    cambiando_ = true;
    ponga_decimal(EdAbono, recibido);
    cambiando_ = false;
    // A payment row still being typed is settled before the rows are counted; otherwise an empty
    // new row would count as a second payment.
    ui::postOrDropNewRow(*CRecibo);
    // With several payments there is no telling which one should change, so they stay as typed.
    // The check on accepting the panel then refuses a sum above the received value.
    if (CRecibo->recordCount() == 1) {
        CRecibo->first();
        CRecibo->edit();
        CRecibo->setValue(QStringLiteral("RTRC_MONTO"), QVariant::fromValue(recibido));
        CRecibo->post();
    }
}

// Called for each new payment row. The two messages warn without stopping the row. The number
// comes from the rows present, unlike that of the other collections, which a counter supplies.
void Tflegruteros::nuevo_pago(db::ClientDataSet &ds)
{
    if (CbPrefRdc->currentText().trimmed().isEmpty())
        ui::dialogs().information(QStringLiteral("Debe indicar el prefijo de los recibos."));
    if (CbCaja->currentText().trimmed().isEmpty())
        ui::dialogs().information(QStringLiteral("Debe indicar la caja para los recibos."));
    documentos::nueva_linea_pago(ds, kPagosRecibo, documentos::siguiente_item_pago(ds, kPagosRecibo),
                                 CEncabezado->value(QStringLiteral("RUTE_FECHA")));
}

// Opens the resale panel on a fresh row at the end. The defaults come from nueva_reventa through
// the append, and a row left without an item disappears when it is posted.
void Tflegruteros::abra_reventa()
{
    if (!editable() || panel_abierto() != Panel::Ninguno)
        return;
    abra_panel(PnReventa, GrReventa);
    LbClienteReventa->clear();
    CReventa->last();
    CReventa->append();
    // Prefix, seller and point of sale come proposed: the typing starts at the customer.
    GrReventa->setCurrentIndex(GrReventa->model()->index(CReventa->currentRow(), GrReventa->columnOf(QStringLiteral("RUTF_NIT"))));
}

void Tflegruteros::nueva_reventa(db::ClientDataSet &ds)
{
    // The counter starts at the highest stored item and only goes up. A row that is dropped or
    // cancelled leaves a gap, and its number is not given out again during the session.
    ds.setValue(QStringLiteral("RUTF_ITEM"), ++contador_reventa_);
    // Ties the resale to the invoice that is current now; acepte_panel_propio writes it again for
    // a row still in edit when the panel is accepted.
    ds.setValue(QStringLiteral("RUTE_ITEM"), CDetalle->value(QStringLiteral("RUTD_ITEM")));
    if (!orden_prefijos_reventa_.isEmpty())
        ds.setValue(QStringLiteral("RUTF_PREF"), orden_prefijos_reventa_.first());
    ds.setValue(QStringLiteral("RUTF_PTVT"), primer_ptvt_);
    ds.setValue(QStringLiteral("RUTF_VEND"), primer_vendedor_);
    for (const char *c : {"RUTF_CANCELA", "RUTF_ANULADO", "RUTF_TRANSMIT"})
        ds.setValue(QString::fromLatin1(c), QStringLiteral("N"));
    for (const char *c : {"RUTF_DTOPORC", "RUTF_DTO1", "RUTF_DTO2", "RUTF_DTO3"})
        ds.setValue(QString::fromLatin1(c), 0);
    ds.setValue(QStringLiteral("RUTF_BODEGA"), documentos::dato_lista(CbBodegaLeg));
    LbClienteReventa->clear();
    LbArticuloReventa->clear();
}

// Runs after a customer has been typed or chosen: it fills the branch, remembers the price list
// and checks the credit. articulo_reventa prices with that list, so the customer has to be entered
// before the item for the item to get this customer's price.
void Tflegruteros::cliente_reventa(const QString &nit)
{
    if (panel_abierto() != Panel::Reventa || nit.isEmpty())
        return;
    if (CReventa->state() == db::ClientDataSet::Browse)
        CReventa->edit();
    const QString nombre = fdmter ? fdmter->nombre_cliente(nit) : QString();
    LbClienteReventa->setText(nombre);
    try {
        const QList<db::Row> sucursales =
            fdm->Velquor.select(QStringLiteral("select CLCU_COD from CLIENTE_SUCURSALES where TERC_NIT = ? order by CLCU_COD"), {nit});
        // The first branch by code is proposed, and null when the customer has none. The column is
        // locked only with a single branch, when there is nothing to choose; the lock applies to
        // the whole column, so it is set anew with every customer.
        CReventa->setValue(QStringLiteral("RUTF_SUCURSAL"), sucursales.isEmpty() ? QVariant() : sucursales.first().value(0));
        CReventa->setFieldReadOnly(QStringLiteral("RUTF_SUCURSAL"), sucursales.size() == 1);
        lista_precios_ = fdm->Velquor.selectValue(QStringLiteral("select LIPR_COD from CLIENTES where TERC_NIT = ?"), {nit}).toString();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // A credit resolution checks the customer's overdue documents.
    const QString prefijo = CReventa->text(QStringLiteral("RUTF_PREF")).trimmed();
    // A prefix missing from the table does not count as credit, so its customer is not checked.
    // The same applies when the party module is not there.
    const bool credito = prefijos_reventa_.contains(prefijo) && !prefijos_reventa_.value(prefijo).contado;
    if (credito && fdmter && fdmter->cartera_vencida_cliente(nit, CEncabezado->value(QStringLiteral("RUTE_FECHA")).toDate()) > db::Decimal()) {
        // One setting warns and keeps the customer, the other removes the customer from the row.
        // Any other text in the configuration lets the sale go on without a message.
        if (accion_cartera_ == QLatin1String("AVISAR")) {
            fdm->mostrar_advertencia(QStringLiteral("El cliente tiene documentos pendientes de pago"));
        } else if (accion_cartera_ == QLatin1String("PROHIBIR")) {
            ui::dialogs().information(QStringLiteral("El cliente tiene documentos pendientes de pago."));
            CReventa->setValue(QStringLiteral("RUTF_NIT"), QVariant());
            LbClienteReventa->clear();
        }
    }
}

// Fills the resale row from the item's record: codes, unit, tax, warehouse and price, and ends by
// working out the amounts. The price needs the identifier, the unit and the customer's price list,
// which is why it comes nearly last.
void Tflegruteros::articulo_reventa(const QString &codigo)
{
    if (panel_abierto() != Panel::Reventa || codigo.isEmpty() || !fdmArt)
        return;
    if (CReventa->state() == db::ClientDataSet::Browse)
        CReventa->edit();
    QString id, descripcion, unidad;
    // The return value is not used: the description decides whether the item exists, as an empty
    // one clears the code below.
    const bool valido = fdmArt->valide_articulo(codigo, id, descripcion, unidad);
    (void)valido;
    if (descripcion.isEmpty()) {
        CReventa->setValue(QStringLiteral("RUTF_CODBAR"), QVariant());
        return;
    }
    // An inactive item is refused by clearing both the code and the identifier. Without RUTF_ARTIC
    // the new row will be dropped when posted, unless another item is entered.
    if (fdmArt->estado_articulo(id) != QLatin1String("A")) {
        fdm->mostrar_advertencia(QStringLiteral("El artículo está inactivo."));
        CReventa->setValue(QStringLiteral("RUTF_CODBAR"), QVariant());
        CReventa->setValue(QStringLiteral("RUTF_ARTIC"), QVariant());
        return;
    }
    CReventa->setValue(QStringLiteral("RUTF_CODBAR"), codigo);
    CReventa->setValue(QStringLiteral("RUTF_ARTIC"), id);
    CReventa->setValue(QStringLiteral("RUTF_UNIDAD"), unidad);
    CReventa->setValue(QStringLiteral("RUTF_DESC"), descripcion);
    LbArticuloReventa->setText(descripcion);
    // The unit that comes with the item has factor 1; choosing another one in the grid replaces it
    // through that column's check.
    CReventa->setValue(QStringLiteral("RUTF_FACTOR"), 1);
    db::Decimal iva, consumo;
    fdmArt->imptos_articulo(id, iva, consumo);
    const db::Decimal cant = campo(CReventa, QStringLiteral("RUTF_CANT"));
    if (!cant.isZero())
        consumo = consumo * cant;
    CReventa->setValue(QStringLiteral("RUTF_IVAPORC"), QVariant::fromValue(iva));
    CReventa->setValue(QStringLiteral("RUTF_CONSUMO"), QVariant::fromValue(consumo));
    // The pick list belongs to the column and not to the row, so it is set again for every item
    // entered and holds the units of the last one.
    QStringList unidades;
    fdmArt->lista_unidades(id, unidades);
    GrReventa->setPickList(QStringLiteral("RUTF_UNIDAD"), unidades);
    // A customer without a price list is stored as null, while the price look-up below receives 0
    // for it.
    CReventa->setValue(QStringLiteral("RUTF_LIPR"), lista_precios_.isEmpty() ? QVariant() : QVariant(lista_precios_.toInt()));
    CReventa->setValue(QStringLiteral("RUTF_BODEGA"), documentos::dato_lista(CbBodegaLeg));
    const db::Decimal precio = fdmArt->precio_articulo(id, unidad, lista_precios_.toInt(), consumo, cant,
                                                       CReventa->value(QStringLiteral("RUTF_PTVT")).toInt(), 1);
    CReventa->setValue(QStringLiteral("RUTF_PRUNIT"), QVariant::fromValue(precio));
    montos_reventa();
}

// Works out discount, tax and total of the current resale row from its quantity, price and rates.
// It leaves the row in edit, because the user is usually still typing in it; the post comes with
// the panel's acceptance or a change of row.
void Tflegruteros::montos_reventa()
{
    if (panel_abierto() != Panel::Reventa || CReventa->isEmpty())
        return;
    if (CReventa->state() == db::ClientDataSet::Browse && !CReventa->edit())
        return;
    const QString prefijo = CReventa->text(QStringLiteral("RUTF_PREF")).trimmed();
    // Takes the tax setting of the row's own prefix, so two resale rows with different prefixes
    // may treat the same price differently. An unknown prefix counts as tax included.
    const bool incluido = !prefijos_reventa_.contains(prefijo) || prefijos_reventa_.value(prefijo).iva_incluido;
    const auto m = ruteros::montos_rutero(campo(CReventa, QStringLiteral("RUTF_CANT")), campo(CReventa, QStringLiteral("RUTF_PRUNIT")),
                                          campo(CReventa, QStringLiteral("RUTF_DTOPORC")), campo(CReventa, QStringLiteral("RUTF_IVAPORC")),
                                          campo(CReventa, QStringLiteral("RUTF_CONSUMO")), incluido, consumo_en_base_, redondear_, multiplo_);
    CReventa->setValue(QStringLiteral("RUTF_DTOMONTO"), QVariant::fromValue(m.descuento_unitario));
    CReventa->setValue(QStringLiteral("RUTF_IVAMONTO"), QVariant::fromValue(m.iva));
    CReventa->setValue(QStringLiteral("RUTF_TOTAL"), QVariant::fromValue(m.total));
}

// Opens the panel for payments on invoices outside the sheet and starts a new row. The row gets
// its number and a zero amount from nuevo_recaudo; the amount is proposed once the invoice is
// known.
void Tflegruteros::abra_otros()
{
    if (!editable() || panel_abierto() != Panel::Ninguno)
        return;
    abra_panel(PnOtros, GrOtros);
    LbClienteOtros->clear();
    COtros->last();
    COtros->append();
}

void Tflegruteros::nuevo_recaudo(db::ClientDataSet &ds)
{
    // Here the number comes from the counter that abra_legalizacion set to the highest stored one,
    // so a dropped row leaves a gap and not a repeated number.
    documentos::nueva_linea_pago(ds, kPagosOtros, ++contador_otros_, CEncabezado->value(QStringLiteral("RUTE_FECHA")));
    ds.setValue(QStringLiteral("RTOR_MONTO"), 0);
    LbClienteOtros->clear();
}

// Checks an invoice number typed in the collections grid and proposes its balance. The caller
// looks at RTOR_FACTID afterwards to decide whether the cell keeps its text, so a refusal must
// leave that column null.
void Tflegruteros::factura_recaudo(const QString &texto)
{
    if (panel_abierto() != Panel::Otros || texto.isEmpty())
        return;
    if (texto.startsWith(u'?')) {
        if (fdm)
            fdm->modo_consulta = false;
        COtros->setValue(QStringLiteral("RTOR_NUMFAC"), QVariant());
        abra(QStringLiteral("Tfbuscfactura"));
        return;
    }
    if (COtros->state() == db::ClientDataSet::Browse)
        COtros->edit();
    // Every refusal goes through here, so that identifier, text and customer label are cleared
    // together. It matters for the later checks, which run after RTOR_FACTID has already been
    // written.
    auto rechace = [this](const QString &mensaje) {
        ui::dialogs().information(mensaje);
        COtros->setValue(QStringLiteral("RTOR_FACTID"), QVariant());
        COtros->setValue(QStringLiteral("RTOR_NUMFAC"), QVariant());
        LbClienteOtros->clear();
    };
    // Typed twice.
    const int fn = COtros->fieldIndex(QStringLiteral("RTOR_NUMFAC"));
    for (int r = 0; r < COtros->recordCount(); ++r)
        if (r != COtros->currentRow() && COtros->rowValue(r, fn).toString().trimmed() == texto)
            return rechace(QStringLiteral("El documento a pagar ya existe en este rutero."));
    // The prefix followed by the eight characters of the number; the company's numbers may be kept
    // shorter (six digits), so the number is looked up as typed and without the zeros it was completed with.
    const QString prefijo = texto.left(qMax(0, int(texto.size()) - 8)).trimmed();
    const QString numero = texto.right(8);
    QString sin_ceros = numero;
    // Stops at one character, so "00000000" becomes "0" and not an empty text. "00001234" becomes
    // "1234" and is searched for as "001234" besides the full form; a number longer than six
    // digits is not cut by the padding.
    while (sin_ceros.size() > 1 && sin_ceros.startsWith(u'0'))
        sin_ceros.remove(0, 1);
    db::Row factura;
    try {
        // Both forms might exist under one prefix; the lowest FACT_ID wins then, which makes the
        // choice repeatable. Annulled invoices are not found at all.
        factura = fdm->Velquor.selectOne(QStringLiteral("select first 1 FACT_ID, FACT_NOMCLIENTE from FACTURAS where FACT_ANULADO = 'N' and "
                                                        "FACT_ID > 0 and PREF_PRE = ? and FACT_NUMERO in (?, ?) order by FACT_ID"),
                                         {prefijo, numero, sin_ceros.rightJustified(6, u'0')});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (factura.isEmpty())
        return rechace(QStringLiteral("No se encontró la factura ") + texto);
    const int id = factura.value(0).toInt();
    COtros->setValue(QStringLiteral("RTOR_FACTID"), id);
    LbClienteOtros->setText(factura.text(1).trimmed());
    // A user tied to an agency may collect only on invoices whose prefix belongs to that agency.
    // Agency 0 skips the check.
    if (fdm->agencia_usuario != 0) {
        try {
            const QVariant sucursal = fdm->Velquor.selectValue(QStringLiteral("select SUCU_ID from PREFIJOS where TIDO_COD = 31 and PREF_PRE = ?"),
                                                                {prefijo});
            if (sucursal.toInt() != fdm->agencia_usuario)
                return rechace(QStringLiteral("La factura corresponde a otra agencia."));
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return;
        }
    }
    // An invoice of this sheet is paid through its receipt panel. Accepting it here too would
    // count its money twice in the net amount, once as received and once as another collection.
    const int fid = CDetalle->fieldIndex(QStringLiteral("RUTD_FACTID"));
    for (int r = 0; r < CDetalle->recordCount(); ++r)
        if (CDetalle->rowValue(r, fid).toInt() == id)
            return rechace(QStringLiteral("Cancele la factura desde la columna recibo del rutero. Esta opción es para otros recuados "
                                          "diferentes a facturas del rutero."));
    // The balance is taken at the sheet's date, whereas the receipt panel uses the far date. It is
    // rounded like there, so a leftover below the fourth decimal counts as paid.
    const db::Decimal saldo =
        fdmcar ? fdmcar->saldo_doc_cartera(31, id, CEncabezado->value(QStringLiteral("RUTE_FECHA")).toDate()).roundTo(4, db::Rounding::HalfEven)
               : db::Decimal();
    if (saldo.isZero())
        return rechace(QStringLiteral("La factura indicada ya esta totalmente cancelada."));
    // The whole balance is only a proposal: RTOR_MONTO stays open to typing, for a part payment.
    COtros->setValue(QStringLiteral("RTOR_MONTO"), QVariant::fromValue(saldo));
}

// Settles the open panel's pending row and carries its result to the invoice row where there is
// one. False means it was not accepted, either because no panel is open or because a row or the
// sum was refused; the summary is refreshed only after success.
bool Tflegruteros::acepte_panel_propio(QGroupBox *)
{
    switch (panel_abierto()) {
    case Panel::Ninguno:
        return false;
    case Panel::Devolucion: {
        if (!ui::postOrDropNewRow(*CDevolucion))
            return false;
        // A row left without quantity returns nothing: it goes. The rest take the sheet's warehouse.
        const int fc = CDevolucion->fieldIndex(QStringLiteral("RTDV_CANT")), ft = CDevolucion->fieldIndex(QStringLiteral("RTDV_TOTAL")),
                  fb = CDevolucion->fieldIndex(QStringLiteral("RTDV_BODEGA"));
        // Goes from the last row to the first, because removing a row moves the ones after it up;
        // counting upwards would skip the row that follows each removal.
        for (int r = CDevolucion->recordCount() - 1; r >= 0; --r)
            if (dec(CDevolucion->rowValue(r, fc)) <= db::Decimal() && CDevolucion->setCurrentRow(r))
                CDevolucion->remove();
        const QVariant bodega = documentos::dato_lista(CbBodegaLeg);
        db::Decimal total;
        for (int r = 0; r < CDevolucion->recordCount(); ++r) {
            // Only rows with another warehouse are edited, so the others are not marked as
            // changed. This brings all lines of the return to the warehouse chosen in the header
            // at the moment of accepting, even if it was changed after they were proposed.
            if (CDevolucion->rowValue(r, fb).toString().trimmed() != bodega.toString().trimmed() && CDevolucion->setCurrentRow(r)) {
                CDevolucion->edit();
                CDevolucion->setValue(QStringLiteral("RTDV_BODEGA"), bodega);
                CDevolucion->post();
            }
            total += dec(CDevolucion->rowValue(r, ft));
        }
        // With every line removed the sum is zero, which clears the returned value of the invoice.
        CDetalle->setValue(QStringLiteral("RUTD_VRDEV"), QVariant::fromValue(total));
        CDetalle->post();
        break;
    }
    case Panel::Recibo: {
        if (!ui::postOrDropNewRow(*CRecibo))
            return false;
        // The payments may add up to less than the received value but not to more. Against 395,
        // payments of 300 are accepted and the received value becomes 300; payments of 400 are
        // refused and the panel's rows stay for correction.
        const db::Decimal pagos = documentos::suma_pagos(*CRecibo, kPagosRecibo);
        if (campo(CDetalle, QStringLiteral("RUTD_VRRECIBO")) < pagos) {
            ui::dialogs().information(QStringLiteral("La suma de las formas de pago debe ser menor o igual al monto recibido."));
            actualice_pie();
            return false;
        }
        if (!CRecibo->isEmpty())
            CDetalle->setValue(QStringLiteral("RUTD_VRRECIBO"), QVariant::fromValue(pagos));
        CDetalle->post();
        break;
    }
    case Panel::Reventa:
        // Applies to a row still being typed, and only if it has an item: one without it is about
        // to be dropped by the next line and needs no link to an invoice.
        if (CReventa->state() != db::ClientDataSet::Browse && !CReventa->isNull(QStringLiteral("RUTF_ARTIC")))
            CReventa->setValue(QStringLiteral("RUTE_ITEM"), CDetalle->value(QStringLiteral("RUTD_ITEM")));
        if (!ui::postOrDropNewRow(*CReventa))
            return false;
        break;
    case Panel::Otros:
        if (!ui::postOrDropNewRow(*COtros))
            return false;
        break;
    }
    actualice_resumen(false);
    return true;
}

// Cancelling means two different things here. For a return or a receipt it clears everything
// entered for the invoice, including rows posted earlier; for resales and other collections it
// undoes the row in edit and keeps the rest.
void Tflegruteros::cancele_panel_propio(QGroupBox *)
{
    switch (panel_abierto()) {
    case Panel::Ninguno:
        return;
    case Panel::Devolucion:
        if (CDevolucion->state() != db::ClientDataSet::Browse)
            CDevolucion->cancel();
        // Takes the first row until none is left, which needs no positions that would shift with
        // each removal. With the set empty, the next opening of the panel proposes the returned
        // lines anew; the receipt's rows below follow the same pattern.
        while (!CDevolucion->isEmpty()) {
            CDevolucion->first();
            CDevolucion->remove();
        }
        // The value on the invoice row must go with its lines, since actualice_resumen and calcule
        // read it from there and not from the returned lines.
        CDetalle->setValue(QStringLiteral("RUTD_VRDEV"), 0);
        CDetalle->post();
        break;
    case Panel::Recibo:
        if (CRecibo->state() != db::ClientDataSet::Browse)
            CRecibo->cancel();
        while (!CRecibo->isEmpty()) {
            CRecibo->first();
            CRecibo->remove();
        }
        CDetalle->setValue(QStringLiteral("RUTD_VRRECIBO"), 0);
        CDetalle->post();
        break;
    case Panel::Reventa:
        // Only a row still in edit is given up, normally the one appended when the panel opened.
        // Resales already posted belong to the sheet and stay until it is saved.
        if (CReventa->state() != db::ClientDataSet::Browse)
            CReventa->cancel();
        break;
    case Panel::Otros:
        if (COtros->state() != db::ClientDataSet::Browse)
            COtros->cancel();
        break;
    }
    actualice_resumen(false);
}
