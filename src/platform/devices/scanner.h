#pragma once

// The bar-code scanner. Over a serial port each code arrives as one line (ended by CR, LF or both).
// While data events are enabled and the device is enabled, a code becomes the scan data and
// dataEvent() is emitted; data events are then off until the program enables them again (the
// codes read meanwhile wait, in order, and the next one is handed on when they are enabled).
// clearInput() drops the codes waiting.

#include "platform/devices/device.h"

#include <QStringList>

namespace devices {

class Scanner : public Device {
    Q_OBJECT
public:
    explicit Scanner(QObject *parent = nullptr);

    bool dataEventEnabled() const { return dataEventEnabled_; }
    void setDataEventEnabled(bool enabled);
    // With decoding on, scanDataLabel() holds the code without control characters and blanks at
    // the ends; off, it is empty and only scanData() is filled.
    bool decodeData() const { return decodeData_; }
    void setDecodeData(bool decode) { decodeData_ = decode; }
    const QString &scanData() const { return scanData_; }
    const QString &scanDataLabel() const { return scanDataLabel_; }
    int waitingCodes() const { return int(waiting_.size()); }

    void clearInput() override;

signals:
    void dataEvent(int status);

protected:
    void lineReceived(const QString &line) override;

private:
    void deliver();

    QStringList waiting_;
    QString scanData_, scanDataLabel_;
    bool dataEventEnabled_ = false;
    bool decodeData_ = false;
    bool delivering_ = false;
};

}  // namespace devices
