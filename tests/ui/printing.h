#pragma once

// Readable gtest output for Qt values and the dialogs' answers.

#include "platform/ui/dialogs.h"
#include "support/qtprint.h"

namespace ui {
inline void PrintTo(Answer a, std::ostream *os)
{
    *os << answerName(a).toStdString();
}
}  // namespace ui
