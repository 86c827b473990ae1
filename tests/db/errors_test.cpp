// Database errors as they are: a user exception's own message, what the operating system said about
// a file, a server that never answers, and engine messages of any length read without garbage.

#include "platform/db/database.h"
#include "support/tempdb.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Each object raises its error by another route: the trigger with a text built on the spot,
// GUARDADO with the stored text, CON_VALOR by filling @1 and @2, ANIDADO through a nested call,
// and FILAS only after it has delivered a row. The ARTI row 'MALO' is what the trigger finds.
const char *kEsquemaErrores = R"(
create exception E_REGLA 'Mensaje guardado de la regla';
create exception E_VALOR 'El valor @1 no sirve para @2';
create table ARTI (COD varchar(15) not null primary key, NOM varchar(40));
create table BARRA (COD varchar(15) not null primary key, ARTI varchar(15) not null);
create table U (K varchar(20) not null primary key);
set term ^ ;
create trigger BARRA_BI for BARRA before insert as
begin
  if (exists (select 1 from ARTI where COD = new.COD and COD <> new.ARTI)) then
    exception E_REGLA 'El código ' || new.COD || ' es de otro artículo (€)';
end^
create procedure GUARDADO as begin exception E_REGLA; end^
create procedure CON_VALOR (X varchar(10)) as begin exception E_VALOR using (X, 'la prueba'); end^
create procedure ANIDADO as begin execute procedure GUARDADO; end^
create procedure FILAS returns (N integer) as
begin
  N = 1; suspend;
  exception E_REGLA 'Falla en la segunda fila';
end^
set term ; ^
insert into ARTI values ('MALO', 'Artículo malo');
)";

class ErrorsTest : public ::testing::Test {
protected:
    TempDatabase tdb{QString::fromUtf8(kEsquemaErrores)};
    db::Connection &c = tdb.connection();

    // Returns the caught error by value, so a test can examine it after the failed work has
    // unwound. Exceptions of another type pass through and fail the test by themselves. If nothing
    // is thrown, ADD_FAILURE records it without stopping the test, and the caller receives an
    // error with no text and no codes.
    static db::DbError failure(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const db::DbError &e) {
            return e;
        }
        ADD_FAILURE() << "no error";
        return db::DbError({}, {});
    }

    static bool printable(const QString &s)
    {
        // isPrint() is false for control characters, line feed and tab included, so those two are
        // let through by hand. An empty text passes.
        for (QChar ch : s)
            if (!ch.isPrint() && ch != u'\n' && ch != u'\t')
                return false;
        return true;
    }
};

TEST_F(ErrorsTest, AUserExceptionSaysOnlyItsOwnMessage)
{
    // The first case fails because 'MALO' exists in ARTI and differs from the 'OTRO' given as the
    // article. The last one needs select() to read past the first row, since FILAS raises only
    // when it is resumed for the second.
    const struct {
        std::function<void(db::Connection &)> raise;
        const char *message;
        const char *where;   // what the engine's whole report adds
    } cases[] = {
        {[](db::Connection &c) { c.execute("insert into BARRA (COD, ARTI) values ('MALO', 'OTRO')"); },
         "El código MALO es de otro artículo (€)", "At trigger 'BARRA_BI'"},
        {[](db::Connection &c) { c.execute("execute procedure GUARDADO"); }, "Mensaje guardado de la regla",
         "At procedure 'GUARDADO'"},
        {[](db::Connection &c) { c.execute("execute procedure CON_VALOR ?", {QStringLiteral("año")}); },
         "El valor año no sirve para la prueba", "At procedure 'CON_VALOR'"},
        {[](db::Connection &c) { c.execute("execute procedure ANIDADO"); }, "Mensaje guardado de la regla",
         "At procedure 'ANIDADO'"},
        {[](db::Connection &c) { c.select("select N from FILAS"); }, "Falla en la segunda fila", "At procedure 'FILAS'"},
    };
    for (const auto &k : cases) {
        db::DbError e = failure([&] { k.raise(c); });
        EXPECT_TRUE(e.has(db::code::Exception)) << k.message;
        // Equality, not containment: a trace line such as "At trigger 'BARRA_BI'" left in the
        // message would fail here, while detail() must still carry it.
        EXPECT_EQ(e.message(), QString::fromUtf8(k.message));
        EXPECT_TRUE(e.detail().contains(QString::fromUtf8(k.message))) << e.detail().toStdString();
        EXPECT_TRUE(e.detail().contains(QString::fromUtf8(k.where))) << e.detail().toStdString();
        EXPECT_TRUE(e.detail().startsWith(QStringLiteral("exception "))) << e.detail().toStdString();
    }
    // The trigger fires before the insert and its exception undoes the statement, so BARRA stays
    // empty.
    EXPECT_EQ(c.selectValue("select count(*) from BARRA").toInt(), 0);
}

TEST_F(ErrorsTest, EngineMessagesKeepTheTextOfTheValuesTheyQuote)
{
    // The first insert succeeds; repeating the same key is what raises the violation.
    c.execute("insert into U (K) values (?)", {QStringLiteral("café €5 “x”")});
    db::DbError e = failure([&] { c.execute("insert into U (K) values (?)", {QStringLiteral("café €5 “x”")}); });
    EXPECT_TRUE(e.has(db::code::UniqueKeyViolation));
    // The euro sign and the curly quotes lie outside Latin-1, so the quoted value only matches if
    // the engine's text was decoded with the right character set.
    EXPECT_TRUE(e.message().contains(QStringLiteral("'café €5 “x”'"))) << e.message().toStdString();
    // No user exception is involved here, so there is nothing to trim and both texts are the same.
    EXPECT_EQ(e.detail(), e.message());
}

TEST_F(ErrorsTest, AMissingFileIsToldByTheSystemsCode)
{
    // One path lacks only the file, the other lacks its directories too; the system reports ENOENT
    // for both.
    for (const QString &path : {tdb.path() + QStringLiteral(".none"), tdb.path() + QStringLiteral(".dir/none/x.fdb")}) {
        db::Connection other(QStringLiteral("x"));
        other.params().database = path;
        other.params().user = QStringLiteral("SYSDBA");
        db::DbError e = failure([&] { other.open(); });
        EXPECT_TRUE(e.has(db::code::IoError)) << e.message().toStdString();
        EXPECT_TRUE(e.has(db::code::FileMissing)) << e.message().toStdString();
        EXPECT_FALSE(e.has(db::code::FileDenied));
        EXPECT_EQ(e.osError(), ENOENT);
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"") + path + QStringLiteral("\""))) << e.message().toStdString();
        // codes for both the I/O error and the missing file are present, and gdscode() must give
        // the general one.
        EXPECT_EQ(e.gdscode(), db::code::IoError);
    }
}

TEST_F(ErrorsTest, AVeryLongLocationGivesACleanMessageOfSaneLength)
{
    // 10,000 characters: far past any buffer the engine's text could be formatted into before.
    QString path = QDir::tempPath() + u'/' + QString(10000, u'v') + QStringLiteral("/velquor.fdb");
    db::ConnectionParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    std::vector<db::DbError> errors;
    // The same path is tried by opening and by creating, since both must report it equally well.
    errors.push_back(failure([&] {
        db::Connection other(QStringLiteral("largo"));
        other.params() = p;
        other.open();
    }));
    errors.push_back(failure([&] { db::Connection::createDatabase(p); }));
    for (const db::DbError &e : errors) {
        EXPECT_TRUE(e.has(db::code::IoError)) << e.message().left(300).toStdString();
        EXPECT_TRUE(e.has(db::code::FileMissing));   // the name is too long for the system
        EXPECT_TRUE(printable(e.message()));
        EXPECT_FALSE(e.message().contains(QChar(0)));
        EXPECT_TRUE(e.message().contains(path));
        EXPECT_GE(e.message().size(), path.size());
        // The message must hold the whole path plus at most 400 characters of wording. With /tmp
        // as the temporary directory the path has 4 + 1 + 10000 + 12 = 10017 characters, so the
        // message may have from 10017 to 10417.
        EXPECT_LE(e.message().size(), path.size() + 400) << e.message().size();
        EXPECT_EQ(QString::fromUtf8(e.what()), e.message());
    }
    EXPECT_FALSE(QFile::exists(path));
}

// Makes a copy of a database file that no one may write: read-only for an ordinary user, and
// immutable when the tests run as root (root writes whatever the mode says).
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString &path) : path_(path)
    {
        // For an ordinary user, removing the write permissions is enough; the rest of the
        // constructor serves root alone.
        if (geteuid() != 0) {
            ok_ = QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            return;
        }
        int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        int flags = 0;
        // The current flags are read first so that setting the immutable bit keeps the others.
        // Where the file system does not support them the call fails, ok_ stays false and the test
        // is skipped.
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            immutable_ = ok_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0)
            ::close(fd);
    }
    // Undoes whichever protection was applied. An immutable file cannot be deleted, even by root,
    // so this has to run before the temporary directory is removed.
    ~ReadOnlyFile()
    {
        if (!immutable_) {
            QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
            return;
        }
        int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0)
            ::close(fd);
    }
    bool ok() const { return ok_; }

private:
    QString path_;
    bool ok_ = false;
    // Set only when the attribute was really applied; it tells the destructor which of the two
    // protections to undo.
    bool immutable_ = false;
};

TEST_F(ErrorsTest, AFileThatCannotBeWrittenIsAPermissionNotAMissingFile)
{
    QTemporaryDir dir;
    QString copy = dir.filePath(QStringLiteral("solo lectura.fdb"));
    // Closed before copying, so that this test's own attachment is not using the file meanwhile.
    c.close();
    ASSERT_TRUE(QFile::copy(tdb.path(), copy));
    // Declared after dir and therefore destroyed before it: the copy is writable again by the time
    // the directory is deleted.
    ReadOnlyFile readOnly(copy);
    if (!readOnly.ok())
        GTEST_SKIP() << "running as root on a file system without the immutable attribute: root writes any file";
    db::Connection other(QStringLiteral("ro"));
    other.params().database = copy;
    other.params().user = QStringLiteral("SYSDBA");
    db::DbError e = failure([&] { other.open(); });
    EXPECT_TRUE(e.has(db::code::FileDenied)) << e.message().toStdString();
    EXPECT_FALSE(e.has(db::code::FileMissing));
    EXPECT_TRUE(e.message().contains(copy)) << e.message().toStdString();
}

// A TCP port on the loopback that takes connections (the system completes them) and never answers.
class SilentServer {
public:
    SilentServer()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; getsockname() below reads back which one it
        // was.
        a.sin_port = 0;
        socklen_t len = sizeof a;
        // Each step runs only if the one before succeeded, so port_ stays 0 after any failure.
        // Nothing ever calls accept().
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && ::listen(fd_, 8) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr *>(&a), &len) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~SilentServer()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST_F(ErrorsTest, AServerThatNeverAnswersFailsWithinTheConnectionTimeout)
{
    SilentServer server;
    ASSERT_GT(server.port(), 0);
    db::Connection remote(QStringLiteral("mudo"));
    remote.params().database = QStringLiteral("127.0.0.1/%1:/srv/datos/velquor.fdb").arg(server.port());
    remote.params().user = QStringLiteral("SYSDBA");
    // The time limits and the message below both depend on this default of 5 seconds; changing it
    // means changing them too.
    EXPECT_EQ(remote.params().connectTimeout, 5);
    QElapsedTimer clock;
    clock.start();
    db::DbError e = failure([&] { remote.open(); });
    qint64 ms = clock.elapsed();
    EXPECT_TRUE(e.has(db::code::ConnectTimeout)) << e.detail().toStdString();
    // The lower limit shows that the client really waited instead of being refused at once; the
    // upper one leaves a slow machine 10 seconds beyond the timeout.
    EXPECT_GE(ms, 4000);
    EXPECT_LT(ms, 15000);
    EXPECT_EQ(e.message(), QStringLiteral("El servidor no respondió en 5 segundos: ") + remote.params().database);
    EXPECT_FALSE(remote.isOpen());
}

TEST_F(ErrorsTest, NoServerListeningIsAConnectionErrorAtOnce)
{
    int port = 0;
    {
        // Its destructor closes the socket at the end of this block, leaving only the port number,
        // where nothing listens any more.
        SilentServer gone;   // a port that was free a moment ago and is closed again
        port = gone.port();
    }
    db::Connection remote(QStringLiteral("nadie"));
    remote.params().database = QStringLiteral("127.0.0.1/%1:/srv/datos/velquor.fdb").arg(port);
    remote.params().user = QStringLiteral("SYSDBA");
    QElapsedTimer clock;
    clock.start();
    db::DbError e = failure([&] { remote.open(); });
    // Less than the 5-second timeout, so the failure must come from the refusal and not from
    // waiting.
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_TRUE(e.has(db::code::NetworkError)) << e.message().toStdString();
    EXPECT_TRUE(e.has(db::code::NetConnectErr)) << e.message().toStdString();
    EXPECT_FALSE(e.has(db::code::ConnectTimeout));
}

}  // namespace
