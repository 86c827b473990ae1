#pragma once

// The large company the stock and item-search benchmarks run on: 20,000 items, 10 warehouses, 2 million
// ledger rows over 5 years (velquor-db generate), generated once and kept under the build folder
// (bench-data/). A later change of the schema scripts is applied over it; deleting the folder generates
// it again. VELQUOR_BENCH_ARTICULOS / _BODEGAS / _MOVIMIENTOS / _ANIOS change the size,
// VELQUOR_BENCH_EMPRESA the folder. VELQUOR_BENCH_PEQUENA=1 makes the sizes small by default (800
// items, 3 warehouses, 8,000 rows over 2 years, generated in seconds): every benchmark then runs to
// its end quickly, as the build's checks run them, and its figures mean nothing. A benchmark that needs
// many customers asks for them (prepare's `clientes`; VELQUOR_BENCH_CLIENTES changes the number): that
// company is kept in a folder of its own, named with the number ("-c100000").
//
// Its balance and closing rows lie in their pages as daily posting leaves them, not item by item as
// the bulk load builds them: the benchmarks rewrite them so once, on the company's first use
// (velquor-db's ordeneComoGrabacion; the mark "orden-grabacion" in its folder). The generator itself
// leaves that out: it would add some two and a half minutes to every generation.

#include "generador.h"
#include "comun.h"
#include "support/readymade.h"

#include "platform/db/database.h"
#include "platform/db/rights.h"
#include "platform/db/schema.h"
#include "shell/dm.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace empresa_grande {

// The page cache the program's own attachments take: the benchmarks' attachments take the same.
inline void comoElPrograma(db::ConnectionParams &p)
{
    p.pageBuffers = Tfdm::PaginasCache;
}

// `c` attached to the database `base` as the program attaches: ADMIN, in the program's role, with the
// program's page cache.
inline void abraComoPrograma(db::Connection &c, const QString &base)
{
    c.params().database = base;
    c.params().user = QStringLiteral("ADMIN");
    c.params().role = QString::fromLatin1(db::ProgramRole);
    comoElPrograma(c.params());
    c.open();
}

// The company's two attachments the benchmarks work through: the program's (ADMIN, in the program's
// role) and the owner's.
inline void conecte(const QString &base, db::Connection &programa, db::Connection &dueno)
{
    abraComoPrograma(programa, base);
    dueno.params().database = base;
    dueno.params().user = QStringLiteral("SYSDBA");
    comoElPrograma(dueno.params());
    dueno.open();
}

// The last date of the generated documents.
inline const QDate kHasta(2026, 12, 12);

struct Compania {
    OpcionesGenerador op;
    QString location;
};

inline qint64 entorno(const char *nombre, qint64 porDefecto)
{
    bool ok = false;
    qint64 v = qEnvironmentVariable(nombre).toLongLong(&ok);
    return ok && v > 0 ? v : porDefecto;
}

// The company, generated when it is not there whole, brought to the current schema when it is.
// Small data for a run that only checks the benchmarks run to their end (VELQUOR_BENCH_PEQUENA=1).
inline bool pequena()
{
    return qEnvironmentVariableIntValue("VELQUOR_BENCH_PEQUENA") > 0;
}

// The small company is the same for every benchmark of a run: it is generated once under the build
// folder (test-data/, as the tests' ready-made databases: support/readymade.h), marks included, and
// each benchmark's own folder starts as a copy of it. Making a location from db/ takes far longer
// than generating the small company itself.
inline void copie_pequena(const Compania &c)
{
    QCryptographicHash clave(QCryptographicHash::Sha1);
    clave.addData(readymade::schemaKey());
    clave.addData(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                      .arg(VersionGenerador).arg(c.op.articulos).arg(c.op.bodegas).arg(c.op.movimientos)
                      .arg(c.op.anios).arg(c.op.semilla).arg(c.op.hasta.toString(Qt::ISODate)).arg(c.op.clientes)
                      .toUtf8());
    const QString modelo = readymade::folder(QStringLiteral("bench-pequena"), clave.result(), [&c](const QString &carpeta) {
        const QString loc = carpeta + QStringLiteral("/empresa");
        genereEmpresa(loc, c.op, [](const QString &texto) { std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData()); });
        ordeneEmpresaComoGrabacion(loc, c.op.compania);
        for (const auto &[nombre, texto] : {std::pair{QStringLiteral("/completa"), comun::huella_esquema()},
                                          std::pair{QStringLiteral("/version-generador"), QByteArray::number(VersionGenerador)},
                                          std::pair{QStringLiteral("/orden-grabacion"), QByteArray("1")}}) {
            QFile f(loc + nombre);
            if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size())
                throw std::runtime_error("cannot write the marks of the small company");
        }
    });
    QDir(c.location).removeRecursively();
    readymade::copyFolder(modelo + QStringLiteral("/empresa"), c.location);
}

// `clientes`: the customers the company is to have (below 0: the generator's own number for its size).
inline Compania prepare(int clientes = -1)
{
    Compania c;
    const bool chica = pequena();
    c.op.articulos = int(entorno("VELQUOR_BENCH_ARTICULOS", chica ? 800 : 20000));
    c.op.bodegas = int(entorno("VELQUOR_BENCH_BODEGAS", chica ? 3 : 10));
    c.op.movimientos = entorno("VELQUOR_BENCH_MOVIMIENTOS", chica ? 8000 : 2000000);
    c.op.anios = int(entorno("VELQUOR_BENCH_ANIOS", chica ? 2 : 5));
    c.op.clientes = clientes < 0 ? -1 : int(entorno("VELQUOR_BENCH_CLIENTES", clientes));
    c.op.hasta = kHasta;
    c.location = qEnvironmentVariable("VELQUOR_BENCH_EMPRESA");
    if (c.location.isEmpty())
        c.location = QStringLiteral(VELQUOR_BINARY_DIR "/bench-data/empresa-%1-%2-%3-%4")
                         .arg(c.op.articulos).arg(c.op.bodegas).arg(c.op.movimientos).arg(c.op.anios) +
                     (c.op.clientes >= 0 ? QStringLiteral("-c%1").arg(c.op.clientes) : QString());
    // The mark says the company was generated whole, and with which schema; a second one, by which
    // version of the generator (none: before the documents had headers). A company of another
    // generator is made again: an upgrade of the schema cannot write what the generator left out.
    const QString marca = c.location + QStringLiteral("/completa");
    const QString version = c.location + QStringLiteral("/version-generador");
    const QByteArray esquema = comun::huella_esquema();
    if (chica && !QFileInfo::exists(marca))
        copie_pequena(c);
    QFile v(version);
    const bool mismaVersion = v.open(QIODevice::ReadOnly) && v.readAll().trimmed().toInt() == VersionGenerador;
    v.close();
    QFile f(marca);
    if (!mismaVersion || !f.open(QIODevice::ReadOnly)) {
        f.close();
        QDir(c.location).removeRecursively();
        std::fprintf(stderr, "generating %s (once; it is kept for later runs)\n", c.location.toLocal8Bit().constData());
        ResumenGenerador r = genereEmpresa(c.location, c.op, [](const QString &texto) {
            std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
        });
        std::fprintf(stderr, "generated %lld ledger rows in %.0f s\n", r.movimientos, r.segundos);
    } else if (f.readAll() != esquema) {
        f.close();
        std::fprintf(stderr, "upgrading %s to the current schema\n", c.location.toLocal8Bit().constData());
        db::upgradeLocation(c.location);
    }
    f.close();
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(esquema);
    f.close();
    if (v.open(QIODevice::WriteOnly | QIODevice::Truncate))
        v.write(QByteArray::number(VersionGenerador));
    v.close();
    // The balances, built item by item by the load, written again in posting order, once.
    QFile orden(c.location + QStringLiteral("/orden-grabacion"));
    if (!orden.exists()) {
        std::fprintf(stderr, "writing the balances of %s in posting order (once)\n", c.location.toLocal8Bit().constData());
        ordeneEmpresaComoGrabacion(c.location, c.op.compania, [](const QString &texto) {
            std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
        });
        if (orden.open(QIODevice::WriteOnly))
            orden.write("1");
    }
    return c;
}

// The company prepared (prepare()) and `c` attached to it as the program attaches.
inline void abraEmpresa(db::Connection &c)
{
    const Compania g = prepare();
    abraComoPrograma(c, db::DatabaseLocation{g.location}.companyPath(g.op.compania));
}

// The program's attachment to the company, for the benchmarks that only read it: opened on first use,
// kept for the whole run.
struct Empresa {
    db::Connection c{QStringLiteral("Velquor")};

    Empresa() { abraEmpresa(c); }
};

inline Empresa &empresa()
{
    static Empresa e;
    return e;
}

}  // namespace empresa_grande
