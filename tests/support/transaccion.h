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
