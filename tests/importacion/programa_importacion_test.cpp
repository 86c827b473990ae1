// The import wizard inside the running program: the main menu opens step 1 as a child window centred
// in the main window's client area, and F2 opens step 2 the same way over it. (The program body
// registers every screen of the program for the rest of the process: this file comes after the tests
// that open the wizard without the program.)

#include "platform/ui/placement.h"
#include "stock/importarinv1.h"
#include "stock/importarinv2.h"
#include "support/programatest.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

namespace programa_importacion {

using ImportacionEnElPrograma = ProgramaTest;

TEST_F(ImportacionEnElPrograma, TheMenuOpensStepOneAndF2StepTwoCentredInTheMainWindow)
{
    Tfprincipal *w = login_en_pantalla();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(dispare_menu(w, QStringLiteral("MantImportar")));
    QPointer<Tfimportarinv1> paso1;
    QTRY_VERIFY((paso1 = w->findChild<Tfimportarinv1 *>()) != nullptr);
    ASSERT_NE(paso1->subWindow(), nullptr);
    EXPECT_EQ(paso1->size(), QSize(405, 380));
    auto centrada = [](QMdiSubWindow *sub) {
        const QPoint esperada = ui::centredPosition(ui::mainClientSize(sub), sub->size());
        const QRect area(QPoint(0, 0), ui::childArea(sub));
        // Where the rule's place fits in the area, the window is there; else it was moved inside.
        if (area.contains(QRect(esperada, sub->size())))
            EXPECT_EQ(sub->pos(), esperada);
        EXPECT_TRUE(area.contains(sub->geometry()));
    };
    centrada(paso1->subWindow());

    QTest::keyClick(paso1->RbArticulos, Qt::Key_F2);
    QPointer<Tfimportarinv2> paso2;
    QTRY_VERIFY((paso2 = w->findChild<Tfimportarinv2 *>()) != nullptr);
    ASSERT_NE(paso2->subWindow(), nullptr);
    EXPECT_EQ(paso2->size(), QSize(405, 380));
    centrada(paso2->subWindow());
    EXPECT_TRUE(paso1);   // step 1 stays open behind
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
}

}  // namespace programa_importacion
