#pragma once

// What the benchmarks share besides the timing (medida.h): the main of a benchmark program, a statement
// read to its end, the fingerprint of the company schema, a company kept under the build folder, the
// names the generators draw from, and the two other companies a master copy goes to.

#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/db/schema.h"
#include "platform/files/secrets.h"
#include "shell/dm.h"
#include "support/location.h"
#include "veredicto.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>

namespace comun {

// The main of a benchmark that shows no window: the embedded engine, a Qt core application, settings
// of its own, the benchmarks the command line asks for; then `final` (the summary, letting go of what
// the benchmarks kept) while the application still runs. The exit status is the verdicts'
// (veredicto.h): not 0 when one failed on a run that counts.
inline int principal(int argc, char **argv, const std::function<void()> &final = {})
{
    db::useEmbeddedEngine();
    QCoreApplication app(argc, argv);
    isolateSettings();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (final)
        final();
    std::fflush(stdout);
    benchmark::Shutdown();
    return veredicto::estado();
}

// Every row of a statement, read as a cursor hands them out (each row's values taken), in a read-only
// transaction of its own; answers the rows.
inline qint64 lea_todo(db::Connection &c, const QString &sql, const QVariantList &params)
{
    db::Transaction tr(c, db::Transaction::ReadOnly);
    db::Statement s(tr, sql);
    s.bindAll(params);
    s.execute();
    qint64 filas = 0;
    while (s.fetch()) {
        benchmark::DoNotOptimize(s.row().values());
        ++filas;
    }
    tr.commit();
    return filas;
}

// The schema scripts and the rights file of a company database, as one fingerprint.
inline QByteArray huella_esquema()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    QDir dir(db::schemaDirectory() + QStringLiteral("/company"));
    // The rights file too: the grants are part of the schema a kept company must have.
    for (const QString &archivo : dir.entryList({QStringLiteral("*.sql"), QStringLiteral("derechos.conf")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(archivo));
        if (f.open(QIODevice::ReadOnly))
            h.addData(f.readAll());
    }
    return h.result().toHex();
}

// A company made once under `ubicacion` and kept for later runs: its mark "completa" holds the schema
// it was made with. Without the mark the folder is made again by `genere` (`que` says what it makes,
// for the log); with another schema it is brought to the current one. Answers company 001's file.
inline QString compania_guardada(const QString &ubicacion, const QString &que, const std::function<void()> &genere)
{
    const QString marca = ubicacion + QStringLiteral("/completa");
    const QByteArray esquema = huella_esquema();
    QFile f(marca);
    if (!f.open(QIODevice::ReadOnly)) {
        QDir(ubicacion).removeRecursively();
        std::fprintf(stderr, "generating %s in %s (once; it is kept for later runs)\n", que.toLocal8Bit().constData(),
                     ubicacion.toLocal8Bit().constData());
        const auto t0 = std::chrono::steady_clock::now();
        genere();
        std::fprintf(stderr, "generated in %.0f s\n",
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    } else if (f.readAll() != esquema) {
        f.close();
        std::fprintf(stderr, "upgrading %s to the current schema\n", ubicacion.toLocal8Bit().constData());
        db::upgradeLocation(ubicacion);
    }
    f.close();
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(esquema);
    return db::DatabaseLocation{ubicacion}.companyPath(QStringLiteral("001"));
}

// A new company 001 under `ubicacion`, with the demo's data, and `c` attached to it as its owner: where a
// generator writes its rows.
inline void cree_compania(const QString &ubicacion, db::Connection &c)
{
    db::createLocation(ubicacion, QStringLiteral("001"), true);
    c.params().database = db::DatabaseLocation{ubicacion}.companyPath(QStringLiteral("001"));
    c.params().user = QStringLiteral("SYSDBA");
    c.open();
}

// A small deterministic generator: the same company on every machine.
struct Azar {
    quint64 s;
    explicit Azar(quint64 semilla) : s(semilla) {}
    quint32 siguiente()
    {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(s >> 33);
    }
    int hasta(int n) { return int(siguiente() % quint32(n)); }
};

// The names the generated third parties are made of.
inline const char *const kApellidos[] = {"GOMEZ",  "RESTREPO", "ARANGO",  "GARCIA",  "RODRIGUEZ", "MARTINEZ", "LOPEZ",
                                         "ZAPATA", "OSORIO",   "CARDONA", "MEJIA",   "VELEZ",     "URIBE",    "HENAO",
                                         "CASTRO", "RAMIREZ",  "SANCHEZ", "TORRES",  "GIRALDO",   "OCAMPO",   "MONTOYA"};
inline const char *const kNombres[] = {"JUAN",     "MARIA",     "CARLOS", "ANDREA", "LUIS",      "DIANA",  "JORGE",
                                       "PAOLA",    "ANDRES",    "CAMILA", "FELIPE", "ALEJANDRA", "DAVID",  "NATALIA",
                                       "SANTIAGO", "VALENTINA", "DANIEL", "LUZ",    "PEDRO",     "GLORIA"};
inline const char *const kMarcas[] = {"LA MONTAÑA", "EL PORVENIR", "SAN JOSE", "LA ESPERANZA", "DEL NORTE", "ANDINA",
                                      "DEL VALLE",  "LA 80",       "EL CENTRO", "PAISA",       "COSTEÑA",  "DEL EJE"};

// --- the companies a master copy goes to ---------------------------------------------------------

inline const QStringList kCompaniasCopia = {QStringLiteral("002"), QStringLiteral("003")};

// The other companies: this company's file as it is now, copied as 002 and 003; the replication key
// kept in `secretos`.
inline void copie_companias(const TestLocation &loc, const QString &secretos)
{
    for (const QString &cia : kCompaniasCopia) {
        QDir().mkpath(loc.location() + QStringLiteral("/datos/") + cia);
        QFile::copy(loc.companyPath(), loc.companyPath(cia));
    }
    files::setSecretStore(files::SecretStore::File);
    files::setSecretFolder(secretos);
    files::writeSecret(files::replicationSecretKey(), QStringLiteral("x"));
}

// The two companies the copies go to, registered in the company `a` is attached to, on `servidor`.
inline void registre_companias(db::Connection &a, const QString &servidor)
{
    a.execute(QStringLiteral("insert into REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) values ('002', 'ENVIGADO', ?)"),
              {servidor});
    a.execute(QStringLiteral("insert into REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) values ('003', 'BELLO', ?)"),
              {servidor});
}

// The queue rows of a copy of `codigo` (kind `tipo`) to each of the two companies, written in `tr`.
inline void encole_copias(db::Transaction &tr, const QString &codigo, const QString &tipo)
{
    db::Statement q(tr, QStringLiteral("insert into REPLICA_ARTICULO_ESTADO (RPAE_ID, ARTI_COD, RPAE_CIA, RPAE_TIPO, "
                                       "RPAE_SERVIDOR) values (gen_id(GEN_REPLICART, 1), ?, ?, ?, '')"));
    for (const QString &cia : kCompaniasCopia) {
        q.bindAll({codigo, cia, tipo});
        q.execute();
    }
}

// `c` attached to the database `base` as the program attaches: ADMIN in the program's role.
inline void abra_como_programa(db::Connection &c, const QString &base)
{
    c.params().database = base;
    c.params().user = QStringLiteral("ADMIN");
    c.params().role = Tfdm::rol_programa();
    c.open();
}

// The writes of a copy made bare in each of the two companies: `c` attached to the company as the
// program attaches, `escriba` run in one transaction of its own, committed, and `c` let go.
inline void escriba_en_companias(db::Connection &c, const TestLocation &loc,
                                 const std::function<void(db::Transaction &)> &escriba)
{
    for (const QString &cia : kCompaniasCopia) {
        c.close();
        abra_como_programa(c, loc.companyPath(cia));
        {
            db::Transaction tr(c);
            escriba(tr);
            tr.commit();
        }
        c.close();
    }
}

}  // namespace comun
