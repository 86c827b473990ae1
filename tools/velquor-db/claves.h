#pragma once

#include <QString>
#include <QStringList>

// Sets the password of one of the program's users: the Argon2id hash in the general database (what
// the program checks on the embedded engine) and, on a server location, the server account (what
// the server checks), and grants the user the program's role in the general database and in the
// company databases. On a server the administrator's login is read from ISC_USER / ISC_PASSWORD.
void fije_clave(const QString &ubicacion, const QString &usuario, const QString &clave, const QStringList &companias);

// One line from standard input without its line end; without echo when it is a terminal.
QString lea_clave(const QString &aviso);
