#pragma once

// Statements run together in one transaction: what a test stores as a screen's save stores it (a
// document's header, its lines and its completion mark in the transaction that registers it; the
// database refuses a stored document changed afterwards outside its kind's paths).

#include "platform/db/database.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

inline void ejecute(db::Transaction &tr, const QString &sql, const QVariantList &params = {})
{
    db::Statement s(tr, sql);
    s.bindAll(params);
    s.execute();
}

// A statement run and committed in a transaction of its own: the database's refusal in its words, or
// empty when it was done.
inline QString rechazo_de(db::Connection &c, const QString &sql)
{
    try {
        db::Transaction tr(c);
        db::Statement(tr, sql).execute();
        tr.commit();
    } catch (const db::DbError &e) {
        return e.message();
    }
    return {};
}
