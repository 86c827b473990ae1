// The availability, rotation, movement, kardex and ABC screens on the range-report frame: what each
// run asks its procedure, the report and bands it chooses, the boxes that follow each other.

#include "reportes/rango_fixture.h"

#include "platform/ui/datebox.h"
#include "reports/rngabc.h"
#include "reports/rngdisponibilidad.h"
#include "reports/rngmovimiento.h"
#include "platform/ui/screenbase.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QPointer>
#include <QSet>
#include <QSpinBox>

namespace {

using RangosTest = rango_fixture::RangoReporteTest;

// What the run asked is checked by parameter position, so a change in the order of the procedure's
// arguments shows up here. The two blocks share positions 11 to 13: the branch, then the lower and
// upper limit of days.
TEST_F(RangosTest, AvailabilityAndRotationArguments)
{
    {
        // The range 0 to 365 days to start with; an emptied box is no limit on its side.
        auto *r = abra<Tfrngdisponibilidad>("Tfrngdisponibilidad");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->DiasI->value(), 0);
        EXPECT_EQ(r->DiasF->value(), 365);
        // The box is emptied with real keys and then left, because a spin box settles its text
        // when it loses the focus: a plain one would put the last value back.
        r->DiasF->setFocus();
        r->DiasF->selectAll();
        QTest::keyClick(r->DiasF, Qt::Key_Delete);
        r->ETit->setFocus();
        ASSERT_TRUE(r->DiasF->vacia()) << "left empty, it stays so: " << r->DiasF->text().toStdString();
        r->Ckpedir->setChecked(false);
        QString reporte;
        QStringList bandas;
        const ConsultaReporte c = corra(r, &reporte, &bandas);
        // The query is copied only while the print options are open. A run that stops earlier
        // leaves it as constructed, so the size is asserted before any index is used and the
        // messages shown on the way are printed with the failure.
        ASSERT_EQ(c.parametros.size(), 15) << c.sql.toStdString() << informationTexts().join(" | ").toStdString()
                                           << errorTexts().join(" | ").toStdString();
        EXPECT_EQ(c.parametros[11].toInt(), fdm->agencia_usuario);
        EXPECT_EQ(c.parametros[12].toInt(), 0);
        // Zero and null differ: the untouched lower box sends 0 as a real limit, the emptied upper
        // one sends null.
        EXPECT_TRUE(c.parametros[13].isNull()) << "no upper limit";
        EXPECT_EQ(c.parametros[14].toString(), QStringLiteral("N"));
        EXPECT_FALSE(c.sql.contains(QStringLiteral("CODBOD >="))) << "the warehouses only with the detail";
        EXPECT_EQ(reporte, QStringLiteral("Disponibilidad"));
        EXPECT_TRUE(bandas.contains(QStringLiteral("TotFami")));
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    }
    {
        auto *r = abra<Tfrngrotacion>("Tfrngrotacion");
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->CboAgencia->isVisible());
        // Rotation leaves this pointer null, so the day boxes can't be touched on this screen, and
        // both limits go as null.
        EXPECT_EQ(r->DiasI, nullptr);
        r->Ckdetalle->setChecked(true);
        // Item 1 is used below, so the list needs at least two entries.
        ASSERT_GT(r->bodini->count(), 1);
        elija(r->bodini, r->bodini->itemData(1));
        QString reporte;
        QStringList bandas;
        const ConsultaReporte c = corra(r, &reporte, &bandas);
        ASSERT_EQ(c.parametros.size(), 17);   // fifteen and the two warehouses
        EXPECT_EQ(c.parametros[10].toString(), QStringLiteral("S"));
        EXPECT_TRUE(c.parametros[12].isNull() && c.parametros[13].isNull()) << "no availability range";
        EXPECT_EQ(c.parametros[11].toInt(), 0) << "rotation passes branch 0";
        EXPECT_TRUE(c.sql.contains(QStringLiteral("CODBOD >= ? and CODBOD <= ?")));
        EXPECT_EQ(reporte, QStringLiteral("Rotacion"));
        // The list names bands taken out, so a band missing from it is one that stays in the
        // report.
        EXPECT_FALSE(bandas.contains(QStringLiteral("Bodega"))) << "the detail keeps the warehouse band";
        EXPECT_FALSE(bandas.contains(QStringLiteral("TotFami"))) << "the rotation has no total bands";
    }
}

TEST_F(RangosTest, MovementBoxesFollowEachOtherAndTheLotDetail)
{
    auto *r = abra<Tfrngcomprarti>("Tfrngcomprarti");
    ASSERT_NE(r, nullptr);
    // The expected dates are literals: the opening range must be the whole of December 2026,
    // whatever day the test runs.
    EXPECT_EQ(r->EFecIni->date(), QDate(2026, 12, 1));
    EXPECT_EQ(r->EFecFin->date(), QDate(2026, 12, 31));
    EXPECT_TRUE(r->ckbodega->isChecked());
    // Real clicks are used because setChecked does not emit clicked, only toggled.
    QTest::mouseClick(r->Ckdetalle, Qt::LeftButton);
    EXPECT_TRUE(r->Ckdetalle->isChecked());
    EXPECT_FALSE(r->Ckdetallel->isChecked());
    QTest::mouseClick(r->Ckdetalle, Qt::LeftButton);   // unticked: the lot detail comes on
    EXPECT_TRUE(r->Ckdetallel->isChecked());
    EXPECT_FALSE(r->Ckdetalle->isEnabled());
    EXPECT_TRUE(r->ckbodega->isChecked());
    QString reporte;
    const ConsultaReporte c = corra(r, &reporte);
    ASSERT_EQ(c.parametros.size(), 12) << c.sql.toStdString();
    EXPECT_EQ(c.parametros[0].toString(), QStringLiteral("L"));
    EXPECT_EQ(c.parametros[1].toDate(), QDate(2026, 12, 1));
    // A row with 0 in and 5 out stays; one with 0 in both is left out.
    EXPECT_TRUE(c.sql.contains(QStringLiteral("(ENTRADAS <> 0 or SALIDAS <> 0)")));
    // Lot comes before date, so the movements of one lot stay together within the article.
    EXPECT_TRUE(c.sql.endsWith(QStringLiteral("codigo, lote, fecha, cons"))) << c.sql.toStdString();
    EXPECT_EQ(reporte, QStringLiteral("Articulodet"));
}

TEST_F(RangosTest, KardexArgumentsAndItsBranch)
{
    auto *r = abra<Tfrngkardexarti>("Tfrngkardexarti");
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->bodini->isVisible());
    // Branch 0 stands for every branch, and only such a user may choose one. Comparing with the
    // logged-in user keeps the check valid for either kind.
    EXPECT_EQ(r->CboAgencia->isEnabled(), fdm->agencia_usuario == 0);
    r->Ckdetalle->setChecked(true);
    EXPECT_FALSE(r->CkSinmov->isEnabled());
    r->ckniif->setChecked(true);
    QString reporte;
    const ConsultaReporte c = corra(r, &reporte);
    // At least 13, not exactly: more parameters may follow, but positions 0, 11 and 12 are fixed.
    ASSERT_GE(c.parametros.size(), 13) << c.sql.toStdString();
    EXPECT_EQ(c.parametros[0].toString(), QStringLiteral("S"));
    EXPECT_EQ(c.parametros[11].toString(), QStringLiteral("S")) << "NIIF";
    EXPECT_EQ(c.parametros[12].toInt(), fdm->agencia_usuario) << "the user's branch, or every branch";
    EXPECT_TRUE(c.sql.endsWith(QStringLiteral("codigo, fecha, cons")));
    EXPECT_EQ(reporte, QStringLiteral("Kardexdet"));
}

TEST_F(RangosTest, AbcArgumentsOrderAndClassD)
{
    auto *r = abra<Tfrngabcinventa>("Tfrngabcinventa");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->Ckmenorc->isChecked());
    // Unticked, the box adds the filter that leaves class D out of the rows.
    r->Ckmenorc->setChecked(false);
    r->dia->setValue(7);
    r->Subt->setCurrentIndex(1);
    QString reporte;
    QStringList bandas;
    const ConsultaReporte c = corra(r, &reporte, &bandas);
    ASSERT_EQ(c.parametros.size(), 11) << c.sql.toStdString();
    EXPECT_EQ(c.parametros[9].toInt(), 7) << "the days travel as a number";
    EXPECT_TRUE(c.sql.contains(QStringLiteral("CLASE <> 'D'")));
    // Family leads so that its rows stay together for the subtotal band. With averages 5 and 9 in
    // family 1 and 20 in family 2, the order is 9, 5, 20; the code settles ties.
    EXPECT_TRUE(c.sql.endsWith(QStringLiteral(" order by codfami, VPROMEDIO desc, codigo"))) << c.sql.toStdString();
    EXPECT_EQ(reporte, QStringLiteral("ABC"));
    EXPECT_TRUE(bandas.contains(QStringLiteral("Grupo")) && !bandas.contains(QStringLiteral("Fami")));
}

}  // namespace

namespace {

using TabulacionTest = rango_fixture::RangoReporteTest;

// Every range report is filled by keys alone, top to bottom: Tab from its first box stops on each of its
// own options (check boxes included; Space ticks them) before "Título:", which stands under them.
TEST_F(TabulacionTest, TabReachesEveryCheckBoxOfEveryRangeReportBeforeTheTitle)
{
    int con_casillas = 0;
    // The classes come from the registry, so a newly registered range report is covered without
    // touching this test.
    for (const QString &clase : RegistroPantallas::instancia().clases()) {
        if (!clase.startsWith(QLatin1String("Tfrng")))
            continue;
        SCOPED_TRACE(clase.toStdString());
        // The guarded pointer turns null if the screen is destroyed, so the later close calls have
        // something to test.
        QPointer<QWidget> pantalla = w->abra_pantalla(clase);
        auto *r = qobject_cast<TRangoReporte *>(pantalla.data());
        // The prefix alone does not prove that a screen stands on the range frame; one that
        // doesn't is closed and skipped.
        if (!r) {
            if (pantalla)
                pantalla->close();
            continue;
        }
        QApplication::processEvents();
        QList<QCheckBox *> casillas;
        for (QCheckBox *c : r->findChildren<QCheckBox *>())
            if (c->isVisibleTo(r) && c->isEnabled())
                casillas << c;
        if (!casillas.isEmpty())
            ++con_casillas;
        QSet<QWidget *> alcanzadas;
        QWidget *primera = ui::firstInput(r);
        ASSERT_NE(primera, nullptr);
        primera->setFocus();
        // The focused widget is noted before Tab leaves it, so the title itself is never in the
        // set. The limit of 80 ends a tab cycle that misses the title.
        for (int i = 0; i < 80 && QApplication::focusWidget() != r->ETit; ++i) {
            QWidget *f = QApplication::focusWidget();
            ASSERT_NE(f, nullptr);
            alcanzadas.insert(f);
            QTest::keyClick(f, Qt::Key_Tab);
        }
        // Tells a walk that arrived at the title from one that ran out of steps.
        EXPECT_EQ(QApplication::focusWidget(), r->ETit);
        QStringList faltan;
        for (QCheckBox *c : casillas)
            if (!alcanzadas.contains(c))
                faltan << c->text();
        EXPECT_TRUE(faltan.isEmpty()) << "after the title or never: " << faltan.join(u',').toStdString();
        pantalla->close();
        QApplication::processEvents();
    }
    // Without this floor the test would pass with no check boxes found at all.
    EXPECT_GE(con_casillas, 5);
}

}  // namespace
