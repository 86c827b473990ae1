// The entry search and consultation inside the running program, on the demo company: the main menu
// opens the search as a child window on the entries of the user's branch, F4 the consultation.
// (The program body registers every screen of the program for the rest of the process: this file
// comes after the tests that open screens without the program.)

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "stock/buscentrada.h"
#include "stock/edtentrada.h"
#include "support/programatest.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QTest>

namespace programa_entradas {

using BusquedaEnElPrograma = ProgramaTest;

TEST_F(BusquedaEnElPrograma, TheMenuOpensTheSearchOnTheDemoAndF4TheConsultationAsChildWindows)
{
    Tfprincipal *w = login_en_pantalla();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(dispare_menu(w, QStringLiteral("BusquedaEntradas")));
    QPointer<Tfbuscentrada> busqueda;
    QTRY_VERIFY((busqueda = w->findChild<Tfbuscentrada *>()) != nullptr);
    ASSERT_NE(busqueda->subWindow(), nullptr);
    EXPECT_TRUE(w->mdi()->viewport()->rect().contains(busqueda->subWindow()->geometry()));
    // ADMIN belongs to branch 1: the demo's entries of MED and of every branch's prefix, none of ITA.
    QTRY_VERIFY(busqueda->CBusccomp->recordCount() > 0);
    QSet<QString> prefijos;
    for (int r = 0; r < busqueda->CBusccomp->recordCount(); ++r)
        prefijos << busqueda->CBusccomp->rowValues(r).value(busqueda->CBusccomp->fieldIndex(QStringLiteral("PREF_PRE"))).toString().trimmed();
    EXPECT_EQ(prefijos, (QSet<QString>{QStringLiteral("MED"), QStringLiteral("0000")}));
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();

    const qint64 id = busqueda->id_actual();
    ASSERT_GT(id, 0);
    QTest::keyClick(busqueda->GrDocumentos, Qt::Key_F4);
    QPointer<Tfedtentrada> consulta;
    QTRY_VERIFY((consulta = w->findChild<Tfedtentrada *>()) != nullptr);
    EXPECT_EQ(consulta->id_documento(), id);
    ASSERT_NE(consulta->subWindow(), nullptr);
    EXPECT_TRUE(w->mdi()->viewport()->rect().contains(consulta->subWindow()->geometry()));
    EXPECT_GT(consulta->CDetalle->recordCount(), 0);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    consulta->subWindow()->close();
    QApplication::processEvents();

    // The demo asks why a document is annulled.
    QTest::keyClick(busqueda->GrDocumentos, Qt::Key_F3);
    EXPECT_TRUE(busqueda->panel_razon_visible());
}

}  // namespace programa_entradas
