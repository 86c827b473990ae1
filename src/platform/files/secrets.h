#pragma once

// Stored secrets (the replication user's password, mail passwords): kept in the user's keyring
// through QtKeychain, or, where no keyring service runs, in a file of mode 0600 in the user's
// configuration folder. Never in a database, a log or the settings in the clear.

#include <QString>

namespace files {

enum class SecretStore {
    Automatic,   // the keyring when a session bus is there, the file otherwise or when the keyring fails
    Keyring,
    File,
};

// Chooses where secrets go (tests choose the file) and the file's folder (empty: the user's
// configuration folder + "/velquor").
void setSecretStore(SecretStore store);
void setSecretFolder(const QString &folder);
QString secretFile();

// The secret stored under `key`; empty when there is none.
QString readSecret(const QString &key);
// Stores (an empty value removes it); false with the reason in `error` when it could not be kept.
bool writeSecret(const QString &key, const QString &value, QString *error = nullptr);

// The key of the replication user's password.
inline QString replicationSecretKey() { return QStringLiteral("replicacion/clave"); }

}  // namespace files
