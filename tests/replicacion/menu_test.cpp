// The main menu opens "Errores de replicación" as a modal dialog, for every user, without an access
// check.

#include "items/errreplica.h"
#include "platform/ui/datagrid.h"
#include "support/programatest.h"

#include <QAction>
#include <QApplication>
#include <QTest>

namespace {

using MenuReplicaTest = ProgramaTest;

// Logs in as each of two users in turn, opens the dialog from the main window's action, checks it
// there, and closes it by keyboard before the next user's turn.
TEST_F(MenuReplicaTest, TheRetryScreenOpensModalForAnyUser)
{
    for (const char *usuario : {"ADMIN", "BODEGUERO"}) {
        SCOPED_TRACE(usuario);
        Tfprincipal *w = login(QString::fromLatin1(usuario));
        ASSERT_TRUE(w);
        QAction *a = w->accion(QStringLiteral("ErroresReplicacion"));
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->isEnabled());
        // trigger() has to return with the dialog still open, since the checks run after it; a
        // blocking exec() would hold the test here.
        a->trigger();
        auto *pantalla = w->findChild<Tferrreplica *>();
        ASSERT_TRUE(pantalla);
        EXPECT_TRUE(pantalla->isVisible());
        EXPECT_TRUE(pantalla->isModal());
        EXPECT_EQ(pantalla->windowTitle(), QStringLiteral("Errores de replicación"));
        EXPECT_TRUE(informationTexts().isEmpty()) << "no access message";
        // Esc closes it.
        QTest::keyClick(pantalla->GrErrores, Qt::Key_Escape);
        QApplication::processEvents();
        QTest::qWait(10);
        // Searched for afresh, not through pantalla, which would dangle if closing deletes the
        // dialog; a hidden dialog passes too.
        EXPECT_FALSE(w->findChild<Tferrreplica *>() && w->findChild<Tferrreplica *>()->isVisible());
    }
}

}  // namespace
