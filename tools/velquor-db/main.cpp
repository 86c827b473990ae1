// velquor-db: creates and upgrades database locations, and scrambles passwords for launchers.
//
//   velquor-db create LOCATION [--demo] [--company 001]
//   velquor-db upgrade LOCATION
//   velquor-db scramble PASSWORD
//   velquor-db password LOCATION USER [--company CODE ...]   (the password is read from standard input)
//   velquor-db install-folder FOLDER LOCATION    (writes conexion.cfg, the map page ubicacli.html when the
//                                                 folder has none, and the settings value)
//   velquor-db replication-password [--file]     (the replication user's password, read from standard
//                                                 input, kept in this user's keyring, or with --file or
//                                                 without a keyring in a file only this user reads)
//   velquor-db generate LOCATION [--items N] [--warehouses N] [--ledger-rows N] [--years N] [--seed N] [--until YYYY-MM-DD]
//                                [--customers N] [--company CODE]   (a large company over the demo location)

#include "claves.h"
#include "generador.h"
#include "platform/db/engine.h"
#include "platform/db/schema.h"
#include "platform/db/service.h"
#include "platform/files/installfolder.h"
#include "platform/files/scramble.h"
#include "platform/files/secrets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

// Returns 2 so a caller can write "return usage()" from main: 0 is success, 1 a failure caught in
// main, 2 a command line that was not understood. The text goes to stderr, which leaves stdout to
// the results.
int usage()
{
    std::fputs("usage:\n"
               "  velquor-db create LOCATION [--demo] [--company CODE]\n"
               "  velquor-db upgrade LOCATION\n"
               "  velquor-db scramble PASSWORD\n"
               "  velquor-db password LOCATION USER [--company CODE ...]   (password on standard input)\n"
               "  velquor-db install-folder FOLDER LOCATION\n"
               "  velquor-db replication-password [--file]   (password on standard input; empty removes it)\n"
               "  velquor-db generate LOCATION [--items 20000] [--warehouses 10] [--ledger-rows 2000000] [--years 5]\n"
               "                               [--seed N] [--company CODE] [--until YYYY-MM-DD] [--customers N]\n",
               stderr);
    return 2;
}

}  // namespace

// Each command is matched by its name together with its number of operands. A branch that matches
// returns by itself; whatever fits no branch falls through to the usage text at the end. Failures
// inside a branch travel as exceptions to the two handlers, which turn them into exit status 1.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    // Needs the check for an empty list above, as takeFirst may not be called on one. From here
    // args holds only the operands, so "scramble X" has size 1.
    QString command = args.takeFirst();
    try {
        if (command == QLatin1String("scramble") && args.size() == 1) {
            std::printf("%s\n", files::scramblePassword(args[0]).toLatin1().constData());
            return 0;
        }
        if (command == QLatin1String("install-folder") && args.size() == 2) {
            QString folder = QDir(args[0]).absolutePath();
            // mkpath also creates the missing parents, the folder itself among them, so
            // conexion.cfg can be opened in a folder that did not exist yet.
            QDir().mkpath(folder + QStringLiteral("/Inventario/Reportes"));
            QFile cfg(folder + QStringLiteral("/conexion.cfg"));
            // Truncate replaces an earlier conexion.cfg whole, so running the command again points
            // the folder at the new location; the map page below is kept instead.
            if (!cfg.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw std::runtime_error("cannot write " + cfg.fileName().toStdString());
            // The program drops the last two characters of the file: the line end as the launcher writes it.
            cfg.write(QDir(args[1]).absolutePath().toLocal8Bit() + "\r\n");
            cfg.close();
            // The map page of the customer's location, unless the site has put its own there.
            const QString pagina = folder + QStringLiteral("/ubicacli.html");
            if (!QFile::exists(pagina)) {
                if (!QFile::copy(QStringLiteral(":/instalacion/ubicacli.html"), pagina))
                    throw std::runtime_error("cannot write " + pagina.toStdString());
                // A file copied out of Qt's resources comes out read-only. This gives it mode 644,
                // so that its owner can edit the page for the site.
                QFile::setPermissions(pagina, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
            }
            // Comes after the files are written: if one of them cannot be, the exception leaves
            // the setting as it was.
            files::setInstallFolder(folder);
            std::printf("installation folder %s (settings: %s)\n", folder.toLocal8Bit().constData(),
                        files::installFolderSettingsFile().toLocal8Bit().constData());
            return 0;
        }
        if (command == QLatin1String("replication-password") && args.size() <= 1) {
            if (!args.isEmpty()) {
                if (args.first() != QLatin1String("--file"))
                    return usage();
                // Has to come before writeSecret, which would otherwise run with the default
                // choice of store.
                files::setSecretStore(files::SecretStore::File);
            }
            // Read from standard input rather than taken as an operand, which would show in the
            // process list and the shell's history.
            const QString password = lea_clave(QStringLiteral("Replication password: "));
            QString error;
            // writeSecret reports failure through its result and error text; throwing here gives
            // it the same message form and exit status as the other commands.
            if (!files::writeSecret(files::replicationSecretKey(), password, &error))
                throw std::runtime_error(error.toStdString());
            std::printf(password.isEmpty() ? "replication password removed\n" : "replication password kept\n");
            return 0;
        }
        // Comes before the first db call of the commands below. The ones above return without a
        // database engine when their operands fit.
        db::useEmbeddedEngine();
        if (command == QLatin1String("create") && !args.isEmpty()) {
            QString location = QDir(args.takeFirst()).absolutePath();
            bool demo = false;
            QString company = QStringLiteral("001");
            // Options come in either order and a repeated --company keeps the last value. A
            // --company with nothing after it ends in the usage text, before anything has been
            // created.
            while (!args.isEmpty()) {
                QString a = args.takeFirst();
                if (a == QLatin1String("--demo"))
                    demo = true;
                else if (a == QLatin1String("--company") && !args.isEmpty())
                    company = args.takeFirst();
                else
                    return usage();
            }
            db::createLocation(location, company, demo);
            std::printf("created %s\n", db::DatabaseLocation{location}.companyPath(company).toLocal8Bit().constData());
            return 0;
        }
        if (command == QLatin1String("generate") && !args.isEmpty()) {
            QString location = QDir(args.takeFirst()).absolutePath();
            OpcionesGenerador op;
            // Options are taken as name and value pairs. A name without its value stays in args
            // and is refused after the loop: "--items 500 --seed" sets 500 items and leaves
            // "--seed".
            while (args.size() >= 2) {
                QString a = args.takeFirst();
                QString v = args.takeFirst();
                // Starts true because --company takes its text as it is and leaves ok alone; the
                // numeric conversions set it to false for text that is no number or does not fit
                // the type.
                bool ok = true;
                if (a == QLatin1String("--items"))
                    op.articulos = v.toInt(&ok);
                else if (a == QLatin1String("--warehouses"))
                    op.bodegas = v.toInt(&ok);
                else if (a == QLatin1String("--ledger-rows"))
                    op.movimientos = v.toLongLong(&ok);
                else if (a == QLatin1String("--customers")) {
                    op.clientes = v.toInt(&ok);
                    // A negative count is the options' own mark for "work it out from the items",
                    // obtained here by leaving --customers out. Zero is accepted and asks for
                    // none.
                    ok = ok && op.clientes >= 0;
                }
                else if (a == QLatin1String("--years"))
                    op.anios = v.toInt(&ok);
                else if (a == QLatin1String("--seed"))
                    op.semilla = v.toULongLong(&ok);
                else if (a == QLatin1String("--company"))
                    op.compania = v;
                else if (a == QLatin1String("--until")) {
                    op.hasta = QDate::fromString(v, Qt::ISODate);
                    // A date that does not exist, such as 2023-02-30, gives an invalid QDate and
                    // is refused here. Without --until the date stays null, which the generator
                    // takes as today.
                    ok = op.hasta.isValid();
                }
                else
                    return usage();
                if (!ok)
                    return usage();
            }
            // Zero ledger rows are allowed, while items, warehouses and years must be at least 1.
            // All of this is checked before the location is touched.
            if (!args.isEmpty() || op.articulos <= 0 || op.bodegas <= 0 || op.anios <= 0 || op.movimientos < 0)
                return usage();
            ResumenGenerador r = genereEmpresa(location, op, [](const QString &texto) {
                std::printf("%s\n", texto.toLocal8Bit().constData());
                // Stdout is buffered in blocks when it goes to a pipe or a file; without the flush
                // the progress of a long run would show up late.
                std::fflush(stdout);
            });
            std::printf("generated %s: %d items, %d warehouses, %lld ledger rows (%lld annulled) in %.0f s\n",
                        db::DatabaseLocation{location}.companyPath(op.compania).toLocal8Bit().constData(), r.articulos,
                        r.bodegas, r.movimientos, r.anulados, r.segundos);
            return 0;
        }
        if (command == QLatin1String("password") && args.size() >= 2) {
            QString location = args.takeFirst();
            // Only a location that names no server is a local path to be made absolute, so "datos"
            // run from /srv becomes /srv/datos. Doing the same to one with a server would turn it
            // into a path under the current folder.
            if (db::serverOf(location).isEmpty())
                location = QDir(location).absolutePath();
            QString user = args.takeFirst();
            QStringList companies;
            // --company may be repeated and each code is added to the list; with none given,
            // fije_clave receives an empty list. Any other word, or a last --company without a
            // code, stops the loop and is refused below.
            while (args.size() >= 2 && args.first() == QLatin1String("--company")) {
                args.removeFirst();
                companies << args.takeFirst();
            }
            // Checked before the password is asked for, so a mistyped command line does not cost
            // the user the typing.
            if (!args.isEmpty())
                return usage();
            QString password = lea_clave(QStringLiteral("Password for %1: ").arg(user));
            fije_clave(location, user, password, companies);
            std::printf("password set for %s\n", user.toLocal8Bit().constData());
            return 0;
        }
        if (command == QLatin1String("upgrade") && args.size() == 1) {
            QString location = QDir(args[0]).absolutePath();
            db::upgradeLocation(location);
            std::printf("upgraded %s\n", location.toLocal8Bit().constData());
            return 0;
        }
    } catch (const db::DbError &e) {
        // DbError carries its message as a QString, so it has its own handler, placed before the
        // general one because handlers are tried in order.
        std::fprintf(stderr, "velquor-db: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "velquor-db: %s\n", e.what());
        return 1;
    }
    // Reached by an unknown command and by a known one with the wrong number of operands, such as
    // "upgrade A B".
    return usage();
}
