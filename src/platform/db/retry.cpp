#include "platform/db/retry.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace db {

bool isConflict(const DbError &error)
{
    return error.has(code::UpdateConflict) || error.has(code::Deadlock) || error.has(code::LockConflict);
}

void pauseBeforeRetry(int attempt)
{
    // 10, 20, 40, 80 ms ... up to 200 ms, each plus up to half of it again.
    const int base = std::min(200, 10 << std::clamp(attempt - 2, 0, 5));
    thread_local std::minstd_rand random{std::random_device{}()};
    const int jitter = std::uniform_int_distribution<int>(0, base / 2)(random);
    std::this_thread::sleep_for(std::chrono::milliseconds(base + jitter));
}

}  // namespace db
