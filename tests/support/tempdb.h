#pragma once

#include "platform/db/database.h"

#include <QTemporaryDir>
#include <memory>

// A database of its own in a temporary folder, made by `script` over an empty database and opened
// as SYSDBA, removed with the object. Each one is a copy of a file ready-made once per build folder
// for that script (support/readymade.h).
class TempDatabase {
public:
    explicit TempDatabase(const QString &script = {});
    db::Connection &connection() { return *conn_; }
    QString path() const { return path_; }
    db::ConnectionParams params() const;

private:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<db::Connection> conn_;
};
