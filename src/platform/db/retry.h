#pragma once

// Writes that two users may make at once. Firebird makes the second writer of a row wait for the
// first one and, once the first commits, refuses the second one's statement with an update conflict
// (or a deadlock, when two transactions wait for each other). The work is then run again from the
// start in a new transaction, which sees what the first one committed: a document save reads the
// item's state again and values it from there.

#include "platform/db/database.h"

#include <type_traits>
#include <utility>

namespace db {

// An update conflict, a deadlock or a lock conflict: another transaction was writing the same rows.
bool isConflict(const DbError &error);

// The pause before attempt `attempt` (2, 3, ...): short and growing, with some jitter so that two
// writers that collided do not collide again in step.
void pauseBeforeRetry(int attempt);

// Runs work(Transaction &) in a new read-write transaction of `connection` and commits it. When the
// work or the commit fails with a conflict, the transaction is rolled back and the work runs again
// in a new one, up to `attempts` times in all; then, or at once for any other error, the error is
// thrown. Returns what the work returns. The work must start from nothing each time: whatever it
// read in an earlier attempt is stale.
template <class Work>
auto retryOnConflict(Connection &connection, Work &&work, int attempts = 5)
    -> std::invoke_result_t<Work &, Transaction &>
{
    using Result = std::invoke_result_t<Work &, Transaction &>;
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1)
            pauseBeforeRetry(attempt);
        Transaction tr(connection);
        try {
            if constexpr (std::is_void_v<Result>) {
                work(tr);
                tr.commit();
                return;
            } else {
                Result result = work(tr);
                tr.commit();
                return result;
            }
        } catch (const DbError &e) {
            if (tr.isActive()) {
                try {
                    tr.rollback();
                } catch (const DbError &) {
                    // The connection is gone; the error below says why the work failed.
                }
            }
            if (!isConflict(e) || attempt >= attempts)
                throw;
        }
    }
}

}  // namespace db
