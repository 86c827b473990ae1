/*
 * Makes and checks password hashes with libsodium. Both functions first see that the library is
 * initialised, then work on a UTF-8 copy of the password and wipe that copy before they look at
 * the outcome.
 */
#include "platform/files/passwordhash.h"

#include <sodium.h>

#include <stdexcept>

namespace files {

namespace {

void ensureLibrary()
{
    // The static runs sodium_init() once, even with several threads. It returns 1 when the library
    // was already set up, so just a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

// The cost of one hash: about a tenth of a second and 64 MB on a current machine, paid once per
// login.
constexpr unsigned long long OpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t MemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

}  // namespace

QString hashPassword(const QString &password)
{
    ensureLibrary();
    QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    int r = crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()), OpsLimit, MemLimit);
    sodium_memzero(bytes.data(), size_t(bytes.size()));
    if (r != 0)
        throw std::runtime_error("the password hash could not be computed");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &hash, const QString &password)
{
    ensureLibrary();
    QByteArray stored = hash.trimmed().toLatin1();
    // A stored hash must leave room for its closing zero within crypto_pwhash_STRBYTES.
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    QByteArray bytes = password.toUtf8();
    int r = crypto_pwhash_str_verify(stored.constData(), bytes.constData(), static_cast<unsigned long long>(bytes.size()));
    sodium_memzero(bytes.data(), size_t(bytes.size()));
    return r == 0;
}

}  // namespace files
