// The entry search and consultation inside the running program, on the demo company: the main menu
// opens the search as a child window on the entries of the user's branch, F4 the consultation.
// (The program body registers every screen of the program for the rest of the process: this file
// comes after the tests that open screens without the program.)

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "stock/buscentrada.h"
#include "stock/edtentrada.h"
#include "stock/entrada.h"
#include "support/programatest.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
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

// The main menu's window-wide keys (Ctrl+A "Nuevo artículo", Ctrl+C "Copiar") do not take the keys
// of the entry's lines: there Ctrl+A selects the lines and Ctrl+C copies them.
TEST_F(BusquedaEnElPrograma, CtrlAInTheEntrysLinesSelectsThemAndOpensNoNewItem)
{
    Tfprincipal *w = login_en_pantalla();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(dispare_menu(w, QStringLiteral("RegistrarEntradas")));
    QPointer<Tfentrada> entrada;
    QTRY_VERIFY((entrada = w->findChild<Tfentrada *>()) != nullptr);
    QTRY_VERIFY(entrada->isVisible());
    entrada->DgDetalle->setFocus();
    for (const char *codigo : {"100101", "100102"}) {
        for (const char *c = codigo; *c; ++c)   // each key to whatever has the focus (the cell editor after the first)
            QTest::keyClick(QApplication::focusWidget(), *c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        entrada->CDetalle->setValue(QStringLiteral("ENDE_CANT"), 1);
        entrada->CDetalle->setValue(QStringLiteral("ENDE_COSTO"), 100);
        ASSERT_TRUE(entrada->CDetalle->post()) << informationTexts().join(" | ").toStdString() << " / "
                                                << entrada->CDetalle->text(QStringLiteral("ARTI_COD")).toStdString() << " / "
                                                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
        if (entrada->CDetalle->recordCount() < 2)
            QTest::keyClick(entrada->DgDetalle, Qt::Key_Down);
    }
    ASSERT_EQ(entrada->CDetalle->recordCount(), 2);
    entrada->DgDetalle->setFocus();
    QTest::keyClick(entrada->DgDetalle, Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(w->findChild<QWidget *>(QStringLiteral("TFNuevoarti")), nullptr) << "Ctrl+A opened the new item";
    EXPECT_EQ(entrada->DgDetalle->selectionTable().rows.size(), 2);
    QTest::keyClick(entrada->DgDetalle, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().count(u'\n'), 1);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("100101\t")));
    // Away from the grid the menu's key still opens the new item.
    entrada->EdConcepto->setFocus();
    entrada->CDetalle->cancel();
    QTest::keyClick(w->mdi(), Qt::Key_A, Qt::ControlModifier);
    QTRY_VERIFY(w->findChild<QWidget *>(QStringLiteral("TFNuevoarti")) != nullptr);
}

// An entry stored by a program that stopped before its voucher (its pending-posting mark committed
// with it, an hour ago, by a user who never came back): the next start of the program posts it, once.
TEST_F(BusquedaEnElPrograma, TheStartPostsOnceAnEntryAStoppedProgramLeftPending)
{
    const QString cia = loc.companyPath();
    const int id = 900001;
    loc.exec(cia, QStringLiteral("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, TERC_NIT, ENTR_NOMTERC, "
                                 "ENTR_USUARIO) values (?, '0000', '01', '900001', '2026-12-10', '890900123', 'PROVEEDOR DEMO', "
                                 "'ADMIN')"),
             {id});
    loc.exec(cia, QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_FACTOR, "
                                 "ENDE_COSTO, ENDE_TOTAL) values (?, 1, '100101', '01', 2, 1, 1000, 2000)"),
             {id});
    const int interfaz =
        loc.value(cia, QStringLiteral("select min(ININ_ID) from INTERFAZ_INVENTARIO where TIDO_COD = 11 and PREF_PRE = '0000'")).toInt();
    ASSERT_GT(interfaz, 0);
    loc.exec(cia, QStringLiteral("execute procedure MARQUE_PENDIENTE_CONTABLE 11, ?, ?, '2026-12-10'"), {id, interfaz});
    loc.exec(cia, QStringLiteral("update CONTABILIZACION_PENDIENTE set COPE_USUARIO = 'OTRO', "
                                 "COPE_MARCA = dateadd(-1 hour to current_timestamp)"));
    auto vouchers = [&] {
        return loc.value(cia, QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11 and ENCO_IDREF = ?"),
                         {id})
            .toInt();
    };
    ASSERT_EQ(vouchers(), 0);

    Tfprincipal *w = login_en_pantalla();
    ASSERT_NE(w, nullptr);
    QTRY_COMPARE(vouchers(), 1);
    EXPECT_EQ(loc.value(cia, QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE")).toInt(), 0);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    QTest::qWait(200);
    EXPECT_EQ(vouchers(), 1);
}

}  // namespace programa_entradas
