/*
 * Lists a customer's receivable movements for a period, branch and currency, works out the opening
 * and closing balances, and opens the document behind a row. The constructor settles the NIT,
 * period and branch, builds the controls, and reads once before connecting the filters; from then
 * on a change in any of them calls cargue. Each read ends by recalculating the balances and the
 * state of the receipt button. Actions on a row go through texto_actual, and kTiposMovimiento
 * decides which screen and type code belong to its kind of document.
 */
#include "parties/movcliente.h"

#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "receivables/dmcar.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/listaconsulta.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// The grid columns and the balance boxes share this pattern, so an amount reads alike in both.
const QString kFormatoCartera = QStringLiteral("#,###.00");
const QString kConsulteModulo = QStringLiteral("Consulte el Documento en el Módulo Correspondiente");

// Each kind of movement: the consultation screen of its documents and the type code whose slot takes
// the id, and the type code the applied payments take (0: none).
struct TipoMovimiento {
    const char *tipodoc;
    const char *clase;   // null: no consultation screen
    int tipo;
    int abonos;
};
// The two codes are independent: FACTVENT uses 31 for its consultation and for its applied
// payments, while DEVOCHEQ has consultation 77 and no applied payments. A new kind of movement
// needs a row here, or consulte sends the user to the document's own module.
const TipoMovimiento kTiposMovimiento[] = {
    {"NOTADBCL", "Tfconsnotadebicar", 41, 41},
    {"NOTACRCL", "Tfconsnotacredcar", 42, 42},
    {"ANTICLIE", "Tfconsanticipocar", 45, 45},
    {"APLICACL", "TfconsaplicaCar", 43, 0},
    {"PAGOCLIE", nullptr, 44, 0},
    {"FACTVENT", "Tfconsfactventa", 31, 31},
    {"DEVOLCLI", "Tfconsdevolucion", 33, 33},
    {"DEVOCHEQ", "Tfconsdevolucioncheque", 77, 0},
    {"RECICAJA", "Tfconsrecicaja", 61, 0},
};

// The comparison is exact, case included, and callers trim the code beforehand. The pointer refers
// to the static table, so it stays valid; an unknown kind gives null.
const TipoMovimiento *tipo_movimiento(const QString &tipodoc)
{
    for (const TipoMovimiento &t : kTiposMovimiento)
        if (tipodoc == QLatin1String(t.tipodoc))
            return &t;
    return nullptr;
}

// The columns of a movement (a caption left empty: not shown). The grid shows them in this order.
const ColumnaConsulta kColumnasCartera[] = {
    {"TIPODOC", db::FieldType::Text, 8, "Tipo documento"},
    {"SUCURSAL", db::FieldType::Text, 10, "Sucur."},
    {"PREFIJO", db::FieldType::Text, 10, "Pref."},
    {"NUMERO", db::FieldType::Text, 20, "Número"},
    {"FECHA", db::FieldType::Date, 0, "Fecha"},
    {"CONCEPTO", db::FieldType::Text, 60, "Concepto"},
    {"SALDODOC", db::FieldType::Decimal, 0, "Saldo Doc."},
    {"DEBITO", db::FieldType::Decimal, 0, "Debito"},
    {"CREDITO", db::FieldType::Decimal, 0, "Credito"},
    {"DIASPAGO", db::FieldType::Integer, 0, "Dias"},
    {"SALDO", db::FieldType::Decimal, 0, "Saldo"},
    {"INICIAL", db::FieldType::Decimal, 0, ""},
    {"IDDOC", db::FieldType::Integer, 0, ""},
    {"NOMBRE", db::FieldType::Text, 60, ""},
    {"RTFTE", db::FieldType::Decimal, 0, ""},
    {"RTIVA", db::FieldType::Decimal, 0, ""},
    {"RTICA", db::FieldType::Decimal, 0, ""},
    {"RCREE", db::FieldType::Decimal, 0, ""},
    {"RECIPROV", db::FieldType::Text, 1, ""},
    {"RECPROV_ID", db::FieldType::Integer, 0, ""},
};

// Only year/month/day order is accepted: "2024/03/05" is read, while "05/03/2024" or an empty text
// gives an invalid date, which the constructor tests for.
QDate fecha_de(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("yyyy/MM/dd"));
}

}  // namespace

// PAGOCLIE gives an empty class with type 44, while an unknown kind gives a default answer. The
// caller has to look at both members to tell them apart.
Tfmovcliente::Consulta Tfmovcliente::consulta_de(const QString &tipodoc)
{
    const TipoMovimiento *t = tipo_movimiento(tipodoc.trimmed());
    if (!t)
        return {};
    return {t->clase ? QString::fromLatin1(t->clase) : QString(), t->tipo};
}

// The answer 0 covers both an unknown kind and a known one without applied payments; abonos does
// nothing in either case.
int Tfmovcliente::tipo_abonos(const QString &tipodoc)
{
    const TipoMovimiento *t = tipo_movimiento(tipodoc.trimmed());
    return t ? t->abonos : 0;
}

Tfmovcliente::Tfmovcliente(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfmovcliente"));
    setWindowTitle(QStringLiteral("Movimientos"));
    if (fdmter)
        nit_ = tome_texto(fdmter->nit_seleccionado);
    const QDate hoy = db::Clock::today();
    // The default period is the whole current month. On 10 February 2024 it starts on 1 February;
    // one month later is 1 March, and a day less gives 29 February, so month lengths and leap
    // years need no special case.
    QDate desde(hoy.year(), hoy.month(), 1);
    QDate hasta = desde.addMonths(1).addDays(-1);
    bool consulta = false;
    if (fdm) {
        consulta = tome(fdm->modo_consulta);
        if (consulta) {
            // Each date is judged separately: if only one is valid, the other end keeps the
            // current month's limit.
            const QDate inicial = fecha_de(tome_texto(fdm->fecha_inicial_consulta));
            const QDate final_ = fecha_de(tome_texto(fdm->fecha_final_consulta));
            if (inicial.isValid())
                desde = inicial;
            if (final_.isValid())
                hasta = final_;
        } else {
            // A user of a branch sees that branch's movements; one without sees every branch.
            sucursal_ = fdm->agencia_usuario;
        }
    }
    cree_controles();
    EdNit->setText(nit_);
    if (fdmter && !nit_.isEmpty()) {
        try {
            EdNombre->setText(fdmter->nom_tercero(nit_));
        } catch (const std::exception &e) {
            if (fdm)
                fdm->ENoManejada(e);
        }
    }
    cargue_monedas();
    // The branch list is offered only when the screen was not opened in consultation mode and the
    // user has no branch; otherwise the combo stays hidden and empty.
    if (!consulta && sucursal_ == 0)
        cargue_agencias();
    // Dates are set before creado_ and before the signals are connected, so the opening costs a
    // single read, the one made by cargue below.
    DtInicial->setDate(desde);
    DtFinal->setDate(hasta);
    creado_ = true;
    cargue();

    connect(DtInicial, &QDateEdit::dateChanged, this, [this] { cargue(); });
    connect(DtFinal, &QDateEdit::dateChanged, this, [this] { cargue(); });
    // Item 0 is "Todas", so the ids run one behind the items: item 3 takes idsAgencias_[2]. Item
    // 0, no selection or an index beyond the list gives 0, which stands for all branches.
    connect(CbAgencias, &QComboBox::currentIndexChanged, this, [this](int i) {
        sucursal_ = i > 0 && i - 1 < idsAgencias_.size() ? idsAgencias_[i - 1] : 0;
        cargue();
    });
    connect(CbMoneda, &QComboBox::currentIndexChanged, this, [this] { cargue(); });
    setFixedSize(890, 357);
    finishCreation();
}

Tfmovcliente::~Tfmovcliente() = default;

void Tfmovcliente::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    capa->setSpacing(4);

    auto *cabeza = new QHBoxLayout;
    cabeza->setSpacing(6);
    cabeza->addWidget(new QLabel(QStringLiteral("Cliente:"), this));
    EdNit = caja_consulta(this, "EdNit", 110);
    EdNombre = caja_consulta(this, "EdNombre", 0);
    cabeza->addWidget(EdNit);
    cabeza->addWidget(EdNombre, 1);
    auto *lbInicial = new QLabel(QStringLiteral("Fecha Inicial:"), this);
    DtInicial = fecha_consulta(this, "DtInicial");
    lbInicial->setBuddy(DtInicial);
    auto *lbFinal = new QLabel(QStringLiteral("Fecha Final:"), this);
    DtFinal = fecha_consulta(this, "DtFinal");
    lbFinal->setBuddy(DtFinal);
    cabeza->addWidget(lbInicial);
    cabeza->addWidget(DtInicial);
    cabeza->addWidget(lbFinal);
    cabeza->addWidget(DtFinal);
    capa->addLayout(cabeza);

    auto *segunda = new QHBoxLayout;
    segunda->setSpacing(6);
    LbAgencias = new QLabel(QStringLiteral("Agencias:"), this);
    CbAgencias = new QComboBox(this);
    CbAgencias->setObjectName(QStringLiteral("CbAgencias"));
    CbAgencias->setMinimumWidth(160);
    LbAgencias->setBuddy(CbAgencias);
    LbMoneda = new QLabel(QStringLiteral("Moneda:"), this);
    CbMoneda = new QComboBox(this);
    CbMoneda->setObjectName(QStringLiteral("CbMoneda"));
    CbMoneda->setMinimumWidth(140);
    LbMoneda->setBuddy(CbMoneda);
    CbFiltros = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    CbFiltros->setObjectName(QStringLiteral("CbFiltros"));
    segunda->addWidget(LbAgencias);
    segunda->addWidget(CbAgencias);
    segunda->addWidget(LbMoneda);
    segunda->addWidget(CbMoneda);
    segunda->addWidget(CbFiltros);
    segunda->addStretch();
    capa->addLayout(segunda);
    // Shown only where they apply (a user without branch; the currency question configured).
    LbAgencias->hide();
    CbAgencias->hide();
    LbMoneda->hide();
    CbMoneda->hide();

    CMovimientos = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CMovimientos"), this);
    CMovimientos->setObjectName(QStringLiteral("CMovimientos"));
    CMovimientos->setProviderName(QStringLiteral("QMovimientos"));
    CMovimientos->setReadOnly(true);
    CMovimientos->setCommandText(
        QStringLiteral("select * from movimiento_cartera_desde_hasta(:NIT, :DESDE, :HASTA, :SUCURSAL, :MONEDA)"));
    defina_columnas(*CMovimientos, kColumnasCartera, 4);

    const RejillaConsulta rejilla = cree_rejilla_consulta(this, this, CMovimientos, "GrMovimientos", "FiltrosMovimientos");
    OrdenMovimientos = rejilla.orden;
    GrMovimientos = rejilla.rejilla;
    FiltrosMovimientos = rejilla.filtros;
    // Movements that came from a provisional receipt are written in red.
    OrdenMovimientos->setColorFila([this](int fila) -> QColor {
        const int campo = CMovimientos->fieldIndex(QStringLiteral("RECIPROV"));
        if (campo >= 0 && CMovimientos->rowValues(fila).value(campo).toString() == QLatin1String("S"))
            return QColor(Qt::red);
        return {};
    });
    GrMovimientos->setExportName(QStringLiteral("file1"));
    for (const char *campo : {"SALDODOC", "DEBITO", "CREDITO", "SALDO"})
        GrMovimientos->setNumberFormat(QString::fromLatin1(campo), kFormatoCartera);
    GrMovimientos->setStretchColumn(QStringLiteral("CONCEPTO"));
    // The filter sees the key before the grid does, which lets eventFilter turn Enter into a
    // consultation.
    GrMovimientos->installEventFilter(this);
    capa->addWidget(FiltrosMovimientos);
    capa->addWidget(GrMovimientos, 1);
    PieMovimientos = new ui::GridFooter(GrMovimientos, this);
    PieMovimientos->setObjectName(QStringLiteral("PieMovimientos"));
    PieMovimientos->setSumColumns({QStringLiteral("DEBITO"), QStringLiteral("CREDITO")});
    capa->addWidget(PieMovimientos);

    auto *saldos = new QHBoxLayout;
    saldos->addWidget(new QLabel(QStringLiteral("Saldo inicial:"), this));
    EdSaldoInicial = caja_consulta(this, "EdSaldoInicial", 130);
    EdSaldoInicial->setAlignment(Qt::AlignRight);
    saldos->addWidget(EdSaldoInicial);
    saldos->addWidget(new QLabel(QStringLiteral("Saldo final:"), this));
    EdSaldoFinal = caja_consulta(this, "EdSaldoFinal", 130);
    EdSaldoFinal->setAlignment(Qt::AlignRight);
    saldos->addWidget(EdSaldoFinal);
    saldos->addStretch();
    capa->addLayout(saldos);

    auto *teclas = new QHBoxLayout;
    teclas->setSpacing(2);
    BtConsultar = ui::keyButton(QStringLiteral("F4: Consultar"), this, "BtConsultar");
    BtAbonos = ui::keyButton(QStringLiteral("F8: Abonos"), this, "BtAbonos");
    BtRecibo = ui::keyButton(QStringLiteral("F7:&Recibo prov."), this, "BtRecibo");
    BtActualizar = ui::keyButton(QStringLiteral("F2: Actualizar"), this, "BtActualizar");
    BtSalir = ui::keyButton(QStringLiteral("Ecs:Salir"), this, "BtSalir");
    for (QPushButton *b : {BtConsultar, BtAbonos, BtRecibo, BtActualizar})
        teclas->addWidget(b);
    teclas->addStretch();
    teclas->addWidget(BtSalir);
    capa->addLayout(teclas);
    // Disabled until a row proves to have a provisional receipt; revise_recibo decides that after
    // each read and each change of row.
    BtRecibo->setEnabled(false);

    connect(BtConsultar, &QPushButton::clicked, this, [this] { consulte(); });
    connect(BtAbonos, &QPushButton::clicked, this, [this] { abonos(); });
    connect(BtRecibo, &QPushButton::clicked, this, [this] { recibo_provisional(); });
    connect(BtActualizar, &QPushButton::clicked, this, [this] { cargue(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    doble_clic_en_columnas(GrMovimientos, kColumnasCartera, [this] { consulte(); });
    connect(CbFiltros, &QCheckBox::toggled, this, [this](bool si) { FiltrosMovimientos->muestre(si); });
    // The grid needs its model before this link is made: a Qt view gets a new selection model when
    // its model is replaced, and the link would stay with the old one.
    connect(GrMovimientos->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { revise_recibo(); });
}

// Fills the currency combo with names and keeps each code as item data. A failed query is reported
// and leaves the combo with what was added so far.
void Tfmovcliente::cargue_monedas()
{
    if (!fdm)
        return;
    try {
        for (const db::Row &r :
             fdm->Velquor.select(QStringLiteral("select TIMO_COD, TIMO_NOMBRE from TIPOS_MONEDA order by TIMO_COD")))
            CbMoneda->addItem(r.text(1), r.value(0).toInt());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // The currency with code 0 starts selected. If it is not in the list, findData gives -1 and
    // nothing is selected, which moneda also turns into 0.
    const int local = CbMoneda->findData(0);
    CbMoneda->setCurrentIndex(local);
    const bool pregunta = fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                             QStringLiteral("PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA")) ==
                          QLatin1String("SI");
    // Hiding the combo does not take it out of use: cargue still asks moneda, which then answers
    // with the starting selection.
    LbMoneda->setVisible(pregunta);
    CbMoneda->setVisible(pregunta);
}

// "Todas" goes in before the query, so it is there even when reading the branches fails and the
// screen can still show all of them.
void Tfmovcliente::cargue_agencias()
{
    CbAgencias->addItem(QStringLiteral("Todas"));
    try {
        for (const db::Row &r :
             fdm->Velquor.select(QStringLiteral("select SUCU_ID, SUCU_NOMBRE from SUCURSALES order by SUCU_NOMBRE"))) {
            CbAgencias->addItem(r.text(1));
            // Name and id are added in the same step because the combo's handler finds the id by
            // position; skipping one of the two would shift all later branches.
            idsAgencias_ << r.value(0).toInt();
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    CbAgencias->setCurrentIndex(0);
    LbAgencias->show();
    CbAgencias->show();
}

int Tfmovcliente::moneda() const
{
    return CbMoneda->currentIndex() < 0 ? 0 : CbMoneda->currentData().toInt();
}

// Answers whether the movements were read. Without a NIT, or before the constructor is ready, no
// query is made and the balances are just written again.
bool Tfmovcliente::cargue()
{
    if (!creado_ || nit_.isEmpty()) {
        calcule_saldos();
        return false;
    }
    // The set is closed before its parameters change, so rows of the former period are not mixed
    // with the new filters.
    CMovimientos->close();
    CMovimientos->setParam(QStringLiteral("NIT"), nit_);
    CMovimientos->setParam(QStringLiteral("DESDE"), DtInicial->date());
    CMovimientos->setParam(QStringLiteral("HASTA"), DtFinal->date());
    CMovimientos->setParam(QStringLiteral("SUCURSAL"), sucursal_);
    CMovimientos->setParam(QStringLiteral("MONEDA"), moneda());
    const bool leido = relea_consulta(*CMovimientos, FiltrosMovimientos, OrdenMovimientos, GrMovimientos);
    // The balances are worked out over every row: the last one is needed.
    if (leido)
        CMovimientos->fetchAll();
    // These two run after a failed read as well, so the balances and the receipt button follow
    // what the set holds now and not the previous period.
    calcule_saldos();
    revise_recibo();
    return leido;
}

// The opening balance is INICIAL of the first row; the closing one starts from INICIAL of the last
// row and adds all debits and subtracts all credits. With INICIAL 100 in two rows, a debit of 50
// in the first and a credit of 30 in the second, the result is 100 + 50 - 30 = 120. Empty amounts
// count as zero, and without rows both balances are zero.
void Tfmovcliente::calcule_saldos()
{
    inicial_ = db::Decimal();
    final_ = db::Decimal();
    if (CMovimientos->isActive() && CMovimientos->recordCount() > 0) {
        const int ini = CMovimientos->fieldIndex(QStringLiteral("INICIAL"));
        const int deb = CMovimientos->fieldIndex(QStringLiteral("DEBITO"));
        const int cre = CMovimientos->fieldIndex(QStringLiteral("CREDITO"));
        const int n = CMovimientos->recordCount();
        inicial_ = db::toDecimalOrZero(CMovimientos->rowValues(0).value(ini));
        db::Decimal total = db::toDecimalOrZero(CMovimientos->rowValues(n - 1).value(ini));
        for (int r = 0; r < n; ++r) {
            const QVariantList fila = CMovimientos->rowValues(r);
            total = total + db::toDecimalOrZero(fila.value(deb)) - db::toDecimalOrZero(fila.value(cre));
        }
        final_ = total;
    }
    const db::NumberFormat formato = db::NumberFormat::fromPattern(kFormatoCartera);
    EdSaldoInicial->setText(formato.format(inicial_));
    EdSaldoFinal->setText(formato.format(final_));
}

// The grid may be sorted or filtered, so its current line is turned into a row of the record set
// through OrdenMovimientos. A closed set gives -1.
int Tfmovcliente::fila_actual() const
{
    return CMovimientos->isActive() ? fila_consulta(GrMovimientos, OrdenMovimientos) : -1;
}

// No current row, an unknown column and an empty field all give an empty text. Callers rely on
// this: consulte reads it as no document, and revise_recibo as no receipt.
QString Tfmovcliente::texto_actual(const char *campo) const
{
    const int fila = fila_actual();
    const int i = CMovimientos->fieldIndex(QString::fromLatin1(campo));
    if (fila < 0 || i < 0)
        return {};
    return CMovimientos->rowValues(fila).value(i).toString().trimmed();
}

void Tfmovcliente::revise_recibo()
{
    // An empty or non-numeric id converts to 0, so the button needs both the "S" mark and a usable
    // id.
    const qint64 id = texto_actual("RECPROV_ID").toLongLong();
    BtRecibo->setEnabled(texto_actual("RECIPROV") == QLatin1String("S") && id != 0);
}

// Sorts the current row into one of four outcomes: no document, a payment that only hands over its
// id, a kind to be looked up in its own module, or a consultation screen that is opened.
void Tfmovcliente::consulte()
{
    const QString tipodoc = texto_actual("TIPODOC");
    if (tipodoc.isEmpty()) {
        ui::dialogs().information(QStringLiteral("No Existe un Documento a Consultar"));
        leave();
        return;
    }
    const Consulta c = consulta_de(tipodoc);
    const QString id = texto_actual("IDDOC");
    // Among the kinds in the table this fits only PAGOCLIE, which has type 44 and no class. It has
    // to come before the test of the registered screens, which would answer with the message about
    // the module.
    if (c.tipo != 0 && c.clase.isEmpty()) {
        // A payment has no consultation: its slot only takes the id.
        if (QString *ranura = fdm ? fdm->ranura(c.tipo) : nullptr)
            *ranura = id;
        return;
    }
    // A kind of no consultation, or whose consultation (or the slot that hands it the id) is not part
    // of the program yet, is looked up in its own module.
    QString *ranura = c.tipo == 45 ? (fdmcar ? &fdmcar->id_anticipo_cliente : nullptr) : (fdm ? fdm->ranura(c.tipo) : nullptr);
    if (c.tipo == 0 || !ranura || !RegistroPantallas::instancia().existe(c.clase)) {
        ui::dialogs().information(kConsulteModulo);
        return;
    }
    // The id is written before the screen is opened, so that it is there to be read, and cleared
    // if the opening fails, so that a later opening does not pick up an old advance.
    if (c.tipo == 45) {
        // The advances' slot is not one of the number check's typed slots: written here.
        *ranura = id;
        if (!abra_pantalla(c.clase))
            ranura->clear();
        return;
    }
    // For the other kinds the slot was only tested above; the type and the id are passed on
    // together here.
    abra_consulta_documento(c.clase, c.tipo, id);
}

void Tfmovcliente::abonos()
{
    const int tipo = tipo_abonos(texto_actual("TIPODOC"));
    // Kinds without applied payments, such as RECICAJA, and an empty grid end here without a
    // message.
    if (tipo == 0 || !fdm)
        return;
    // The applied payments' screen belongs to the receivables module, which may not be part of the
    // program yet.
    if (!RegistroPantallas::instancia().existe(QStringLiteral("Tfabonoscli"))) {
        ui::dialogs().information(kConsulteModulo);
        return;
    }
    // Type and id travel as a pair through the data module and are both cleared when the screen
    // does not open, so no half-used request is left behind.
    fdm->tipo_documento_consulta = QString::number(tipo);
    fdm->id_documento_consulta = texto_actual("IDDOC");
    if (!abra_pantalla(QStringLiteral("Tfabonoscli"))) {
        fdm->tipo_documento_consulta.clear();
        fdm->id_documento_consulta.clear();
    }
}

void Tfmovcliente::recibo_provisional()
{
    // F7 arrives here without passing through the button, so its disabled state alone would not
    // stop the call. The state is worked out again for the current row and then used as the test.
    revise_recibo();
    if (!BtRecibo->isEnabled())
        return;
    abra_consulta_documento(QStringLiteral("Tfconsreciprov"), 65, texto_actual("RECPROV_ID"));
}

// F2 reads the movements again here, since this screen has nothing to save. The four keys count as
// handled even when their action finds nothing to do.
bool Tfmovcliente::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F2:
        cargue();
        return true;
    case Qt::Key_F4:
        consulte();
        return true;
    case Qt::Key_F7:
        recibo_provisional();
        return true;
    case Qt::Key_F8:
        abonos();
        return true;
    default:
        return ui::ScreenBase::functionKey(key);
    }
}

bool Tfmovcliente::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == GrMovimientos && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // The Enter of the numeric keypad carries the keypad modifier, so that one is masked out,
        // while Ctrl+Enter or Shift+Enter go on to the grid. With the filter row visible Enter is
        // not intercepted either, and no document opens.
        if (enter && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !FiltrosMovimientos->isVisible()) {
            consulte();
            return true;
        }
    }
    return ui::ScreenBase::eventFilter(objeto, evento);
}
