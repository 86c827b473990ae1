/*
 * Builds the report menus from plain data: each menu_ function returns a Menu description and
 * TMenuInformes turns it into a column of buttons, so the leaf classes at the end add no logic of
 * their own. A click goes to pulse, which asks fdm for the right, has fprincipal open the screen
 * and remembers the window in abiertas_. closeEvent closes the remembered windows, and this
 * carries on downwards because the sub-menus are TMenuInformes too. The screen registry decides
 * which buttons are enabled, and showEvent places the sub-window the first time it finds one.
 */
#include "reports/mnuinformes.h"

#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "shell/principal.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace mnuinformes_cpp {

using informes::BotonMenu;
using informes::kSinOpcion;
using informes::Menu;

const QString kNegado = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
// How far above the client area's bottom edge the menus' bottom edge stands.
constexpr int kSobreElBorde = 120;
// The sub-menus stand just right of "Informes".
constexpr int kIzquierdaSubmenu = 165;

BotonMenu boton(const char *texto, int opcion, const char *pantalla, const char *nombre)
{
    // The captions carry accents and are decoded as UTF-8; class and object names are plain ASCII,
    // for which Latin-1 is enough.
    return {QString::fromUtf8(texto), opcion, QString::fromLatin1(pantalla), QString::fromLatin1(nombre)};
}

Menu menu_informes()
{
    // With kSinOpcion on its four buttons, pulse opens the sub-menus without asking for a right.
    // The window starts at x = 1 and is 163 wide, so it reaches to 164 and a sub-menu placed at
    // 165 does not cover it.
    return {QStringLiteral("Tfmnuinformes"),
            QStringLiteral("Informes"),
            QSize(163, 174),
            1,
            {boton("&Catálogos", kSinOpcion, "Tfmnucatalogos", "BtCatalogos"),
             boton("Com&probantes", kSinOpcion, "Tfmnucomproba", "BtComprobantes"),
             boton("&Existencias", kSinOpcion, "Tfmnuexisten", "BtExistencias"),
             boton("&Movimientos", kSinOpcion, "Tfmnumovimien", "BtMovimientos")},
            {},
            true};
}

Menu menu_catalogos()
{
    return {QStringLiteral("Tfmnucatalogos"),
            QStringLiteral("Catálogos"),
            QSize(168, 232),
            kIzquierdaSubmenu,
            {boton("&Catálogo artículos", 90, "Tfrngarticulos", "BtArticulos"),
             boton("&Productos", 91, "Tfrngproductos", "BtProductos"),
             boton("Códigos &barras", 92, "Tfrngartbarras", "BtBarras"),
             boton("Grupos &inventario", 93, "Tfrnggrupos", "BtGrupos"),
             boton("&Marcas", 94, "Tfrngmarcas", "BtMarcas"),
             boton("Bo&degas", 95, "Tfrngbodegas", "BtBodegas")},
            {},
            true};
}

Menu menu_comprobantes()
{
    return {QStringLiteral("Tfmnucomproba"),
            QStringLiteral("Comprobantes"),
            QSize(193, 112),
            kIzquierdaSubmenu,
            {boton("Cro&nológico", 100, "Tfrngcronologico", "BtCronologico"),
             boton("Con&secutivos", 101, "Tfrngconsecutivoinv", "BtConsecutivos")},
            {},
            true};
}

Menu menu_existencias()
{
    // The number after each button is its index, which the tab order below refers to. Inserting or
    // moving a button means renumbering that list, since the constructor uses its entries directly
    // as positions in botones_. The final false keeps this menu open after a refusal.
    return {QStringLiteral("Tfmnuexisten"),
            QStringLiteral("Existencias"),
            QSize(179, 343),
            kIzquierdaSubmenu,
            {
                boton("E&xistencias", 110, "Tfrngexistencias", "BtExistencias"),           // 0
                boton("Existencia y cos&to", 111, "Tfrngcostos", "BtCostos"),              // 1
                boton("Sobre Má&ximo", kSinOpcion, "Tfrngmaximos", "BtMaximos"),           // 2
                boton("Ba&jo Mínimo", 112, "Tfrngminimos", "BtMinimos"),                    // 3
                boton("Dis&ponibilidad", 113, "Tfrngdisponibilidad", "BtDisponibilidad"),   // 4
                boton("R&otación", 114, "Tfrngrotacion", "BtRotacion"),                     // 5
                boton("Re&servas", 115, "Tfrngreservas", "BtReservas"),                     // 6
                boton("Or&denes", 116, "Tfrngordenes", "BtOrdenes"),                        // 7
                boton("En t&ránsito", 117, "Tfrngtransito", "BtTransito"),                  // 8
                boton("ABC del Inventario", 118, "Tfrngabcinventa", "BtABC"),               // 9
            },
            // Tab goes from the stock to the minimum before the cost, and ends at the maximum.
            {0, 3, 1, 4, 5, 6, 7, 8, 9, 2},
            false};
}

Menu menu_movimientos()
{
    return {QStringLiteral("Tfmnumovimien"),
            QStringLiteral("Movimientos"),
            QSize(181, 225),
            kIzquierdaSubmenu,
            {boton("Mov. x artí&culo", 120, "Tfrngcomprarti", "BtMovArticulo"),
             boton("&Kardex", 121, "Tfrngkardexarti", "BtKardex"),
             boton("Comparati&vo", 122, "Tfrngcompara", "BtComparativo"),
             boton("Doc. x artícu&lo", 123, "Tfrngcomproxart", "BtDocArticulo"),
             boton("&Ensambles", kSinOpcion, "Tfrngensambles", "BtEnsambles"),
             boton("&Ordenes producción", kSinOpcion, "Tfrngproduccion", "BtProduccion")},
            {},
            true};
}

}  // namespace mnuinformes_cpp

TMenuInformes::TMenuInformes(informes::Menu menu, QWidget *parent) : ui::ScreenBase(parent), menu_(std::move(menu))
{
    setObjectName(menu_.clase);
    setWindowTitle(menu_.titulo);
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(8, 6, 8, 6);
    capa->setSpacing(4);
    for (int i = 0; i < menu_.botones.size(); ++i) {
        const informes::BotonMenu &b = menu_.botones.at(i);
        auto *boton = new QPushButton(b.texto, this);
        boton->setObjectName(b.nombre);
        boton->setAutoDefault(false);
        capa->addWidget(boton);
        // The click carries the index, not the button, so botones_ and menu_.botones must stay
        // parallel: entry i of one belongs to entry i of the other.
        connect(boton, &QPushButton::clicked, this, [this, i] { pulse(i); });
        botones_ << boton;
    }
    // Links neighbours pairwise: {0, 3, 1, ...} gives 0 to 3, then 3 to 1. An empty list skips the
    // loop and leaves the order in which the buttons were made.
    for (int k = 1; k < menu_.tabulacion.size(); ++k)
        setTabOrder(botones_.at(menu_.tabulacion.at(k - 1)), botones_.at(menu_.tabulacion.at(k)));
    setFixedSize(menu_.tamano);
    habilite();
    RegistroPantallas::instancia().al_cambiar(this, [this] { habilite(); });
    // Focus goes to the first enabled button in tab order. This has to follow habilite, as a new
    // button counts as enabled until its screen has been looked up.
    for (int k = 0; k < botones_.size(); ++k) {
        QPushButton *b = botones_.at(menu_.tabulacion.isEmpty() ? k : menu_.tabulacion.at(k));
        if (b->isEnabled()) {
            b->setFocus();
            break;
        }
    }
}

// A button whose screen is not part of the program is disabled.
void TMenuInformes::habilite()
{
    const RegistroPantallas &registro = RegistroPantallas::instancia();
    bool alguno = false;
    for (int i = 0; i < botones_.size(); ++i) {
        botones_.at(i)->setEnabled(registro.existe(menu_.botones.at(i).pantalla));
        alguno = alguno || botones_.at(i)->isEnabled();
    }
    // With every button disabled the menu itself takes the focus, so that Esc still closes it.
    setFocusPolicy(alguno ? Qt::NoFocus : Qt::StrongFocus);
}

QPushButton *TMenuInformes::boton(const QString &texto) const
{
    for (QPushButton *b : botones_)
        if (b->text() == texto)
            return b;
    return nullptr;
}

QList<QWidget *> TMenuInformes::abiertas() const
{
    // A QPointer turns null when its widget is destroyed, so destroyed windows drop out of the
    // result while abiertas_ itself stays unchanged.
    QList<QWidget *> lista;
    for (const QPointer<QWidget> &w : abiertas_)
        if (w)
            lista << w.data();
    return lista;
}

void TMenuInformes::pulse(int i)
{
    if (i < 0 || i >= menu_.botones.size())
        return;
    const informes::BotonMenu &b = menu_.botones.at(i);
    // A button with an option needs a yes from fdm, and without fdm the answer is a refusal;
    // "Kardex", for example, asks for option 121. kSinOpcion skips the question.
    if (b.opcion != informes::kSinOpcion && !(fdm && fdm->valide_acceso(QStringLiteral("INVENTARIO"), b.opcion))) {
        ui::dialogs().information(mnuinformes_cpp::kNegado);
        if (menu_.cierra_al_negar)
            leave();
        return;
    }
    if (!fprincipal)
        return;
    // Opening a screen can run code that destroys this menu. The guard is tested before abiertas_
    // is touched, and b, a reference into menu_, is not used after the call either.
    QPointer<TMenuInformes> propio(this);
    QWidget *w = fprincipal->abra_pantalla(b.pantalla);
    if (!propio || !w)
        return;
    // Forget the windows closed meanwhile before keeping the new one.
    abiertas_.removeAll(QPointer<QWidget>());
    abiertas_ << QPointer<QWidget>(w);
}

void TMenuInformes::showEvent(QShowEvent *event)
{
    ui::ScreenBase::showEvent(event);
    // A menu without an enabled button takes the focus once its sub-window focused what it focuses.
    if (focusPolicy() != Qt::NoFocus)
        QTimer::singleShot(0, this, [this] {
            if (focusPolicy() != Qt::NoFocus && isVisible())
                setFocus();
        });
    // Placement happens once; a menu shown again keeps the position the user gave it.
    if (colocado_)
        return;
    QMdiSubWindow *sub = subWindow();
    if (!sub || !sub->mdiArea())
        return;
    // Set only once a sub-window in an MDI area was found, so a show without one leaves the
    // placement to a later show.
    colocado_ = true;
    // The size is the window's, frame and caption included.
    const QSize marco = sub->size() - size();
    // The fixed size from the constructor still counted the frame in. If the frame takes 12 x 26,
    // "Informes" of 163 x 174 leaves 151 x 148 for the content, and the sub-window then comes out
    // at 163 x 174.
    if (marco.isValid())
        setFixedSize(menu_.tamano - marco);
    sub->resize(menu_.tamano);
    // Near the bottom of the client area; on a client area too low for it, at its top.
    const int alto = sub->mdiArea()->viewport()->height();
    // On a client area 600 high, "Informes" stands at 600 - 174 - 120 = 306; on one 250 high the
    // result would be -44 and becomes 0.
    sub->move(menu_.izquierda, qMax(0, alto - sub->height() - mnuinformes_cpp::kSobreElBorde));
}

void TMenuInformes::closeEvent(QCloseEvent *event)
{
    // The base class decides first whether the close is accepted; if it is refused, the opened
    // windows stay as well.
    ui::ScreenBase::closeEvent(event);
    if (!event->isAccepted())
        return;
    // What this menu opened goes with it (a sub-menu takes its own reports along).
    const QList<QPointer<QWidget>> abiertas = abiertas_;
    // Closing a window can lead back into this menu, so the loop walks a copy and the member is
    // already empty. The null test inside the loop covers a window destroyed by the closing of an
    // earlier one.
    abiertas_.clear();
    for (const QPointer<QWidget> &w : abiertas)
        if (w)
            w->close();
}

// finishCreation is called in each leaf's constructor and not in the base: by then the buttons
// exist and virtual calls reach the leaf class.
Tfmnuinformes::Tfmnuinformes(QWidget *parent) : TMenuInformes(mnuinformes_cpp::menu_informes(), parent) { finishCreation(); }

Tfmnucatalogos::Tfmnucatalogos(QWidget *parent) : TMenuInformes(mnuinformes_cpp::menu_catalogos(), parent) { finishCreation(); }

Tfmnucomproba::Tfmnucomproba(QWidget *parent) : TMenuInformes(mnuinformes_cpp::menu_comprobantes(), parent) { finishCreation(); }

Tfmnuexisten::Tfmnuexisten(QWidget *parent) : TMenuInformes(mnuinformes_cpp::menu_existencias(), parent) { finishCreation(); }

Tfmnumovimien::Tfmnumovimien(QWidget *parent) : TMenuInformes(mnuinformes_cpp::menu_movimientos(), parent) { finishCreation(); }
