#pragma once

// How many statements this process has executed through the driver (every Statement::execute and
// every executeImmediate, on any connection). The benchmarks read it to show how many round trips a
// piece of the program makes; nothing in the program depends on it.

#include <QtGlobal>

namespace db {

qint64 statementsExecuted();

}  // namespace db
