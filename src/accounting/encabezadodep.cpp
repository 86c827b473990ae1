/*
 * Builds the voucher header shared by screens that post depreciation entries, keeps its type,
 * prefix and number boxes in step, and hands the typed header to depreciacion::grabe. A derived
 * screen must lay the boxes out with cree_encabezado before its first activation, since activar()
 * writes to them directly. Choosing a type refills the prefixes and choosing a prefix looks up its
 * number, while cargando_ silences both reactions whenever code refills a list. F2 and the save
 * button both end in the derived screen's grabe().
 */
#include "accounting/encabezadodep.h"

#include "accounting/dmcnt.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kModulo = QStringLiteral("CONTABILIDAD");
constexpr int kOpcionGrabar = 30;

}  // namespace

TEncabezadoDepreciacion::TEncabezadoDepreciacion(QWidget *parent) : ui::ScreenBase(parent) {}

TEncabezadoDepreciacion::~TEncabezadoDepreciacion() = default;

// The grid takes rows 0 to 4 and columns 0 to 3, so a derived screen that adds its own fields to
// rejilla_ starts at row 5.
void TEncabezadoDepreciacion::cree_encabezado(QVBoxLayout *raiz, int largo_numero)
{
    rejilla_ = new QGridLayout;
    // Captions come as narrow literals with accents, such as "Número:", so they have to be decoded
    // as UTF-8.
    auto etiqueta = [this](const char *texto, QWidget *buddy) {
        auto *l = new QLabel(QString::fromUtf8(texto), this);
        l->setBuddy(buddy);
        return l;
    };
    LbAno = new QLabel(this);
    LbAno->setObjectName(QStringLiteral("LbAno"));
    LbMes = new QLabel(this);
    LbMes->setObjectName(QStringLiteral("LbMes"));
    EdDia = new QLineEdit(this);
    EdDia->setObjectName(QStringLiteral("EdDia"));
    // Two characters cap the day at 99; fecha() refuses anything below 1 and passes the rest on to
    // compone_fecha.
    EdDia->setMaxLength(2);
    EdDia->setMaximumWidth(40);
    CbTipo = new QComboBox(this);
    CbTipo->setObjectName(QStringLiteral("CbTipo"));
    CbPrefijo = new QComboBox(this);
    CbPrefijo->setObjectName(QStringLiteral("CbPrefijo"));
    EdNumero = new QLineEdit(this);
    EdNumero->setObjectName(QStringLiteral("EdNumero"));
    EdNumero->setMaxLength(largo_numero);
    // The number is the prefix's: the save takes it under the prefix's lock.
    EdNumero->setReadOnly(true);
    // Read-only alone would still let Tab or a click put the cursor here.
    EdNumero->setFocusPolicy(Qt::NoFocus);
    EdConcepto = new QLineEdit(this);
    EdConcepto->setObjectName(QStringLiteral("EdConcepto"));
    EdConcepto->setMaxLength(60);
    EdReferencia = new QLineEdit(this);
    EdReferencia->setObjectName(QStringLiteral("EdReferencia"));
    EdReferencia->setMaxLength(10);

    auto *fecha = new QHBoxLayout;
    fecha->addWidget(LbAno);
    fecha->addWidget(LbMes);
    fecha->addWidget(etiqueta("Día:", EdDia));
    fecha->addWidget(EdDia);
    fecha->addStretch();
    rejilla_->addWidget(new QLabel(QStringLiteral("Fecha :"), this), 0, 0);
    rejilla_->addLayout(fecha, 0, 1, 1, 3);
    rejilla_->addWidget(etiqueta("Tipo:", CbTipo), 1, 0);
    rejilla_->addWidget(CbTipo, 1, 1);
    rejilla_->addWidget(CbPrefijo, 1, 2);
    rejilla_->addWidget(etiqueta("Número:", EdNumero), 2, 0);
    rejilla_->addWidget(EdNumero, 2, 1);
    rejilla_->addWidget(etiqueta("Concepto:", EdConcepto), 3, 0);
    rejilla_->addWidget(EdConcepto, 3, 1, 1, 3);
    rejilla_->addWidget(etiqueta("Referencia:", EdReferencia), 4, 0);
    rejilla_->addWidget(EdReferencia, 4, 1);
    rejilla_->setColumnStretch(1, 1);
    raiz->addLayout(rejilla_);

    setTabOrder(EdDia, CbTipo);
    setTabOrder(CbTipo, CbPrefijo);
    setTabOrder(CbPrefijo, EdConcepto);
    setTabOrder(EdConcepto, EdReferencia);

    CbTipo->installEventFilter(this);
    CbPrefijo->installEventFilter(this);
    EdDia->installEventFilter(this);
    // Connecting before the first fill does no harm: cargue_tipos raises cargando_, and both
    // handlers return at once while it is set.
    connect(CbTipo, &QComboBox::currentIndexChanged, this, [this] { tipo_elegido(); });
    connect(CbPrefijo, &QComboBox::currentIndexChanged, this, [this] { prefijo_elegido(); });
    cargue_tipos();
}

void TEncabezadoDepreciacion::cree_botones(QVBoxLayout *raiz)
{
    auto *botones = new QHBoxLayout;
    BtGrabar = new QPushButton(QStringLiteral("F2: Grabar"), this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtCancelar = new QPushButton(QStringLiteral("Esc: Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    for (QPushButton *b : {BtGrabar, BtCancelar}) {
        // A click leaves the cursor in the box being edited, so no FocusOut check runs before the
        // save; encabezado() validates the day again for that reason.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    botones->addStretch();
    raiz->addLayout(botones);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    siga_activacion(this, [this] { activar(); });
}

// The voucher types by name, the one chosen kept.
void TEncabezadoDepreciacion::cargue_tipos()
{
    // The earlier value is put back at the end instead of false, so a call made inside another
    // refill does not switch the reactions on too soon.
    const bool antes = cargando_;
    cargando_ = true;
    const QString elegido = CbTipo->currentData().toString();
    CbTipo->clear();
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select TICO_COD, TICO_NOM from TIPO_COMPROBANTE order by TICO_COD")))
            CbTipo->addItem(r.text(1).trimmed(), r.text(0).trimmed());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // The type is found again by its code, since its position may have moved; a code no longer
    // listed gives -1, no choice. With cargando_ still set, restoring it neither reloads the
    // prefixes nor replaces the number shown.
    CbTipo->setCurrentIndex(elegido.isEmpty() ? -1 : CbTipo->findData(elegido));
    cargando_ = antes;
}

void TEncabezadoDepreciacion::activar()
{
    if (fdmcnt) {
        LbAno->setText(fdmcnt->ano_contable);
        // The month list is read one place further on: periodo_contable 0 shows entry 1, while -1
        // gives index 0 and, like an index past the end, a blank label.
        const int periodo = fdmcnt->periodo_contable + 1;
        LbMes->setText(periodo >= 1 && periodo < int(fdmcnt->meses_contables.size()) ? fdmcnt->meses_contables[periodo] : QString());
    }
    // Only an empty day is filled, so one typed before going to another screen survives the
    // return.
    if (EdDia->text().trimmed().isEmpty())
        EdDia->setText(QStringLiteral("1"));
    cargue_tipos();
}

// Goes through the combo's signal so that tipo_elegido loads the prefixes. An unknown code selects
// nothing, and choosing the type already current emits no signal and reloads nothing.
void TEncabezadoDepreciacion::elija_tipo(const QString &tipo)
{
    CbTipo->setCurrentIndex(CbTipo->findData(tipo));
}

// Call it after elija_tipo, which fills the list searched here.
void TEncabezadoDepreciacion::elija_prefijo(const QString &prefijo)
{
    CbPrefijo->setCurrentIndex(CbPrefijo->findText(prefijo));
}

// A type chosen: its prefixes, the first one taken; a single prefix gives the number and stays.
void TEncabezadoDepreciacion::tipo_elegido()
{
    if (cargando_)
        return;
    // Cleared before the query, so a number of the previous type cannot remain when the query
    // fails or finds no prefixes.
    EdNumero->clear();
    const bool antes = cargando_;
    cargando_ = true;
    CbPrefijo->clear();
    QList<db::Row> prefijos;
    try {
        prefijos = fdm->Velquor.select(QStringLiteral("select PRCO_PREF from PREFIJOS_CONTA where TICO_COD = ? order by PRCO_PREF"),
                                       {CbTipo->currentData().toString()});
    } catch (const std::exception &e) {
        cargando_ = antes;
        fdm->ENoManejada(e);
        return;
    }
    for (const db::Row &r : prefijos)
        CbPrefijo->addItem(r.text(0).trimmed());
    cargando_ = antes;
    if (CbTipo->currentIndex() < 0)
        return;
    if (prefijos.isEmpty()) {
        CbPrefijo->setEnabled(true);
        fdm->ENoManejada(QStringLiteral("@Debe registrar antes los prefijos."));
        return;
    }
    CbPrefijo->setEnabled(prefijos.size() > 1);
    // Qt already made the first item current when it was added to the empty combo, while cargando_
    // held the signal back, so this normally fires nothing. With several prefixes the number stays
    // blank until another one is picked or the box loses focus. A single prefix disables the box,
    // which then never gets focus, so its number is fetched right here.
    CbPrefijo->setCurrentIndex(0);
    if (prefijos.size() == 1)
        fije_numero();
}

void TEncabezadoDepreciacion::prefijo_elegido()
{
    if (cargando_ || CbPrefijo->currentIndex() < 0)
        return;
    fije_numero();
}

// "Número:" = the prefix's next number.
void TEncabezadoDepreciacion::fije_numero()
{
    // Only reads PREF_NUMERO without advancing it, so looking through the prefixes uses up no
    // numbers.
    try {
        const QVariant n = fdm->Velquor.selectValue(
            QStringLiteral("select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = ? and PRCO_PREF = ?"),
            {CbTipo->currentData().toString(), CbPrefijo->currentText()});
        EdNumero->setText(n.toString().trimmed());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// Reacts to focus changes without consuming them: each branch ends in the base class call. The
// prefix branch queries only while the number is blank, so leaving the box again costs no second
// query.
bool TEncabezadoDepreciacion::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == CbTipo && evento->type() == QEvent::FocusIn && CbTipo->currentIndex() < 0 && CbTipo->count() > 0)
        CbTipo->setCurrentIndex(0);   // entering "Tipo:" proposes the first type
    else if (objeto == CbPrefijo && evento->type() == QEvent::FocusOut && EdNumero->text().isEmpty() &&
             CbPrefijo->currentIndex() >= 0)
        fije_numero();
    else if (objeto == EdDia && evento->type() == QEvent::FocusOut)
        dia_dejado();
    return ui::ScreenBase::eventFilter(objeto, evento);
}

// Calls fecha() just for its message; the composed date is dropped and the cursor is not sent
// back.
void TEncabezadoDepreciacion::dia_dejado()
{
    QString f;
    fecha(f);
}

// Blank counts as "1", while "0" and "x" are refused with a message. On refusal f is left
// untouched.
bool TEncabezadoDepreciacion::fecha(QString &f)
{
    const QString texto = EdDia->text().trimmed().isEmpty() ? QStringLiteral("1") : EdDia->text().trimmed();
    bool ok = false;
    const int dia = texto.toInt(&ok);
    if (!ok || dia < 1) {
        fdm->ENoManejada(QStringLiteral("'%1' no es un día válido.").arg(texto));
        return false;
    }
    fdmcnt->compone_fecha(dia, f);
    return true;
}

// The date goes first because it is the one part that can fail; on false the other members are not
// filled and the user has already seen why.
bool TEncabezadoDepreciacion::encabezado(depreciacion::Encabezado &e)
{
    if (!fecha(e.fecha))
        return false;
    e.tipo = CbTipo->currentData().toString();
    e.prefijo = CbPrefijo->currentText();
    e.concepto = EdConcepto->text();
    e.referencia = EdReferencia->text();
    return true;
}

bool TEncabezadoDepreciacion::puede_grabar()
{
    if (fdm->valide_acceso(kModulo, kOpcionGrabar))
        return true;
    ui::dialogs().information(QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
    return false;
}

bool TEncabezadoDepreciacion::guarde(const depreciacion::Encabezado &e, const QList<depreciacion::Unidades> &unidades)
{
    // Reset first, so after a failed save resultado() does not return the one before.
    resultado_ = {};
    try {
        resultado_ = depreciacion::grabe(e, unidades);
    } catch (const std::exception &error) {
        fdm->ENoManejada(error);
        return false;
    }
    EdNumero->setText(resultado_.numero);
    return true;
}

bool TEncabezadoDepreciacion::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe();
        return true;
    }
    return ui::ScreenBase::functionKey(key);
}
