// The inventory data module's own checks: the inventory closing date of a document's branch.

#include "support/empresa.h"

#include "stock/dminv.h"

namespace dminv_prueba {

// Each test starts with no branch closed, then sets branch 1's closing date and passes a date to
// valide_fecha_inv, which may change it in place.
class CierreInventarioTest : public CompanyTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp runs, so the fixture is already prepared under this day.
        reloj = QDateTime(QDate(2024, 6, 10), QTime(9, 0));
        CompanyTest::SetUp();
        // The entry prefix MED belongs to branch 1 in the demo.
        exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = null"));
    }
    void cierre(const QDate &fecha)
    {
        // An invalid QDate is written as null, which is how the "no closing date" row clears the
        // date left by the row before it.
        exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = ? where SUCU_ID = 1"), {fecha.isValid() ? QVariant(fecha) : QVariant()});
    }
    TfdmInv inv;
};

TEST_F(CierreInventarioTest, DocumentDateAgainstTheBranchClosingDate)
{
    const struct {
        const char *caso;
        QDate hoy, cierre, fecha;
        bool pasa;
        QDate queda;   // the document's date after the check
        // Kept apart from pasa because a date can pass and still bring the message: closed and
        // dated 2024-06-10 on that same day, it moves to 2024-06-11.
        bool mensaje;
    } casos[] = {
        {"on the closing date", {2024, 6, 10}, {2024, 5, 31}, {2024, 5, 31}, false, {2024, 5, 31}, true},
        {"the day after it", {2024, 6, 10}, {2024, 5, 31}, {2024, 6, 1}, true, {2024, 6, 1}, false},
        {"closed today, dated today", {2024, 6, 10}, {2024, 6, 10}, {2024, 6, 10}, true, {2024, 6, 11}, true},
        {"closed today, dated yesterday", {2024, 6, 10}, {2024, 6, 10}, {2024, 6, 9}, false, {2024, 6, 9}, true},
        {"no closing date", {2024, 6, 10}, {}, {2020, 1, 1}, true, {2020, 1, 1}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        db::Clock::fix(QDateTime(c.hoy, QTime(9, 0)));
        cierre(c.cierre);
        // Drops the previous row's messages, since infos() is compared whole.
        dialogs.clear();
        QDate fecha = c.fecha;
        EXPECT_EQ(inv.valide_fecha_inv(fecha, 11, QStringLiteral("MED")), c.pasa);
        EXPECT_EQ(fecha, c.queda);
        if (c.mensaje)
            EXPECT_EQ(infos(), QStringList{QStringLiteral("La sucursal esta bloqueada a: ") + c.cierre.toString(QStringLiteral("yyyy/MM/dd"))});
        else
            EXPECT_TRUE(infos().isEmpty());
    }
}

TEST_F(CierreInventarioTest, APrefixWithoutBranchOrUnknownHasNoLock)
{
    // With this closing date, 2024-01-01 would be refused for a prefix of branch 1.
    cierre(QDate(2024, 5, 31));
    // The quotes in the second prefix would alter a condition built by joining text; it must
    // behave as plain unknown text, without a database error.
    for (const char *prefijo : {"NOEX", "' or ''='"}) {
        QDate fecha(2024, 1, 1);
        EXPECT_TRUE(inv.valide_fecha_inv(fecha, 11, QString::fromLatin1(prefijo))) << prefijo;
        EXPECT_EQ(fecha, QDate(2024, 1, 1));
    }
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_TRUE(infos().isEmpty());
}

}  // namespace dminv_prueba
