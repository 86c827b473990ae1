#include "platform/devices/scanner.h"

#include <QTimer>

namespace devices {

Scanner::Scanner(QObject *parent) : Device(parent) {}

void Scanner::setDataEventEnabled(bool enabled)
{
    dataEventEnabled_ = enabled;
    // A code that waited goes out once the program is back in its event loop.
    if (enabled && !waiting_.isEmpty())
        QTimer::singleShot(0, this, [this] { deliver(); });
}

void Scanner::clearInput()
{
    Device::clearInput();
    waiting_.clear();
}

void Scanner::lineReceived(const QString &line)
{
    waiting_ << line;
    deliver();
}

void Scanner::deliver()
{
    if (delivering_ || !dataEventEnabled_ || !deviceEnabled() || waiting_.isEmpty())
        return;
    delivering_ = true;
    scanData_ = waiting_.takeFirst();
    if (decodeData_) {
        QString label;
        for (const QChar c : scanData_)
            if (!c.isNull() && c.unicode() >= 32 && c.unicode() != 127)
                label += c;
        scanDataLabel_ = label.trimmed();
    } else {
        scanDataLabel_.clear();
    }
    // As with any scanner, events are off after each one until the program enables them again.
    dataEventEnabled_ = false;
    emit dataEvent(Success);
    delivering_ = false;
}

}  // namespace devices
