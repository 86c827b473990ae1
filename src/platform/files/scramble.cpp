/*
 * Mixes a password into hexadecimal text and back. Both directions walk the password from its
 * first character, because each key byte needs the plain byte before it, while the mixed bytes are
 * stored backwards. "AB" gives 1B for A and F6 for B, so the text is "F61B".
 */
#include "platform/files/scramble.h"

#include <QByteArray>

namespace files {

namespace {
unsigned char keyAt(int position, unsigned char previous)
{
    return static_cast<unsigned char>((0x5A + 37 * position) ^ (previous * 11));
}
}  // namespace

QString scramblePassword(const QString &password)
{
    QByteArray plain = password.toLatin1();
    QByteArray mixed(plain.size(), '\0');
    unsigned char previous = 0;
    for (int i = 0; i < plain.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(plain[i]);
        mixed[plain.size() - 1 - i] = static_cast<char>(c ^ keyAt(i, previous));
        previous = c;
    }
    return QString::fromLatin1(mixed.toHex().toUpper());
}

QString unscramblePassword(const QString &scrambled)
{
    if (scrambled.isEmpty() || scrambled.size() % 2 != 0)
        return {};
    // QByteArray::fromHex() skips characters that are not hexadecimal, so they must be refused
    // before it.
    for (QChar ch : scrambled)
        if (!((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'F') || (ch >= u'a' && ch <= u'f')))
            return {};
    QByteArray mixed = QByteArray::fromHex(scrambled.toLatin1());
    QByteArray plain(mixed.size(), '\0');
    unsigned char previous = 0;
    for (int i = 0; i < mixed.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(mixed[mixed.size() - 1 - i]) ^ keyAt(i, previous);
        // A zero byte marks a text that was not scrambled here.
        if (c == 0)
            return {};
        plain[i] = static_cast<char>(c);
        previous = c;
    }
    return QString::fromLatin1(plain);
}

}  // namespace files
