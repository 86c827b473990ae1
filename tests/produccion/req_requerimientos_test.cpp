// The production requirements: what REQUERIMIENTOS_PRODUCCION answers (pending order materials, plan
// lines not yet covered, stock on hand, branches, dates, families and groups) and the screen that shows
// it live, driven by keys: the branch bounds, the tick "Sólo con requerimiento", the date that keeps the
// item, F5, Shift+F6 and the print.

#include "req_fixture.h"

#include "platform/print/document.h"
#include "platform/ui/datebox.h"
#include "shell/dm.h"
#include "support/sustitutas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <optional>

namespace {

using req_fixture::RequerimientosTest;

// --- the procedure -------------------------------------------------------------------------------

TEST_F(RequerimientosTest, TheRequirementIsWhatOrdersAndPlansStillNeedLessTheStockOfTheBranches)
{
    struct Caso {
        const char *nombre;
        int desde, hasta;
        QDate fecha;
        QMap<QString, const char *> esperado;   // every item of the fixture listed, with its quantity
    };
    const QDate diciembre(2026, 12, 1);
    const Caso casos[] = {
        {"branch 1", 1, 1, diciembre,
         {{"RQA", "7"}, {"RQB", "10"}, {"RQC", "0"}, {"RQD", "0"}, {"RQE", "6"}, {"RQF", "1"}, {"RQJ", "2"}, {"RRA", "1"}}},
        {"branch 2", 2, 2, diciembre,
         {{"RQA", "0"}, {"RQB", "0"}, {"RQC", "0"}, {"RQD", "5"}, {"RQE", "0"}, {"RQF", "1"}, {"RRA", "0"}}},
        {"both branches", 1, 2, diciembre,
         {{"RQA", "7"}, {"RQB", "6"}, {"RQC", "0"}, {"RQD", "5"}, {"RQE", "6"}, {"RQF", "1"}, {"RQJ", "2"}, {"RRA", "1"}}},
        // From November the plan that ended on the 20th still counts.
        {"branch 1 from November", 1, 1, QDate(2026, 11, 15),
         {{"RQA", "7"}, {"RQB", "10"}, {"RQC", "9"}, {"RQD", "0"}, {"RQE", "6"}, {"RQF", "1"}, {"RQJ", "2"}, {"RRA", "1"}}},
        // After the plans' end only the orders remain (a plan without an end runs until its start).
        {"branch 1 in January", 1, 1, QDate(2027, 1, 10),
         {{"RQA", "5"}, {"RQB", "0"}, {"RQC", "0"}, {"RQD", "0"}, {"RQE", "6"}, {"RQF", "0"}, {"RQJ", "2"}, {"RRA", "0"}}},
        // A branch range with no branch: only what has no warehouse, against the stock of no branch.
        {"no branch", 7, 9, diciembre,
         {{"RQA", "0"}, {"RQB", "0"}, {"RQC", "0"}, {"RQD", "0"}, {"RQE", "0"}, {"RQF", "1"}, {"RRA", "0"}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QMap<QString, db::Decimal> filas = requerimientos(c.desde, c.hasta, c.fecha);
        QMap<QString, db::Decimal> esperado;
        for (auto it = c.esperado.begin(); it != c.esperado.end(); ++it)
            esperado.insert(it.key(), dec(it.value()));
        EXPECT_EQ(filas, esperado);
    }

    // The item's minimum and base unit, the names of its classification; rows by family, group,
    // subgroup and code.
    db::Transaction tr(admin);
    const QList<db::Row> filas = admin.select(
        QStringLiteral("select CODART, MINIMO, UNIDAD, NOMFAMI, NOMGRUPO, NOMSUBG, CODFAM, CODGRP, CODSUBG "
                       "from REQUERIMIENTOS_PRODUCCION(1, 1, ?, '', 'zz', '', 'zzz') where CODFAM in ('RQ', 'RR')"),
        {diciembre});
    QStringList orden;
    for (const db::Row &f : filas)
        orden << f.text(0).trimmed();
    EXPECT_EQ(orden, (QStringList{"RQA", "RQB", "RQC", "RQD", "RQE", "RQF", "RQJ", "RRA"}));
    ASSERT_FALSE(filas.isEmpty());
    EXPECT_EQ(db::toDecimalOrZero(filas[0].value(1)), dec("12"));
    EXPECT_EQ(filas[0].text(2).trimmed(), QStringLiteral("KG"));
    EXPECT_EQ(filas[0].text(3).trimmed(), QStringLiteral("MATERIAS PRIMAS"));
    EXPECT_EQ(filas[0].text(4).trimmed(), QStringLiteral("RESINAS"));
    EXPECT_EQ(filas[0].text(5).trimmed(), QStringLiteral("GRANULADAS"));
}

TEST_F(RequerimientosTest, FamiliesAndGroupsAreOneRangeOfPairs)
{
    struct Caso {
        const char *famini, *famfin, *grpini, *grpfin;
        QStringList codigos;
    };
    const Caso casos[] = {
        {"", "zz", "", "zzz", {"RQA", "RQB", "RQC", "RQD", "RQE", "RQF", "RQJ", "RRA"}},
        {"RQ", "RQ", "002", "002", {"RQC", "RQD", "RQE", "RQF", "RQJ"}},
        // From a family's group to the next family's group: the pairs between them.
        {"RQ", "RR", "002", "001", {"RQC", "RQD", "RQE", "RQF", "RQJ", "RRA"}},
        {"RQ", "RQ", "", "zzz", {"RQA", "RQB", "RQC", "RQD", "RQE", "RQF", "RQJ"}},
        {"RR", "zz", "", "zzz", {"RRA"}},
        // A range that ends before it starts admits nothing.
        {"RR", "RQ", "", "zzz", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1-%2...%3-%4").arg(c.famini, c.grpini, c.famfin, c.grpfin).toStdString());
        EXPECT_EQ(requerimientos(1, 2, QDate(2026, 12, 1), c.famini, c.famfin, c.grpini, c.grpfin).keys(), c.codigos);
    }
    // No branch bounds: no row at all.
    db::Transaction tr(admin);
    EXPECT_EQ(admin.select(QStringLiteral("select * from REQUERIMIENTOS_PRODUCCION(null, null, ?, '', 'zz', '', 'zzz')"),
                           {QDate(2026, 12, 1)})
                  .size(),
              0);
}

// --- the screen ----------------------------------------------------------------------------------

TEST_F(RequerimientosTest, AUserWithABranchSeesTheRowsAtOnceWithTheDefaultBounds)
{
    dm.agencia_usuario = 1;
    Tfreqproduccion *w = abra_requerimientos();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Requerimientos producción"));
    EXPECT_EQ(w->agencia_desde(), QStringLiteral("1"));
    EXPECT_EQ(w->agencia_hasta(), QStringLiteral("1"));
    EXPECT_EQ(w->AgeIni->currentText(), QString());
    EXPECT_EQ(w->AgeFin->currentText(), QString());
    EXPECT_EQ(w->Fecini->date(), QDate(2026, 12, 1));
    EXPECT_EQ(w->parametro(QStringLiteral("FAMINI")), QString());
    EXPECT_EQ(w->parametro(QStringLiteral("FAMFIN")), QStringLiteral("zz"));
    EXPECT_EQ(w->parametro(QStringLiteral("GRPINI")), QString());
    EXPECT_EQ(w->parametro(QStringLiteral("GRPFIN")), QStringLiteral("zzz"));
    EXPECT_TRUE(w->ckDifcero->isChecked());
    EXPECT_FALSE(w->ckfiltro->isChecked());
    // Only the items with a requirement, by family, group, subgroup and code.
    EXPECT_EQ(codigos(w), (QStringList{"RQA", "RQB", "RQE", "RQF", "RQJ", "RRA"}));
    EXPECT_EQ(cantidad(w, QStringLiteral("RQA")), dec("7"));
    // Every value is bound: the branches as numbers, the date as a date; the text is fixed.
    EXPECT_EQ(w->sql_consultado(), QStringLiteral("select * from REQUERIMIENTOS_PRODUCCION(:AGEINI, :AGEFIN, :FECHA, :FAMINI, "
                                                  ":FAMFIN, :GRPINI, :GRPFIN) where CANT <> 0"));
    EXPECT_EQ(w->valores_consultados(),
              (QVariantList{1, 1, QDate(2026, 12, 1), QString(), QStringLiteral("zz"), QString(), QStringLiteral("zzz")}));
    // The grid's columns, in order, with their captions; the names travel hidden.
    QStringList titulos;
    for (int c = 0; c < w->Orden->columnCount(); ++c)
        if (!w->DBGridEh1->isColumnHidden(c))
            titulos << w->Orden->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Código", "Descripción", "Fam.", "Grp", "Subg", "Fabr", "Marca", "Mínimo", "Cantidad", "Unidad"}));
    EXPECT_EQ(w->DBGridEh1->exportName(), QStringLiteral("MoviMensu"));
    // Their widths in pixels, also after another read.
    tecla(Qt::Key_F5);
    const std::pair<const char *, int> anchos[] = {{"CODART", 100}, {"DESART", 300}, {"CODFAM", 30}, {"MINIMO", 50},
                                                   {"CANT", 80},    {"UNIDAD", 70}};
    for (const auto &[campo, ancho] : anchos)
        EXPECT_EQ(w->DBGridEh1->columnWidth(w->DBGridEh1->columnOf(QString::fromLatin1(campo))), ancho) << campo;
    // The grid has the focus once the screen is active.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->DBGridEh1->hasFocus(); }));
    // The title shows the branch ids and the bounds.
    EXPECT_EQ(w->titulo(), QStringLiteral("Req. producción 2026/12/01 Agencia:1...1 Grupos:-...zz-zzz"));
}

TEST_F(RequerimientosTest, WithoutABranchTheGridStaysEmptyUntilBothBranchesAreChosen)
{
    dm.agencia_usuario = 0;
    Tfreqproduccion *w = abra_requerimientos();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->agencia_desde().isEmpty());
    EXPECT_EQ(w->AgeIni->count(), 2);
    EXPECT_EQ(w->AgeIni->currentIndex(), -1);
    EXPECT_TRUE(codigos(w).isEmpty());
    EXPECT_TRUE(w->sql_consultado().isEmpty());

    // "from": the first branch, chosen with the keyboard; still nothing.
    w->AgeIni->setFocus();
    QTest::keyClick(w->AgeIni, Qt::Key_Down);
    EXPECT_EQ(w->AgeIni->currentText(), QStringLiteral("PRINCIPAL MEDELLIN"));
    EXPECT_EQ(w->agencia_desde(), QStringLiteral("1"));
    EXPECT_TRUE(codigos(w).isEmpty());
    // Printing then has nothing to print.
    w->SpeedButton1->click();
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No hay datos para el reporte.")});

    // "to": the second branch; now the rows of both.
    w->AgeFin->setFocus();
    QTest::keyClick(w->AgeFin, Qt::Key_Down);
    QTest::keyClick(w->AgeFin, Qt::Key_Down);
    EXPECT_EQ(w->AgeFin->currentText(), QStringLiteral("SUCURSAL ITAGUI"));
    EXPECT_EQ(w->agencia_hasta(), QStringLiteral("2"));
    EXPECT_EQ(codigos(w), (QStringList{"RQA", "RQB", "RQD", "RQE", "RQF", "RQJ", "RRA"}));
    EXPECT_EQ(cantidad(w, QStringLiteral("RQB")), dec("6"));
    // The title shows the ids, not the names.
    EXPECT_TRUE(w->titulo().contains(QStringLiteral(" Agencia:1...2 Grupos:")));
    EXPECT_FALSE(w->titulo().contains(QStringLiteral("ITAGUI")));
}

TEST_F(RequerimientosTest, UntickingOnlyWithRequirementAddsTheItemsOfQuantityZero)
{
    dm.agencia_usuario = 1;
    Tfreqproduccion *w = abra_requerimientos();
    ASSERT_NE(w, nullptr);
    const QStringList con = codigos(w);
    w->ckDifcero->setFocus();
    QTest::keyClick(w->ckDifcero, Qt::Key_Space);
    EXPECT_FALSE(w->ckDifcero->isChecked());
    EXPECT_FALSE(w->sql_consultado().contains(QStringLiteral("where")));
    const QStringList todos = codigos(w);
    // The fixture's items of quantity 0 come in, the demo's catalogue too; the inactive item without
    // a requirement does not.
    for (const QString &c : con)
        EXPECT_TRUE(todos.contains(c)) << c.toStdString();
    EXPECT_TRUE(todos.contains(QStringLiteral("RQC")));
    EXPECT_TRUE(todos.contains(QStringLiteral("RQD")));
    EXPECT_FALSE(todos.contains(QStringLiteral("RQI")));
    EXPECT_EQ(cantidad(w, QStringLiteral("RQD")), dec("0"));
    EXPECT_GT(todos.size(), con.size() + 2);
    // Ticked again: only the requirements.
    QTest::keyClick(w->ckDifcero, Qt::Key_Space);
    EXPECT_EQ(codigos(w), con);
}

TEST_F(RequerimientosTest, ADateChangeReadsAgainAndKeepsTheCurrentItem)
{
    dm.agencia_usuario = 1;
    Tfreqproduccion *w = abra_requerimientos();
    ASSERT_NE(w, nullptr);
    // The cursor on RQE (the third row).
    w->DBGridEh1->setFocus();
    QTest::keyClick(w->DBGridEh1, Qt::Key_Down);
    QTest::keyClick(w->DBGridEh1, Qt::Key_Down);
    ASSERT_EQ(w->articulo_actual(), QStringLiteral("RQE"));
    // From November 15: the plan ended on the 20th adds RQC before RQE; the cursor stays on RQE.
    digite(w->Fecini, QStringLiteral("2026/11/15"));
    EXPECT_EQ(w->valores_consultados().value(2), QVariant(QDate(2026, 11, 15)));
    EXPECT_EQ(codigos(w), (QStringList{"RQA", "RQB", "RQC", "RQE", "RQF", "RQJ", "RRA"}));
    EXPECT_EQ(cantidad(w, QStringLiteral("RQC")), dec("9"));
    EXPECT_EQ(w->articulo_actual(), QStringLiteral("RQE"));
    // An item that is no longer there: the cursor goes to the first row.
    w->DBGridEh1->setFocus();
    QTest::keyClick(w->DBGridEh1, Qt::Key_Up);
    ASSERT_EQ(w->articulo_actual(), QStringLiteral("RQC"));
    digite(w->Fecini, QStringLiteral("2026/12/01"));
    EXPECT_FALSE(codigos(w).contains(QStringLiteral("RQC")));
    EXPECT_EQ(w->articulo_actual(), QStringLiteral("RQA"));
}

TEST_F(RequerimientosTest, F5ReadsAgainChoosingAFamilyReadsAgainAndShiftF6ShowsTheItem)
{
    dm.agencia_usuario = 1;
    PantallasSustitutas sustitutas;
    sustitutas.registre(QStringLiteral("Tfdatosadicart"));
    Tfreqproduccion *w = abra_requerimientos();
    ASSERT_NE(w, nullptr);
    w->DBGridEh1->setFocus();
    QTest::keyClick(w->DBGridEh1, Qt::Key_Down);
    ASSERT_EQ(w->articulo_actual(), QStringLiteral("RQB"));
    // Another clerk's plan: F5 brings it, on the same item.
    consolidado(1, 5, "RQD", "4", "1");
    tecla(Qt::Key_F5);
    EXPECT_EQ(cantidad(w, QStringLiteral("RQD")), dec("4"));
    EXPECT_EQ(w->articulo_actual(), QStringLiteral("RQB"));

    // Shift+F6: the item data of the current row.
    tecla(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(dm.articulo_ficha, QStringLiteral("RQB"));
    EXPECT_EQ(sustitutas.abiertas().size(), 1);

    // "Familias:" from RR chosen with the keyboard: the parameter record changes and the rows follow.
    const int rr = w->FamIni->findData(QStringLiteral("RR"));
    ASSERT_GE(rr, 0);
    w->FamIni->setFocus();
    while (w->FamIni->currentIndex() < rr)
        QTest::keyClick(w->FamIni, Qt::Key_Down);
    EXPECT_EQ(w->parametro(QStringLiteral("FAMINI")), QStringLiteral("RR"));
    EXPECT_EQ(w->valores_consultados().value(3), QVariant(QStringLiteral("RR")));
    EXPECT_EQ(codigos(w), QStringList{QStringLiteral("RRA")});
    // The group lists hold the groups of the family chosen.
    ASSERT_EQ(w->GrpIni->count(), 1);
    EXPECT_EQ(w->GrpIni->itemData(0).toString(), QStringLiteral("001"));
    EXPECT_TRUE(w->titulo().endsWith(QStringLiteral(" Grupos:RR-...zz-zzz")));
}

TEST_F(RequerimientosTest, ThePrintGroupsTheRowsShownAndCountsItsPages)
{
    dm.agencia_usuario = 1;
    setConfig("GENERAL", "GENERAL", "NOMBRE COMPAÑIA", QStringLiteral("PLASTICOS DEL VALLE"));
    std::shared_ptr<const print::Pages> paginas;
    Tfreqproduccion::setVistaPrevia([&](print::ReportJob &, std::shared_ptr<const print::Pages> p, QWidget *, LecturaReporte *) {
        paginas = std::move(p);
    });
    Tfreqproduccion *w = abra_requerimientos();
    ASSERT_NE(w, nullptr);
    // The F2 key is not the print's; its button (or its access key) is.
    tecla(Qt::Key_F2);
    EXPECT_EQ(paginas, nullptr);
    QTest::keyClick(w, Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return paginas != nullptr; }));
    ASSERT_EQ(paginas->pageCount(), 1);
    const print::Document d = paginas->record();
    const QStringList textos = d.texts();
    for (const char *t : {"PLASTICOS DEL VALLE", "Requerimientos de producción", "Req. producción 2026/12/01 Agencia:1...1 Grupos:-...zz-zzz",
                          "Código", "Descripción", "Cantidad", "RQ MATERIAS PRIMAS", "001 RESINAS", "A GRANULADAS", "RESINA A",
                          "7.00", "10.00", "17.00", "Total familia RQ:", "26.00", "RR EMPAQUES", "CAJA CORRUGADA",
                          "Pág:1/1", "Impreso por:"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t)) || textos.join(u'\n').contains(QString::fromUtf8(t)))
            << t << "\n" << textos.join(u'|').toStdString();
    // Items without a requirement are not printed while the grid leaves them out.
    EXPECT_FALSE(textos.join(u'\n').contains(QStringLiteral("ADITIVO D")));

    // The filter row narrows what is printed to what the grid shows.
    paginas.reset();
    w->ckfiltro->setChecked(true);
    QLineEdit *filtro = w->Filtros->caja(w->CMovimes->columnOfField(QStringLiteral("CODART")));
    ASSERT_NE(filtro, nullptr);
    filtro->setText(QStringLiteral("RQA"));
    QApplication::processEvents();
    ASSERT_EQ(codigos(w), QStringList{QStringLiteral("RQA")});
    w->SpeedButton1->click();
    ASSERT_NE(paginas, nullptr);
    const QString solo = paginas->record().texts().join(u'\n');
    EXPECT_TRUE(solo.contains(QStringLiteral("RESINA A")));
    EXPECT_FALSE(solo.contains(QStringLiteral("RESINA B")));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

}  // namespace
