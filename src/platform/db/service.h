#pragma once

#include <QString>

namespace db {

// The user accounts of a Firebird server, through its service manager (no SQL text is built: the
// names and passwords travel as service parameters).
//
// Sets the password of `user` on the server that holds `location` ("host:/path" or
// "host/port:/path"), creating the account when it does not exist. `admin` and `adminPassword`
// are the server administrator's login. Throws DbError.
void setServerUserPassword(const QString &location, const QString &admin, const QString &adminPassword,
                           const QString &user, const QString &password);

// The "host" or "host/port" part of a server location; empty for a local path.
QString serverOf(const QString &location);

}  // namespace db
