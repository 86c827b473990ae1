#pragma once

// What the tests that copy to other companies stand on: the companies 002 and 003 made from the demo
// company of the location (its file copied before anything attaches it), and the replication password
// in a secrets folder of the test's own. Call prepare_companias_replica() (under
// ASSERT_NO_FATAL_FAILURE) before the company fixture's SetUp, and suelte_secretos_replica() after its
// TearDown, which puts the secrets store back as the program keeps it.

#include "platform/files/secrets.h"
#include "support/location.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline void prepare_companias_replica(const TestLocation &loc, const QTemporaryDir &secretos)
{
    for (const QString &cia : {QStringLiteral("002"), QStringLiteral("003")}) {
        QDir().mkpath(loc.location() + QStringLiteral("/datos/") + cia);
        ASSERT_TRUE(QFile::copy(loc.companyPath(), loc.companyPath(cia)));
    }
    files::setSecretStore(files::SecretStore::File);
    files::setSecretFolder(secretos.path());
    ASSERT_TRUE(files::writeSecret(files::replicationSecretKey(), QStringLiteral("Clave-Replica")));
}

inline void suelte_secretos_replica()
{
    files::setSecretFolder(QString());
    files::setSecretStore(files::SecretStore::Automatic);
}
