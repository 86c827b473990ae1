#pragma once

// The large company the stock and item-search benchmarks run on: 20,000 items, 10 warehouses, 2 million
// ledger rows over 5 years (velquor-db generate), generated once and kept under the build folder
// (bench-data/). A later change of the schema scripts is applied over it; deleting the folder generates
// it again. VELQUOR_BENCH_ARTICULOS / _BODEGAS / _MOVIMIENTOS / _ANIOS change the size,
// VELQUOR_BENCH_EMPRESA the folder.

#include "../tools/velquor-db/generador.cpp"

#include "platform/db/schema.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace empresa_grande {

// The last date of the generated documents.
inline const QDate kHasta(2026, 12, 12);

struct Compania {
    OpcionesGenerador op;
    QString location;
};

// The schema scripts of a company database, as one fingerprint.
inline QByteArray huellaEsquema()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    QDir dir(db::schemaDirectory() + QStringLiteral("/company"));
    for (const QString &archivo : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(archivo));
        if (f.open(QIODevice::ReadOnly))
            h.addData(f.readAll());
    }
    return h.result().toHex();
}

inline qint64 entorno(const char *nombre, qint64 porDefecto)
{
    bool ok = false;
    qint64 v = qEnvironmentVariable(nombre).toLongLong(&ok);
    return ok && v > 0 ? v : porDefecto;
}

// The company, generated when it is not there whole, brought to the current schema when it is.
inline Compania prepare()
{
    Compania c;
    c.op.articulos = int(entorno("VELQUOR_BENCH_ARTICULOS", 20000));
    c.op.bodegas = int(entorno("VELQUOR_BENCH_BODEGAS", 10));
    c.op.movimientos = entorno("VELQUOR_BENCH_MOVIMIENTOS", 2000000);
    c.op.anios = int(entorno("VELQUOR_BENCH_ANIOS", 5));
    c.op.hasta = kHasta;
    c.location = qEnvironmentVariable("VELQUOR_BENCH_EMPRESA");
    if (c.location.isEmpty())
        c.location = QStringLiteral(VELQUOR_BINARY_DIR "/bench-data/empresa-%1-%2-%3-%4")
                         .arg(c.op.articulos).arg(c.op.bodegas).arg(c.op.movimientos).arg(c.op.anios);
    // The mark says the company was generated whole, and with which schema.
    const QString marca = c.location + QStringLiteral("/completa");
    const QByteArray esquema = huellaEsquema();
    QFile f(marca);
    if (!f.open(QIODevice::ReadOnly)) {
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
    return c;
}

}  // namespace empresa_grande
