// The import wizard inside the running program: the main menu opens step 1 as a child window centred
// in the main window's client area, and F2 opens step 2 the same way over it. (The program body
// registers every screen of the program for the rest of the process: this file comes after the tests
// that open the wizard without the program.)

#include "cierresenal.h"
#include "platform/ui/placement.h"
#include "stock/importarinv1.h"
#include "stock/importarinv2.h"
#include "stock/importarinv3.h"
#include "support/programatest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <csignal>
#include <unistd.h>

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

// An opening-stock line past the program's numbers inside the running program: the import ends
// with its message, step 3 stays usable, and kill still ends the program as "&Salir" does.
TEST_F(ImportacionEnElPrograma, AfterAnOverflowingImportTheProgramStillClosesOnKill)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("saldos.txt"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("100102,900000000000000,,900000000000000\n");
    }
    Tfprincipal *w = login_en_pantalla();
    ASSERT_NE(w, nullptr);
    // The signal handlers go back as they were however the test ends.
    struct Retiro {
        ~Retiro() { CierrePorSenal::retire(); }
    } retiro;
    CierrePorSenal cierre(w);
    ASSERT_TRUE(dispare_menu(w, QStringLiteral("MantImportar")));
    QPointer<Tfimportarinv1> paso1;
    QTRY_VERIFY((paso1 = w->findChild<Tfimportarinv1 *>()) != nullptr);
    paso1->RbArticulos->setFocus();
    for (int i = 0; i < 3; ++i)   // "Saldos iniciales"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QPointer<Tfimportarinv2> paso2;
    QTRY_VERIFY((paso2 = w->findChild<Tfimportarinv2 *>()) != nullptr);
    paso2->EdUbicacion->setFocus();
    QTest::keyClicks(paso2->EdUbicacion, ruta);
    QTest::keyClick(paso2->EdUbicacion, Qt::Key_F2);
    QPointer<Tfimportarinv3> paso3;
    QTRY_VERIFY((paso3 = w->findChild<Tfimportarinv3 *>()) != nullptr);
    paso3->setFocus();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : paso3.data(), Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(errorTexts().size(), 1) << errorTexts().join(" | ").toStdString();
    EXPECT_TRUE(errorTexts().value(0).contains(QStringLiteral("demasiado grande"))) << errorTexts().value(0).toStdString();
    ASSERT_FALSE(paso3.isNull());
    EXPECT_FALSE(paso3->importando());

    ::kill(::getpid(), SIGTERM);
    QElapsedTimer reloj;
    reloj.start();
    while (!w->cerrada() && reloj.elapsed() < 5000)
        QTest::qWait(10);
    EXPECT_TRUE(w->cerrada());
}

}  // namespace programa_importacion
