// The production plan's screen by keys: the end date that follows every start date, the lines' waste and
// unit weight, the refusals of F2 and of a line left at zero, the save that stays on the plan and
// consolidates it each time, the consolidated plans that close with the plan, the suggestion of F7 and
// the closing question.

#include "plan_fixture.h"

#include "documents/existencias.h"

#include <QPointer>

namespace {

using plan_fixture::PlanSustitutas;

class PlanDocumento : public plan_fixture::PlanTest {};

const char kPlanCero[] = "No puede registrar un documento en cero.";
const char kPlanCierre[] = "Si cancela ahora perderá los datos no grabados, continuar?";

db::Decimal plan_linea(Tfplanproduc *w, int fila, const char *campo)
{
    return db::toDecimalOrZero(w->CDetalle->rowValues(fila).value(w->CDetalle->fieldIndex(QString::fromLatin1(campo))));
}

}  // namespace

// A new plan starts today and ends tomorrow; every start date taken moves the end to the next day, even
// an end the clerk typed.
TEST_F(PlanDocumento, plan_fecha_final_sigue_al_inicio)
{
    QPointer<Tfplanproduc> w = abra_plan();
    ASSERT_TRUE(w && !w->cerrando()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(w->EdFechaFin->date(), w->EdFecha->date().addDays(1));
    struct Caso {
        const char *fin_tecleado, *inicio;
        QDate fin;
    };
    const Caso casos[] = {{"2026/03/25", "2026/03/15", QDate(2026, 3, 16)},
                          {"2026/05/01", "2026/03/31", QDate(2026, 4, 1)},
                          {"2026/01/10", "2025/12/31", QDate(2026, 1, 1)}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.inicio);
        en_fecha(w->EdFechaFin, QString::fromLatin1(c.fin_tecleado));
        ASSERT_EQ(w->EdFechaFin->date(), QDate::fromString(QString::fromLatin1(c.fin_tecleado), QStringLiteral("yyyy/MM/dd")));
        en_fecha(w->EdFecha, QString::fromLatin1(c.inicio));
        EXPECT_EQ(w->EdFechaFin->date(), c.fin);
    }
    // What the screen shows is what the plan stores.
    PlanSustitutas sustitutas;
    linea(w, QStringLiteral("ZP6"), QStringLiteral("2"));
    ASSERT_TRUE(grabe_plan(w)) << dialogs.texts().join(" | ").toStdString();
    const db::Row f = dm.Velquor.selectOne(QStringLiteral("select PLPR_FECINI, PLPR_FECFIN from PLAN_PRODUCCION where PLPR_ID = ?"),
                                           {w->ultima_grabacion().id});
    EXPECT_EQ(f.value(0).toDate(), QDate(2025, 12, 31));
    EXPECT_EQ(f.value(1).toDate(), QDate(2026, 1, 1));
}

// F2 refuses a plan without lines, and a line left at zero (typed 0 or emptied); nothing is written.
TEST_F(PlanDocumento, plan_rechazos_de_f2)
{
    QPointer<Tfplanproduc> w = abra_plan();
    ASSERT_TRUE(w && !w->cerrando());
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(infos(), QStringList{QString::fromUtf8(kPlanCero)});
    EXPECT_EQ(planes(), 0);

    for (const char *cantidad : {"0", ""}) {
        SCOPED_TRACE(cantidad);
        dialogs.clear();
        linea(w, QStringLiteral("ZP6"), QString::fromLatin1(cantidad));
        tecla(w, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(infos(), QStringList{documentos::kCantidadEnCero});
        EXPECT_FALSE(w->ultima_grabacion().grabada);
        EXPECT_EQ(planes(), 0);
        // The line stays being typed, with its item.
        EXPECT_NE(w->CDetalle->state(), db::ClientDataSet::Browse);
        EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed(), QStringLiteral("ZP6"));
        w->CDetalle->cancel();
        QApplication::processEvents();
    }
}

// A line takes the item's waste and its unit weight: the weight of one unit whatever the quantity or the
// unit; the unit's factor follows the unit chosen.
TEST_F(PlanDocumento, plan_merma_y_peso_unitario)
{
    QPointer<Tfplanproduc> w = abra_plan();
    ASSERT_TRUE(w && !w->cerrando());
    linea(w, QStringLiteral("ZP6"), QStringLiteral("3"));
    EXPECT_EQ(valor(w, QStringLiteral("PLPD_PESO")), db::Decimal(250));
    EXPECT_EQ(valor(w, QStringLiteral("PLPD_MERMA")), *db::Decimal::parse(QStringLiteral("3.5")));
    EXPECT_EQ(valor(w, QStringLiteral("PLPD_FACTOR")), db::Decimal(1));
    en_celda(w, QStringLiteral("PLPD_CANT"), QStringLiteral("40"));
    EXPECT_EQ(valor(w, QStringLiteral("PLPD_PESO")), db::Decimal(250));
    elija_unidad(w, QStringLiteral("DOC"));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("PLPD_UNIDAD")).trimmed(), QStringLiteral("DOC"));
    EXPECT_EQ(valor(w, QStringLiteral("PLPD_FACTOR")), db::Decimal(12));
    EXPECT_EQ(valor(w, QStringLiteral("PLPD_PESO")), db::Decimal(250));
    ASSERT_TRUE(poste_linea(w));
    EXPECT_EQ(plan_linea(w, 0, "PLPD_ITEM"), db::Decimal(1));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
}

// F2 writes the plan (no interface asked, nothing posted or marked pending, nothing printed), has the
// database consolidate it and opens its consolidated plan; the screen stays on the saved plan, and a
// further F2 writes the same plan again and consolidates it again. The consolidated plans close with the
// plan's screen.
TEST_F(PlanDocumento, plan_grabar_consolida_y_permanece)
{
    PlanSustitutas sustitutas;
    QPointer<Tfplanproduc> w = abra_plan();
    ASSERT_TRUE(w && !w->cerrando());
    w->EdConcepto->setFocus();
    teclas(QStringLiteral("Plan semanal"));
    linea(w, QStringLiteral("ZP6"), QStringLiteral("4"));
    dialogs.clear();
    ASSERT_TRUE(grabe_plan(w)) << dialogs.texts().join(" | ").toStdString();
    const int id = w->ultima_grabacion().id;
    ASSERT_GT(id, 0);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(planes(), 1);
    EXPECT_EQ(value(QStringLiteral("select PLPR_CONC from PLAN_PRODUCCION where PLPR_ID = ?"), {id}).toString(), QStringLiteral("Plan semanal"));
    EXPECT_EQ(value(QStringLiteral("select PLPR_USUARIO from PLAN_PRODUCCION where PLPR_ID = ?"), {id}).toString().trimmed(),
              dm.usuario_actual);
    EXPECT_GT(cuenta(QStringLiteral("select count(*) from PLAN_PRODUCCION_CONS where PLPD_ID = ?"), {id}), 0);
    EXPECT_EQ(sustitutas.consolidado.ids, QStringList{QString::number(id)});
    EXPECT_TRUE(sustitutas.impresion.ids.isEmpty());
    EXPECT_EQ(comprobantes_plan(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 27")), 0);
    // The screen stays on the saved plan: its id, its number, its line.
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(w->CEncabezado->value(QStringLiteral("PLPR_ID")).toInt(), id);
    const QString numero = w->EdNumero->text();
    EXPECT_EQ(numero, value(QStringLiteral("select PLPR_NUMERO from PLAN_PRODUCCION where PLPR_ID = ?"), {id}).toString());
    ASSERT_EQ(w->CDetalle->recordCount(), 1);

    // Back on the plan (the consolidated plan took the focus), corrected and saved again: the same plan,
    // written and consolidated again.
    ASSERT_TRUE(activate(w));
    w->CDetalle->setCurrentRow(0);
    en_celda(w, QStringLiteral("PLPD_CANT"), QStringLiteral("6"));
    linea(w, QStringLiteral("ZC1"), QStringLiteral("1"));
    ASSERT_TRUE(grabe_plan(w)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(w->ultima_grabacion().id, id);
    EXPECT_EQ(planes(), 1);
    EXPECT_EQ(w->EdNumero->text(), numero);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PLAN_PRODUCCION_DET where PLPR_ID = ?"), {id}), 2);
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select PLPD_CANT from PLAN_PRODUCCION_DET where PLPR_ID = ? and PLPD_ITEM = 1"), {id})),
              db::Decimal(6));
    EXPECT_EQ(sustitutas.consolidado.ids, (QStringList{QString::number(id), QString::number(id)}));
    EXPECT_EQ(comprobantes_plan(), 0);

    // Closing the plan (its lines ask first) closes the consolidated plans it opened.
    const QList<QPointer<QWidget>> abiertos = w->consolidados();
    ASSERT_EQ(abiertos.size(), 2);
    for (const QPointer<QWidget> &c : abiertos)
        EXPECT_TRUE(c && c->isVisible());
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(preguntas(), QStringList{QString::fromUtf8(kPlanCierre)});
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    for (const QPointer<QWidget> &c : abiertos)
        EXPECT_TRUE(c.isNull() || !c->isVisible());
    EXPECT_EQ(planes(), 1);
}

// Esc with lines asks; No keeps every line, Yes closes and writes nothing. Without lines it closes at once.
TEST_F(PlanDocumento, plan_esc_pregunta_con_lineas)
{
    QPointer<Tfplanproduc> w = abra_plan();
    ASSERT_TRUE(w && !w->cerrando());
    linea(w, QStringLiteral("ZP6"), QStringLiteral("2"));
    ASSERT_TRUE(poste_linea(w));
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::No);
    w->setFocus();
    tecla(w, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(preguntas(), QStringList{QString::fromUtf8(kPlanCierre)});
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(w->CDetalle->recordCount(), 1);
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(w, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(planes(), 0);

    QPointer<Tfplanproduc> v = abra_plan();
    ASSERT_TRUE(v && !v->cerrando());
    dialogs.clear();
    tecla(v, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(preguntas().isEmpty());
    EXPECT_TRUE(v.isNull() || !v->isVisible());
}

// F7 with lines asks first: No keeps them; Yes replaces them by the database's suggestion at the start
// date, numbered from 1, each row's item, quantity and unit as given.
TEST_F(PlanDocumento, plan_sugerencia_reemplaza_las_lineas)
{
    exec(QStringLiteral("update ARTICULO set ARTI_MIN = 10, ARTI_MAX = 20 where ARTI_COD = 'ZP6'"));
    QPointer<Tfplanproduc> w = abra_plan();
    ASSERT_TRUE(w && !w->cerrando());
    const QList<db::Row> sugeridas =
        dm.Velquor.select(QStringLiteral("select ARTICULO, CANT, UNIDAD from PRODUCCION_SUGERIDA(?)"), {w->EdFecha->date()});
    ASSERT_FALSE(sugeridas.isEmpty());
    linea(w, QStringLiteral("ZC1"), QStringLiteral("5"));
    linea(w, QStringLiteral("ZC2"), QStringLiteral("1"));
    ASSERT_TRUE(poste_linea(w));

    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::No);
    tecla(w, Qt::Key_F7);
    QApplication::processEvents();
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Perderá los items previamente digitados, Continuar?")});
    EXPECT_EQ(w->CDetalle->recordCount(), 2);

    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::mouseClick(w->BtSugerir, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(preguntas().size(), 1);
    ASSERT_EQ(w->CDetalle->recordCount(), sugeridas.size());
    bool zp6 = false;
    for (int i = 0; i < sugeridas.size(); ++i) {
        SCOPED_TRACE(i);
        const QVariantList fila = w->CDetalle->rowValues(i);
        auto campo = [&](const char *c) { return fila.value(w->CDetalle->fieldIndex(QString::fromLatin1(c))); };
        EXPECT_EQ(campo("PLPD_ITEM").toInt(), i + 1);
        EXPECT_EQ(campo("ARTI_COD").toString().trimmed(), sugeridas[i].text(0).trimmed());
        EXPECT_EQ(db::toDecimalOrZero(campo("PLPD_CANT")), db::toDecimalOrZero(sugeridas[i].value(1)));
        EXPECT_EQ(campo("PLPD_UNIDAD").toString().trimmed(), sugeridas[i].text(2).trimmed());
        if (campo("ARTI_COD").toString().trimmed() == QLatin1String("ZP6")) {
            zp6 = true;
            EXPECT_EQ(db::toDecimalOrZero(campo("PLPD_CANT")), db::Decimal(20));
            EXPECT_EQ(db::toDecimalOrZero(campo("PLPD_PESO")), db::Decimal(250));
        }
    }
    EXPECT_TRUE(zp6);
    // The suggested plan saves as typed lines do.
    PlanSustitutas sustitutas;
    ASSERT_TRUE(grabe_plan(w)) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PLAN_PRODUCCION_DET where PLPR_ID = ?"), {w->ultima_grabacion().id}),
              sugeridas.size());
}
