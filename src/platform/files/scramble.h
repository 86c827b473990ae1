#pragma once

#include <QString>

namespace files {

// The password travels on the command line from the suite's launcher in a scrambled form, so that it
// does not stand in the clear in a process list or a shortcut. This is a disguise, not encryption:
// the database's own authentication is what protects the data.
//
// Form: upper-case hexadecimal of the Latin-1 bytes, each mixed with a running key that depends on
// its position and on the byte before it, written last byte first.
QString scramblePassword(const QString &password);

// The password, or an empty text when `scrambled` is not a text this scrambling could have made.
QString unscramblePassword(const QString &scrambled);

}  // namespace files
