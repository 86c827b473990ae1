#pragma once

// The main of a test binary whose screens are seen as a clerk sees them on a small laptop: the
// offscreen platform given one screen of 1366 × 768 pixels, the smallest the program is made for.

#include "platform/db/engine.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// `nombre` names the binary's temporary screen description.
inline int ejecute_en_portatil(int argc, char **argv, const char *nombre)
{
    db::useEmbeddedEngine();
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    QString configuracion;
    if (plataforma.isEmpty() || plataforma == "offscreen") {
        configuracion = QDir::tempPath() + QStringLiteral("/velquor-%1-%2.json")
                                               .arg(QString::fromLatin1(nombre))
                                               .arg(QCoreApplication::applicationPid());
        QFile f(configuracion);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                    R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configuracion.toLocal8Bit());
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int resultado = RUN_ALL_TESTS();
    if (!configuracion.isEmpty())
        QFile::remove(configuracion);
    return resultado;
}
