#pragma once

#include "platform/db/database.h"

#include <QTemporaryDir>
#include <memory>

// An empty database of its own in a temporary folder, opened as SYSDBA, removed with the object.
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
