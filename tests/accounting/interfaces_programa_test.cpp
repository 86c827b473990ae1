// The inventory interfaces inside the running program: the list opens from the maintenance menu and
// opens its new and modify screens as child windows of the main window, centred in its room.

#include "accounting/interfaces.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "support/programatest.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace {

using InterfacesEnElPrograma = ProgramaTest;

TEST_F(InterfacesEnElPrograma, LaListaAbreSusPantallasComoHijasDeLaVentanaPrincipal)
{
    Tfprincipal *w = login_en_pantalla();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(dispare_menu(w, QStringLiteral("MantInterfaz")));
    QPointer<Tfinterfaces> lista;
    QTRY_VERIFY((lista = w->findChild<Tfinterfaces *>()) != nullptr);
    ASSERT_TRUE(lista->QInterfaces->locate(QStringLiteral("ININ_ID"), 2));

    QTest::keyClick(lista->GrInterfaces, Qt::Key_F4);
    QPointer<Tfmodinterfaz> mod;
    QTRY_VERIFY((mod = w->findChild<Tfmodinterfaz *>()) != nullptr);
    EXPECT_EQ(mod->EdNombre->text(), QStringLiteral("ENTRADA DE MERCANCIA"));
    ASSERT_NE(mod->subWindow(), nullptr);
    EXPECT_EQ(mod->subWindow()->mdiArea(), w->mdi());
    EXPECT_TRUE(w->mdi()->viewport()->rect().contains(mod->subWindow()->geometry()));
    mod->subWindow()->close();
    QApplication::processEvents();

    QTest::keyClick(lista->GrInterfaces, Qt::Key_F5);
    QPointer<Tfnvainterfaz> nueva;
    QTRY_VERIFY((nueva = w->findChild<Tfnvainterfaz *>()) != nullptr);
    ASSERT_NE(nueva->subWindow(), nullptr);
    EXPECT_TRUE(w->mdi()->viewport()->rect().contains(nueva->subWindow()->geometry()));
    nueva->subWindow()->close();
    QApplication::processEvents();
}

}  // namespace
