// The inventory orders of a consolidated plan (GENERE_ORDEN_INV_PLAN): one registered order with the
// lines to be brought, each line's order id written back, the ordered quantities counted, no second set
// on a second run, the prefix and number the order takes, and the refusals.

#include "pdb_fixture.h"

namespace {

using pdb_fixture::PlanDbTest;

class PdbGeneracionTest : public PlanDbTest {
protected:
    // ZP1 x 60 (20 of ZC1 missing in 01) and ZP4 x 5 (no bill: brought whole).
    int plan_con_faltantes(const QString &origen = QStringLiteral("01"), const QString &prefijo = QStringLiteral("0000"))
    {
        const int id = plan(QDate(2026, 12, 14), origen, QStringLiteral("03"), prefijo);
        linea(id, 1, "ZP1", "60");
        linea(id, 2, "ZP4", "5");
        consolide(id);
        return id;
    }
};

TEST_F(PdbGeneracionTest, GeneraUnaOrdenConLasLineasAOrdenarYSusIds)
{
    const QString siguiente = value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 18 and PREF_PRE = '0000'")).toString();
    const db::Decimal antes_zc1 = ordenado("ZC1");
    const int id = plan_con_faltantes();
    genere(id);

    ASSERT_EQ(ordenes_del_plan(id), 1);
    const db::Row o = admin.selectOne(
        QStringLiteral("select ORIN_ID, PREF_PRE, ORIN_NUMERO, BODE_COD, ORIN_BODDES, ORIN_CONC, ORIN_ANULADO, ORIN_FECLLEGA "
                       "from ORDENES_INVENTARIO where ORIN_TIPOREF = 27 and ORIN_IDREF = ?"),
        {id});
    const int orden = o.value(0).toInt();
    EXPECT_GT(orden, 0);
    EXPECT_EQ(o.text(1).trimmed(), QStringLiteral("0000"));
    EXPECT_EQ(o.text(2).trimmed(), siguiente);
    EXPECT_EQ(o.text(3).trimmed(), QStringLiteral("01"));
    EXPECT_EQ(o.text(4).trimmed(), QStringLiteral("03"));
    EXPECT_EQ(o.text(5).trimmed(), QStringLiteral("Plan de producción 0000000001"));
    EXPECT_EQ(o.text(6).trimmed(), QStringLiteral("N"));
    EXPECT_GE(o.value(7).toDate(), QDate(2026, 12, 14));  // wanted by the plan's start

    const QList<db::Row> lineas = admin.select(QStringLiteral("select ORID_ITEM, ARTI_COD, ORID_CANT, BODE_COD, ORID_UNIDAD from "
                                                              "ORDENINVENTARIO_DETALLE where ORIN_ID = ? order by ORID_ITEM"),
                                               {orden});
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(lineas[0].value(0).toInt(), 1);
    EXPECT_EQ(lineas[0].text(1).trimmed(), QStringLiteral("ZC1"));
    EXPECT_EQ(db::toDecimalOrZero(lineas[0].value(2)), dec("20"));
    EXPECT_EQ(lineas[0].text(3).trimmed(), QStringLiteral("01"));
    EXPECT_EQ(lineas[0].text(4).trimmed(), QStringLiteral("UND"));
    EXPECT_EQ(lineas[1].text(1).trimmed(), QStringLiteral("ZP4"));
    EXPECT_EQ(db::toDecimalOrZero(lineas[1].value(2)), dec("5"));

    // The lines brought hold the order; the assembled product does not (its assembly is launched from the
    // consolidated plan).
    const auto cons = consolidado(id);
    EXPECT_EQ(cons.value(QStringLiteral("ZC1")).ordenid.toInt(), orden);
    EXPECT_EQ(cons.value(QStringLiteral("ZP4")).ordenid.toInt(), orden);
    EXPECT_TRUE(cons.value(QStringLiteral("ZP1")).ordenid.isNull());

    // The order is a registered order: its audit row, its prefix moved on, what it asks counted.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 18 and AUDI_IDDOC = ? and AUDI_OPER = 'I'"), {orden}), 1);
    EXPECT_GT(value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 18 and PREF_PRE = '0000'")).toString(), siguiente);
    EXPECT_EQ(ordenado("ZC1"), antes_zc1 + dec("20"));
    EXPECT_EQ(ordenado("ZP4"), dec("5"));

    // A second run finds every line ordered: no second set.
    genere(id);
    EXPECT_EQ(ordenes_del_plan(id), 1);
    EXPECT_EQ(ordenado("ZC1"), antes_zc1 + dec("20"));
    EXPECT_EQ(ordenado("ZP4"), dec("5"));
}

// The generation as the program's user runs it: the number past the numbers registered orders hold, the
// user's name on the order.
TEST_F(PdbGeneracionTest, ElNumeroSaltaLosUsadosYLaOrdenEsDelUsuario)
{
    const int id = plan_con_faltantes();
    const QString usado = value(QStringLiteral("select max(ORIN_NUMERO) from ORDENES_INVENTARIO where ORIN_ID > 0 and PREF_PRE = '0000'")).toString();
    exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001' where TIDO_COD = 18 and PREF_PRE = '0000'"));
    EXPECT_EQ(rechazo(QStringLiteral("execute procedure GENERE_ORDEN_INV_PLAN ?"), {id}), QString());
    const db::Row o = admin.selectOne(
        QStringLiteral("select ORIN_NUMERO, ORIN_USUARIO from ORDENES_INVENTARIO where ORIN_TIPOREF = 27 and ORIN_IDREF = ?"), {id});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ORDENES_INVENTARIO where ORIN_ID > 0 and PREF_PRE = '0000' and "
                                    "ORIN_NUMERO = ?"),
                     {o.text(0)}),
              1);
    EXPECT_GT(o.text(0).trimmed(), usado.trimmed());
    EXPECT_EQ(o.text(1).trimmed(), QStringLiteral("ADMIN"));
}

// The plan's prefix when type 18 has it active; else the first active prefix of type 18.
TEST_F(PdbGeneracionTest, ElPrefijoDelPlanOElPrimeroActivo)
{
    exec(QStringLiteral("insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, SUCU_ID, PREF_ACTIVO) values (27, 'PL', "
                        "'000001', 'S', 0, 'S')"));
    exec(QStringLiteral("insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, SUCU_ID, PREF_ACTIVO) values (18, 'PL', "
                        "'000040', 'S', 0, 'N')"));
    const QString primero =
        value(QStringLiteral("select first 1 PREF_PRE from PREFIJOS where TIDO_COD = 18 and PREF_ACTIVO = 'S' order by PREF_PRE")).toString();
    const int uno = plan_con_faltantes(QStringLiteral("01"), QStringLiteral("PL"));
    genere(uno);
    EXPECT_EQ(value(QStringLiteral("select PREF_PRE from ORDENES_INVENTARIO where ORIN_TIPOREF = 27 and ORIN_IDREF = ?"), {uno}).toString(),
              primero);

    exec(QStringLiteral("update PREFIJOS set PREF_ACTIVO = 'S' where TIDO_COD = 18 and PREF_PRE = 'PL'"));
    const int dos = plan_con_faltantes(QStringLiteral("01"), QStringLiteral("PL"));
    genere(dos);
    const db::Row o = admin.selectOne(
        QStringLiteral("select PREF_PRE, ORIN_NUMERO from ORDENES_INVENTARIO where ORIN_TIPOREF = 27 and ORIN_IDREF = ?"), {dos});
    EXPECT_EQ(o.text(0).trimmed(), QStringLiteral("PL"));
    EXPECT_EQ(o.text(1).trimmed(), QStringLiteral("000040"));
    EXPECT_EQ(value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 18 and PREF_PRE = 'PL'")).toString(),
              QStringLiteral("000041"));
}

// What the generation refuses, with nothing created; a plan with nothing to order needs neither.
TEST_F(PdbGeneracionTest, Rechazos)
{
    struct Caso {
        const char *nombre;
        const char *preparacion;
        const char *origen;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"sin bodega origen", nullptr, "", "no indica la bodega origen de sus órdenes de inventario."},
        {"sin prefijo de ordenes", "update PREFIJOS set PREF_ACTIVO = 'N' where TIDO_COD = 18", "01",
         "Debe crear antes un prefijo válido para las órdenes de inventario."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.preparacion)
            exec(QString::fromLatin1(c.preparacion));
        const int id = plan_con_faltantes(QString::fromLatin1(c.origen));
        const QString r = rechazo(QStringLiteral("execute procedure GENERE_ORDEN_INV_PLAN ?"), {id});
        EXPECT_TRUE(r.contains(QString::fromUtf8(c.mensaje))) << r.toStdString();
        EXPECT_EQ(ordenes_del_plan(id), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PLAN_PRODUCCION_CONS where PLPD_ID = ? and PLPC_ORDENID is not null"), {id}), 0);
    }

    // An annulled plan generates nothing.
    exec(QStringLiteral("update PREFIJOS set PREF_ACTIVO = 'S' where TIDO_COD = 18"));
    const int anulado = plan_con_faltantes();
    exec(QStringLiteral("update PLAN_PRODUCCION set PLPR_ANULADO = 'S' where PLPR_ID = ?"), {anulado});
    EXPECT_TRUE(rechazo(QStringLiteral("execute procedure GENERE_ORDEN_INV_PLAN ?"), {anulado}).contains(QStringLiteral("está anulado.")));
    EXPECT_EQ(ordenes_del_plan(anulado), 0);

    // Nothing to order: no order, no question of warehouse or prefix.
    exec(QStringLiteral("update PREFIJOS set PREF_ACTIVO = 'N' where TIDO_COD = 18"));
    const int nada = plan(QDate(2026, 12, 14), QString(), QString());
    linea(nada, 1, "ZP1", "10");
    consolide(nada);
    EXPECT_EQ(rechazo(QStringLiteral("execute procedure GENERE_ORDEN_INV_PLAN ?"), {nada}), QString());
    EXPECT_EQ(ordenes_del_plan(nada), 0);
}

}  // namespace
