// The consolidation of counts (Tfconsolajuste) as a clerk uses it: its small window and boxes, F2 over
// the database's consolidation with every value bound, the answer when there is nothing to join, each
// count joined once, the result a count that moves nothing (consulted when the user asks), the items
// not counted added at zero when asked, and F2 only for a user who may register adjustments.

#include "ajustes/documentos_ajuste.h"

#include "documents/pantalladocumento.h"
#include "platform/db/clock.h"
#include "stock/consolajuste.h"
#include "stock/dminv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace consolidacion {

using documentos_ajuste::AjustesPantallaTest;

class ConsolidacionTest : public AjustesPantallaTest {
protected:
    static void prepare(Tfconsolajuste *w, const QDate &fecha, const QString &prefijo, const QString &bodega, bool ceros)
    {
        w->EdFecha->setDate(fecha);
        digite(w->EdPrefijo, prefijo);
        w->CbBodega->setCurrentIndex(w->CbBodega->findData(bodega));
        if (w->CkCeros->isChecked() != ceros)
            w->CkCeros->click();
    }
    // The consolidated counts of a day (ids of AJUSTES whose concept starts so).
    QStringList consolidados()
    {
        return filas(QStringLiteral("select AJUS_ID, AJUS_NOAJUSTAR, AJUS_PASADA, coalesce(AJUS_STAND, '') from AJUSTES "
                                    "where AJUS_ID > 0 and AJUS_CONC starting with 'Consolidado' order by AJUS_ID"));
    }
};

TEST_F(ConsolidacionTest, ASmallWindowWithTheDayThePrefixAndTheWarehouse)
{
    auto *w = abra<Tfconsolajuste>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("Tfconsolajuste"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consolidar ajustes"));
    // Its own small size (not the documents' placement).
    {
        std::unique_ptr<Tfconsolajuste> propia(ui::ScreenBase::create<Tfconsolajuste>());
        EXPECT_EQ(propia->size(), QSize(333, 192));
    }
    EXPECT_EQ(w->EdFecha->date(), db::Clock::today());
    EXPECT_EQ(w->EdPrefijo->maxLength(), 20);
    EXPECT_EQ(w->CkCeros->text(), QStringLiteral("Agregar artículos sin contar con existencia cero"));
    EXPECT_FALSE(w->CkCeros->isChecked());
    EXPECT_EQ(w->BtConsolidar->text(), QStringLiteral("F2:Consolidar"));
    EXPECT_EQ(w->BtSalir->text(), QStringLiteral("Esc:Salir"));
    EXPECT_GE(w->CbBodega->findData(QStringLiteral("01")), 0);
    EXPECT_GE(w->CbBodega->findData(QStringLiteral("02")), 0);
}

TEST_F(ConsolidacionTest, NothingToJoinSaysSoAndAPrefixTypedIsOnlyAValue)
{
    auto *w = abra<Tfconsolajuste>();
    ASSERT_NE(w, nullptr);
    const int antes = cuenta(QStringLiteral("select count(*) from AJUSTES"));
    for (const char *prefijo : {"0000", "", "0000' or '1'='1", "'; delete from AJUSTES; --"}) {
        SCOPED_TRACE(prefijo);
        dialogs.clear();
        prepare(w, QDate(2026, 12, 1), QString::fromUtf8(prefijo), QStringLiteral("01"), true);
        tecla(Qt::Key_F2);
        EXPECT_EQ(infos(), QStringList{"No se encontraron ajustes con artículos por consolidar."});
    }
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES")), antes);
    EXPECT_TRUE(loc.errorLog().isEmpty()) << loc.errorLog().toStdString();
}

TEST_F(ConsolidacionTest, EachCountIsJoinedOnceAndTheResultIsACountThatMovesNothing)
{
    // Two stands of warehouse 01 on one day, a count of another day, a count of warehouse 02, and an
    // adjustment in effect: only the counts of the day and warehouse are joined.
    ajuste({31, "000031", QDate(2026, 12, 1), "01", "Stand A", "A", 3, "S", {{"100101", "5"}}});
    ajuste({32, "000032", QDate(2026, 12, 1), "01", "Stand B", "B", 3, "S", {{"100101", "2"}}});
    ajuste({33, "000033", QDate(2026, 12, 2), "01", "Otro día", "A", 3, "S", {{"100101", "7"}}});
    ajuste({34, "000034", QDate(2026, 12, 1), "02", "Otra bodega", "A", 3, "S", {{"100101", "8"}}});
    const QString stock = existencia_a("100101", "01", QDate(2026, 12, 1));
    auto *w = abra<Tfconsolajuste>();
    ASSERT_NE(w, nullptr);
    prepare(w, QDate(2026, 12, 1), QStringLiteral("0000"), QStringLiteral("01"), false);
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{"Ajustes correctamente consolidados. Desea Consultar el resultado?"});
    const QStringList hechos = consolidados();
    ASSERT_EQ(hechos.size(), 1);
    const qint64 id = hechos[0].section(u'|', 0, 0).toLongLong();
    // A count of the whole warehouse, a single pass, the stands summed per item.
    EXPECT_EQ(hechos[0].section(u'|', 1), QStringLiteral("S|3|"));
    EXPECT_EQ(lineas(id), QStringList{"100101|7|"});
    EXPECT_EQ(movimientos(id), 0);
    EXPECT_EQ(comprobantes(id), 0);
    EXPECT_EQ(pendientes(id), 0);
    EXPECT_EQ(existencia_a("100101", "01", QDate(2026, 12, 1)), stock);
    for (qint64 unido : {31, 32})
        EXPECT_EQ(de_ajuste("AJUS_CONSOLIDADO", unido), QString::number(id));
    for (qint64 otro : {33, 34})
        EXPECT_EQ(de_ajuste("AJUS_CONSOLIDADO", otro), QString());
    EXPECT_EQ(visible("Tfedtajuste"), nullptr);

    // Again: every count of the day is joined already.
    dialogs.clear();
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{"No se encontraron ajustes con artículos por consolidar."});
    EXPECT_EQ(consolidados().size(), 1);
}

TEST_F(ConsolidacionTest, YesOpensTheResultInItsConsultation)
{
    ajuste({41, "000041", QDate(2026, 12, 1), "01", "Stand A", "A", 3, "S", {{"100101", "5"}}});
    auto *w = abra<Tfconsolajuste>();
    ASSERT_NE(w, nullptr);
    prepare(w, QDate(2026, 12, 1), QStringLiteral("0000"), QStringLiteral("01"), false);
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F2);
    const QStringList hechos = consolidados();
    ASSERT_EQ(hechos.size(), 1);
    auto *consulta = qobject_cast<TPantallaDocumento *>(visible("Tfedtajuste"));
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(consulta->id_documento(), hechos[0].section(u'|', 0, 0).toLongLong());
    EXPECT_TRUE(consulta->abierta());
    // The hand-off slot served once.
    EXPECT_TRUE(inv.id_ajuste.isEmpty());
}

TEST_F(ConsolidacionTest, ZerosAddTheItemsWithStockThatNoneCounted)
{
    ajuste({51, "000051", QDate(2026, 12, 1), "01", "Stand A", "A", 3, "S", {{"100101", "5"}}});
    const int conExistencia = cuenta(QStringLiteral("select count(distinct ARTI_COD) from SALDOS_BODEGA where BODE_COD = '01' "
                                                    "and SABO_CANT <> 0 and ARTI_COD <> '100101'"));
    auto *w = abra<Tfconsolajuste>();
    ASSERT_NE(w, nullptr);
    prepare(w, QDate(2026, 12, 1), QStringLiteral("0000"), QStringLiteral("01"), true);
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F2);
    const QStringList hechos = consolidados();
    ASSERT_EQ(hechos.size(), 1);
    const qint64 id = hechos[0].section(u'|', 0, 0).toLongLong();
    EXPECT_EQ(lineas(id).value(0), QStringLiteral("100101|5|"));
    // Every other item with stock in the warehouse at that day, at zero (at least those of today's
    // stock that existed then).
    EXPECT_GT(lineas(id).size(), 1);
    EXPECT_GT(conExistencia, 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AJUSTES_DETALLE where AJUS_ID = ? and ARTI_COD <> '100101' and AJUS_EXNUE <> 0"),
                     {id}),
              0);
}

TEST_F(ConsolidacionTest, F2NeedsTheRightToRegisterAdjustments)
{
    ajuste({61, "000061", QDate(2026, 12, 1), "01", "Stand A", "A", 3, "S", {{"100101", "5"}}});
    usuario(QStringLiteral("BODEGUERO"), false, {41});
    auto *w = abra<Tfconsolajuste>();
    ASSERT_NE(w, nullptr);
    prepare(w, QDate(2026, 12, 1), QStringLiteral("0000"), QStringLiteral("01"), false);
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    EXPECT_TRUE(consolidados().isEmpty());
    EXPECT_EQ(de_ajuste("AJUS_CONSOLIDADO", 61), QString());
}

}  // namespace consolidacion
