#pragma once

#include <QString>

namespace files {

// Passwords of the program's users as salted, slow hashes (Argon2id through libsodium): the stored
// text carries the algorithm, its cost, the salt and the hash, so a later cost change still verifies
// the old hashes. Nothing here ever keeps or logs the password itself.
//
// A hash of `password`; throws std::runtime_error when the library cannot work (out of memory).
QString hashPassword(const QString &password);

// True when `password` is the one `hash` was made from. A malformed or empty hash never matches.
bool verifyPassword(const QString &hash, const QString &password);

}  // namespace files
