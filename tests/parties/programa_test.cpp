// The register of third parties inside the real program: the main menu's and the maintenance menu's
// "&Terceros" open it as a child window to browse, and a document's picker works over it.

#include "parties/dmter.h"
#include "parties/modtercero.h"
#include "parties/pantallas_terceros.h"
#include "parties/terceros.h"
#include "platform/ui/datagrid.h"
#include "shell/menumant.h"
#include "support/programatest.h"

#include <QAction>
#include <QLineEdit>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

class ProgramaTercerosTest : public ProgramaTest {
protected:
    static Tfterceros *registro(Tfprincipal *w)
    {
        for (QMdiSubWindow *s : w->mdi()->subWindowList())
            if (auto *t = qobject_cast<Tfterceros *>(s->widget()))
                return t;
        return nullptr;
    }
};

TEST_F(ProgramaTercerosTest, TheMenusOpenTheRegisterToBrowse)
{
    Tfprincipal *w = login();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // The data module stands where the program body puts it.
    ASSERT_NE(fdmter, nullptr);
    QAction *a = w->accion(QStringLiteral("MantTerceros"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isEnabled());
    a->trigger();
    Tfterceros *t = registro(w);
    ASSERT_NE(t, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(t->modo_consulta());
    EXPECT_EQ(t->subWindow()->windowTitle(), QStringLiteral("Busqueda de Terceros"));
    EXPECT_GE(t->GrTerceros->model()->rowCount(), 36);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();

    // Enter on a row opens the modify screen as another child window.
    t->GrTerceros->setFocus();
    ASSERT_GT(t->GrTerceros->model()->rowCount(), 0);
    t->GrTerceros->setCurrentIndex(t->GrTerceros->model()->index(0, 1));
    const QString nit = t->nit_actual();
    QTest::keyClick(t->GrTerceros, Qt::Key_Return);
    Tfmodtercero *m = nullptr;
    for (QMdiSubWindow *s : w->mdi()->subWindowList())
        if (auto *x = qobject_cast<Tfmodtercero *>(s->widget()))
            m = x;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->EdNit->text(), nit);
    m->subWindow()->close();
    t->subWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The maintenance menu's button opens it too.
    w->boton(QStringLiteral("BtMantenimiento"))->click();
    auto *menu = w->findChild<TFMenumant *>();
    ASSERT_NE(menu, nullptr);
    QPushButton *b = menu->boton(QStringLiteral("BtTerceros"));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isEnabled());
    b->click();
    t = registro(w);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->modo_consulta());
}

TEST_F(ProgramaTercerosTest, APickerOverTheMainWindow)
{
    Tfprincipal *w = login();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTimer::singleShot(0, [] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<Tfterceros *>(v); t && t->isVisible()) {
                EXPECT_FALSE(t->modo_consulta());
                // Only active third parties: the inactive supplier of the demo is not offered.
                EXPECT_EQ(t->GrTerceros->model()->rowCount(), 1);
                t->GrTerceros->setFocus();
                QTest::keyClick(t->GrTerceros, Qt::Key_Return);
                return;
            }
        ADD_FAILURE() << "no picker";
    });
    EXPECT_EQ(elija_tercero(QStringLiteral("ECONOMIA")), QStringLiteral("900567890"));
    QTimer::singleShot(0, [] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<Tfterceros *>(v); t && t->isVisible()) {
                EXPECT_EQ(t->GrTerceros->model()->rowCount(), 0);
                QTest::keyClick(t->GrTerceros, Qt::Key_Escape);
                return;
            }
    });
    EXPECT_EQ(elija_tercero(QStringLiteral("EL PROGRESO")), QString());
}

}  // namespace
