// The company date lock and the future-days limit on a document's date.

#include "fixture.h"

#include "shell/bloqueo.h"

#include <QDateEdit>

namespace {

// Feeds dates to valide_fecha and checks the corrected date, the message and the error log. Two
// settings drive the result, the lock date and the number of days allowed ahead, together with the
// current day that each test fixes first. A date that breaks a limit is replaced by today, or by
// the lock date when today itself lies before the lock. If a setting is missing or cannot be read,
// the date stays as it was and the problem is reported.
const QString kBloqueada = QStringLiteral("La compañía esta bloqueada a: ");
// Unlike the lock message, which ends with the lock date, this one is complete as it stands.
const QString kLejana =
    QStringLiteral("La fecha del documento es demasiado lejana. Revise la fecha del mismo y la fecha del sistema.");

class FechaTest : public LocksTest {
protected:
    // Writes both settings together, as one check reads them both. The lock is given as yyyyMMdd,
    // and an empty text means no lock.
    void lock(const QString &bloqueo, const QString &dias = QStringLiteral("30"))
    {
        setConfig("CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", bloqueo);
        setConfig("GENERAL", "GENERAL", "MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS", dias);
    }
};

TEST_F(FechaTest, CompanyLockAndFutureLimitCorrectTheDate)
{
    // With today at 2024-03-15 and 30 days allowed, 2024-04-14 passes and 2024-04-15 goes back to
    // today. With the lock at 2024-01-31 and today at 2024-01-20, a refused date becomes
    // 2024-01-31, since today would itself be locked. Without a lock the limit on future days does
    // not apply either: ten years ahead passes with 0 days allowed.
    const struct Case {
        const char *name;
        const char *bloqueo;
        const char *dias;
        QDate hoy;
        QDate fecha;
        QDate esperada;
        QString mensaje;   // empty: nothing shown
    } cases[] = {
        {"before the lock becomes today", "20240131", "30", {2024, 3, 15}, {2024, 1, 30}, {2024, 3, 15},
         kBloqueada + "2024/01/31"},
        {"before the lock while today is earlier becomes the lock", "20240131", "30", {2024, 1, 20}, {2024, 1, 10},
         {2024, 1, 31}, kBloqueada + "2024/01/31"},
        {"the lock date itself passes", "20240131", "30", {2024, 3, 15}, {2024, 1, 31}, {2024, 1, 31}, {}},
        {"a year before the lock", "20240131", "30", {2024, 3, 15}, {2023, 1, 31}, {2024, 3, 15},
         kBloqueada + "2024/01/31"},
        {"today plus the future days passes", "20240131", "30", {2024, 3, 15}, {2024, 4, 14}, {2024, 4, 14}, {}},
        {"one day beyond the future days becomes today", "20240131", "30", {2024, 3, 15}, {2024, 4, 15},
         {2024, 3, 15}, kLejana},
        {"future days 0: tomorrow goes back to today", "20240131", "0", {2024, 3, 15}, {2024, 3, 16},
         {2024, 3, 15}, kLejana},
        {"future days 0: today passes", "20240131", "0", {2024, 3, 15}, {2024, 3, 15}, {2024, 3, 15}, {}},
        {"too far while today is inside the closed period becomes the lock", "20240131", "5", {2024, 1, 20},
         {2024, 3, 1}, {2024, 1, 31}, kLejana},
        {"no lock: ten years ahead passes", "", "0", {2024, 3, 15}, {2034, 3, 15}, {2034, 3, 15}, {}},
        {"no lock: a date long past passes", "", "30", {2024, 3, 15}, {1999, 12, 31}, {1999, 12, 31}, {}},
        {"an empty date is left alone", "20240131", "30", {2024, 3, 15}, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lock(QString::fromLatin1(c.bloqueo), QString::fromLatin1(c.dias));
        today(c.hoy);
        dialogs.clear();
        // The check changes the date it is given, so it works on a copy and the case stays intact.
        QDate fecha = c.fecha;
        dm.valide_fecha(fecha);
        EXPECT_EQ(fecha, c.esperada);
        EXPECT_EQ(dialogs.texts(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje});
    }
}

TEST_F(FechaTest, LockThatIsNotEightDigitsGoesToTheErrorHandler)
{
    today({2024, 3, 15});
    // Too short, too long, a letter O in place of a zero, and dashes. The last two do have eight
    // digits but name no real day: 31 February and month 13.
    const char *malas[] = {"2024013", "202401311", "2024O131", "2024-01-31", "20240231", "20241301"};
    for (const char *mala : malas) {
        SCOPED_TRACE(mala);
        lock(QString::fromLatin1(mala));
        dialogs.clear();
        // This date is earlier than any lock these texts resemble, so if one were accepted the
        // date would be moved and the test would notice.
        QDate fecha(2020, 5, 5);
        dm.valide_fecha(fecha);
        EXPECT_EQ(fecha, QDate(2020, 5, 5));   // left as typed
        // Stops here if there was no error, since the checks below read the last dialog.
        ASSERT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Error), 1) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(dialogs.calls().size(), 1);
        EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("Se presento el siguiente error: ")));
        EXPECT_TRUE(dialogs.lastText().contains(QString::fromLatin1(mala)));
        EXPECT_TRUE(loc.errorLog().contains(QString::fromLatin1(mala)));
    }
}

TEST_F(FechaTest, FutureDaysThatAreNotANumberGoToTheErrorHandler)
{
    today({2024, 3, 15});
    lock(QStringLiteral("20240131"), QStringLiteral("treinta"));
    // Far more than 30 days ahead of today, so falling back to a usual number of days would change
    // it. It must stay as typed.
    QDate fecha(2024, 9, 1);
    dm.valide_fecha(fecha);
    EXPECT_EQ(fecha, QDate(2024, 9, 1));
    EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Error), 1);
    EXPECT_TRUE(loc.errorLog().contains(QStringLiteral("treinta")));
}

TEST_F(FechaTest, MissingLockKeyIsReportedAndChecksNothing)
{
    today({2024, 3, 15});
    borreConfig("CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO");
    // A date ten years ahead shows that the limit on future days is skipped too when the lock
    // setting is missing.
    QDate fecha(2034, 1, 1);
    dm.valide_fecha(fecha);
    EXPECT_EQ(fecha, QDate(2034, 1, 1));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No se encontró la configuración FECHA DE BLOQUEO")});
}

TEST_F(FechaTest, DatePickerOfADocumentGetsTheCorrection)
{
    today({2024, 3, 15});
    lock(QStringLiteral("20240131"));
    // The widget is never shown; the check reads its date and writes the correction back into it.
    QDateEdit campo(QDate(2024, 1, 30));
    valide_fecha(&campo);
    EXPECT_EQ(campo.date(), QDate(2024, 3, 15));
    // This date is after the lock and before today, so it passes in silence. The single message
    // expected at the end therefore belongs to the first call.
    campo.setDate(QDate(2024, 2, 1));
    valide_fecha(&campo);
    EXPECT_EQ(campo.date(), QDate(2024, 2, 1));
    EXPECT_EQ(dialogs.texts(), QStringList{kBloqueada + "2024/01/31"});
}

}  // namespace
