// The closing of a production order (Tfproduccioncie): the rows proposed from the product's standards
// (minutes per unit times the ordered quantity, without the unit's factor, at each cost per minute),
// a changed minute count that keeps its total, the save that writes rows, date and state at once, Esc
// with rows not written, rows already stored shown instead of proposed, and the read-only mode.

#include "produccion/busc_fixture.h"

#include "platform/ui/datebox.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using busc_fixture::BuscProduccionTest;

class BuscCierre : public BuscProduccionTest {};

TEST_F(BuscCierre, LasFilasPropuestasDeLosEstandares)
{
    estandar_maquina("MQ-PRENSA", "1.5");
    estandar_maquina("MQ-TORNO", "0.3333");
    estandar_operario(901, "0.5");
    const struct {
        const char *caso;
        const char *factor;
    } casos[] = {{"unidad de factor 1", "1"}, {"unidad de factor 12", "12"}};
    int id = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ++id;
        orden({id, "OP", QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')).toLatin1().constData(), QDate(2026, 12, 10), "MESA",
               "CLIENTE", "40", c.factor});
        Tfproduccioncie *w = cierre(id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cierre orden de producción"));
        EXPECT_EQ(w->EdNumero->text(), QStringLiteral("OP") + QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')));
        EXPECT_EQ(w->EdCantidad->text(), QStringLiteral("40.00"));
        ASSERT_EQ(w->CProdmaq->recordCount(), 2);
        // 1.5 × 40 = 60 minutes at 200 = 12000; 0.3333 × 40 = 13.332 at 80 = 1066.56.
        EXPECT_EQ(w->CProdmaq->rowValues(0).value(w->CProdmaq->fieldIndex("ACFJ_COD")).toString(), QStringLiteral("MQ-PRENSA"));
        EXPECT_EQ(celda(w->CProdmaq, 0, "PRMA_ITEM"), dec("1"));
        EXPECT_EQ(celda(w->CProdmaq, 0, "PRMA_MINUTOS"), dec("60"));
        EXPECT_EQ(celda(w->CProdmaq, 0, "PRMA_TOTAL"), dec("12000"));
        EXPECT_EQ(celda(w->CProdmaq, 1, "PRMA_ITEM"), dec("2"));
        EXPECT_EQ(celda(w->CProdmaq, 1, "PRMA_MINUTOS"), dec("13.332"));
        EXPECT_EQ(celda(w->CProdmaq, 1, "PRMA_TOTAL"), dec("1066.56"));
        ASSERT_EQ(w->cProdOper->recordCount(), 1);
        EXPECT_EQ(celda(w->cProdOper, 0, "PROP_MINUTOS"), dec("20"));
        EXPECT_EQ(celda(w->cProdOper, 0, "PROP_TOTAL"), dec("1000"));
        // The grid names the machine and the profile.
        const QModelIndex maquina = w->GrMaquinas->model()->index(0, w->CProdmaq->columnOfField(QStringLiteral("ACFJ_COD")));
        EXPECT_TRUE(w->GrMaquinas->isLookupColumn(maquina.column()));
        bool nombrada = false;
        for (const auto &i : w->GrMaquinas->listItems(maquina.column()))
            nombrada = nombrada || (i.code == QLatin1String("MQ-PRENSA") && i.name == QLatin1String("PRENSA HIDRAULICA"));
        EXPECT_TRUE(nombrada);

        EXPECT_TRUE(w->grabe());
        EXPECT_EQ(estado(id), QStringLiteral("C"));
        EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select sum(PRMA_TOTAL) from PRODUCCION_ORDEN_MAQUINA where PROR_ID = ?"), {id})),
                  dec("13066.56"));
        EXPECT_EQ(value(QStringLiteral("select PROR_FECMONTAJE from PRODUCCION_ORDEN where PROR_ID = ?"), {id}).toDate(),
                  QDate(2026, 12, 12));
    }
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

// Minutes typed over a proposed row leave its total as it was; the closing date typed is stored.
TEST_F(BuscCierre, LosMinutosCambiadosConservanElTotal)
{
    orden({1, "OP", "000001"});
    estandar_maquina("MQ-PRENSA", "1.5");
    Tfproduccioncie *w = cierre(1);
    ASSERT_NE(w, nullptr);
    w->CProdmaq->first();
    escriba_en_celda(w->GrMaquinas, w->CProdmaq, QStringLiteral("PRMA_MINUTOS"), QStringLiteral("80"));
    EXPECT_EQ(celda(w->CProdmaq, 0, "PRMA_MINUTOS"), dec("80"));
    EXPECT_EQ(celda(w->CProdmaq, 0, "PRMA_TOTAL"), dec("12000"));
    digite(w->EdFecha, QStringLiteral("2026/12/11"));
    QPointer<Tfproduccioncie> p(w);
    w->GrMaquinas->setFocus();
    tecla(Qt::Key_F2);
    EXPECT_FALSE(p && p->isVisible());
    EXPECT_EQ(estado(1), QStringLiteral("C"));
    const QList<db::Row> filas =
        admin.select(QStringLiteral("select PRMA_MINUTOS, PRMA_TOTAL from PRODUCCION_ORDEN_MAQUINA where PROR_ID = 1"));
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(db::toDecimalOrZero(filas[0].value(0)), dec("80"));
    EXPECT_EQ(db::toDecimalOrZero(filas[0].value(1)), dec("12000"));
    EXPECT_EQ(value(QStringLiteral("select PROR_FECMONTAJE from PRODUCCION_ORDEN where PROR_ID = 1")).toDate(), QDate(2026, 12, 11));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(BuscCierre, EscConFilasSinGrabarPregunta)
{
    orden({1, "OP", "000001"});
    estandar_operario(902, "2");
    Tfproduccioncie *w = cierre(1);
    QPointer<Tfproduccioncie> p(w);
    // No: the screen stays with its rows.
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?")});
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->cProdOper->recordCount(), 1);
    // Yes: it closes and the order stays active, nothing written.
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    activate(p);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(preguntas().size(), 1);
    EXPECT_FALSE(p && p->isVisible());
    EXPECT_EQ(estado(1), QStringLiteral("A"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_ORDEN_OPERARIOS")), 0);

    // A product without standards: both grids empty, Esc leaves without asking.
    orden({2, "OP", "000002"});
    exec(QStringLiteral("delete from ARTICULOS_PERFIL_PROD"));
    dialogs.clear();
    QPointer<Tfproduccioncie> vacio = cierre(2);
    EXPECT_TRUE(vacio->CProdmaq->isEmpty());
    EXPECT_TRUE(vacio->cProdOper->isEmpty());
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(preguntas().isEmpty());
    EXPECT_FALSE(vacio && vacio->isVisible());
}

// Rows found stored are shown as they are, not proposed again; a new row follows their numbers and a
// row left without its machine is dropped.
TEST_F(BuscCierre, LasFilasGuardadasSeMuestranYLasNuevasSiguen)
{
    orden({1, "OP", "000001"});
    estandar_maquina("MQ-PRENSA", "1.5");
    exec(QStringLiteral("insert into PRODUCCION_ORDEN_MAQUINA (PROR_ID, PRMA_ITEM, ACFJ_COD, PRMA_MINUTOS, PRMA_TOTAL) "
                        "values (1, 1, 'MQ-TORNO', 7, 560)"));
    Tfproduccioncie *w = cierre(1);
    ASSERT_EQ(w->CProdmaq->recordCount(), 1);
    EXPECT_EQ(celda(w->CProdmaq, 0, "PRMA_TOTAL"), dec("560"));
    EXPECT_FALSE(w->cambios_pendientes());
    // A new row: item 2, minutes and total 0; one without a machine goes.
    ASSERT_TRUE(w->CProdmaq->append());
    EXPECT_EQ(celda(w->CProdmaq, 1, "PRMA_ITEM"), dec("2"));
    EXPECT_EQ(celda(w->CProdmaq, 1, "PRMA_MINUTOS"), dec("0"));
    w->CProdmaq->setValue(QStringLiteral("ACFJ_COD"), QStringLiteral("MQ-PRENSA"));
    w->CProdmaq->setValue(QStringLiteral("PRMA_MINUTOS"), QVariant::fromValue(dec("3")));
    ASSERT_TRUE(w->CProdmaq->post());
    ASSERT_TRUE(w->cProdOper->append());
    EXPECT_TRUE(w->grabe());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_ORDEN_MAQUINA where PROR_ID = 1")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PRODUCCION_ORDEN_OPERARIOS where PROR_ID = 1")), 0);
    EXPECT_EQ(value(QStringLiteral("select list(PRMA_ITEM || ':' || ACFJ_COD, ' ') from (select * from PRODUCCION_ORDEN_MAQUINA "
                                   "where PROR_ID = 1 order by PRMA_ITEM)"))
                  .toString(),
              QStringLiteral("1:MQ-TORNO 2:MQ-PRENSA"));
}

TEST_F(BuscCierre, ElModoDeConsulta)
{
    orden({1, "OP", "000001", QDate(2026, 12, 10), "MESA", "CLIENTE", "40", "1", "C"});
    orden({2, "OP", "000002", QDate(2026, 12, 10), "MESA", "CLIENTE", "40", "1", "C"});
    exec(QStringLiteral("insert into PRODUCCION_ORDEN_OPERARIOS (PROR_ID, PROP_ITEM, PRRH_ID, PROP_MINUTOS, PROP_TOTAL) "
                        "values (1, 1, 901, 20, 1000)"));
    estandar_maquina("MQ-PRENSA", "1.5");
    Tfproduccioncie *w = cierre(1, Tfproduccioncie::Modo::Consulta);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->solo_lectura());
    EXPECT_FALSE(w->BtGrabar->isEnabled());
    EXPECT_TRUE(w->CProdmaq->isEmpty());   // nothing proposed
    EXPECT_EQ(w->cProdOper->recordCount(), 1);
    EXPECT_FALSE(w->grabe());
    QPointer<Tfproduccioncie> p(w);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(p && p->isVisible());
    EXPECT_TRUE(preguntas().isEmpty());

    QPointer<Tfproduccioncie> vacio = cierre(2, Tfproduccioncie::Modo::Consulta);
    (void)QTest::qWaitFor([&] { return !vacio || !vacio->isVisible(); }, 2000);
    EXPECT_FALSE(vacio && vacio->isVisible());
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el cierre de la orden.")});
}

}  // namespace
