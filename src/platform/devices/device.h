#pragma once

// The scanner and the scale of a point of sale, as the program drives them: a device is opened by
// the name of its profile, claimed for exclusive use, enabled, and released and closed at the end.
// Every operation answers a result code; 0 is success.
//
// Profiles. A profile is a group of the devices file ("dispositivos.ini" in the installation folder,
// docs/dispositivos.md), named as the configuration names it:
//
//     [LECTOR CAJA 1]
//     Tipo=serial          ; "serial": a serial or USB-serial port; "teclado": keyboard wedge
//     Puerto=/dev/ttyUSB0  ; the port's name or full path (COM3 on Windows)
//     Velocidad=9600       ; baud rate
//     Bits=8               ; data bits: 5, 6, 7 or 8
//     Paridad=N            ; N none, E even, O odd
//     Parada=1             ; stop bits: 1 or 2
//
// A keyboard-wedge device types into the focused box by itself: opening and claiming it succeed and
// nothing is opened.
//
// Life cycle: Closed -> open(profile) -> Opened -> claim(ms) -> Claimed -> deviceEnabled = true ->
// data arrives -> deviceEnabled = false -> release() -> close(). close() releases a claimed device.

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QSerialPort;

namespace devices {

// Result codes of the operations.
enum Result : int {
    Success = 0,
    Closed = 101,       // the device is not open
    Claimed = 102,      // another program holds the port
    NotClaimed = 103,   // the operation needs the device claimed
    NoService = 104,    // the profile names a kind of device this program does not drive
    Disabled = 105,
    Illegal = 106,      // not allowed in the device's state (opened twice, no profile name)
    NoHardware = 107,   // the port does not exist
    NoExist = 109,      // no profile of that name
    Failure = 111,      // the port could not be opened or set up
};

enum class DeviceKind { Serial, Keyboard };

struct Profile {
    QString name;
    DeviceKind kind = DeviceKind::Serial;
    QString port;
    int baudRate = 9600;
    int dataBits = 8;
    QChar parity = u'N';
    int stopBits = 1;
};

// The file of profiles the devices read; empty: "dispositivos.ini" of the current folder.
void setProfilesFile(const QString &path);
QString profilesFile();
// The profile of that name in the profiles file (the group's name compared without regard to case);
// nothing when it is missing or its kind is not understood.
std::optional<Profile> loadProfile(const QString &name, int *result = nullptr);

// What the scanner and the scale share: the profile, the port and the state properties.
class Device : public QObject {
    Q_OBJECT
public:
    explicit Device(QObject *parent = nullptr);
    ~Device() override;

    int open(const QString &profileName);
    int claim(int timeoutMs);
    int release();
    int close();

    bool isOpen() const { return profile_.has_value(); }
    bool isClaimed() const { return claimed_; }
    const std::optional<Profile> &profile() const { return profile_; }
    bool deviceEnabled() const { return enabled_; }
    int setDeviceEnabled(bool enabled);
    // Input that arrived and was not handed on yet is dropped.
    virtual void clearInput();

protected:
    // A line of input the device sent (without its line end).
    virtual void lineReceived(const QString &line) = 0;
    QSerialPort *port() const { return port_.get(); }

private:
    void readPort();

    std::optional<Profile> profile_;
    std::unique_ptr<QSerialPort> port_;
    QByteArray pending_;   // bytes of a line still incomplete
    bool claimed_ = false;
    bool enabled_ = false;
};

}  // namespace devices
