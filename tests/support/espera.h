#pragma once

// Whether another connection is waiting for a row this test holds. A statement that is merely
// running looks the same as one that waits in the monitoring tables' state, so the test asks the
// engine's own count of record waits of that connection, which grows the moment the wait begins,
// and takes a statement running for two seconds as one that waits.

#include "platform/db/database.h"

#include <QString>
#include <QVariant>

#include <chrono>
#include <functional>
#include <thread>

// Record waits counted so far for the connection `conexion` (0 when it is gone).
inline qint64 esperas_de(db::Connection &mira, qint64 conexion)
{
    return mira
        .selectValue(QStringLiteral("select coalesce(sum(r.MON$RECORD_WAITS), 0) from MON$ATTACHMENTS a "
                                    "join MON$RECORD_STATS r on r.MON$STAT_ID = a.MON$STAT_ID "
                                    "where a.MON$ATTACHMENT_ID = ?"),
                     {conexion})
        .toLongLong();
}

// Whether a statement of the connection has been running for two seconds: a wait the engine counts
// elsewhere (a transaction's index key, a lock inside a procedure of another request) shows this way,
// since none of the statements the tests hold back runs that long by itself.
inline bool lleva_corriendo(db::Connection &mira, qint64 conexion)
{
    return mira
               .selectValue(QStringLiteral("select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID = ? and "
                                           "MON$STATE = 1 and MON$TIMESTAMP < dateadd(-2 second to current_timestamp)"),
                            {conexion})
               .toInt() > 0;
}

// Polls until the connection given by `conexion` (0 while it is not known yet) has counted more
// record waits than `antes` or runs a statement for two seconds, or `abandone` says the other side
// ended, or twenty seconds pass.
// Each poll is a new monitoring snapshot, so it is taken in a transaction of its own.
inline bool espere_que_espere(db::Connection &mira, const std::function<qint64()> &conexion, qint64 antes = 0,
                              const std::function<bool()> &abandone = {})
{
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < hasta) {
        if (abandone && abandone())
            return false;
        const qint64 c = conexion();
        if (c != 0 && (esperas_de(mira, c) > antes || lleva_corriendo(mira, c)))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}
