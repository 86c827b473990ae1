// The production suggestion (PRODUCCION_SUGERIDA, the plan's "F7: Sugerir"): the items made from a bill
// that fall short of their minimum as of the date, up to their maximum, counting the stock at that date,
// what is reserved and what the active production orders still have to deliver.

#include "pdb_fixture.h"

namespace {

using pdb_fixture::PlanDbTest;

class PdbSugerenciaTest : public PlanDbTest {
protected:
    void SetUp() override
    {
        PlanDbTest::SetUp();
        if (HasFatalFailure())
            return;
        // Every item starts without a minimum or maximum; these tests give their own.
        exec(QStringLiteral("update ARTICULO set ARTI_MIN = 0, ARTI_MAX = 0 where ARTI_MIN <> 0 or ARTI_MAX <> 0"));
        exec(QStringLiteral("update ARTICULO set ARTI_MIN = 20, ARTI_MAX = 50 where ARTI_COD = 'ZP1'"));
        exec(QStringLiteral("update ARTICULO set ARTI_MAX = 10 where ARTI_COD = 'ZP2'"));
        exec(QStringLiteral("update ARTICULO set ARTI_MIN = 5 where ARTI_COD = 'ZP3'"));
        exec(QStringLiteral("update ARTICULO set ARTI_MIN = 20, ARTI_MAX = 40 where ARTI_COD in ('ZP4', 'ZC1')"));
    }

    // The suggestion as the screen asks it: the date bound as a date. "item=quantity unit" by item code.
    QStringList sugerencia(const QDate &fecha)
    {
        QStringList r;
        for (const db::Row &f : dm.Velquor.select(QStringLiteral("select ARTICULO, CANT, UNIDAD from PRODUCCION_SUGERIDA(?)"), {fecha}))
            r << f.text(0).trimmed() + u'=' + db::toDecimalOrZero(f.value(1)).toPlainString() + u' ' + f.text(2).trimmed();
        return r;
    }

    // A production order of ZP1 registered on `fecha` for `cant` units (its materials not taken).
    int orden(const QDate &fecha, const char *cant, const char *numero)
    {
        const int id = nuevo_id("CAMBIE_ID_ORDENPROD");
        exec(QStringLiteral("insert into PRODUCCION_ORDEN (PROR_ID, PREF_PRE, PROR_NUMERO, PROR_FECHA, PROR_PRODUCTO, ARTI_COD, "
                            "PROR_CANT, PROR_UNIDAD, PROR_FACTOR, PROR_BODEGA, PROR_ESTADO, PROR_ANULADO, PROR_NUMOK, "
                            "PROR_USUARIO, PROR_DESCARGA) values (?, '0000', ?, ?, 'ZP1', 'ZP1', ?, 'UND', 1, '01', 'A', 'N', "
                            "'N', 'ADMIN', 'N')"),
             {id, QString::fromLatin1(numero), fecha, QVariant::fromValue(dec(cant))});
        return id;
    }
};

TEST_F(PdbSugerenciaTest, LosFabricadosBajoElMinimoHastaElMaximo)
{
    // ZP4 and ZC1 have a minimum but no bill: they are ordered, not made.
    EXPECT_EQ(sugerencia(QDate(2026, 12, 12)), (QStringList{QStringLiteral("ZP1=50 UND"), QStringLiteral("ZP2=10 UND"),
                                                             QStringLiteral("ZP3=5 UND")}));
    // An inactive item is not suggested.
    exec(QStringLiteral("update ARTICULO set ESAR_COD = 'I' where ARTI_COD = 'ZP2'"));
    EXPECT_EQ(sugerencia(QDate(2026, 12, 12)), (QStringList{QStringLiteral("ZP1=50 UND"), QStringLiteral("ZP3=5 UND")}));
}

// The stock at the date (not what came in after it), less the reserved, plus what active orders dated up
// to the date still have to deliver; the shortfall in whole units.
TEST_F(PdbSugerenciaTest, LoQueCuentaElArticulo)
{
    const QDate fecha(2026, 12, 12);
    auto zp1 = [&]() {
        for (const QString &s : sugerencia(fecha))
            if (s.startsWith(QLatin1String("ZP1=")))
                return s;
        return QString();
    };
    grabe(14, 914, "ZP1", "01", QDate(2026, 12, 5), "15.5", "300");
    EXPECT_EQ(zp1(), QStringLiteral("ZP1=35 UND"));  // 50 - 15.5 = 34.5, rounded up
    grabe(14, 915, "ZP1", "02", QDate(2026, 12, 14), "30", "300");
    EXPECT_EQ(zp1(), QStringLiteral("ZP1=35 UND"));  // after the date: not counted
    exec(QStringLiteral("update SALDOS_BODEGA set SABO_RESERVADO = 4 where ARTI_COD = 'ZP1' and BODE_COD = '01'"));
    EXPECT_EQ(zp1(), QStringLiteral("ZP1=39 UND"));
    orden(QDate(2026, 12, 10), "5", "000901");
    EXPECT_EQ(zp1(), QStringLiteral("ZP1=34 UND"));  // 50 - (15.5 - 4 + 5) = 33.5
    const int despues = orden(QDate(2026, 12, 13), "7", "000902");
    const int anulada = orden(QDate(2026, 12, 11), "9", "000903");
    exec(QStringLiteral("update PRODUCCION_ORDEN set PROR_ANULADO = 'S' where PROR_ID = ?"), {anulada});
    EXPECT_EQ(zp1(), QStringLiteral("ZP1=34 UND"));
    EXPECT_GT(despues, 0);
    // Enough on its way: 15.5 - 4 + 5 + 12 = 28.5 is above the minimum; nothing suggested.
    orden(QDate(2026, 12, 12), "12", "000904");
    EXPECT_EQ(zp1(), QString());
}

}  // namespace
