// The main menu's "&Hacer orden mercancia" inside the real program: it opens a new order, never a
// summed order the search left for the order screen.

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "stock/dminv.h"
#include "stock/ordenmcia.h"
#include "support/programatest.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class ord_Menu : public ProgramaTest {};

TEST_F(ord_Menu, TheMenusNewOrderForgetsASummedOrderLeftForIt)
{
    Tfprincipal *w = login();
    ASSERT_NE(fdmInv, nullptr);
    // A registered order of the demo, as if the search had summed it and not opened the screen.
    const QString registrada =
        fdm->Velquor.selectValue(QStringLiteral("select first 1 ORIN_ID from ORDENES_INVENTARIO where ORIN_ID > 0 order by ORIN_ID")).toString();
    ASSERT_FALSE(registrada.isEmpty());
    fdmInv->id_orden_consolidada = registrada;
    QAction *a = w->accion(QStringLiteral("HacerOrden"));
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(fdmInv->id_orden_consolidada.isEmpty());
    Tfordenmcia *orden = nullptr;
    for (QMdiSubWindow *s : w->mdi()->subWindowList())
        if (auto *t = qobject_cast<Tfordenmcia *>(s->widget()))
            orden = t;
    ASSERT_NE(orden, nullptr);
    EXPECT_EQ(orden->orden_entregada(), 0);
    EXPECT_TRUE(orden->CDetalle->isEmpty());
}

}  // namespace
