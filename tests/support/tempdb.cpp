#include "support/tempdb.h"

TempDatabase::TempDatabase(const QString &script)
{
    path_ = dir_.filePath(QStringLiteral("test.fdb"));
    db::Connection::createDatabase(params());
    conn_ = std::make_unique<db::Connection>(QStringLiteral("test"));
    conn_->params() = params();
    conn_->open();
    if (!script.isEmpty())
        conn_->runScript(script);
}

db::ConnectionParams TempDatabase::params() const
{
    db::ConnectionParams p;
    p.database = path_;
    p.user = QStringLiteral("SYSDBA");
    return p;
}
