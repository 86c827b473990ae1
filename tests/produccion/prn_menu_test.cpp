// The production menu, in the program: the main window's "&Orden Producción" button opens it in the
// lower left corner of the client area; "&Orden Producción" opens a new, independent order screen on
// every click, "&Plan de producción" is disabled while the plan screen is not; Esc closes the menu.

#include "support/programatest.h"

#include "production/mnuproduc.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>


namespace prn {

class PrnMenu : public ProgramaTest {
protected:
    static QList<QWidget *> pantallas(Tfprincipal *w, const char *clase)
    {
        QList<QWidget *> r;
        for (QMdiSubWindow *s : w->mdi()->subWindowList())
            if (s->widget() && s->widget()->objectName() == QLatin1String(clase))
                r << s->widget();
        return r;
    }
};

TEST_F(PrnMenu, TheButtonOpensTheMenuWhichOpensOrdersAndClosesWithEsc)
{
    Tfprincipal *w = login_en_pantalla();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->BtProduccion->isHidden());
    QTest::mouseClick(w->BtProduccion, Qt::LeftButton);
    const QList<QWidget *> menus = pantallas(w, "Tfmnuproduc");
    ASSERT_EQ(menus.size(), 1);
    QPointer<Tfmnuproduc> menu = qobject_cast<Tfmnuproduc *>(menus.first());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Producción"));
    EXPECT_EQ(menu->size(), QSize(Tfmnuproduc::Ancho, Tfmnuproduc::Alto));
    EXPECT_EQ(menu->BtPlan->text(), QStringLiteral("&Plan de producción"));
    EXPECT_EQ(menu->BtOrden->text(), QStringLiteral("&Orden Producción"));
    // The lower left corner of the client area.
    QMdiSubWindow *sub = menu->subWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->x(), 1);
    EXPECT_EQ(sub->y(), qMax(0, w->mdi()->viewport()->height() - Tfmnuproduc::Alto - 280));
    // The plan screen comes with the planning issue.
    EXPECT_EQ(menu->BtPlan->isEnabled(), RegistroPantallas::instancia().existe(QStringLiteral("Tfplanproduc")));

    // The order screen is part of the program: every click opens a new, independent one.
    ASSERT_TRUE(RegistroPantallas::instancia().existe(QStringLiteral("Tfproduccion")));
    EXPECT_TRUE(menu->BtOrden->isEnabled());
    QTest::mouseClick(menu->BtOrden, Qt::LeftButton);
    QTest::mouseClick(menu->BtOrden, Qt::LeftButton);
    const QList<QWidget *> ordenes = pantallas(w, "Tfproduccion");
    ASSERT_EQ(ordenes.size(), 2);
    EXPECT_NE(ordenes[0], ordenes[1]);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    for (QWidget *o : ordenes)
        o->close();

    w->mdi()->setActiveSubWindow(menu->subWindow());
    menu->BtOrden->setFocus();
    QTest::keyClick(menu->BtOrden, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(menu.isNull() || !menu->isVisible());
    EXPECT_TRUE(pantallas(w, "Tfmnuproduc").isEmpty());
}

}  // namespace prn
