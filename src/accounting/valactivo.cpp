/*
 * Runs the entry of one impairment test: it loads the asset's earlier tests into a grid, appends
 * one new row and keeps that row in step with what the user types. Each change in an amount box
 * goes through recalcule, which reads the boxes with calcule, shows the results and lets
 * escriba_fila copy them to the row. The row's number stays in fila_nueva_, and -1 there means
 * that nothing can be written or saved. llenando_ marks the moments when the code itself is
 * writing, so that the handlers leave the row alone. Nothing reaches the database until grabe
 * applies the update.
 */
#include "accounting/valactivo.h"

#include "accounting/dmcnt.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace valor_activo {

// Blank is settled before parseDisplay, so an untouched box counts as 0 and does not stop the
// calculation. For other text a nullopt from parseDisplay is passed on, and calcule takes it as a
// refusal.
std::optional<db::Decimal> lea_monto(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return db::Decimal(0);
    return db::parseDisplay(texto);
}

}  // namespace valor_activo

namespace {

// The grid's columns in display order. The constructor matches them by position with its titles,
// treats index 0 as the text date and 1 to 7 as decimals, and hides each dataset field not listed
// here, so a change here needs the titles and the loop limits changed too.
const QString kCamposValor[] = {QStringLiteral("ACFV_FECHA"),   QStringLiteral("ACFV_VALOR"),   QStringLiteral("ACFV_VRUSO"),
                           QStringLiteral("ACFJ_CSUSO"),   QStringLiteral("ACFV_PRVENTA"), QStringLiteral("ACFV_CSVENTA"),
                           QStringLiteral("ACFV_VRRECUP"), QStringLiteral("ACFV_DIFER")};

QString moneda_valor(db::Decimal valor) { return db::formatDisplay(valor, 2); }

// A read-only box also refuses focus, so the keyboard passes over results and stops just at boxes
// that can be typed in. A largo of 0 leaves the default length limit of QLineEdit.
QLineEdit *caja_valor(QWidget *padre, const char *nombre, bool soloLectura, int largo = 0)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    if (largo > 0)
        e->setMaxLength(largo);
    if (soloLectura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

}  // namespace

// Builds the widgets and connects them first, then loads the data. The new row is appended after
// the earlier tests, and the first recalcule runs once it exists.
Tfvalactivo::Tfvalactivo(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfvalactivo"));
    setWindowTitle(QStringLiteral("Nuevo valor activo"));
    setFixedSize(706, 432);
    if (fdmcnt)
        activo_ = tome_texto(fdmcnt->activo_seleccionado);

    TValactivo = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TValactivo"), this);
    TValactivo->setObjectName(QStringLiteral("TValactivo"));
    TValactivo->setProviderName(QStringLiteral("TValactivo"));
    // Tests with the same date are told apart by ACFV_ID, which keeps their order stable.
    TValactivo->setCommandText(QStringLiteral("SELECT * FROM ACTIVOS_FIJOS_VALOR WHERE ACFJ_COD = :COD ORDER BY ACFV_FECHA, ACFV_ID"));
    TValactivo->setUpdateTable(QStringLiteral("ACTIVOS_FIJOS_VALOR"));
    TValactivo->setKeyFields({QStringLiteral("ACFV_ID")});
    const char *titulos[] = {"Fecha", "Valor", "Vr. Uso", "Costo Uso", "Vr. Venta", "Costo Venta", "Vr. Recuperable", "Diferencia"};
    for (int i = 0; i < 8; ++i)
        TValactivo->addField(kCamposValor[i], i == 0 ? db::FieldType::Text : db::FieldType::Decimal, i == 0 ? 8 : 0).displayName =
            QString::fromUtf8(titulos[i]);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    auto *arriba = new QHBoxLayout;
    EdActivo = caja_valor(this, "EdActivo", true);
    EdActivo->setMaximumWidth(130);
    EdDescripcion = caja_valor(this, "EdDescripcion", true);
    arriba->addWidget(new QLabel(QStringLiteral("Activo:"), this));
    arriba->addWidget(EdActivo);
    arriba->addWidget(EdDescripcion, 1);
    capa->addLayout(arriba);

    DgValores = new ui::DataGrid(this);
    DgValores->setObjectName(QStringLiteral("DgValores"));
    DgValores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DgValores->setSelectionBehavior(QAbstractItemView::SelectRows);
    DgValores->setEnterMovesToNextCell(false);
    // The grid takes focus by click but not by Tab, so it does not interrupt the path through the
    // entry boxes. A click can still make an earlier test the current row, which is why the
    // writers below go back to fila_nueva_ first.
    DgValores->setFocusPolicy(Qt::ClickFocus);
    DgValores->setExportName(QStringLiteral("Valactivo"));
    DgValores->setModel(TValactivo);
    DgValores->setFixedColumnWidth(kCamposValor[0], DgValores->fontMetrics().horizontalAdvance(QStringLiteral("20261231")) + 16);
    for (int i = 1; i < 8; ++i)
        DgValores->setMinimumColumnWidth(kCamposValor[i], DgValores->fontMetrics().horizontalAdvance(QStringLiteral("99,999,999.99")) + 10);
    capa->addWidget(DgValores, 1);

    auto *formulario = new QGridLayout;
    CbTipo = new QComboBox(this);
    CbTipo->setObjectName(QStringLiteral("CbTipo"));
    CbTipo->installEventFilter(this);
    CbPrefijo = new QComboBox(this);
    CbPrefijo->setObjectName(QStringLiteral("CbPrefijo"));
    // Stays disabled until elija_tipo finds more than one prefix to choose from.
    CbPrefijo->setEnabled(false);
    CbPrefijo->installEventFilter(this);
    EdNumero = caja_valor(this, "EdNumero", false, 8);
    EdConcepto = caja_valor(this, "EdConcepto", false, 60);
    EdAno = caja_valor(this, "EdAno", true);
    EdMes = caja_valor(this, "EdMes", true);
    EdDia = caja_valor(this, "EdDia", false, 2);
    EdDia->installEventFilter(this);
    EdValor = caja_valor(this, "EdValor", true);
    EdVrUso = caja_valor(this, "EdVrUso", false, 20);
    EdCsUso = caja_valor(this, "EdCsUso", false, 20);
    EdUso = caja_valor(this, "EdUso", true);
    EdPrVenta = caja_valor(this, "EdPrVenta", false, 20);
    EdCsVenta = caja_valor(this, "EdCsVenta", false, 20);
    EdRazonable = caja_valor(this, "EdRazonable", true);
    EdRecuperable = caja_valor(this, "EdRecuperable", true);
    EdDiferencia = caja_valor(this, "EdDiferencia", true);
    for (QLineEdit *e : {EdValor, EdVrUso, EdCsUso, EdUso, EdPrVenta, EdCsVenta, EdRazonable, EdRecuperable, EdDiferencia})
        e->setAlignment(Qt::AlignRight);

    auto *tipo = new QHBoxLayout;
    tipo->addWidget(CbTipo, 2);
    tipo->addWidget(CbPrefijo, 1);
    tipo->addWidget(new QLabel(QStringLiteral("Número:"), this));
    tipo->addWidget(EdNumero, 1);
    formulario->addWidget(new QLabel(QStringLiteral("Tipo:"), this), 0, 0);
    formulario->addLayout(tipo, 0, 1, 1, 5);
    formulario->addWidget(new QLabel(QStringLiteral("Concepto:"), this), 1, 0);
    formulario->addWidget(EdConcepto, 1, 1, 1, 5);
    auto *fechas = new QHBoxLayout;
    fechas->addWidget(EdAno);
    fechas->addWidget(EdMes);
    fechas->addWidget(new QLabel(QStringLiteral("Día:"), this));
    fechas->addWidget(EdDia);
    formulario->addWidget(new QLabel(QStringLiteral("Fecha :"), this), 2, 0);
    formulario->addLayout(fechas, 2, 1);
    // The amounts take their room first: each box shows a value of the whole thousands of millions; the
    // long captions fold into what is left.
    auto etiqueta = [this](const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    formulario->addWidget(etiqueta(QStringLiteral("Valor en libros:")), 2, 2, 1, 2);
    formulario->addWidget(EdValor, 2, 4);
    formulario->addWidget(etiqueta(QStringLiteral("Valor en Uso  =  Valor uso producción:")), 3, 0, 1, 2);
    formulario->addWidget(EdVrUso, 3, 2);
    formulario->addWidget(etiqueta(QStringLiteral("- Costo uso:")), 3, 3);
    formulario->addWidget(EdCsUso, 3, 4);
    formulario->addWidget(new QLabel(QStringLiteral("="), this), 3, 5);
    formulario->addWidget(EdUso, 3, 6);
    formulario->addWidget(etiqueta(QStringLiteral("Valor Razonable  =  Precio de venta:")), 4, 0, 1, 2);
    formulario->addWidget(EdPrVenta, 4, 2);
    formulario->addWidget(etiqueta(QStringLiteral("- Costo venta:")), 4, 3);
    formulario->addWidget(EdCsVenta, 4, 4);
    formulario->addWidget(new QLabel(QStringLiteral("="), this), 4, 5);
    formulario->addWidget(EdRazonable, 4, 6);
    formulario->addWidget(etiqueta(QStringLiteral("Valor recuperable:")), 5, 0, 1, 2);
    formulario->addWidget(EdRecuperable, 5, 2);
    formulario->addWidget(etiqueta(QStringLiteral("Deterioro/Superavit:")), 5, 3, 1, 3);
    formulario->addWidget(EdDiferencia, 5, 6);
    const QFontMetrics medida = EdValor->fontMetrics();
    // The sample text carries a minus sign because the difference can be negative.
    const int ancho = medida.horizontalAdvance(QStringLiteral("-999,999,999.99")) + 10;
    for (QLineEdit *e : {EdValor, EdVrUso, EdCsUso, EdUso, EdPrVenta, EdCsVenta, EdRazonable, EdRecuperable, EdDiferencia})
        e->setMinimumWidth(ancho);
    EdAno->setMinimumWidth(medida.horizontalAdvance(QStringLiteral("2026")) + 14);
    EdMes->setMinimumWidth(medida.horizontalAdvance(QStringLiteral("Septiembre")) + 12);
    EdDia->setMinimumWidth(medida.horizontalAdvance(QStringLiteral("31")) + 14);
    capa->addLayout(formulario);

    auto *botones = new QHBoxLayout;
    BtDocumento = ui::keyButton(QStringLiteral("F8:Docum."), this, "BtDocumento");
    BtGrabar = ui::keyButton(QStringLiteral("F2: Grabar"), this, "BtGrabar");
    BtSalir = ui::keyButton(QStringLiteral("Esc:Salir"), this, "BtSalir");
    botones->addWidget(BtDocumento);
    botones->addStretch();
    botones->addWidget(BtGrabar);
    botones->addWidget(BtSalir);
    capa->addLayout(botones);

    // Enter follows the voucher, then the date and the amounts.
    setTabOrder(CbTipo, CbPrefijo);
    setTabOrder(CbPrefijo, EdNumero);
    setTabOrder(EdNumero, EdConcepto);
    setTabOrder(EdConcepto, EdDia);
    setTabOrder(EdDia, EdVrUso);
    setTabOrder(EdVrUso, EdCsUso);
    setTabOrder(EdCsUso, EdPrVenta);
    setTabOrder(EdPrVenta, EdCsVenta);

    // The activated signal comes from a choice by the user, not from setCurrentIndex. Filling the
    // lists therefore does not start these handlers, and code that selects an entry itself must
    // call them.
    connect(CbTipo, &QComboBox::activated, this, [this] { elija_tipo(); });
    connect(CbPrefijo, &QComboBox::activated, this, [this] { elija_prefijo(); });
    // Just the four typed amounts are connected. The result boxes are written by recalcule, so
    // connecting them too would make it call itself.
    for (QLineEdit *e : {EdVrUso, EdCsUso, EdPrVenta, EdCsVenta})
        connect(e, &QLineEdit::textChanged, this, [this] { recalcule(); });
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });

    finishCreation();

    // The asset, its earlier tests and the new one.
    EdActivo->setText(activo_);
    QString descripcion;
    fdmcnt->desc_activo(activo_, descripcion);
    EdDescripcion->setText(descripcion);
    lea_tipos();
    // Without an asset of the register there is nothing to value: the screen stays empty and F2 does
    // nothing.
    bool existe = false;
    // An empty code skips the query, and a failed query is reported and leaves existe false. In
    // both cases the dataset is not opened and fila_nueva_ remains -1, the value that grabe
    // checks.
    if (!activo_.isEmpty()) {
        try {
            existe = fdm->Velquor.selectValue(QStringLiteral("select count(*) from ACTIVOS_FIJOS where ACFJ_COD = ?"), {activo_}).toInt() > 0;
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    TValactivo->setParam(QStringLiteral("COD"), activo_);
    if (existe && TValactivo->open()) {
        // The query brings every column of the table. The ones outside the grid's list are hidden
        // rather than dropped, since grabe still fills the voucher type, prefix, number and
        // concept in the same row.
        for (const QString &campo : TValactivo->fieldNames())
            if (std::find(std::begin(kCamposValor), std::end(kCamposValor), campo) == std::end(kCamposValor))
                TValactivo->setFieldVisible(campo, false);
        // All earlier tests are loaded before the append, so the number kept in fila_nueva_ is
        // taken with the full list in place.
        TValactivo->fetchAll();
        QString primero;
        fdmcnt->compone_fecha(1, primero);
        try {
            // A result without a number counts as 0. The value is read once here and kept in
            // valor_, and later calculations use that copy.
            valor_ = db::toDecimal(fdm->Velquor.selectValue(QStringLiteral("select VALOR from ACTIVO_VALOR_NIIF(?, ?, 'S')"),
                                                            {activo_, primero}))
                         .value_or(db::Decimal(0));
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        // The flag keeps escriba_fila and the day handler away while the row is half filled.
        // fila_nueva_ is set just when the append succeeds.
        llenando_ = true;
        if (TValactivo->append()) {
            fila_nueva_ = TValactivo->currentRow();
            TValactivo->setValue(QStringLiteral("ACFV_ID"), 0);
            TValactivo->setValue(QStringLiteral("ACFJ_COD"), activo_);
            // A provisional date, the first day of the working period, until the day box is left
            // or the row is saved.
            TValactivo->setValue(QStringLiteral("ACFV_FECHA"), primero);
            TValactivo->setValue(QStringLiteral("ACFV_VALOR"), QVariant::fromValue(valor_));
            TValactivo->post();
        }
        llenando_ = false;
    }
    EdValor->setText(moneda_valor(valor_));
    // Gives the row its first results while the four boxes are still blank. With a book value of
    // 5,000.00 the recoverable amount is 0.00 and the difference starts at -5,000.00.
    recalcule();
    siga_activacion(this, [this] { activar(); });
}

// The dataset and the widgets are created with the screen as their parent, so Qt deletes them with
// it.
Tfvalactivo::~Tfvalactivo() = default;

// Shows the working year and month. The month's index is periodo_contable plus 1, so 0 reads entry
// 1, and an index outside 1 to 14 leaves the box blank instead of reading past the list.
void Tfvalactivo::activar()
{
    if (!fdmcnt)
        return;
    EdAno->setText(fdmcnt->ano_contable);
    const int periodo = fdmcnt->periodo_contable + 1;
    EdMes->setText(periodo >= 1 && periodo <= 14 ? fdmcnt->meses_contables[size_t(periodo)] : QString());
    // A day already typed is kept if this runs again. The default of 1 agrees with the provisional
    // date of the new row.
    if (EdDia->text().isEmpty())
        EdDia->setText(QStringLiteral("1"));
    // Taking the focus here also leads eventFilter to propose the first type when none is
    // selected.
    CbTipo->setFocus();
}

// Each entry shows the type's name, or its code when the name is empty, and carries the code as
// its data, which is what the queries and the saved row use.
void Tfvalactivo::lea_tipos()
{
    CbTipo->clear();
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select TICO_COD, TICO_NOM from TIPO_COMPROBANTE order by TICO_COD")))
            CbTipo->addItem(r.text(1).isEmpty() ? r.text(0) : r.text(1), r.text(0));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // Adding the first entry to an empty combo box selects it. Going back to -1 leaves no type
    // chosen, the state eventFilter looks for before it proposes one.
    CbTipo->setCurrentIndex(-1);
}

// Clears the number and the prefixes first, so nothing from the previous type remains if the query
// fails or the new type has no prefixes.
void Tfvalactivo::elija_tipo()
{
    EdNumero->clear();
    CbPrefijo->clear();
    CbPrefijo->setEnabled(false);
    const QString tipo = CbTipo->currentData().toString();
    if (tipo.isEmpty())
        return;
    QList<db::Row> prefijos;
    try {
        prefijos = fdm->Velquor.select(QStringLiteral("select PRCO_PREF, PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = ? order by PRCO_PREF"),
                                       {tipo});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (prefijos.isEmpty()) {
        fdm->ENoManejada(QStringLiteral("@Debe registrar antes los prefijos."));
        return;
    }
    // Each prefix carries its proposed number as data, so choosing one needs no further query.
    for (const db::Row &r : prefijos)
        CbPrefijo->addItem(r.text(0), r.text(1).trimmed());
    CbPrefijo->setCurrentIndex(0);
    CbPrefijo->setEnabled(prefijos.size() > 1);
    // With a single prefix there is nothing to choose and its number is proposed at once. With
    // several, the first is selected but the number waits until the user picks a prefix or leaves
    // the list.
    if (prefijos.size() == 1)
        EdNumero->setText(CbPrefijo->currentData().toString());
}

// Replaces whatever is in the number box. A choice from the list calls it directly, while leaving
// the list calls it just when the box is empty, so a typed number survives moving on.
void Tfvalactivo::elija_prefijo()
{
    if (CbPrefijo->currentIndex() >= 0)
        EdNumero->setText(CbPrefijo->currentData().toString());
}

// Reacts to focus changes without consuming them: each event still goes on to the base class.
bool Tfvalactivo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == CbTipo && evento->type() == QEvent::FocusIn) {
        // Entering "Tipo:" with no type proposes the first one.
        if (CbTipo->currentIndex() < 0 && CbTipo->count() > 0) {
            CbTipo->setCurrentIndex(0);
            // Selecting by code does not emit activated, so the prefixes must be loaded by hand.
            elija_tipo();
        }
    } else if (objeto == CbPrefijo && evento->type() == QEvent::FocusOut) {
        if (EdNumero->text().isEmpty())
            elija_prefijo();
    } else if (objeto == EdDia && evento->type() == QEvent::FocusOut) {
        // Leaving "Día:" dates the new row (a day past the month takes its last day, with a beep).
        QString f;
        // fecha comes last because it can show a message; without a row to date, or during a write
        // by the code, it is not called.
        if (!llenando_ && fila_nueva_ >= 0 && TValactivo->isActive() && fecha(f)) {
            llenando_ = true;
            // setValue works on the current row, which may be an earlier test the user clicked.
            if (TValactivo->currentRow() != fila_nueva_)
                TValactivo->setCurrentRow(fila_nueva_);
            TValactivo->setValue(QStringLiteral("ACFV_FECHA"), f);
            TValactivo->post();
            llenando_ = false;
        }
    }
    return ui::ScreenBase::eventFilter(objeto, evento);
}

// Text such as "0" or "x" is refused here with a message. A day such as 31 in a month of 30
// passes, and compone_fecha limits it; if that call throws, the error is reported and the result
// is false.
bool Tfvalactivo::fecha(QString &resultado)
{
    bool ok = false;
    const int dia = EdDia->text().trimmed().toInt(&ok);
    if (!ok || dia < 1) {
        fdm->ENoManejada(QStringLiteral("'%1' no es un número de día válido.").arg(EdDia->text()));
        return false;
    }
    try {
        fdmcnt->compone_fecha(dia, resultado);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    return true;
}

// Reads the four boxes in order and stops at the first that is not an amount, so after false the
// structure may be partly filled and must not be used. Each amount is rounded to two decimals
// before any subtraction, so the results follow from the same figures that are stored. For a book
// value of 2,000, use 1,500 less 200 gives 1,300, sale 1,400 less 50 gives 1,350, the recoverable
// amount is 1,350 and the difference -650.
bool Tfvalactivo::calcule(valor_activo::Calculo &c, bool avisar)
{
    c.valor = valor_;
    const struct {
        QLineEdit *caja;
        db::Decimal *valor;
    } montos[] = {{EdVrUso, &c.vruso}, {EdCsUso, &c.csuso}, {EdPrVenta, &c.prventa}, {EdCsVenta, &c.csventa}};
    for (const auto &m : montos) {
        const std::optional<db::Decimal> v = valor_activo::lea_monto(m.caja->text());
        if (!v) {
            if (avisar)
                fdm->ENoManejada(QStringLiteral("'%1' no es un valor válido.").arg(m.caja->text()));
            return false;
        }
        *m.valor = v->roundTo(2);
    }
    return true;
}

// Runs on each keystroke, so it asks calcule for no message: a half-typed amount leaves the last
// valid results on screen and in the row.
void Tfvalactivo::recalcule()
{
    valor_activo::Calculo c;
    if (!calcule(c, false))
        return;
    EdUso->setText(moneda_valor(c.uso()));
    EdRazonable->setText(moneda_valor(c.razonable()));
    EdRecuperable->setText(moneda_valor(c.recuperable()));
    EdDiferencia->setText(moneda_valor(c.diferencia()));
    escriba_fila();
}

// Does nothing while llenando_ is set or when the new row is not there. The book value is not
// written here, because the constructor put it in the row and it does not change.
void Tfvalactivo::escriba_fila()
{
    if (llenando_ || fila_nueva_ < 0 || !TValactivo->isActive() || fila_nueva_ >= TValactivo->recordCount())
        return;
    valor_activo::Calculo c;
    if (!calcule(c, false))
        return;
    // Set before the row is moved or changed, so a handler started by these writes cannot enter
    // this method again.
    llenando_ = true;
    if (TValactivo->currentRow() != fila_nueva_)
        TValactivo->setCurrentRow(fila_nueva_);
    TValactivo->setValue(QStringLiteral("ACFV_VRUSO"), QVariant::fromValue(c.vruso));
    TValactivo->setValue(QStringLiteral("ACFJ_CSUSO"), QVariant::fromValue(c.csuso));
    TValactivo->setValue(QStringLiteral("ACFV_PRVENTA"), QVariant::fromValue(c.prventa));
    TValactivo->setValue(QStringLiteral("ACFV_CSVENTA"), QVariant::fromValue(c.csventa));
    TValactivo->setValue(QStringLiteral("ACFV_VRRECUP"), QVariant::fromValue(c.recuperable()));
    TValactivo->setValue(QStringLiteral("ACFV_DIFER"), QVariant::fromValue(c.diferencia()));
    TValactivo->post();
    llenando_ = false;
}

// Checks, fills, posts and applies in that order, and closes just at the end. Each refusal before
// that returns false with the screen still open.
bool Tfvalactivo::grabe()
{
    if (fila_nueva_ < 0 || !TValactivo->isActive())
        return false;
    if (!fdm->valide_acceso(QStringLiteral("CONTABILIDAD"), 30)) {
        ui::dialogs().information(QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
        return false;
    }
    valor_activo::Calculo c;
    QString f;
    // A bad day stops the check before the amounts are read, so the user gets one message at a
    // time.
    if (!fecha(f) || !calcule(c, true))
        return false;
    escriba_fila();
    if (TValactivo->currentRow() != fila_nueva_)
        TValactivo->setCurrentRow(fila_nueva_);
    // The date is written again because F2 can be pressed while the day box still has the focus,
    // when its focus-out handler has not run.
    TValactivo->setValue(QStringLiteral("ACFV_FECHA"), f);
    // A type, prefix or number left out is stored as null, not as empty text.
    TValactivo->setValue(QStringLiteral("TICO_COD"), CbTipo->currentIndex() >= 0 ? CbTipo->currentData() : QVariant());
    TValactivo->setValue(QStringLiteral("PRCO_PREF"), CbPrefijo->currentIndex() >= 0 ? QVariant(CbPrefijo->currentText()) : QVariant());
    TValactivo->setValue(QStringLiteral("ENCO_NUMERO"), EdNumero->text().trimmed().isEmpty() ? QVariant() : QVariant(EdNumero->text().trimmed()));
    TValactivo->setValue(QStringLiteral("ACFV_CONC"), EdConcepto->text());
    // Posting completes the edit in the dataset; applyUpdates then sends it to the database.
    if (!TValactivo->post())
        return false;
    // Refused: the handler said why; what was typed stays for another try.
    if (TValactivo->applyUpdates(0) != 0)
        return false;
    leave();
    return true;
}

// F2 counts as handled even when the save is refused, so the key is not passed on. False tells the
// caller that the key is not one of this screen's.
bool Tfvalactivo::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F2:
        grabe();
        return true;
    case Qt::Key_F8:
        // "F8:Docum." does nothing.
        return true;
    default:
        return false;
    }
}
