/*
 * Builds a fixed-size menu of three buttons, each of which asks the main window to open one screen
 * by its registered name. The screen registry decides which buttons are enabled, both at
 * construction and again whenever it reports a change. Placement waits for the first show inside
 * an MDI area, because the position is computed from that area's height.
 */
#include "production/mnuproduc.h"

#include "shell/pantallas.h"
#include "shell/principal.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace mnuproduc_cpp {

const QString kPlan = QStringLiteral("Tfplanproduc");
const QString kOrden = QStringLiteral("Tfproduccion");
const QString kCalidad = QStringLiteral("Tfcalidadprod");
constexpr int kAncho = Tfmnuproduc::Ancho;
// Three buttons.
constexpr int kAlto = Tfmnuproduc::Alto;
// How far above the client area's bottom edge the menu's bottom edge stands.
constexpr int kSobreElBorde = 280;

}  // namespace mnuproduc_cpp

Tfmnuproduc::Tfmnuproduc(QWidget *parent) : ui::ScreenBase(parent)
{
    using namespace mnuproduc_cpp;
    setObjectName(QStringLiteral("Tfmnuproduc"));
    setWindowTitle(QStringLiteral("Producción"));
    auto *capa = new QVBoxLayout(this);
    BtPlan = new QPushButton(QStringLiteral("&Plan de producción"), this);
    BtPlan->setObjectName(QStringLiteral("BtPlan"));
    BtOrden = new QPushButton(QStringLiteral("&Orden Producción"), this);
    BtOrden->setObjectName(QStringLiteral("BtOrden"));
    BtCalidad = new QPushButton(QStringLiteral("Parámetros de &calidad"), this);
    BtCalidad->setObjectName(QStringLiteral("BtCalidad"));
    for (QPushButton *b : {BtPlan, BtOrden, BtCalidad}) {
        b->setAutoDefault(false);
        capa->addWidget(b);
    }
    connect(BtPlan, &QPushButton::clicked, this, &Tfmnuproduc::abra_plan);
    connect(BtOrden, &QPushButton::clicked, this, &Tfmnuproduc::abra_orden);
    connect(BtCalidad, &QPushButton::clicked, this, &Tfmnuproduc::abra_calidad);
    setFixedSize(kAncho, kAlto);
    habilite();
    // A button's state would otherwise stay as it was when the menu was built, even if its screen
    // became available later.
    RegistroPantallas::instancia().al_cambiar(this, [this] { habilite(); });
    BtOrden->setFocus();
    finishCreation();
}

void Tfmnuproduc::habilite()
{
    using namespace mnuproduc_cpp;
    const RegistroPantallas &registro = RegistroPantallas::instancia();
    BtPlan->setEnabled(registro.existe(kPlan));
    BtOrden->setEnabled(registro.existe(kOrden));
    BtCalidad->setEnabled(registro.existe(kCalidad));
}

void Tfmnuproduc::abra_plan()
{
    // Without a main window the click does nothing; the other two openers follow the same rule.
    if (fprincipal)
        fprincipal->abra_pantalla(mnuproduc_cpp::kPlan);
}

void Tfmnuproduc::abra_orden()
{
    if (fprincipal)
        fprincipal->abra_pantalla(mnuproduc_cpp::kOrden);
}

void Tfmnuproduc::abra_calidad()
{
    if (fprincipal)
        fprincipal->abra_pantalla(mnuproduc_cpp::kCalidad);
}

void Tfmnuproduc::showEvent(QShowEvent *event)
{
    ui::ScreenBase::showEvent(event);
    if (colocado_)
        return;
    QMdiSubWindow *sub = subWindow();
    // Leaving before colocado_ is set lets a later show try again once the menu has its MDI area.
    if (!sub || !sub->mdiArea())
        return;
    // Placed once only, so a menu the user has moved is not pulled back when shown again.
    colocado_ = true;
    // The lower left corner of the client area; on a client area too low for it, its top.
    const int alto = sub->mdiArea()->viewport()->height();
    // With a viewport 700 high the top is 700 - 138 - 280 = 282; with 400 the result would be -18,
    // so 0 is used.
    sub->move(1, qMax(0, alto - mnuproduc_cpp::kAlto - mnuproduc_cpp::kSobreElBorde));
}
