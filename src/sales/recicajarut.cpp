/*
 * Takes a quick cash receipt for one sales invoice and describes that kind of document to the
 * common saving, posting and consultation code. On opening, the screen either proposes a receipt
 * from the invoice or shows a stored one, working directly on the record sets of fdmcja: the
 * header, the payment lines and the paid invoice's line. Hooks on the payment lines keep the
 * amount received and the amount paid equal to their sum. F2 copies the boxes into the header and
 * runs the common save, which calls back into Pasos for the receipt's own checks and steps. On the
 * way out the result is left in fdmcja before the record sets are closed.
 */
#include "sales/recicajarut.h"

#include "accounting/contabilizacion.h"
#include "documents/grabacion.h"
#include "documents/lineaspago.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/placement.h"
#include "receivables/dmcar.h"
#include "receivables/dmcja.h"
#include "sales/dmfact.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

#include <exception>

// === the kind ====================================================================================

namespace recibos_caja {

namespace {

const DocumentoContable kContable{kTipo, "CONTABIL_RECICAJA", true, nullptr};

// Builds the description that definicion() passes to the common registry. The lambdas in it look
// at fdmcja when they are called, not here, so the description can be built before that module
// exists.
documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = kTipo;
    // Registered here only by the quick receipt of an invoice; the suite's cash module has its own
    // screens, consultation and search.
    d.clase_nuevo = QStringLiteral("Tfrecicajarut");
    d.tabla = QStringLiteral("RECIBOS_CAJA");
    d.tabla_detalle = QStringLiteral("RECIBOS_CAJA_DETALLE");
    d.conjunto = QStringLiteral("CRecicaja");
    d.conjunto_detalle = QStringLiteral("CRecidetalle");
    d.proveedor = QStringLiteral("TRecicja");
    d.proveedor_detalle = QStringLiteral("TRecidetalle");
    d.cab.id = QStringLiteral("RECA_ID");
    d.cab.numero = QStringLiteral("RECA_NUMERO");
    d.cab.fecha = QStringLiteral("RECA_FECHA");
    d.cab.usuario = QStringLiteral("RECA_USUARIO");
    d.cab.anulado = QStringLiteral("RECA_ANULADO");
    d.cab.transmitido = QStringLiteral("RECA_TRANSMIT");
    d.cab.concepto = QStringLiteral("RECA_CONC");
    d.cab.nit = QStringLiteral("TERC_NIT");
    d.cab.tercero = QStringLiteral("RECA_NOMTERC");
    d.cab.observaciones = QStringLiteral("RECA_OBS");
    // Its lines are the documents it pays: a line names one, and carries no item.
    d.det.item = QStringLiteral("RCDE_ITEM");
    d.det.clave = QStringLiteral("RCDE_IDDOC");
    d.det.anulado = QStringLiteral("RCDE_ANULADO");
    d.det.transmitido = QStringLiteral("RCDE_TRANSMIT");
    d.cambie_id = Tfdmcja::Sidrecicaja;
    d.contable = kContable;
    d.interfaz = ModuloInterfaz::Caja;
    d.interfaz_al_elegir_prefijo = false;
    d.prefijos_por_usuario = false;
    d.acceso.modulo = QStringLiteral("CAJA");
    d.acceso.nuevo = 20;
    d.acceso.anular = 22;
    d.vocabulario.titulo = QStringLiteral("Recibo de caja");
    d.vocabulario.sustantivo = QStringLiteral("recibo");
    d.vocabulario.sin_lineas = QStringLiteral("Debe indicar la forma de pago del recibo.");
    d.vocabulario.anular_no_permitido = QStringLiteral("Acceso no permitido. Comuníquese con el administrador del sistema.");
    // Returns a reference, so the common code can both write the id of the receipt to open and
    // clear it in the same variable this screen reads when it opens.
    d.ranura = []() -> QString & { return fdmcja->id_recibo_caja; };
    // Its consultation (CAJA 21): the header, how it was paid (its payment lines), what it paid (its
    // lines, the receivable documents, by the short name of their type) and the payables crossed
    // against it, read with it; F2 prints it, F11 posts it or opens its voucher.
    d.clase_consulta = QStringLiteral("Tfconsrecicaja");
    d.clase_impresion = QStringLiteral("Tfimprrecicaja");
    d.ranura_impresion = []() -> QString & { return fdmcja->id_recibo_impresion; };
    // Posted later from it in both books, with the cash interface of its prefix (the chooser among
    // several); the quick receipt's save takes the lowest without asking (its own steps).
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmcja ? fdmcja->abre_interfaz(kTipo, prefijo, elegir) : 0; };
    d.contabilice = [](int id, int interfaz, const QDate &fecha) { return fdmcja ? fdmcja->contabilice_recibo(id, interfaz, fecha) : 0; };
    d.acceso.consultar = 21;
    d.det.total = QStringLiteral("RCDE_ABONO");
    // The type's short name comes from a subquery in the column list. A line whose type is not
    // marked 'S' in TIDO_CART therefore still appears, with that column null, where an inner join
    // would drop the line.
    d.columnas_detalle = {
        QStringLiteral("(select T.TIDO_NOMCORTO from TIPO_DOCUMENTO T where T.TIDO_COD = RECIBOS_CAJA_DETALLE.RCDE_TIPODOC "
                       "and T.TIDO_CART = 'S') TIPODOC"),
        QStringLiteral("RCDE_PREFIJO"),   QStringLiteral("RCDE_NUMERO"),    QStringLiteral("RCDE_SUCURSAL"), QStringLiteral("RCDE_COMIP"),
        QStringLiteral("RCDE_DTOF"),      QStringLiteral("RCDE_DIFCAMBIO"), QStringLiteral("RCDE_RTFTE"),    QStringLiteral("RCDE_RTIVA"),
        QStringLiteral("RCDE_RTICA"),     QStringLiteral("RCDE_RCREE"),     QStringLiteral("RCDE_ABONO"),    QStringLiteral("RECA_ID"),
        QStringLiteral("RCDE_ITEM"),      QStringLiteral("RCDE_TIPODOC"),   QStringLiteral("RCDE_IDDOC"),    QStringLiteral("RCDE_ANULADO"),
        QStringLiteral("RCDE_TRANSMIT")};
    d.filas_consulta = {{QStringLiteral("CRecipago"), QStringLiteral("RECIBOS_CAJA_PAGO"), QStringLiteral("RECA_ID"), QStringLiteral("RCPA_ITEM")},
                        {QStringLiteral("CRecicrucec"), QStringLiteral("RECIBOS_CAJA_CRUCEC"), QStringLiteral("RECA_ID"),
                         QStringLiteral("RCCR_ITEM")}};
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta de recibos de caja");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró el recibo de caja solicitado.");
    d.vocabulario.exportacion_consulta = QStringLiteral("recibo");
    d.vocabulario.etiqueta_tercero = QStringLiteral("Recibido de:");
    return d;
}

}  // namespace

// Callers go through here and not through defina(), so they share the description held by the
// registry under this kind.
const documentos::Definicion &definicion() { return documentos::definicion_registrada(kTipo, defina); }

void registre()
{
    // The return value is not needed: the call is made for its effect, which is to have the kind
    // registered before its accounting and its screen are.
    definicion();
    instale_contabilidad_caja();
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfrecicajarut"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfrecicajarut>(parent);
    });
}

}  // namespace recibos_caja

// === the save's steps ============================================================================

namespace {

const QString kFormato = QStringLiteral("#,###.00");

// The receipt's payment lines.
const documentos::ColumnasPago kPagos{QStringLiteral("RCPA_ITEM"),     QStringLiteral("FOPA_ID"),      QStringLiteral("RCPA_BANCO"),
                                      QStringLiteral("RCPA_CUENTA"),   QStringLiteral("RCPA_NUMERO"),  QStringLiteral("RCPA_FECHA"),
                                      QStringLiteral("RCPA_IVAMONTO"), QStringLiteral("RCPA_MONTO"),   QStringLiteral("RCPA_ANULADO"),
                                      QStringLiteral("RCPA_TRANSMIT")};

// Empty amounts count as zero, so sums and comparisons below need no null test of their own.
db::Decimal decimal_de(const QVariant &v) { return db::toDecimalOrZero(v); }

QVariant como_variante(const db::Decimal &d) { return QVariant::fromValue(d); }

}  // namespace

// F2 as the family runs it, with the receipt's checks in the order the clerk learns them: the cash box,
// the payment line being typed, the interface, a payment line at all, the payments adding up to the
// amount received.
class Tfrecicajarut::Pasos : public documentos::PasosGrabacion {
public:
    // The base receives w.CRecibo when this object is built, so the dialog must have taken its
    // record sets from fdmcja before creating its Pasos.
    explicit Pasos(Tfrecicajarut &w) : PasosGrabacion(recibos_caja::definicion(), w.CRecibo), w_(w) {}

    // The cash box is tested first, so a receipt without one is refused before the payment line is
    // touched. A line still being typed is then posted, which runs pagos_grabados() and brings the
    // header's amount up to date before verifique() compares it with the sum. A post that fails
    // stops the save.
    bool cierre_linea() override
    {
        if (w_.CbCaja->currentIndex() < 0 || w_.CbCaja->currentData().isNull()) {
            ui::dialogs().information(QStringLiteral("Debe indicar la caja para el recibo."));
            return false;
        }
        const auto estado = w_.CPagos->state();
        if (estado == db::ClientDataSet::Insert || estado == db::ClientDataSet::Edit)
            return w_.CPagos->post();
        return true;
    }
    bool verifique_lineas() override { return w_.verifique(); }
    // Hands back what verifique() stored for the prefix shown at that moment; it is not looked up
    // a second time.
    int interfaz() override { return w_.interfaz_; }
    // Copies the boxes again just before writing, because posting the last payment line may have
    // changed the amount box since grabe() copied them.
    void antes_de_escribir() override { w_.vuelque_encabezado(); }
    // The interface passed in is ignored: the posting here works from the prefix and date of the
    // document. A result of 0 is what is returned when there is no cash module.
    int contabilice(int id, int) override
    {
        return fdmcja ? fdmcja->contabilice_recicaja(id, prefijo_documento(), fecha_documento()) : 0;
    }
    // The quick receipt prints nothing: its receipt is printed from its consultation.
    void imprima(int) override {}
    void siguiente() override
    {
        // Must be set before done(), which closes the receipt and writes the output fields: with
        // the mark still false they would be cleared as if nothing had been stored.
        w_.grabado_ = true;
        w_.done(1);
    }

private:
    Tfrecicajarut &w_;
};

// === creation ====================================================================================

Tfrecicajarut::Tfrecicajarut(QWidget *parent) : ui::DialogBase(parent)
{
    setObjectName(QStringLiteral("Tfrecicajarut"));
    setWindowTitle(QStringLiteral("Recibo de caja"));
    setWindowColour(fdm->color_ventana);
    // These three sets belong to fdmcja and outlive the dialog. It only borrows them, which is why
    // the destructor has to take its hooks off again.
    CRecibo = fdmcja->TRecicja;
    CPagos = fdmcja->TRecipago;
    CDetalle = fdmcja->TRecidetalle;

    // A length of 0 means no limit. Read-only boxes also refuse the focus, so Tab goes straight
    // through the fields that can be typed in.
    auto caja = [this](const char *nombre, int largo, bool lectura) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        if (largo > 0)
            e->setMaxLength(largo);
        e->setReadOnly(lectura);
        if (lectura)
            e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    auto lista = [this](const char *nombre) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    auto etiqueta = [this](const QString &texto, QWidget *buddy) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(buddy);
        return l;
    };
    EdFactura = caja("EdFactura", 0, true);
    CbPrefijo = lista("CbPrefijo");
    EdNumero = caja("EdNumero", 6, false);
    CbCaja = lista("CbCaja");
    EdConcepto = caja("EdConcepto", 60, false);
    CbCobrador = lista("CbCobrador");
    DeFecha = new ui::DateBox(this);
    DeFecha->setObjectName(QStringLiteral("DeFecha"));
    EdAbono = caja("EdAbono", 20, false);
    EdAbono->setAlignment(Qt::AlignRight);
    EdTotal = caja("EdTotal", 0, true);
    EdTotal->setAlignment(Qt::AlignRight);
    EdRtfte = caja("EdRtfte", 0, true);
    EdRtiva = caja("EdRtiva", 0, true);
    EdRtica = caja("EdRtica", 0, true);
    EdRcree = caja("EdRcree", 0, true);
    for (QLineEdit *e : {EdRtfte, EdRtiva, EdRtica, EdRcree})
        e->setAlignment(Qt::AlignRight);
    EdComision = caja("EdComision", 2, false);
    LbComision = etiqueta(QStringLiteral("T.Com:"), EdComision);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->setSpacing(4);
    auto *cab = new QGridLayout;
    cab->setHorizontalSpacing(4);
    cab->setVerticalSpacing(3);
    cab->addWidget(etiqueta(QStringLiteral("Factura:"), EdFactura), 0, 0);
    cab->addWidget(EdFactura, 0, 1);
    cab->addWidget(etiqueta(QStringLiteral("Recibo:"), CbPrefijo), 0, 2);
    auto *recibo = new QHBoxLayout;
    recibo->setSpacing(3);
    recibo->addWidget(CbPrefijo);
    recibo->addWidget(EdNumero, 1);
    // Seven digits plus a margin are reserved, so the prefix list beside it cannot squeeze a
    // six-character number out of sight.
    EdNumero->setMinimumWidth(EdNumero->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    cab->addLayout(recibo, 0, 3);
    cab->addWidget(etiqueta(QStringLiteral("Caja:"), CbCaja), 1, 0);
    cab->addWidget(CbCaja, 1, 1);
    cab->addWidget(etiqueta(QStringLiteral("Fecha:"), DeFecha), 1, 2);
    cab->addWidget(DeFecha, 1, 3);
    cab->addWidget(etiqueta(QStringLiteral("Concepto:"), EdConcepto), 2, 0);
    cab->addWidget(EdConcepto, 2, 1, 1, 3);
    cab->addWidget(etiqueta(QStringLiteral("Cobrador:"), CbCobrador), 3, 0);
    cab->addWidget(CbCobrador, 3, 1);
    cab->addWidget(LbComision, 3, 2);
    cab->addWidget(EdComision, 3, 3);
    cab->addWidget(etiqueta(QStringLiteral("Abono factura:"), EdAbono), 4, 0);
    cab->addWidget(EdAbono, 4, 1);
    cab->addWidget(etiqueta(QStringLiteral("Total factura:"), EdTotal), 4, 2);
    cab->addWidget(EdTotal, 4, 3);
    cab->setColumnStretch(1, 1);
    cab->setColumnStretch(3, 1);
    raiz->addLayout(cab);
    auto *retenciones = new QHBoxLayout;
    retenciones->setSpacing(3);
    const std::pair<const char *, QLineEdit *> rets[] = {
        {"Ret. fuente", EdRtfte}, {"Ret. IVA", EdRtiva}, {"Ret. ICA", EdRtica}, {"Ret. CREE", EdRcree}};
    for (const auto &[titulo, e] : rets) {
        retenciones->addWidget(etiqueta(QString::fromUtf8(titulo), e));
        retenciones->addWidget(e, 1);
    }
    raiz->addLayout(retenciones);

    GrPagos = new ui::DataGrid(this);
    GrPagos->setObjectName(QStringLiteral("GrPagos"));
    GrPagos->setSearchTimeout(fdm->duracion_busquedas);
    GrPagos->setExportName(QStringLiteral("Recibo"));
    raiz->addWidget(GrPagos, 1);
    PiePagos = new ui::GridFooter(GrPagos, this);
    PiePagos->setObjectName(QStringLiteral("PiePagos"));
    raiz->addWidget(PiePagos);

    auto *botones = new QHBoxLayout;
    BtGrabar = new QPushButton(QStringLiteral("F2:Grabar"), this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtCancelar = new QPushButton(QStringLiteral("Esc:Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    for (QPushButton *b : {BtGrabar, BtCancelar}) {
        b->setAutoDefault(false);
        // The buttons take no focus, so clicking one leaves an open cell editor in the grid as it
        // is; grabe() therefore commits the editor itself.
        b->setFocusPolicy(Qt::NoFocus);
        botones->addWidget(b);
    }
    botones->addStretch(1);
    raiz->addLayout(botones);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });

    // Opening: size and place, the commission box, the lists, then the receipt.
    const QSize tamano(480, 325);
    resize(tamano);
    // Centres the dialog on the first visible main window found. Without one, no position is set
    // and the window system chooses it.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *principal = qobject_cast<QMainWindow *>(w); principal && principal->isVisible()) {
            const QRect cliente = principal->contentsRect();
            move(principal->mapToGlobal(cliente.topLeft()) + ui::centredPosition(cliente.size(), tamano));
            break;
        }
    // Only the exact answer "SI" shows the commission box. Its visibility matters later too:
    // vuelque_encabezado() writes the mark only when the box can be seen.
    const bool comision = fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("FACTURAS"),
                                             QStringLiteral("ACUMULAR PUNTOS DE VENTAS POR VENDEDOR")) == QLatin1String("SI");
    LbComision->setVisible(comision);
    EdComision->setVisible(comision);

    // The hooks go on before the receipt is opened, because the first payment line that proponga()
    // appends already depends on them for its amount and for updating the header.
    CPagos->onNewRecord = [this](db::ClientDataSet &ds) { nueva_linea_pago(ds); };
    CPagos->beforePost = [this](db::ClientDataSet &) { pago_por_grabar_ = true; };
    // A cancelled line returns to Browse just as a posted one does; the flag raised in beforePost
    // tells them apart. It is lowered before pagos_grabados() runs, so one post leads to one
    // update.
    connect(CPagos, &db::ClientDataSet::stateChanged, this, [this](db::ClientDataSet::State estado) {
        if (estado == db::ClientDataSet::Browse && pago_por_grabar_) {
            pago_por_grabar_ = false;
            pagos_grabados();
        }
    });

    id_factura_ = fdmfact ? fdmfact->id_factura.trimmed().toInt() : 0;
    // The lists must be filled before the receipt is opened: both the proposal and the display of
    // a stored receipt pick their entries by searching in them.
    cargue_listas();
    const QString continuar = fdmcja->id_recibo_caja.trimmed();
    // An empty slot or "0" asks for a new receipt; "152", for example, opens receipt 152 to be
    // shown.
    nuevo_ = continuar.isEmpty() || continuar == QLatin1String("0");
    // The set is closed first because it may still be open from an earlier use, and the new ID has
    // to be in place when it is opened.
    CRecibo->close();
    CRecibo->setParam(QStringLiteral("ID"), nuevo_ ? 0 : continuar.toInt());
    if (CRecibo->open()) {
        GrPagos->setModel(CPagos);
        {
            // The braces end the column batch before the widths below are set.
            db::ClientDataSet::ColumnBatch lote(CPagos);
            for (const char *oculto : {"RECA_ID", "RCPA_ITEM", "RCPA_ANULADO", "RCPA_TRANSMIT"})
                CPagos->setFieldVisible(QString::fromLatin1(oculto), false);
            const std::pair<const char *, const char *> titulos[] = {
                {"FOPA_ID", "Forma pago"},  {"RCPA_BANCO", "Bco"},         {"RCPA_CUENTA", "Cuenta"}, {"RCPA_NUMERO", "Número"},
                {"RCPA_FECHA", "Fecha doc."}, {"RCPA_IVAMONTO", "I.V.A."}, {"RCPA_MONTO", "Monto"}};
            for (const auto &[campo, titulo] : titulos)
                CPagos->setDisplayName(QString::fromLatin1(campo), QString::fromUtf8(titulo));
        }
        // The amount takes the width the names leave: the grid is as wide as the dialog.
    GrPagos->setFixedColumnWidth(QStringLiteral("FOPA_ID"), 92);
    GrPagos->setFixedColumnWidth(QStringLiteral("RCPA_BANCO"), 30);
    GrPagos->setFixedColumnWidth(QStringLiteral("RCPA_IVAMONTO"), 70);
    GrPagos->setStretchColumn(QStringLiteral("RCPA_MONTO"));
    PiePagos->setSumColumns({QStringLiteral("RCPA_MONTO")});
        PiePagos->setSumFormat(QStringLiteral("RCPA_MONTO"), kFormato);
        // Without a receipt prefix nothing is proposed and the header stays empty; F2 then merely
        // closes the screen, through the test for an empty receipt in grabe().
        if (nuevo_) {
            if (CbPrefijo->count() > 0)
                proponga();
        } else {
            muestre_encabezado();
        }
    }
    // The order matters: the save object is built on the steps, so they must exist first.
    // vuelque_encabezado() asks grabacion_ whether the receipt is stored and cannot be called
    // before this point.
    pasos_ = std::make_unique<Pasos>(*this);
    grabacion_ = std::make_unique<documentos::GrabacionDocumento>(*pasos_);
    finishCreation();
}

Tfrecicajarut::~Tfrecicajarut()
{
    // Both hooks hold a pointer to this dialog while the record set lives on in fdmcja; left in
    // place, the next new line or post would call into a destroyed object. The stateChanged
    // connection needs no such care, since Qt drops it with its receiver.
    if (CPagos) {
        CPagos->onNewRecord = nullptr;
        CPagos->beforePost = nullptr;
    }
}

// The receipt prefixes, cash boxes and collectors the user may use: those of the user's branch and of
// none (branch 0), every one without a branch; forms of payment, all.
void Tfrecicajarut::cargue_listas()
{
    const int agencia = fdm->agencia_usuario;
    // For a user of branch 3 this adds the condition with 3 as its one value; for branch 0 both
    // text and values stay empty. The queries that have no condition of their own carry "where 1 =
    // 1" so that the text can start with "and".
    const QString filtro = agencia != 0 ? QStringLiteral(" and (SUCU_ID = ? or SUCU_ID = 0)") : QString();
    const QVariantList valores = agencia != 0 ? QVariantList{agencia} : QVariantList{};
    // Each query handles its own failure by reporting it and giving no rows, so one list that
    // cannot be read does not keep the others from loading.
    auto filas = [](const QString &sql, const QVariantList &parametros) {
        try {
            return fdm->Velquor.select(sql, parametros);
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return QList<db::Row>{};
        }
    };
    CbPrefijo->clear();
    for (const db::Row &r : filas(QStringLiteral("select PREF_PRE, PREF_ACTUAL, PREF_AUTO, SUCU_ID from PREFIJOS where TIDO_COD = 61 "
                                                 "and PREF_ACTIVO = 'S'") + filtro + QStringLiteral(" order by PREF_PRE"),
                                  valores))
        CbPrefijo->addItem(r.value(0).toString().trimmed());
    CbCaja->clear();
    // The list shows the name and carries the id as its data; findData() and currentData() rely on
    // that id, and the position in the list has no meaning of its own.
    for (const db::Row &r :
         filas(QStringLiteral("select CAJA_ID, CAJA_NOMBRE, SUCU_ID from CAJAS where 1 = 1") + filtro + QStringLiteral(" order by CAJA_ID"),
               valores))
        CbCaja->addItem(r.value(1).toString().trimmed(), r.value(0));
    CbCobrador->clear();
    for (const db::Row &r : filas(QStringLiteral("select COBR_COD, COBR_NOM, SUCU_ID from COBRADORES where 1 = 1") + filtro +
                                      QStringLiteral(" order by COBR_COD"),
                                  valores))
        CbCobrador->addItem(r.value(1).toString().trimmed(), r.value(0));
    try {
        db::Transaction tr(fdm->Velquor, db::Transaction::ReadOnly);
        GrPagos->setLookupList(kPagos.forma, documentos::formas_pago(tr));
        tr.commit();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // This only warns. The constructor makes the same test again and skips the proposal.
    if (CbPrefijo->count() == 0)
        ui::dialogs().information(QStringLiteral("Debe crear antes el prefijo de recibos."));
}

// === the proposal ================================================================================

void Tfrecicajarut::proponga()
{
    // Fills a new receipt in dependent steps: invoice data, header, paid invoice's line, first
    // payment line, and the header's amounts last. All of it stays in the record sets; the
    // database is written only when F2 saves.
    QString factura, nit, nombre, vendedor, prefrdc;
    QVariant cajaPv;
    db::Decimal total;
    try {
        // The left joins keep the invoice even without a point of sale or an authorisation.
        // Several authorisations would give several rows, so those naming a receipt prefix sort
        // first, then the latest date, and only the first row is taken. The total is net of the
        // four withholdings: 1,190,000 less 25,000 and 4,140 gives 1,160,860.
        const QList<db::Row> f = fdm->Velquor.select(
            QStringLiteral("select first 1 f.PREF_PRE || f.FACT_NUMERO, f.TERC_NIT, f.FACT_NOMCLIENTE, p.CAJA_ID, f.FACT_SUCURSAL, "
                           "f.VEND_COD, coalesce(f.FACT_TOTAL, 0) - coalesce(f.FACT_RTFTEMONTO, 0) - coalesce(f.FACT_RTIVAMONTO, 0) - "
                           "coalesce(f.FACT_RTICAMONTO, 0) - coalesce(f.FACT_RTCREEM, 0), a.AUTO_PREFRDC, coalesce(f.FACT_IVAMONTO, 0) "
                           "from FACTURAS f left join PUNTO_VENTA p on p.PTVT_ID = f.PTVT_ID "
                           "left join AUTORIZACIONES a on a.PREF_PRE = f.PREF_PRE "
                           "where f.FACT_ID = ? order by iif(coalesce(a.AUTO_PREFRDC, '') = '', 1, 0), a.AUTO_FECHA desc"),
            {id_factura_});
        if (!f.isEmpty()) {
            const db::Row &r = f.first();
            factura = r.value(0).toString().trimmed();
            nit = r.value(1).toString().trimmed();
            nombre = r.value(2).toString().trimmed();
            cajaPv = r.value(3);
            sucursal_cliente_ = r.value(4).toString().trimmed();
            vendedor = r.value(5).toString();
            total = decimal_de(r.value(6));
            prefrdc = r.value(7).toString().trimmed();
            iva_factura_ = decimal_de(r.value(8));
        }
    } catch (const std::exception &e) {
        // After a failed read the invoice text is still empty, so the method returns below before
        // appending anything and the receipt stays empty.
        fdm->ENoManejada(e);
    }
    // Without its invoice there is nothing to propose.
    if (factura.isEmpty())
        return;
    // The prefix of the invoice's numbering authorisation when it names one of the list, else the first.
    const int prefijo = prefrdc.isEmpty() ? -1 : CbPrefijo->findText(prefrdc);
    // A prefix the user may not use is absent from the list, so findText() gives -1 and the first
    // one is taken. The list is known to have an entry, since the constructor checked it.
    CbPrefijo->setCurrentIndex(prefijo >= 0 ? prefijo : 0);
    const QDate hoy = db::Clock::today();
    CRecibo->append();
    CRecibo->setValue(QStringLiteral("RECA_ID"), 0);
    CRecibo->setValue(QStringLiteral("TIDO_COD"), recibos_caja::kTipo);
    CRecibo->setValue(QStringLiteral("PREF_PRE"), CbPrefijo->currentText());
    // The proposed number is cut to the six characters its box accepts: "FV00012345" proposes
    // "012345". The clerk can change it before saving.
    CRecibo->setValue(QStringLiteral("RECA_NUMERO"), factura.right(6));
    CRecibo->setValue(QStringLiteral("RECA_FECHA"), hoy);
    CRecibo->setValue(QStringLiteral("RECA_CONC"), (QStringLiteral("Ab. Factura ") + factura).left(60));
    CRecibo->setValue(QStringLiteral("TERC_NIT"), nit);
    CRecibo->setValue(QStringLiteral("RECA_NOMTERC"), nombre.left(60));
    // The cash box of the invoice's point of sale is preferred, then the first in the list. With
    // no boxes at all the index stays -1, CAJA_ID is left unset and cierre_linea() refuses the
    // save.
    int caja = cajaPv.isNull() ? -1 : CbCaja->findData(cajaPv.toInt());
    if (caja < 0 && CbCaja->count() > 0)
        caja = 0;
    CbCaja->setCurrentIndex(caja);
    if (caja >= 0)
        CRecibo->setValue(QStringLiteral("CAJA_ID"), CbCaja->itemData(caja));
    const bool unificar = fdm->configuracion(QStringLiteral("CARTERA"), QStringLiteral("COMISIONES"),
                                             QStringLiteral("UNIFICAR CODIGOS DE VENDEDORES Y COBRADORES")) == QLatin1String("SI");
    // With unified codes the invoice's seller code is also the collector's. It is stored even when
    // the list lacks it, for instance a collector of another branch: the list then shows nothing
    // selected, and vuelque_encabezado() keeps the stored code in that case. Without unified codes
    // the first collector is proposed.
    int cobrador = unificar ? CbCobrador->findData(vendedor.toInt()) : -1;
    if (cobrador < 0 && !unificar && CbCobrador->count() > 0)
        cobrador = 0;
    CbCobrador->setCurrentIndex(cobrador);
    if (unificar && !vendedor.isEmpty())
        CRecibo->setValue(QStringLiteral("COBR_COD"), vendedor.toInt());
    else if (cobrador >= 0)
        CRecibo->setValue(QStringLiteral("COBR_COD"), CbCobrador->itemData(cobrador));
    // Shown for reference only; the amount proposed for payment comes from the receivable balance,
    // which can be lower once the invoice has been partly paid.
    EdTotal->setText(db::formatDisplay(total));
    CRecibo->setValue(QStringLiteral("RECA_USUARIO"), fdm->usuario_actual);
    CRecibo->setValue(QStringLiteral("RECA_ANULADO"), QStringLiteral("N"));
    CRecibo->setValue(QStringLiteral("RECA_TRANSMIT"), QStringLiteral("N"));
    CRecibo->post();

    // The paid invoice: its receivable balance is what the receipt proposes to pay.
    QString numero, prefijoFactura;
    fdm->numero_documento(31, id_factura_, numero, prefijoFactura);
    CDetalle->append();
    CDetalle->setValue(QStringLiteral("RCDE_ITEM"), 1);
    CDetalle->setValue(QStringLiteral("RCDE_TIPODOC"), 31);
    CDetalle->setValue(QStringLiteral("RCDE_IDDOC"), id_factura_);
    CDetalle->setValue(QStringLiteral("RCDE_PREFIJO"), prefijoFactura.trimmed());
    CDetalle->setValue(QStringLiteral("RCDE_NUMERO"), numero.trimmed());
    // The line keeps the invoice's id whatever the check answers; what it finds fills the amounts.
    const Tfdmcar::CamposDocumento campos{CDetalle,
                                          QString(),
                                          QStringLiteral("RCDE_RTFTE"),
                                          QStringLiteral("RCDE_RTIVA"),
                                          QStringLiteral("RCDE_RTICA"),
                                          QStringLiteral("RCDE_RCREE"),
                                          QStringLiteral("RCDE_DTOF"),
                                          QStringLiteral("RCDE_ABONO"),
                                          QStringLiteral("RCDE_SUCURSAL")};
    // The check writes what it finds into the open line, through the field names in campos. The
    // balance is copied now because RCDE_ABONO is later overwritten with the sum of the payments,
    // while further payment lines still need the original figure.
    if (fdmcar && fdmcar->valide_doc_cartera(nit, 31, prefijoFactura, numero, hoy, campos))
        saldo_factura_ = decimal_de(CDetalle->value(QStringLiteral("RCDE_ABONO")));
    // Written after the check, which was also given this field, so the branch read from the
    // invoice is the one that stays.
    CDetalle->setValue(QStringLiteral("RCDE_SUCURSAL"), sucursal_cliente_);
    CDetalle->setValue(QStringLiteral("RCDE_ANULADO"), QStringLiteral("N"));
    CDetalle->setValue(QStringLiteral("RCDE_TRANSMIT"), QStringLiteral("N"));
    CDetalle->setValue(QStringLiteral("RCDE_COMIP"), QStringLiteral("Q"));
    // The line has to carry its amount before a payment line is added: nueva_linea_pago() reads
    // RCDE_ABONO to propose the first payment.
    CDetalle->post();

    // One payment line, then the header's amounts from the paid invoice.
    CPagos->append();
    // This post already sets the header's amount through pagos_grabados(), which leaves the header
    // posted; it is therefore reopened below to add the withholdings, which that method does not
    // touch.
    CPagos->post();
    CRecibo->edit();
    CRecibo->setValue(QStringLiteral("RECA_MONTO"), CDetalle->value(QStringLiteral("RCDE_ABONO")));
    CRecibo->setValue(QStringLiteral("RECA_RTFTEMONTO"), CDetalle->value(QStringLiteral("RCDE_RTFTE")));
    CRecibo->setValue(QStringLiteral("RECA_RTIVAMONTO"), CDetalle->value(QStringLiteral("RCDE_RTIVA")));
    CRecibo->setValue(QStringLiteral("RECA_RTICAMONTO"), CDetalle->value(QStringLiteral("RCDE_RTICA")));
    CRecibo->setValue(QStringLiteral("RECA_RTCREEM"), CDetalle->value(QStringLiteral("RCDE_RCREE")));
    CRecibo->post();
    // Set before the header is shown, because muestre_encabezado() fills this box from the paid
    // line only when it finds it empty.
    EdFactura->setText(factura);
    muestre_encabezado();
}

// A new payment line: the next item, cash, today; the first line pays the paid amount with the
// invoice's VAT, a further one what the lines so far leave of the invoice's balance, with no VAT (the
// paid amount follows the lines' sum once one is posted, so it would leave nothing).
void Tfrecicajarut::nueva_linea_pago(db::ClientDataSet &pagos)
{
    // The counter goes up before it is used and does not come down when a line is dropped, so an
    // item number is not given twice while the screen is open.
    documentos::nueva_linea_pago(pagos, kPagos, ++contador_pagos_, db::Clock::today());
    const db::Decimal abono = decimal_de(CDetalle->value(QStringLiteral("RCDE_ABONO")));
    const int f = pagos.fieldIndex(QStringLiteral("RCPA_MONTO"));
    bool hay = false;
    db::Decimal suma;
    for (int i = 0; i < pagos.recordCount(); ++i) {
        // The line being created is already among the records, so it is left out of the sum of the
        // others.
        if (i == pagos.currentRow())
            continue;
        hay = true;
        suma += decimal_de(pagos.rowValue(i, f));
    }
    // The test is whether another line exists, not whether the sum is zero, so a first line of
    // amount zero still makes the next one a further line.
    if (!hay) {
        pagos.setValue(QStringLiteral("RCPA_IVAMONTO"), como_variante(iva_factura_));
        pagos.setValue(QStringLiteral("RCPA_MONTO"), como_variante(abono));
    } else {
        pagos.setValue(QStringLiteral("RCPA_IVAMONTO"), como_variante(db::Decimal()));
        // With a balance of 500,000 and a first line changed to 200,000, the paid amount has
        // become 200,000 too; subtracting from it would propose 0, while the kept balance proposes
        // 300,000.
        pagos.setValue(QStringLiteral("RCPA_MONTO"), como_variante(saldo_factura_ - suma));
    }
}

// The same sum feeds the header in pagos_grabados() and the comparison in verifique(), so both
// follow one rule for which lines count.
db::Decimal Tfrecicajarut::suma_pagos() const { return documentos::suma_pagos(*CPagos, kPagos); }

// A payment line posted: the amount received and the amount paid of the invoice become the lines' sum.
void Tfrecicajarut::pagos_grabados()
{
    // With no payment or no paid line there is nothing to spread, and the amounts stay as they
    // were.
    if (CPagos->isEmpty() || CDetalle->isEmpty())
        return;
    const db::Decimal suma = suma_pagos();
    // A set that is already being edited must not be put into edit again; the same test precedes
    // the other changes to posted rows.
    if (CRecibo->state() == db::ClientDataSet::Browse)
        CRecibo->edit();
    CRecibo->setValue(QStringLiteral("RECA_MONTO"), como_variante(suma));
    CRecibo->post();
    if (CDetalle->state() == db::ClientDataSet::Browse)
        CDetalle->edit();
    CDetalle->setValue(QStringLiteral("RCDE_ABONO"), como_variante(suma));
    CDetalle->post();
    // The box has to follow the sum, because vuelque_encabezado() reads the amount back from it.
    // An old figure left here would return to the header and fail the comparison at saving.
    EdAbono->setText(db::formatDisplay(suma));
}

void Tfrecicajarut::muestre_encabezado()
{
    if (CRecibo->isEmpty())
        return;
    // A value missing from its list leaves the selection as it was, so a stored receipt of another
    // branch does not force a wrong entry. The same holds for the cash box and the collector
    // below.
    const int prefijo = CbPrefijo->findText(CRecibo->text(QStringLiteral("PREF_PRE")).trimmed());
    if (prefijo >= 0)
        CbPrefijo->setCurrentIndex(prefijo);
    EdNumero->setText(CRecibo->text(QStringLiteral("RECA_NUMERO")).trimmed());
    const int caja = CbCaja->findData(CRecibo->value(QStringLiteral("CAJA_ID")));
    if (caja >= 0)
        CbCaja->setCurrentIndex(caja);
    const int cobrador = CbCobrador->findData(CRecibo->value(QStringLiteral("COBR_COD")));
    if (cobrador >= 0)
        CbCobrador->setCurrentIndex(cobrador);
    EdConcepto->setText(CRecibo->text(QStringLiteral("RECA_CONC")));
    DeFecha->setDate(CRecibo->value(QStringLiteral("RECA_FECHA")).toDate());
    EdAbono->setText(db::formatDisplay(CRecibo->value(QStringLiteral("RECA_MONTO"))));
    EdRtfte->setText(db::formatDisplay(CRecibo->value(QStringLiteral("RECA_RTFTEMONTO"))));
    EdRtiva->setText(db::formatDisplay(CRecibo->value(QStringLiteral("RECA_RTIVAMONTO"))));
    EdRtica->setText(db::formatDisplay(CRecibo->value(QStringLiteral("RECA_RTICAMONTO"))));
    EdRcree->setText(db::formatDisplay(CRecibo->value(QStringLiteral("RECA_RTCREEM"))));
    if (!CDetalle->isEmpty()) {
        EdComision->setText(CDetalle->text(QStringLiteral("RCDE_COMIP")).trimmed());
        // A new receipt already shows the invoice text set by proponga(); a stored one gets it
        // from its paid line, so prefix "FV" and number "001234" show as "FV001234".
        if (EdFactura->text().isEmpty())
            EdFactura->setText(CDetalle->text(QStringLiteral("RCDE_PREFIJO")).trimmed() + CDetalle->text(QStringLiteral("RCDE_NUMERO")).trimmed());
    }
}

// What the boxes show goes into the receipt (and the commission mark into its paid invoice).
void Tfrecicajarut::vuelque_encabezado()
{
    // A receipt opened only to be shown, an empty one and one already stored are left untouched.
    // This makes the method harmless to call more than once, as happens during a save.
    if (!nuevo_ || CRecibo->isEmpty() || grabacion_->guardada())
        return;
    if (CRecibo->state() == db::ClientDataSet::Browse)
        CRecibo->edit();
    CRecibo->setValue(QStringLiteral("PREF_PRE"), CbPrefijo->currentText());
    CRecibo->setValue(QStringLiteral("RECA_NUMERO"), EdNumero->text().trimmed());
    // The two lists treat an empty selection differently: the cash box becomes null, while the
    // collector keeps the code in the receipt, which may be a seller's code that the list does not
    // show.
    CRecibo->setValue(QStringLiteral("CAJA_ID"), CbCaja->currentIndex() >= 0 ? CbCaja->currentData() : QVariant());
    CRecibo->setValue(QStringLiteral("COBR_COD"), CbCobrador->currentIndex() >= 0 ? CbCobrador->currentData()
                                                                                 : CRecibo->value(QStringLiteral("COBR_COD")));
    CRecibo->setValue(QStringLiteral("RECA_CONC"), EdConcepto->text());
    // A date still being typed is taken over first; otherwise date() would give the previous one.
    DeFecha->commitTyped();
    CRecibo->setValue(QStringLiteral("RECA_FECHA"), DeFecha->date());
    // Text that cannot be read as an amount becomes zero, which verifique() then refuses unless
    // the payment lines also add up to zero.
    const std::optional<db::Decimal> abono = db::parseDisplay(EdAbono->text());
    CRecibo->setValue(QStringLiteral("RECA_MONTO"), como_variante(abono.value_or(db::Decimal())));
    CRecibo->post();
    // While the box is hidden the paid line keeps the mark proposed or stored before.
    if (EdComision->isVisible() && !CDetalle->isEmpty()) {
        if (CDetalle->state() == db::ClientDataSet::Browse)
            CDetalle->edit();
        CDetalle->setValue(QStringLiteral("RCDE_COMIP"), EdComision->text().trimmed());
        CDetalle->post();
    }
}

// === F2 ==========================================================================================

bool Tfrecicajarut::verifique()
{
    // Looked up again at each attempt, since the clerk may have changed the prefix after a
    // refusal. The result is kept for Pasos::interfaz(), and 0 means there is none.
    interfaz_ = fdmcja->interfaz_recibo(CbPrefijo->currentText());
    if (interfaz_ == 0) {
        ui::dialogs().information(QStringLiteral("No se ha definido interfaz para el recibo. No se puede grabar el recibo."));
        return false;
    }
    if (CPagos->isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe indicar la forma de pago del recibo."));
        return false;
    }
    // The two can differ because the amount box can be typed in after the lines are posted: lines
    // of 200,000 and 300,000 against a typed 450,000 are refused. Decimals are compared, so there
    // is no rounding noise to allow for.
    if (suma_pagos() != decimal_de(CRecibo->value(QStringLiteral("RECA_MONTO")))) {
        ui::dialogs().information(QStringLiteral("La suma de las formas de pago debe ser igual al monto recibido."));
        return false;
    }
    return true;
}

// Returns true only when this call stored the receipt. Closing a receipt that was already stored
// gives false, although the dialog then ends with result 1.
bool Tfrecicajarut::grabe()
{
    // Closed already (the receipt stored, or dropped): nothing to store.
    if (!CRecibo->isActive())
        return false;
    // A receipt that was stored before is only shown here: F2 closes it.
    if (!nuevo_ || CRecibo->isEmpty()) {
        // A stored receipt closed with F2 still counts as the result, so the caller receives its
        // number and amount; an empty one clears those fields.
        grabado_ = !nuevo_ && !CRecibo->isEmpty();
        done(1);
        return false;
    }
    // The cell being typed goes into its record first, then the boxes into the header, and only
    // then does the save run its checks. If a payment line is still open, posting it inside the
    // save replaces a typed amount with the lines' sum.
    GrPagos->commitEditor();
    vuelque_encabezado();
    const documentos::ResultadoGrabacion r = grabacion_->ejecute();
    // By now a successful save has gone through siguiente() and closed the receipt, so its record
    // sets must not be read here.
    return r.grabada;
}

bool Tfrecicajarut::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe();
        return true;
    }
    return ui::DialogBase::functionKey(key);
}

// === closing =====================================================================================

void Tfrecicajarut::leave() { done(2); }

// Leaves the outcome in fdmcja, where it can be read after the dialog has gone. Without a stored
// receipt the four fields are cleared, so the values of an earlier receipt are not taken for this
// one's.
void Tfrecicajarut::escriba_salida()
{
    if (grabado_ && !CRecibo->isEmpty()) {
        fdmcja->prefijo_ultimo_recibo = CRecibo->text(QStringLiteral("PREF_PRE")).trimmed();
        // Built on the prefix assigned just above: "RC" and "001234" give "RC001234".
        fdmcja->numero_ultimo_recibo = fdmcja->prefijo_ultimo_recibo + CRecibo->text(QStringLiteral("RECA_NUMERO")).trimmed();
        fdmcja->id_ultimo_recibo = CRecibo->value(QStringLiteral("RECA_ID")).toInt();
        fdmcja->valor_ultimo_recibo = decimal_de(CRecibo->value(QStringLiteral("RECA_MONTO")));
    } else {
        fdmcja->prefijo_ultimo_recibo.clear();
        fdmcja->numero_ultimo_recibo.clear();
        fdmcja->id_ultimo_recibo = 0;
        fdmcja->valor_ultimo_recibo = db::Decimal();
    }
}

// The output fields written, and whatever was not stored dropped with the receipt's record sets.
void Tfrecicajarut::cierre_recibo()
{
    // Both done() and closeEvent() come here. Once the receipt is closed a second call does
    // nothing, so it cannot write the output fields again from an empty set.
    if (!CRecibo || !CRecibo->isActive())
        return;
    // The output is read from the header, so it must be written before the cancels and the close
    // below.
    escriba_salida();
    CPagos->cancel();
    CDetalle->cancel();
    CRecibo->cancel();
    // cancel() gives up a row still being edited, while the proposal's rows are already posted in
    // memory; this call drops those changes as well.
    CRecibo->cancelUpdates();
    CRecibo->close();
}

void Tfrecicajarut::done(int resultado)
{
    // The receipt is closed before the base class ends the dialog, so the output fields are ready
    // when the caller regains control. The result is 1 after a save or after F2 on a shown
    // receipt, and 2 when the clerk leaves.
    cierre_recibo();
    setProperty("resultadoModal", resultado);
    ui::DialogBase::done(resultado);
}

void Tfrecicajarut::closeEvent(QCloseEvent *evento)
{
    cierre_recibo();
    // Closing from the window frame counts as leaving, with 2, but a result already recorded by
    // done() is kept.
    if (!property("resultadoModal").isValid())
        setProperty("resultadoModal", 2);
    ui::DialogBase::closeEvent(evento);
}
