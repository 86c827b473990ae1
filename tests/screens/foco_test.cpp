// The cursor where the clerk's hands are: every screen opens with the cursor in its first input and
// the keys typed right after the key that opened it land there; Esc closes a screen's whole window;
// Alt letters act on the window that holds the focus first and then open the main window's menus, one
// press of a main window's button letter presses it, and a grid keeps its own Ctrl+A.
//
// Keys go through the window (QTest on the QWindow), as a keyboard sends them: the window's
// shortcuts, the screens' key handling and the focus decide where each one lands.

#include "documents/busquedadocumento.h"
#include "items/buscarti.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/screenbase.h"
#include "stock/entrada.h"
#include "support/todaspantallas.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

namespace {

class FocoTest : public TodasPantallasTest {
protected:
    Tfprincipal *abra_principal()
    {
        Tfprincipal *w = login_en_pantalla();
        EXPECT_NE(w, nullptr);
        return w;
    }
    // The window that takes the keyboard now: the active one, as a window manager would send keys.
    static QWindow *ventana_activa()
    {
        if (QWindow *v = QGuiApplication::focusWindow())
            return v;
        QWidget *w = QApplication::activeWindow();
        return w ? w->windowHandle() : nullptr;
    }
    // A key combination typed on the keyboard, no waiting after it.
    static void tecla(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWindow *v = ventana_activa();
        ASSERT_NE(v, nullptr) << "no window takes the keyboard";
        QTest::keyClick(v, key, mods);
    }
    // Characters typed one after the other, each to whatever window is active when it is typed.
    static void escriba(const QString &texto)
    {
        for (const QChar c : texto) {
            QWindow *v = ventana_activa();
            ASSERT_NE(v, nullptr) << "no window takes the keyboard";
            QTest::keyClick(v, char(c.toLatin1()));
        }
    }
    template <typename T>
    static T *hija_activa(Tfprincipal *w)
    {
        QMdiSubWindow *sub = w->mdi()->activeSubWindow();
        return sub ? qobject_cast<T *>(sub->widget()) : nullptr;
    }
    static QStringList hijas(Tfprincipal *w)
    {
        QStringList nombres;
        for (QMdiSubWindow *s : w->mdi()->subWindowList())
            if (s->isVisible())
                nombres << (s->widget() ? s->widget()->objectName() : QStringLiteral("(empty frame)"));
        return nombres;
    }
    static QString nombre(const QWidget *w)
    {
        if (!w)
            return QStringLiteral("(nothing)");
        return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
    }
};

// The searches of the clerk's day, each opened with its key and typed into at once.
TEST_F(FocoTest, ASearchOpenedWithItsKeyKeepsEveryCharacterTypedRightAfter)
{
    Tfprincipal *w = abra_principal();
    ASSERT_TRUE(w);
    const struct {
        const char *nombre;
        const char *abre_antes;   // a screen opened first from the menu, or null
        Qt::Key clave;
        Qt::KeyboardModifiers mods;
        const char *clase;
        const char *texto;
    } casos[] = {
        {"item search from the menu (Ctrl+F2)", nullptr, Qt::Key_F2, Qt::ControlModifier, "TFBuscarti", "arroz"},
        {"entry search from the menu (Shift+F1)", nullptr, Qt::Key_F1, Qt::ShiftModifier, "Tfbuscentrada", "proveedor"},
        {"item search from an entry (F9)", "RegistrarEntradas", Qt::Key_F9, Qt::NoModifier, "TFBuscarti", "azucar"},
        {"entry search from an entry (F4)", "RegistrarEntradas", Qt::Key_F4, Qt::NoModifier, "Tfbuscentrada", "gomez"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.abre_antes) {
            ASSERT_TRUE(dispare_menu(w, QString::fromLatin1(c.abre_antes)));
            QApplication::processEvents();
        }
        tecla(c.clave, c.mods);
        escriba(QString::fromLatin1(c.texto));
        QWidget *foco = QApplication::focusWidget();
        auto *caja = qobject_cast<QLineEdit *>(foco);
        ASSERT_TRUE(caja) << "the cursor is on " << nombre(foco).toStdString();
        QWidget *pantalla = caja;
        while (pantalla && !dynamic_cast<ui::ScreenBehaviour *>(pantalla))
            pantalla = pantalla->parentWidget();
        ASSERT_TRUE(pantalla);
        EXPECT_EQ(pantalla->objectName(), QString::fromLatin1(c.clase));
        EXPECT_EQ(caja->objectName(), QStringLiteral("EdBuscar"));
        EXPECT_EQ(caja->text(), QString::fromLatin1(c.texto)) << "a character typed right after the key was lost";
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        cierre_hijas(w);
    }
}

// Every screen of the program, opened as its menu or its opener opens it: the cursor is inside it,
// on an input when it has one (never on the screen itself, which would swallow the keys); Esc then
// closes it whole, leaving no empty frame behind.
TEST_F(FocoTest, EveryScreenOpensWithTheCursorInAnInputAndEscClosesItsWholeWindow)
{
    Tfprincipal *w = abra_principal();
    ASSERT_TRUE(w);
    const QStringList clases = clases_registradas();
    ASSERT_GE(clases.size(), 10);
    QStringList sin_foco, en_boton, sin_cerrar;
    for (const QString &clase : clases) {
        SCOPED_TRACE(clase.toStdString());
        // The main window active again after a window of its own closed (a window manager does that).
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        dialogs.clear();
        prepare_pantalla(clase);
        if (clase == QLatin1String("TFBuscarti"))
            fdm->modo_consulta = true;
        QPointer<QWidget> pantalla = w->abra_pantalla(clase);
        QApplication::processEvents();
        if (!pantalla || !pantalla->isVisible()) {
            cierre_hijas(w);
            continue;   // a screen that says why it cannot open (nothing handed to it) and closes
        }
        QWidget *foco = QApplication::focusWidget();
        if (!foco || foco == pantalla || !pantalla->isAncestorOf(foco)) {
            sin_foco << clase + QStringLiteral(": ") + nombre(foco);
        } else if (QWidget *primera = ui::firstInput(pantalla);
                   primera && !qobject_cast<QAbstractButton *>(primera) && qobject_cast<QAbstractButton *>(foco)) {
            en_boton << clase + QStringLiteral(": ") + nombre(foco) + QStringLiteral(" before ") + nombre(primera);
        }

        // Esc, answering Yes to a question about typed work (none was typed).
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        const bool hija = qobject_cast<QMdiSubWindow *>(pantalla->parentWidget()) != nullptr;
        tecla(Qt::Key_Escape);
        QApplication::processEvents();
        dialogs.clearDefaultAnswer();
        // The item cards are the exception their buttons show: Esc is their "Esc: Cancelar", which
        // empties the card and keeps it ("Salir" closes). Even there no frame is left without its screen.
        const bool cancela = clase == QLatin1String("Tfedtarticulo") || clase == QLatin1String("Tfnvoarticulo");
        // The two stock queries keep Esc: the inventory query closes with F11 ("Esc:Salir" is a
        // click), the monthly movement with the window's close button only. The master catalogue
        // prints close with F5 ("ESC: Salir" is a click), the price formula by its "ESC:Cancelar" click.
        const bool sin_esc = clase == QLatin1String("Tfconsinven") || clase == QLatin1String("Tfconsmovcons") ||
                             clase == QLatin1String("Tfrnggrupos") || clase == QLatin1String("Tfrngmarcas") ||
                             clase == QLatin1String("Tfrngbodegas") || clase == QLatin1String("Tfcalcprecios");
        if (sin_esc) {
            if (!pantalla || !pantalla->isVisible())
                sin_cerrar << clase + QStringLiteral(": Esc closed a query that keeps it");
        } else if (pantalla && pantalla->isVisible() && !cancela)
            sin_cerrar << clase + QStringLiteral(": still open");
        else if (pantalla && !pantalla->isVisible() && cancela)
            sin_cerrar << clase + QStringLiteral(": Esc closed a card that cancels");
        else if (hija && (!pantalla || !pantalla->isVisible()) && !hijas(w).isEmpty())
            sin_cerrar << clase + QStringLiteral(": left ") + hijas(w).join(u',');
        cierre_hijas(w);
    }
    EXPECT_TRUE(sin_foco.isEmpty()) << "the cursor is not in the screen:\n" << sin_foco.join(u'\n').toStdString();
    EXPECT_TRUE(en_boton.isEmpty()) << "the cursor is on a button:\n" << en_boton.join(u'\n').toStdString();
    EXPECT_TRUE(sin_cerrar.isEmpty()) << "Esc did not close the window:\n" << sin_cerrar.join(u'\n').toStdString();
}

// Alt letters with a child window open are the child's first: they act on its own buttons and choices.
// A letter it does not use opens the main window's menu that has it (the menus stay at hand while a child
// works), and fires nothing else of the main window (its document buttons).
TEST_F(FocoTest, AltLettersActOnTheActiveWindowFirstAndThenOnTheMenus)
{
    Tfprincipal *w = abra_principal();
    ASSERT_TRUE(w);
    ASSERT_TRUE(dispare_menu(w, QStringLiteral("BusquedaEntradas")));
    QApplication::processEvents();
    auto *b = hija_activa<TBusquedaDocumento>(w);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->EdBuscar->hasFocus());
    const struct {
        Qt::Key letra;
        int eleccion;       // the "Buscar por" choice the letter takes, -1 when the screen has no such letter
        const char *menu;   // the main window's menu it opens, null: none
        const char *por_que;
    } casos[] = {
        {Qt::Key_N, TBusquedaDocumento::Numero, nullptr, "\"&Número\" of the search, not the main window's \"E&ntradas\""},
        {Qt::Key_R, TBusquedaDocumento::Referencia, nullptr, "\"&Referencia\", not the main menu's \"A&rtículos\""},
        {Qt::Key_P, TBusquedaDocumento::Concepto, nullptr, "\"Conce&pto\""},
        {Qt::Key_T, TBusquedaDocumento::Tercero, nullptr, "\"&Tercero\", not the main menu's \"Man&tenimiento\""},
        {Qt::Key_D, -1, "MenuDocumentos", "nothing of the search: the main menu's \"&Documentos\" opens"},
        {Qt::Key_A, -1, "MenuArchivo", "nothing of the search: the main menu's \"&Archivo\" opens"},
        {Qt::Key_V, -1, "MenuVentana", "the main menu's \"&Ventana\", not the main window's \"Reser&vas\""},
        {Qt::Key_I, -1, "MenuInformes", "the main menu's \"&Informes\", not the main window's \"In&formes\""},
        {Qt::Key_U, -1, nullptr, "nothing: the main window's \"Artíc&ulos\" does not open"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.por_que);
        const int antes = b->RgBuscar->checkedId();
        tecla(c.letra, Qt::AltModifier);
        QTest::qWait(150);   // long enough for a button's animated click by its letter
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        EXPECT_EQ(menu ? menu->objectName() : QString(), c.menu ? QString::fromUtf8(c.menu) : QString());
        if (menu) {
            // One press opens it, with its first entry chosen; Esc closes it and the cursor is back.
            EXPECT_NE(menu->activeAction(), nullptr);
            QTest::keyClick(menu, Qt::Key_Escape);
            QApplication::processEvents();
            if (QWidget *abierto = QApplication::activePopupWidget())
                abierto->close();
            QApplication::processEvents();
            b->EdBuscar->setFocus();
        }
        EXPECT_EQ(hijas(w), QStringList{b->objectName()});
        EXPECT_EQ(b->RgBuscar->checkedId(), c.eleccion >= 0 ? c.eleccion : antes);
        EXPECT_EQ(b->EdBuscar->text(), QString()) << "the letter was typed into the box";
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    }
    cierre_hijas(w);

    // No child holding the focus: the main window's own letters work as before.
    w->activateWindow();
    QApplication::processEvents();
    tecla(Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hijas(w).isEmpty(); }, 2000))
        << "\"E&ntradas\" opens the entries from the main window";
    cierre_hijas(w);
}

// With no child window holding the focus, one press of a letter the main window's buttons share with its
// menus presses the button: Alt+C "&Cambiar costo" (the menu "Edi&ción" has it too) and Alt+V
// "Reser&vas" (and "&Ventana"). A letter only a menu has opens that menu.
TEST_F(FocoTest, OnePressOfAButtonsLetterInTheMainWindowPressesIt)
{
    Tfprincipal *w = abra_principal();
    ASSERT_TRUE(w);
    const struct {
        Qt::Key letra;
        const char *pantalla;   // the screen the button opens, null: a menu
        const char *menu;
    } casos[] = {
        {Qt::Key_C, "Tfcambcosto", nullptr},
        {Qt::Key_V, "Tfreservas", nullptr},
        {Qt::Key_D, nullptr, "MenuDocumentos"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QKeySequence(c.letra).toString().toStdString());
        w->activateWindow();
        QApplication::processEvents();
        tecla(c.letra, Qt::AltModifier);
        if (c.pantalla) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return hijas(w).contains(QString::fromLatin1(c.pantalla)); }, 2000))
                << hijas(w).join(u',').toStdString();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        } else {
            QTest::qWait(150);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            EXPECT_EQ(menu ? menu->objectName() : QString(), QString::fromLatin1(c.menu));
            EXPECT_TRUE(hijas(w).isEmpty());
            if (menu)
                menu->close();
        }
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        cierre_hijas(w);
    }
}

TEST_F(FocoTest, CtrlAInAGridSelectsItsRowsAndOpensNoNewItem)
{
    Tfprincipal *w = abra_principal();
    ASSERT_TRUE(w);
    tecla(Qt::Key_F2, Qt::ControlModifier);
    auto *b = hija_activa<TFBuscarti>(w);
    ASSERT_NE(b, nullptr);
    b->GrArticulos->setFocus();
    ASSERT_GT(b->GrArticulos->model()->rowCount(), 1);
    tecla(Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(hijas(w), QStringList{QStringLiteral("TFBuscarti")}) << "Ctrl+A opened \"Nuevo artículo\"";
    EXPECT_EQ(b->GrArticulos->selectionModel()->selectedRows().size(), b->GrArticulos->model()->rowCount());
    EXPECT_TRUE(b->GrArticulos->hasFocus());
    cierre_hijas(w);
}

TEST_F(FocoTest, EveryMenuOfTheMainWindowHasItsOwnAltLetter)
{
    Tfprincipal *w = abra_principal();
    ASSERT_TRUE(w);
    QHash<QKeySequence, QString> letras;
    QStringList repetidas, sin_letra;
    for (QAction *a : w->menuBar()->actions()) {
        const QKeySequence letra = QKeySequence::mnemonic(a->text());
        if (letra.isEmpty())
            sin_letra << a->text();
        else if (letras.contains(letra))
            repetidas << letras.value(letra) + QStringLiteral(" / ") + a->text();
        else
            letras.insert(letra, a->text());
    }
    EXPECT_TRUE(sin_letra.isEmpty()) << sin_letra.join(", ").toStdString();
    EXPECT_TRUE(repetidas.isEmpty()) << repetidas.join(", ").toStdString();
    EXPECT_TRUE(letras.values().contains(QStringLiteral("Man&tenimiento")));
    // Not taken by a button of the main window either.
    const QKeySequence mantenimiento = QKeySequence::mnemonic(QStringLiteral("Man&tenimiento"));
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->window() == w && !w->mdi()->isAncestorOf(b))
            EXPECT_NE(QKeySequence::mnemonic(b->text()), mantenimiento) << b->text().toStdString();
}

}  // namespace

namespace {

// The keys a new entry answers to besides F2 and Esc are written on it, where the clerk reads them.
TEST_F(FocoTest, TheEntryScreenShowsTheKeysItAnswersTo)
{
    Tfprincipal *w = abra_principal();
    ASSERT_TRUE(w);
    ASSERT_TRUE(dispare_menu(w, QStringLiteral("RegistrarEntradas")));
    QApplication::processEvents();
    auto *e = hija_activa<Tfentrada>(w);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->LbTeclas, nullptr);
    EXPECT_TRUE(e->LbTeclas->isVisible());
    for (const char *tecla : {"F4", "F6", "F8", "F9", "Mayús+F6"})
        EXPECT_TRUE(e->LbTeclas->text().contains(QString::fromUtf8(tecla))) << tecla;
    // Inside the screen, not cut by it.
    const QRect dentro(e->LbTeclas->mapTo(e, QPoint(0, 0)), e->LbTeclas->size());
    EXPECT_TRUE(e->rect().contains(dentro));
    EXPECT_GE(e->LbTeclas->width(), e->LbTeclas->sizeHint().width());
    cierre_hijas(w);
}

}  // namespace
