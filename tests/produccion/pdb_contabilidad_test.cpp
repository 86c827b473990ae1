// The posting of a plan (CONTABIL_PLAN_PRODUCCION through the program's posting of the plan): a balanced
// memorandum entry of the planned value in the interface's control accounts, once; the errors of type
// 27 that leave it unposted.

#include "pdb_fixture.h"

namespace {

using pdb_fixture::PlanDbTest;

class PdbContabilidadTest : public PlanDbTest {
protected:
    void SetUp() override
    {
        PlanDbTest::SetUp();
        if (HasFatalFailure())
            return;
        // ZP1 at 300 a unit, ZP2 at 125.5.
        grabe(14, 914, "ZP1", "01", QDate(2026, 12, 1), "10", "300");
        grabe(14, 915, "ZP2", "01", QDate(2026, 12, 1), "4", "125.5");
    }

    QStringList errores(int id)
    {
        QStringList r;
        for (const db::Row &f : admin.select(QStringLiteral("select ERRO_CODIGO || ':' || ERRO_CADENA from ERRORES where "
                                                            "ERRO_TIPODOC = 27 and ERRO_IDDOC = ? order by ERRO_ID"),
                                             {id}))
            r << f.text(0);
        return r;
    }
};

TEST_F(PdbContabilidadTest, AsientoDeOrdenBalanceadoUnaVez)
{
    const int id = plan(QDate(2026, 12, 10));
    linea(id, 1, "ZP1", "4");
    linea(id, 2, "ZP2", "1", "UND", "1");
    linea(id, 3, "ZP2", "2");
    linea(id, 4, "ZP1", "3");
    exec(QStringLiteral("update PLAN_PRODUCCION_DET set PLPD_ANULADO = 'S' where PLPR_ID = ? and PLPD_ITEM = 4"), {id});

    const int idc = contabilice(id);
    ASSERT_GT(idc, 0) << errors().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(comprobantes(id), 1);
    // 4 x 300 + 3 x 125.5 = 1576.50, debited to the control account and credited to its contra account.
    const QList<db::Row> lineas = admin.select(
        QStringLiteral("select d.CUEN_COD, d.CODE_DEBITO, d.CODE_CREDITO from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e "
                       "on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 27 and e.ENCO_IDREF = ? order by d.CODE_ITEM"),
        {id});
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(lineas[0].text(0).trimmed(), QStringLiteral("839505"));
    EXPECT_EQ(db::toDecimalOrZero(lineas[0].value(1)), dec("1576.50"));
    EXPECT_EQ(db::toDecimalOrZero(lineas[0].value(2)), dec("0"));
    EXPECT_EQ(lineas[1].text(0).trimmed(), QStringLiteral("891505"));
    EXPECT_EQ(db::toDecimalOrZero(lineas[1].value(2)), dec("1576.50"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_DETALLE_NIIF n join COMPROBANTE_ENCABEZADO e on "
                                    "e.ENCO_CONSEC = n.ENCO_CONSEC where e.ENCO_TIPOREF = 27 and e.ENCO_IDREF = ?"),
                     {id}),
              0);

    // Posted once: a second posting is refused and the voucher stays as it was.
    EXPECT_EQ(contabilice(id), 0);
    EXPECT_EQ(comprobantes(id), 1);
    EXPECT_TRUE(errores(id).join(QLatin1Char('|')).contains(QStringLiteral("1:El documento ya tiene un comprobante contable.")));
}

// Each refusal writes its error rows of type 27, shows them, and leaves the plan without a voucher.
TEST_F(PdbContabilidadTest, ErroresDejanElPlanSinComprobante)
{
    struct Caso {
        const char *nombre;
        const char *preparacion;  // run with the plan's id when it has a "?"
        int interfaz;
        const char *error;
    };
    const Caso casos[] = {
        {"sin cuenta de control", "update INTERFAZ_INVENTARIO set ININ_CTABASE = null where ININ_ID = 927", 927,
         "10:Falta la cuenta de Valor del plan de producción"},
        {"sin contrapartida", "update INTERFAZ_INVENTARIO set ININ_CTACIERRE = null where ININ_ID = 927", 927,
         "10:Falta la cuenta de Contrapartida del plan de producción"},
        {"cuenta que no existe", "update INTERFAZ_INVENTARIO set ININ_CTABASE = '839599' where ININ_ID = 927", 927,
         "11:La cuenta 839599 no existe."},
        {"interfaz de otro documento", nullptr, 19, "3:La interfaz 19 no existe para el documento."},
        {"plan anulado", "update PLAN_PRODUCCION set PLPR_ANULADO = 'S' where PLPR_ID = ?", 927, "está anulado."},
        {"productos sin costo", "update PLAN_PRODUCCION_DET set ARTI_COD = 'ZP4' where PLPR_ID = ?", 927,
         "no tiene valor que contabilizar"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const int id = plan(QDate(2026, 12, 10));
        linea(id, 1, "ZP1", "2");
        const QString prep = c.preparacion ? QString::fromLatin1(c.preparacion) : QString();
        if (!prep.isEmpty())
            exec(prep, prep.contains(QLatin1Char('?')) ? QVariantList{id} : QVariantList{});
        dialogs.clear();
        EXPECT_EQ(contabilice(id, c.interfaz), 0);
        EXPECT_EQ(comprobantes(id), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION where CNTB_TIPOREF = 27 and CNTB_IDREF = ?"), {id}), 0);
        EXPECT_TRUE(errores(id).join(QLatin1Char('|')).contains(QString::fromUtf8(c.error))) << errores(id).join(QLatin1Char('|')).toStdString();
        const QStringList shown = infos();
        EXPECT_TRUE(shown.join(QLatin1Char('|')).contains(QStringLiteral("Se presentaron los siguientes errores en la contabilización")))
            << shown.join(QLatin1Char('|')).toStdString();
        exec(QStringLiteral("update INTERFAZ_INVENTARIO set ININ_CTABASE = '839505', ININ_CTACIERRE = '891505' where ININ_ID = 927"));
    }
}

}  // namespace
