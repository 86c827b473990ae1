/*
 * Reads a password from standard input and gives it to one user across an installation. When the
 * location names a server, the server's own login is set first. Then the password's hash is stored
 * in the general database, and the program role is granted there and in each chosen company
 * database. Both kinds of database are opened with the credentials como_dueno picks, and refused
 * arguments surface as std::runtime_error.
 */
#include "claves.h"

#include "platform/db/database.h"
#include "platform/db/rights.h"
#include "platform/db/schema.h"
#include "platform/db/service.h"
#include "platform/files/passwordhash.h"

#include <QRegularExpression>

#include <cstdio>
#include <iostream>
#include <string>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace {

// With a server in the location, the login comes from the environment; an unset variable gives an
// empty string.
db::ConnectionParams como_dueno(const QString &base)
{
    db::ConnectionParams p;
    p.database = base;
    if (db::serverOf(base).isEmpty()) {
        p.user = QStringLiteral("SYSDBA");   // the embedded engine takes the owner's name as it is
    } else {
        p.user = qEnvironmentVariable("ISC_USER");
        p.password = qEnvironmentVariable("ISC_PASSWORD");
    }
    return p;
}

}  // namespace

QString lea_clave(const QString &aviso)
{
    // Piped input gets no prompt and no terminal changes; the prompt goes to stderr, keeping
    // stdout free for output.
    const bool terminal = ::isatty(STDIN_FILENO);
    termios antes{};
    if (terminal) {
        std::fprintf(stderr, "%s", aviso.toLocal8Bit().constData());
        std::fflush(stderr);
        ::tcgetattr(STDIN_FILENO, &antes);
        // Only the echo flag changes in this copy; antes keeps the settings to put back, or the
        // shell would stay without echo.
        termios sinEco = antes;
        sinEco.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &sinEco);
    }
    std::string linea;
    std::getline(std::cin, linea);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        std::fprintf(stderr, "\n");
    }
    // getline drops only the line feed, so "abc\r\n" would otherwise leave a carriage return in
    // the password.
    if (!linea.empty() && linea.back() == '\r')
        linea.pop_back();
    QString clave = QString::fromLocal8Bit(linea.data(), qsizetype(linea.size()));
    // The bytes are overwritten only after the conversion has read them.
    std::fill(linea.begin(), linea.end(), '\0');
    return clave;
}

void fije_clave(const QString &ubicacion, const QString &usuario, const QString &clave, const QStringList &companias)
{
    if (usuario.trimmed().isEmpty() || usuario.size() > 10)
        throw std::runtime_error("a user code has one to ten characters");
    if (clave.isEmpty())
        throw std::runtime_error("the password is empty");
    const QString servidor = db::serverOf(ubicacion);
    if (!servidor.isEmpty()) {
        if (qEnvironmentVariable("ISC_USER").isEmpty())
            throw std::runtime_error("set ISC_USER and ISC_PASSWORD to the server administrator's login");
        db::setServerUserPassword(ubicacion, qEnvironmentVariable("ISC_USER"), qEnvironmentVariable("ISC_PASSWORD"),
                                  usuario, clave);
    }

    db::DatabaseLocation loc{ubicacion};
    const QString rol = QString::fromLatin1(db::ProgramRole);
    {
        db::Connection general(QStringLiteral("general"));
        general.params() = como_dueno(loc.generalPath());
        general.open();
        // The user must already exist here; otherwise nothing is stored or granted.
        if (general.selectValue(QStringLiteral("select count(*) from USUARIO where USUA_COD = ?"), {usuario}).toInt() == 0)
            throw std::runtime_error(("the user " + usuario + " is not in the general database").toStdString());
        // Matching on USUA_COD makes a repeated run replace the hash instead of adding a second
        // row.
        general.execute(QStringLiteral("update or insert into USUARIO_CLAVE (USUA_COD, USCL_HASH, USCL_FECHA) "
                                       "values (?, ?, current_timestamp) matching (USUA_COD)"),
                        {usuario, files::hashPassword(clave)});
        db::grantRoleToUser(general, rol, usuario);
        general.close();
    }
    QStringList lista = companias;
    // An empty list means every company found in the folder. For "srv:/datos" the server has 3
    // characters, so mid(4) leaves "/datos".
    if (lista.isEmpty()) {
        // The company folders this machine can see (a server's own path when it is this machine).
        db::DatabaseLocation local{servidor.isEmpty() ? ubicacion : ubicacion.mid(servidor.size() + 1)};
        lista = local.companies();
    }
    // An exception in one company ends the loop, so later ones are not reached.
    for (const QString &compania : lista) {
        db::Connection empresa(QStringLiteral("empresa"));
        empresa.params() = como_dueno(loc.companyPath(compania));
        empresa.open();
        db::grantRoleToUser(empresa, rol, usuario);
        empresa.close();
    }
}
