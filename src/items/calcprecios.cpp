/*
 * Builds a form that recomputes one price list from another and runs the formula through
 * precios::aplique_formula. The constructor fills the two list boxes from LISTA_PRECIOS and checks
 * the user's access; event() closes the form on show when that check failed. A double click on a
 * range box remembers the box and opens the item search, and activar() later puts the picked code
 * into it. grabe() checks the inputs in order, applies the formula, replicates it when asked, and
 * closes. Closing goes through ui::ScreenBase::leave(), since the form's own leave() does nothing.
 */
#include "items/calcprecios.h"

#include "items/operaciones_precios.h"
#include "items/rango_articulos.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/listas.h"
#include "platform/ui/placement.h"
#include "shell/apertura.h"
#include "shell/dm.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

Tfcalcprecios::Tfcalcprecios(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfcalcprecios"));
    setWindowTitle(QStringLiteral("Cálculo de precios"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    auto *f = new QFormLayout;
    f->setVerticalSpacing(2);
    auto combo = [this](const char *nombre) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nombre));
        ui::fitPopupToItems(c);
        return c;
    };
    CbListaCalcular = combo("CbListaCalcular");
    CbListaBase = combo("CbListaBase");
    CbOperacion = combo("CbOperacion");
    CbOperacion->addItems({QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/")});
    // Index 2 is "*", so a new form starts on multiplication.
    CbOperacion->setCurrentIndex(2);
    EdValor = new QLineEdit(this);
    EdValor->setObjectName(QStringLiteral("EdValor"));
    CbSumarIva = combo("CbSumarIva");
    CbSumarIva->addItems({QStringLiteral("SI"), QStringLiteral("NO")});
    CbSumarIva->setCurrentIndex(-1);
    EdRedondeo = new QLineEdit(this);
    EdRedondeo->setObjectName(QStringLiteral("EdRedondeo"));
    f->addRow(QStringLiteral("Lista a calcular:"), CbListaCalcular);
    f->addRow(QStringLiteral("Lista base:"), CbListaBase);
    f->addRow(QStringLiteral("Operación:"), CbOperacion);
    f->addRow(QStringLiteral("Valor:"), EdValor);
    f->addRow(QStringLiteral("Sumar IVA:"), CbSumarIva);
    f->addRow(QStringLiteral("Redondeo:"), EdRedondeo);
    raiz->addLayout(f);
    GbRango = new CajaRangoArticulos(QStringLiteral("Fabricantes:"), QStringLiteral("Marcas:"), this);
    raiz->addWidget(GbRango, 1);
    // Only the box is kept here; the picked code arrives later through fdm->articulo_buscado,
    // which activar() reads when the form is active again.
    GbRango->doble_clic_articulo = [this](QLineEdit *caja) {
        caja_busqueda_ = caja;
        // The search picks (it does not browse).
        fdm->modo_consulta = false;
        abra_pantalla(QStringLiteral("TFBuscarti"));
    };
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    BtGrabar = new QPushButton(QStringLiteral("F2: Grabar"), this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtCancelar = new QPushButton(QStringLiteral("ESC:Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    for (QPushButton *b : {BtGrabar, BtCancelar}) {
        // Without focus the buttons are skipped by Tab and cannot be pressed with Space, and a
        // click leaves the cursor in the box being typed in.
        b->setFocusPolicy(Qt::NoFocus);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    // Names the base class on purpose: the override of leave() in this class is empty, so calling
    // it would leave the form open.
    connect(BtCancelar, &QPushButton::clicked, this, [this] { ui::ScreenBase::leave(); });

    finishCreation();
    try {
        // Each list goes into both boxes with its name as the text and LIPR_COD as the item data,
        // which grabe() reads back as the list number. A failed query is reported and the form
        // still opens.
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select LIPR_COD, LIPR_NOM from LISTA_PRECIOS order by LIPR_COD")))
            for (QComboBox *c : {CbListaCalcular, CbListaBase})
                c->addItem(r.text(1).trimmed(), r.value(0));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // Qt selects the first item added to an empty combo box, so both are reset to -1. The user
    // then has to choose, and grabe() can tell an untouched box by its negative index.
    CbListaCalcular->setCurrentIndex(-1);
    CbListaBase->setCurrentIndex(-1);
    GbRango->cargue(fdm->Velquor);
    setFixedSize(398, 395);
    // The result is only stored here: a form cannot close itself usefully while it is being
    // constructed, so event() acts on it at the first show.
    permitido_ = !fdm || fdm->valide_acceso(QStringLiteral("FACTURACION"), 126);
    if (!permitido_)
        ui::dialogs().information(QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
    siga_activacion(this, [this] { activar(); });
}

Tfcalcprecios::~Tfcalcprecios() = default;

// Handles the show event after the base class has processed it. The form is centred in its MDI
// area on the first show only, so a later show keeps the place the user gave it.
bool Tfcalcprecios::event(QEvent *e)
{
    const bool r = ui::ScreenBase::event(e);
    if (e->type() == QEvent::Show) {
        if (!colocada_) {
            colocada_ = true;
            if (QMdiSubWindow *sub = subWindow(); sub && sub->mdiArea())
                ui::placeCentred(sub);
        }
        // Queued so that the form closes once the show event has finished, not from inside its own
        // handling.
        if (!permitido_)
            QMetaObject::invokeMethod(this, [this] { ui::ScreenBase::leave(); }, Qt::QueuedConnection);
    }
    return r;
}

void Tfcalcprecios::leave()
{
    // The screen's keys are its buttons' captions, not keys it answers: "ESC:Cancelar" closes by click.
}

// Runs on activation, whatever caused it. With no box waiting it returns before touching
// articulo_buscado, so a pick meant for something else stays there. An empty pick, as when the
// search was left without choosing, keeps the text already in the box.
void Tfcalcprecios::activar()
{
    if (!caja_busqueda_ || !fdm)
        return;
    const QString codigo = fdm->articulo_buscado.trimmed();
    // Cleared as it is read, so that the same code cannot be dropped into another box later.
    fdm->articulo_buscado.clear();
    if (!codigo.isEmpty())
        caja_busqueda_->setText(codigo);
    caja_busqueda_ = nullptr;
}

// A refused input or a failed formula reports the problem and returns false with the form open and
// its values intact, so the user can correct them and try again.
bool Tfcalcprecios::grabe()
{
    precios::Formula f;
    if (CbListaCalcular->currentIndex() < 0 || CbListaBase->currentIndex() < 0) {
        fdm->ENoManejada(QStringLiteral("Escoja la lista a calcular y la lista base."));
        return false;
    }
    f.destino = CbListaCalcular->currentData().toInt();
    f.origen = CbListaBase->currentData().toInt();
    f.operacion = CbOperacion->currentText();
    const std::optional<db::Decimal> valor = db::Decimal::parse(EdValor->text().trimmed());
    if (!valor) {
        fdm->ENoManejada(QStringLiteral("'") + EdValor->text() + QStringLiteral("' no es un valor numérico válido"));
        EdValor->setFocus();
        return false;
    }
    // The value is cut to four decimals before it enters the formula: 1.23456 becomes 1.2346.
    f.valor = valor->roundTo(4);
    bool entero = false;
    // An empty box or "2.5" fails the conversion and is refused, so having no rounding has to be
    // typed as a number too.
    f.decimales = EdRedondeo->text().trimmed().toInt(&entero);
    if (!entero) {
        fdm->ENoManejada(QStringLiteral("'") + EdRedondeo->text() + QStringLiteral("' no es un valor entero válido"));
        EdRedondeo->setFocus();
        return false;
    }
    f.iva = CbSumarIva->currentText();
    f.rangos = GbRango->rangos();
    f.rangos.normalice();
    try {
        precios::aplique_formula(fdm->Velquor, f);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    // Reached only when aplique_formula threw nothing, so a formula that failed here is not sent
    // on. The replica is keyed by the calculated list, not the base one.
    if (precios::replica_inmediata())
        precios::replique(u'L', QString::number(f.destino), precios::copia_formula(f));
    ui::ScreenBase::leave();
    return true;
}
