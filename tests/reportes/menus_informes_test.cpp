// The report menus in the program: "In&formes" opens "Informes" near the bottom of the main window;
// its buttons open the four sub-menus, each button of a sub-menu asks for its right before it opens a
// report; a refusal closes the menu but "Existencias"; closing "Informes" closes everything opened
// from it.

#include "support/programatest.h"

#include "reports/mnuinformes.h"
#include "reports/rangoreporte.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace menus_informes {

class MenusInformes : public ProgramaTest {
protected:
    static QList<QWidget *> pantallas(Tfprincipal *w, const char *clase)
    {
        QList<QWidget *> r;
        for (QMdiSubWindow *s : w->mdi()->subWindowList())
            if (s->widget() && s->widget()->objectName() == QLatin1String(clase) && s->isVisible())
                r << s->widget();
        return r;
    }
    template <typename T>
    static T *unica(Tfprincipal *w, const char *clase)
    {
        const QList<QWidget *> l = pantallas(w, clase);
        EXPECT_EQ(l.size(), 1) << clase;
        return l.size() == 1 ? qobject_cast<T *>(l.first()) : nullptr;
    }
    // Alt + the button's letter, on the menu, as a user would.
    static void tecla(TMenuInformes *menu, char letra)
    {
        menu->subWindow()->mdiArea()->setActiveSubWindow(menu->subWindow());
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco && menu->isAncestorOf(foco) ? foco : static_cast<QWidget *>(menu), letra, Qt::AltModifier);
        QApplication::processEvents();
    }
    Tfmnuinformes *abra_informes(Tfprincipal *w)
    {
        EXPECT_TRUE(w->BtInformes->isEnabled());
        QTest::mouseClick(w->BtInformes, Qt::LeftButton);
        QApplication::processEvents();
        return unica<Tfmnuinformes>(w, "Tfmnuinformes");
    }
    // Grants `usuario` an option of INVENTARIO (before the program starts).
    void conceda(const QString &usuario, int opcion)
    {
        loc.exec(loc.companyPath(),
                 QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                                "values (?, 'INVENTARIO', ?, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"),
                 {usuario, opcion});
    }
};

// Every menu: its caption, size, place, buttons in order.
TEST_F(MenusInformes, EachMenuHasItsCaptionSizePlaceAndButtons)
{
    Tfprincipal *w = login_en_pantalla();
    ASSERT_NE(w, nullptr);
    Tfmnuinformes *informes = abra_informes(w);
    ASSERT_NE(informes, nullptr);
    struct Caso {
        char letra;   // the "Informes" button that opens it (0: "Informes" itself)
        const char *clase, *titulo;
        QSize tamano;
        int izquierda;
        QStringList botones;
    };
    const Caso casos[] = {
        {0, "Tfmnuinformes", "Informes", {163, 174}, 1, {"&Catálogos", "Com&probantes", "&Existencias", "&Movimientos"}},
        {'c', "Tfmnucatalogos", "Catálogos", {168, 232}, 165,
         {"&Catálogo artículos", "&Productos", "Códigos &barras", "Grupos &inventario", "&Marcas", "Bo&degas"}},
        {'p', "Tfmnucomproba", "Comprobantes", {193, 112}, 165, {"Cro&nológico", "Con&secutivos"}},
        {'e', "Tfmnuexisten", "Existencias", {179, 343}, 165,
         {"E&xistencias", "Existencia y cos&to", "Sobre Má&ximo", "Ba&jo Mínimo", "Dis&ponibilidad", "R&otación", "Re&servas",
          "Or&denes", "En t&ránsito", "ABC del Inventario"}},
        {'m', "Tfmnumovimien", "Movimientos", {181, 225}, 165,
         {"Mov. x artí&culo", "&Kardex", "Comparati&vo", "Doc. x artícu&lo", "&Ensambles", "&Ordenes producción"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clase);
        if (c.letra)
            tecla(informes, c.letra);
        auto *menu = unica<TMenuInformes>(w, c.clase);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->windowTitle(), QString::fromUtf8(c.titulo));
        // The size is the window's, its frame and caption included.
        QMdiSubWindow *sub = menu->subWindow();
        EXPECT_EQ(sub->size(), c.tamano);
        EXPECT_EQ(sub->x(), c.izquierda);
        EXPECT_EQ(sub->y(), qMax(0, w->mdi()->viewport()->height() - c.tamano.height() - 120));
        QStringList textos;
        for (QPushButton *b : menu->botones()) {
            textos << b->text();
            // Every button shows its whole caption.
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&'))) << b->text().toStdString();
            EXPECT_LE(b->geometry().bottom(), menu->height()) << b->text().toStdString();
        }
        EXPECT_EQ(textos, c.botones);
        if (c.letra)
            EXPECT_TRUE(informes->abiertas().contains(menu));
    }
    // Every click opens one more window: nothing is reused.
    tecla(informes, 'c');
    EXPECT_EQ(pantallas(w, "Tfmnucatalogos").size(), 2);
}

// The reports whose right is refused: the message, and the menu closes but "Existencias"; the buttons
// without an option open for every user; a granted right opens the report, owned by the menu.
TEST_F(MenusInformes, ARefusedRightShowsTheMessageAndClosesTheMenuButExistencias)
{
    conceda(QStringLiteral("BODEGUERO"), 121);
    Tfprincipal *w = login_en_pantalla(QStringLiteral("BODEGUERO"));
    ASSERT_NE(w, nullptr);
    const QString negado = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
    Tfmnuinformes *informes = abra_informes(w);
    ASSERT_NE(informes, nullptr);

    tecla(informes, 'e');
    QPointer<Tfmnuexisten> existencias = unica<Tfmnuexisten>(w, "Tfmnuexisten");
    ASSERT_NE(existencias, nullptr);
    dialogs.clear();
    tecla(existencias, 'x');   // "E&xistencias", option 110
    EXPECT_EQ(informationTexts(), QStringList{negado});
    EXPECT_TRUE(pantallas(w, "Tfrngexistencias").isEmpty());
    ASSERT_TRUE(existencias);
    EXPECT_TRUE(existencias->isVisible());
    // "Sobre Má&ximo" (its letter is the stock's too: reached by Tab, pressed by Enter) asks for no right.
    dialogs.clear();
    QPushButton *sobre_maximo = existencias->boton(QStringLiteral("Sobre Má&ximo"));
    ASSERT_NE(sobre_maximo, nullptr);
    sobre_maximo->setFocus();
    QTest::keyClick(sobre_maximo, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(informationTexts().isEmpty());
    auto *maximos = unica<QWidget>(w, "Tfrngmaximos");
    ASSERT_NE(maximos, nullptr);
    EXPECT_TRUE(existencias->abiertas().contains(maximos));

    tecla(informes, 'm');
    QPointer<Tfmnumovimien> movimientos = unica<Tfmnumovimien>(w, "Tfmnumovimien");
    ASSERT_NE(movimientos, nullptr);
    dialogs.clear();
    tecla(movimientos, 'k');   // "&Kardex", option 121: granted
    EXPECT_TRUE(informationTexts().isEmpty());
    EXPECT_EQ(pantallas(w, "Tfrngkardexarti").size(), 1);
    ASSERT_TRUE(movimientos);
    EXPECT_TRUE(movimientos->isVisible());
    tecla(movimientos, 'c');   // "Mov. x artí&culo", option 120: refused, the menu closes
    EXPECT_EQ(informationTexts(), QStringList{negado});
    EXPECT_TRUE(pantallas(w, "Tfrngcomprarti").isEmpty());
    EXPECT_TRUE(!movimientos || !movimientos->isVisible());
    // Its report went with it.
    EXPECT_TRUE(pantallas(w, "Tfrngkardexarti").isEmpty());

    // "&Ensambles" and "&Ordenes producción" ask for no right.
    for (const char *clase : {"Tfrngensambles", "Tfrngproduccion"}) {
        if (!RegistroPantallas::instancia().existe(QString::fromLatin1(clase)))
            continue;
        tecla(informes, 'm');
        auto *menu = qobject_cast<Tfmnumovimien *>(pantallas(w, "Tfmnumovimien").value(0));
        ASSERT_NE(menu, nullptr);
        dialogs.clear();
        tecla(menu, clase == QLatin1String("Tfrngensambles") ? 'e' : 'o');
        EXPECT_TRUE(informationTexts().isEmpty()) << clase;
        EXPECT_EQ(pantallas(w, clase).size(), 1) << clase;
        menu->close();
        QApplication::processEvents();
    }
}

// Closing "Informes" (Esc) closes its sub-menus and the reports they opened.
TEST_F(MenusInformes, ClosingInformesClosesItsSubMenusAndTheirReports)
{
    Tfprincipal *w = login_en_pantalla();
    ASSERT_NE(w, nullptr);
    QPointer<Tfmnuinformes> informes = abra_informes(w);
    ASSERT_NE(informes, nullptr);
    tecla(informes, 'e');
    auto *existencias = unica<Tfmnuexisten>(w, "Tfmnuexisten");
    ASSERT_NE(existencias, nullptr);
    tecla(existencias, 'x');
    tecla(existencias, 'j');
    tecla(informes, 'm');
    auto *movimientos = unica<Tfmnumovimien>(w, "Tfmnumovimien");
    ASSERT_NE(movimientos, nullptr);
    tecla(movimientos, 'k');
    for (const char *clase : {"Tfrngexistencias", "Tfrngminimos", "Tfrngkardexarti"})
        EXPECT_EQ(pantallas(w, clase).size(), 1) << clase;

    // Shift+Esc is no Esc.
    informes->subWindow()->mdiArea()->setActiveSubWindow(informes->subWindow());
    QTest::keyClick(informes->botones().first(), Qt::Key_Escape, Qt::ShiftModifier);
    QApplication::processEvents();
    ASSERT_TRUE(informes);
    EXPECT_TRUE(informes->isVisible());

    QTest::keyClick(informes->botones().first(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!informes || !informes->isVisible());
    for (const char *clase : {"Tfmnuinformes", "Tfmnuexisten", "Tfmnumovimien", "Tfrngexistencias", "Tfrngminimos",
                              "Tfrngkardexarti"})
        EXPECT_TRUE(pantallas(w, clase).isEmpty()) << clase;
}

// "Existencias": Tab goes E&xistencias, Ba&jo Mínimo, Existencia y cos&to, … and ends at Sobre Má&ximo.
TEST_F(MenusInformes, ExistenciasTabOrderDiffersFromTheColumn)
{
    Tfprincipal *w = login_en_pantalla();
    ASSERT_NE(w, nullptr);
    Tfmnuinformes *informes = abra_informes(w);
    ASSERT_NE(informes, nullptr);
    tecla(informes, 'e');
    auto *menu = unica<Tfmnuexisten>(w, "Tfmnuexisten");
    ASSERT_NE(menu, nullptr);
    menu->subWindow()->mdiArea()->setActiveSubWindow(menu->subWindow());
    EXPECT_EQ(QApplication::focusWidget(), menu->boton(QStringLiteral("E&xistencias")));
    menu->botones().first()->setFocus();
    // A button whose report is not part of the program is disabled and Tab passes it.
    QStringList esperado;
    for (const char *texto : {"E&xistencias", "Ba&jo Mínimo", "Existencia y cos&to", "Dis&ponibilidad", "R&otación",
                              "Re&servas", "Or&denes", "En t&ránsito", "ABC del Inventario", "Sobre Má&ximo"})
        if (QPushButton *b = menu->boton(QString::fromUtf8(texto)); b && b->isEnabled())
            esperado << b->text();
    QStringList orden;
    for (int i = 0; i < esperado.size(); ++i) {
        auto *b = qobject_cast<QPushButton *>(QApplication::focusWidget());
        ASSERT_NE(b, nullptr);
        orden << b->text();
        QTest::keyClick(b, Qt::Key_Tab);
    }
    EXPECT_EQ(orden, esperado);
    EXPECT_GE(esperado.size(), 7);
}

}  // namespace menus_informes
