// What the error handler tells the user about a database error: a rule of the database in its own
// words, a file that is missing, refused or on a full disk, a server that does not answer, text the
// database cannot hold.

#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "support/espera.h"
#include "support/location.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Each test gets its own location, recorder and data module, with the company database open and
// two items in it. loc is declared first and so destroyed last, after dm and its connection to the
// files there.
class ErroresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::setDialogs(&dialogs);
        // The clock and the dialogs are set outside this object, so what is fixed here would carry
        // over into later tests if TearDown did not reset both.
        db::Clock::fix(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        dm.usuario_actual = QStringLiteral("ADMIN");
        // prepare_conexion gives the connection its path and user, so it has to come before open.
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        // The code MALO matters: tests that give BUENO the bar code MALO run into the trigger,
        // because MALO is already the code of this item. BUENO is the item whose rows the tests
        // try to write or change.
        loc.exec(loc.companyPath(), "insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_EXIST) values (?, ?, ?, ?)",
                 {QStringLiteral("MALO"), QStringLiteral("Artículo malo"), QStringLiteral("UND"), QStringLiteral("B")});
        loc.exec(loc.companyPath(), "insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_EXIST) values (?, ?, ?, ?)",
                 {QStringLiteral("BUENO"), QStringLiteral("Artículo bueno"), QStringLiteral("UND"), QStringLiteral("B")});
    }
    void TearDown() override
    {
        db::Clock::fix({});
        ui::setDialogs(nullptr);
    }
    // Only texts shown as errors are returned, in a list, so comparing it with a single text also
    // proves that nothing was reported twice.
    QStringList errors() const { return dialogs.texts(ui::RecordingDialogs::Kind::Error); }

    TestLocation loc;
    ui::RecordingDialogs dialogs;
    Tfdm dm;

    // The trigger of BARRAS_ARTICULO refuses a bar code that is another item's code.
    const QString kRegla = QStringLiteral("El código de barras MALO es el código de otro artículo.");
};

// Here the statement runs directly on the connection, so the refusal arrives as an exception and
// the test passes it to the handler itself.
TEST_F(ErroresTest, ARuleOfTheDatabaseIsShownInItsOwnWordsOutsideARecordSet)
{
    try {
        dm.Velquor.execute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD) values (?, ?)",
                           {QStringLiteral("BUENO"), QStringLiteral("MALO")});
        FAIL() << "the trigger let it pass";
    } catch (const db::DbError &e) {
        // The exception keeps two texts: message() is the rule's sentence alone, fit to be shown,
        // while detail() still names the trigger that raised it.
        EXPECT_EQ(e.message(), kRegla);
        EXPECT_TRUE(e.detail().contains(QStringLiteral("BARRAS_ARTICULO_BIU"))) << e.detail().toStdString();
        dm.ENoManejada(e);
    }
    EXPECT_EQ(errors(), QStringList{kRegla});
    // The log line ends with the user's name, a comma and the sentence, without the lead-in that
    // other errors get.
    EXPECT_TRUE(loc.errorLog().trimmed().endsWith(QStringLiteral(",ADMIN,") + kRegla)) << loc.errorLog().toStdString();
}

// With a record set nothing is thrown to the test: ConfigurarDataSet ties the set to the data
// module's handler, and the refusal reaches the dialog from inside applyUpdates.
TEST_F(ErroresTest, ARuleOfTheDatabaseIsShownInItsOwnWordsWhenARecordSetApplies)
{
    db::ClientDataSet barras(dm.Velquor, QStringLiteral("CBarras"), &dm);
    barras.setProviderName(QStringLiteral("TBarras"));
    barras.setCommandText(QStringLiteral("select ARTI_COD, COBA_COD from BARRAS_ARTICULO where ARTI_COD = 'BUENO'"));
    barras.setUpdateTable(QStringLiteral("BARRAS_ARTICULO"));
    barras.setKeyFields({QStringLiteral("COBA_COD")});
    dm.ConfigurarDataSet(barras);
    ASSERT_TRUE(barras.open());
    ASSERT_TRUE(barras.append());
    barras.setValue("ARTI_COD", QStringLiteral("BUENO"));
    barras.setValue("COBA_COD", QStringLiteral("MALO"));
    // Posting only puts the row in the set's pending changes, so it succeeds even though the
    // trigger will refuse the row when it is written.
    ASSERT_TRUE(barras.post());
    // The result counts the refused rows: the single pending row fails, which gives 1.
    EXPECT_EQ(barras.applyUpdates(0), 1);
    EXPECT_EQ(errors(), QStringList{kRegla});
    EXPECT_EQ(loc.value(loc.companyPath(), "select count(*) from BARRAS_ARTICULO where COBA_COD = 'MALO'").toInt(), 0);
}

// A value a record set's row cannot write is told by the field's caption: the set's own display name
// for it, else the company's name for the column, else no name at all (never the column's).
TEST_F(ErroresTest, AValueARecordSetCannotWriteIsToldByTheFieldsCaption)
{
    // The rows cover the three sources of a caption and both moments of refusal. Ж passes when it
    // is set and fails at the write. The 16 digits for COBA_COD (15 fit) and the 9 characters for
    // COBA_UNIDAD (8 fit) are refused as they are set. COBA_UNIDAD has no caption from either
    // source, so its message names no field.
    const struct {
        const char *campo;
        QString valor;
        const char *titulo;   // the set's display name for the field (empty: none of its own)
        QString texto;
    } casos[] = {
        {"COBA_DES", QStringLiteral("Jabón Ж"), "Descripción del código",
         QStringLiteral("El texto contiene caracteres que la base de datos no puede guardar: Ж (campo Descripción del código)")},
        {"COBA_COD", QStringLiteral("7701234567890123"), "",
         QStringLiteral("El texto es demasiado largo para el campo Código de barras: tiene 16 caracteres y caben 15.")},
        {"COBA_UNIDAD", QStringLiteral("UNIDADES9"), "", QStringLiteral("El texto es demasiado largo: tiene 9 caracteres y caben 8.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        dialogs.clear();
        // A new set for each case keeps a display name or a pending row of one case out of the
        // next.
        db::ClientDataSet barras(dm.Velquor, QStringLiteral("CBarras"), &dm);
        barras.setProviderName(QStringLiteral("TBarras"));
        barras.setCommandText(QStringLiteral("select ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD from BARRAS_ARTICULO where ARTI_COD = 'BUENO'"));
        barras.setUpdateTable(QStringLiteral("BARRAS_ARTICULO"));
        barras.setKeyFields({QStringLiteral("COBA_COD")});
        dm.ConfigurarDataSet(barras);
        ASSERT_TRUE(barras.open());
        // An empty title leaves the set without a display name of its own, so that the company's
        // name for the column is looked for.
        if (*c.titulo)
            barras.setDisplayName(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
        ASSERT_TRUE(barras.append());
        barras.setValue("ARTI_COD", QStringLiteral("BUENO"));
        // The row gets a valid key first, so the value under test is the only thing that can be
        // refused. In the COBA_COD case the long value is then tried over this one.
        barras.setValue("COBA_COD", QStringLiteral("7700099"));
        // A text longer than its column is refused as it is set; what the database refuses, at the write.
        if (barras.setValue(QString::fromLatin1(c.campo), c.valor)) {
            ASSERT_TRUE(barras.post());
            EXPECT_EQ(barras.applyUpdates(0), 1);
        } else {
            // The appended row is still being edited after the refusal; cancelling drops it, so
            // nothing is left to apply.
            barras.cancel();
        }
        // Either way exactly one message is expected: a second one from post or applyUpdates would
        // fail here.
        EXPECT_EQ(errors(), QStringList{c.texto});
    }
    // Checked once after all cases: neither the row refused at the write nor the cancelled ones
    // may have left anything in the table.
    EXPECT_EQ(loc.value(loc.companyPath(), "select count(*) from BARRAS_ARTICULO where ARTI_COD = 'BUENO'").toInt(), 0);
}

// traduzca_error is static and works from the message and its codes alone, so these cases need no
// failing database. The codes choose the sentence; the message supplies details such as a path, a
// field or the lengths.
TEST_F(ErroresTest, DatabaseErrorsAreToldByTheirCodes)
{
    // Codes stand in the order they are reported, general ones often first, and the more telling
    // one must win. IoError with DiskFull speaks of the disk, and IoError with IoOpenErr and
    // FileMissing of a missing path. NoPriv with FileDenied is about a file, but NoPriv alone is
    // about an operation. Deadlock gives the same sentence whether it comes first or last. Among
    // the four codes of the unknown table, the third, 335544580, is the one shown.
    const struct {
        const char *message;
        QList<int> codes;
        const char *text;
    } cases[] = {
        {"I/O error during \"write\" operation for file \"/srv/datos/001/velquor.fdb\"\n-Error while trying to write to file\n"
         "-No space left on device",
         {db::code::IoError, db::code::DiskFull},
         "No hay espacio en el disco para escribir en /srv/datos/001/velquor.fdb"},
        {"no permission for read-write access to database /srv/datos/001/velquor.fdb", {db::code::NoPriv, db::code::FileDenied},
         "No tiene permiso para abrir el archivo /srv/datos/001/velquor.fdb"},
        {"I/O error during \"open\" operation for file \"/srv/datos/general.fdb\"\n-Error while trying to open file\n"
         "-Permission denied",
         {db::code::IoError, db::code::IoOpenErr, db::code::FileDenied},
         "No tiene permiso para abrir el archivo /srv/datos/general.fdb"},
        {"I/O error during \"open\" operation for file \"/srv/datos/002/velquor.fdb\"\n-Error while trying to open file\n"
         "-No such file or directory",
         {db::code::IoError, db::code::IoOpenErr, db::code::FileMissing},
         "No se encontró el archivo o la ruta /srv/datos/002/velquor.fdb"},
        {"El servidor no respondió en 5 segundos: servidor/3050:/srv/datos/general.fdb",
         {db::code::ConnectReject, db::code::ConnectTimeout},
         "El servidor Interbase/Firebird no respondió a tiempo. Verifique Servidor en panel de control y puerto TCP 3050."},
        {"El código de barras MALO es el código de otro artículo.", {db::code::Exception},
         "El código de barras MALO es el código de otro artículo."},
        // A value the database cannot take: the client layer's words, the field told by its caption
        // (NOMBRES_CAMPOS); a column without one, or a parameter's place, is left out.
        {"El texto contiene caracteres que la base de datos no puede guardar: ≥ (campo ARTI_DES)", {db::code::TextNotStorable},
         "El texto contiene caracteres que la base de datos no puede guardar: ≥ (campo Descripción)"},
        {"El texto es demasiado largo para el campo ARTI_DES: tiene 61 caracteres y caben 60.", {db::code::TextTooLong},
         "El texto es demasiado largo para el campo Descripción: tiene 61 caracteres y caben 60."},
        {"El texto contiene caracteres que la base de datos no puede guardar: Ж (campo SALI_CONC)", {db::code::TextNotStorable},
         "El texto contiene caracteres que la base de datos no puede guardar: Ж"},
        {"El texto es demasiado largo para el parámetro 2: tiene 255 caracteres y caben 60.", {db::code::TextTooLong},
         "El texto es demasiado largo: tiene 255 caracteres y caben 60."},
        {"El valor es demasiado largo para el campo TEXTO: tiene 40000 bytes y caben 32765.", {db::code::TextTooLong},
         "El valor es demasiado largo: tiene 40000 bytes y caben 32765."},
        {"El texto es demasiado largo para el campo Código artículo: tiene 19 caracteres y caben 15.", {db::code::TextTooLong},
         "El texto es demasiado largo para el campo Código artículo: tiene 19 caracteres y caben 15."},
        // A privilege of a table is no file permission.
        {"no permission for SELECT access to TABLE ARTICULO", {db::code::NoPriv},
         "El usuario no tiene permiso para esta operación."},
        {"attempted update on read-only database", {db::code::ReadOnlyDatabase},
         "La base de datos es de solo lectura: no se pueden grabar cambios."},
        {"deadlock\n-update conflicts with concurrent update\n-concurrent transaction number is 88",
         {db::code::Deadlock, db::code::UpdateConflict},
         "Otro usuario está modificando los mismos datos. Intente grabar de nuevo."},
        {"violation of FOREIGN KEY constraint \"FK_X\" on table \"ENTRADAS\"", {db::code::ForeignKey},
         "El registro tiene una relación con otra tabla: falta el registro relacionado o hay registros que dependen "
         "de él."},
        {"lock conflict on no wait transaction\n-deadlock", {db::code::LockConflict, db::code::Deadlock},
         "Otro usuario está modificando los mismos datos. Intente grabar de nuevo."},
        {"validation error for column \"BODEGA\".\"BODE_NOM\", value \"*** null ***\"", {db::code::NotValid},
         "Falta un dato obligatorio o un valor no es válido para su campo."},
        {"Operation violates CHECK constraint CK_X on view or table BODEGA", {db::code::CheckConstraint},
         "Un valor no cumple una regla de la base de datos: revise los datos e intente de nuevo."},
        {"conversion error from string \"abc\"", {db::code::ConversionError},
         "Un valor no tiene la forma que su campo espera."},
        // Something the program has no words for is told by its code, never in the engine's English
        // (the error log keeps that); of a "Dynamic SQL Error" the code that says what was wrong.
        {"feature is not supported", {335544569}, "Se presento el siguiente error: error de la base de datos número 335544569."},
        {"Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-SALIDAS", {335544569, 335544436, 335544580, 335544382},
         "Se presento el siguiente error: error de la base de datos número 335544580."},
        // The client layer's own codes are not the engine's.
        {"multiple rows in singleton select", {db::code::ParameterCount, 335544652},
         "Se presento el siguiente error: error de la base de datos número 335544652."},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the expected text is printed to tell
    // which row failed.
    for (const auto &c : cases)
        EXPECT_EQ(Tfdm::traduzca_error(QString::fromUtf8(c.message), c.codes), QString::fromUtf8(c.text)) << c.text;
}

// The engine's English never reaches the clerk for what happens in everyday work: the errors below
// are made for real and each is told in Spanish, with the engine's text kept in the error log.
TEST_F(ErroresTest, EverydayEngineErrorsAreToldInSpanishAndLoggedAsTheEngineSaidThem)
{
    // The other user is simply a second connection to the same company file; the engine sets
    // connections against each other even under one user name.
    db::Connection otra(QStringLiteral("otra"));
    dm.prepare_conexion(otra, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
    otra.open();
    // Each case holds the action that provokes the error, the sentence for the clerk and a piece
    // of the engine's own text that must be in the log.
    const struct {
        const char *que;
        std::function<void()> provoque;
        QString texto;
        const char *del_motor;
    } casos[] = {
        {"a row another user holds",
         [&] {
             // The other user holds the row and commits once this connection waits for it.
             db::Transaction t1(otra);
             // The change is made but not committed, so the row stays held by t1 and the update
             // from dm.Velquor has to wait for it.
             db::Statement(t1, QStringLiteral("update ARTICULO set ARTI_DES = 'Otro' where ARTI_COD = 'BUENO'")).execute();
             // A third connection does the watching, because dm.Velquor will be blocked inside its
             // update while otra keeps its transaction open.
             db::Connection mira(QStringLiteral("mira"));
             mira.params() = otra.params();
             mira.open();
             // The connection's number is asked for now: once dm.Velquor is waiting for the row it
             // cannot answer a query.
             const qint64 yo = dm.Velquor.selectValue(QStringLiteral("select current_connection from RDB$DATABASE")).toLongLong();
             // This reading is taken before the update starts, so that the thread can tell the new
             // wait from what was there before.
             const qint64 antes = esperas_de(mira, yo);
             // The commit needs its own thread, since the main one stands still in execute until
             // t1 ends. Committing only after the wait is seen fixes the order; an earlier commit
             // could let the update through without any conflict.
             std::thread suelte([&] {
                 espere_que_espere(mira, [yo] { return yo; }, antes);
                 t1.commit();
             });
             try {
                 dm.Velquor.execute(QStringLiteral("update ARTICULO set ARTI_DES = 'Este' where ARTI_COD = 'BUENO'"));
             } catch (...) {
                 // Destroying a thread that was not joined ends the program, so it is joined
                 // before the exception goes on to the loop below. This is the expected path: the
                 // update fails once t1 commits.
                 suelte.join();
                 throw;
             }
             // Reached only when the update went through; the loop then reports that the engine
             // took it.
             suelte.join();
         },
         QStringLiteral("Otro usuario está modificando los mismos datos. Intente grabar de nuevo."), "update conflicts"},
        {"a line of a warehouse that does not exist",
         [&] {
             // The item NO EXISTE is not in ARTICULO, so the foreign key refuses the bar code's
             // row.
             dm.Velquor.execute(QStringLiteral("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD) values ('NO EXISTE', 'X1')"));
         },
         QStringLiteral("El registro tiene una relación con otra tabla: falta el registro relacionado o hay registros que "
                        "dependen de él."),
         "FOREIGN KEY"},
        {"a number beyond its column",
         [&] {
             // Each factor, 9e14, fits numeric(18,2); it is their product, 8.1e29, that goes
             // beyond the range. The casts give the two parameters a type, which they would not
             // have by themselves.
             dm.Velquor.execute(QStringLiteral("select cast(? as numeric(18,2)) * cast(? as numeric(18,2)) from RDB$DATABASE"),
                                {QStringLiteral("900000000000000"), QStringLiteral("900000000000000")});
         },
         QStringLiteral("Un valor numérico excede el rango permitido."), "overflow"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        dialogs.clear();
        // The log is searched for a piece of text anywhere in it, so lines of an earlier case are
        // removed first; otherwise they could satisfy the check.
        QFile::remove(loc.installFolder() + QStringLiteral("/ERRORES.TXT"));
        try {
            c.provoque();
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "the engine took it";
        } catch (const db::DbError &e) {
            dm.ENoManejada(e);
        }
        EXPECT_EQ(errors(), QStringList{c.texto});
        EXPECT_TRUE(loc.errorLog().contains(QString::fromLatin1(c.del_motor), Qt::CaseInsensitive)) << loc.errorLog().toStdString();
    }
}

// A company database set read-only (for a copy kept for audits): reading goes on, a write is told
// in Spanish.
TEST_F(ErroresTest, AReadOnlyDatabaseSaysSoInSpanish)
{
    // The mode is changed on a copy in a temporary folder, which leaves the company file of the
    // fixture writable. The copy already holds the item BUENO from SetUp.
    QTemporaryDir dir;
    const QString copia = dir.filePath(QStringLiteral("velquor.fdb"));
    ASSERT_TRUE(QFile::copy(loc.companyPath(), copia));
    // gfix is Firebird's own command-line tool; read_only is a mode stored in the database file,
    // not a file permission, so the file still opens normally.
    QProcess gfix;
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-mode"), QStringLiteral("read_only"), QStringLiteral("-user"),
                                        QStringLiteral("SYSDBA"), copia});
    // waitForFinished also returns false when the program could not be started, so a machine
    // without gfix skips the test, as does one where gfix ends with an error or takes over 30
    // seconds.
    if (!gfix.waitForFinished(30000) || gfix.exitCode() != 0)
        GTEST_SKIP() << "gfix is not at hand: " << gfix.readAllStandardError().toStdString();
    db::Connection c(QStringLiteral("copia"));
    dm.prepare_conexion(c, copia, QStringLiteral("ADMIN"), QStringLiteral("x"));
    c.open();
    // This shows that the connection works and the row is there, so the failure that follows can
    // only come from writing.
    EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = 'BUENO'")).toInt(), 1);
    try {
        c.execute(QStringLiteral("update ARTICULO set ARTI_DES = 'Cambio' where ARTI_COD = 'BUENO'"));
        ADD_FAILURE() << "a read-only database took a change";
    } catch (const db::DbError &e) {
        dm.ENoManejada(e);
    }
    EXPECT_EQ(errors(), QStringList{QStringLiteral("La base de datos es de solo lectura: no se pueden grabar cambios.")});
    // The dialog has the Spanish sentence, while the log must still hold the engine's English.
    EXPECT_TRUE(loc.errorLog().contains(QStringLiteral("read-only"))) << loc.errorLog().toStdString();
}

// Both files fail at open, and the clerk must learn which of the two happened: a path that is not
// there or a file that may not be written. Each sentence ends with the full path.
TEST_F(ErroresTest, AMissingOrAReadOnlyCompanyFileIsToldApart)
{
    QTemporaryDir dir;
    // The folder does not exist either, and its name has a blank and an accented letter, so the
    // path must come through the message unchanged.
    QString missing = dir.filePath(QStringLiteral("no está/velquor.fdb"));
    QString copy = dir.filePath(QStringLiteral("velquor.fdb"));
    ASSERT_TRUE(QFile::copy(loc.companyPath(), copy));

    // Tries to open the path and gives the sentence for the failure. If the open succeeds the
    // result is an empty text, which matches neither expected sentence. The connection is local,
    // so it is gone before the caller touches the file again.
    auto textOf = [&](const QString &path) {
        db::Connection c(QStringLiteral("otra"));
        dm.prepare_conexion(c, path, QStringLiteral("ADMIN"), QStringLiteral("x"));
        try {
            c.open();
        } catch (const db::DbError &e) {
            return Tfdm::traduzca_error(e.message(), e.codes());
        }
        return QString();
    };
    EXPECT_EQ(textOf(missing), QStringLiteral("No se encontró el archivo o la ruta ") + missing);

    // No one may write the copy: read-only for an ordinary user, immutable for root.
    bool immutable = false, readOnly = false;
    // Permission bits do not stop root from writing, so the two kinds of user need different
    // means. readOnly tells whether either worked, immutable whether there is a flag to take off
    // afterwards.
    if (geteuid() != 0) {
        // The list replaces all permissions of the file, so leaving out the write ones takes them
        // from everyone.
        readOnly = QFile::setPermissions(copy, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    } else {
        // A descriptor opened for reading is enough to get and set the file's flags.
        int fd = ::open(QFile::encodeName(copy).constData(), O_RDONLY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // The flag is added to those just read, because the second call writes the whole set
            // and would otherwise clear the others.
            flags |= FS_IMMUTABLE_FL;
            // Setting the flag can fail, for lack of privilege or of support in the file system;
            // both variables then stay false and the test is skipped.
            immutable = readOnly = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0)
            ::close(fd);
    }
    if (!readOnly)
        GTEST_SKIP() << "running as root on a file system without the immutable attribute: root writes any file";
    // The text is only kept here and compared at the end, after the flag has been taken off.
    QString text = textOf(copy);
    // Not even root can delete an immutable file, so the flag must go before QTemporaryDir removes
    // its folder, or the copy would be left behind on the disk.
    if (immutable) {
        int fd = ::open(QFile::encodeName(copy).constData(), O_RDONLY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // Only this one flag is cleared, after reading the current ones again, so the rest of
            // the file's flags stay as they were.
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0)
            ::close(fd);
    }
    EXPECT_EQ(text, QStringLiteral("No tiene permiso para abrir el archivo ") + copy);
}

}  // namespace
