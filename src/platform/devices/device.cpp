/*
 * Reads device profiles from an ini file and drives a serial port or keyboard wedge through its
 * states. open() loads and checks a profile, claim() opens and configures the port, and bytes then
 * reach readPort(), which cuts them into lines for the subclass's lineReceived(). The state lives
 * in profile_, claimed_ and enabled_, and a call made out of order answers a result code instead
 * of throwing. The path of the profiles file is shared by the whole process.
 */
#include "platform/devices/device.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QSettings>

namespace devices {

namespace {
QString &profilesPath()
{
    static QString path;
    return path;
}
}  // namespace

void setProfilesFile(const QString &path) { profilesPath() = path; }

QString profilesFile()
{
    // The fallback name is relative, so it is looked up in the current folder at each call.
    return profilesPath().isEmpty() ? QStringLiteral("dispositivos.ini") : profilesPath();
}

// Looks the group up without regard to case, fills missing keys with defaults and checks the
// values before answering. `result`, when given, is set on every path, so a caller can tell a
// missing profile from an unusable one.
std::optional<Profile> loadProfile(const QString &name, int *result)
{
    auto answer = [result](int r) {
        if (result)
            *result = r;
    };
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) {
        answer(Illegal);
        return std::nullopt;
    }
    if (!QFileInfo(profilesFile()).isFile()) {
        answer(NoExist);
        return std::nullopt;
    }
    QSettings file(profilesFile(), QSettings::IniFormat);
    QString group;
    for (const QString &g : file.childGroups())
        if (g.compare(wanted, Qt::CaseInsensitive) == 0)
            group = g;
    if (group.isEmpty()) {
        answer(NoExist);
        return std::nullopt;
    }
    file.beginGroup(group);
    Profile p;
    p.name = group;
    const QString kind = file.value(QStringLiteral("Tipo"), QStringLiteral("serial")).toString().trimmed().toLower();
    if (kind == QLatin1String("serial"))
        p.kind = DeviceKind::Serial;
    else if (kind == QLatin1String("teclado"))
        p.kind = DeviceKind::Keyboard;
    else {
        answer(NoService);
        return std::nullopt;
    }
    p.port = file.value(QStringLiteral("Puerto")).toString().trimmed();
    p.baudRate = file.value(QStringLiteral("Velocidad"), 9600).toInt();
    p.dataBits = file.value(QStringLiteral("Bits"), 8).toInt();
    const QString parity = file.value(QStringLiteral("Paridad"), QStringLiteral("N")).toString().trimmed().toUpper();
    p.parity = parity.isEmpty() ? QChar(u'N') : parity.at(0);
    p.stopBits = file.value(QStringLiteral("Parada"), 1).toInt();
    // toInt() gives 0 for text that is not a number, so a mistyped Velocidad, Bits or Parada is
    // refused here. A keyboard needs no port, but its serial values must still pass; the defaults
    // do.
    const bool valid = p.baudRate > 0 && p.dataBits >= 5 && p.dataBits <= 8 &&
                       (p.parity == u'N' || p.parity == u'E' || p.parity == u'O') && (p.stopBits == 1 || p.stopBits == 2) &&
                       (p.kind == DeviceKind::Keyboard || !p.port.isEmpty());
    if (!valid) {
        answer(NoService);
        return std::nullopt;
    }
    answer(Success);
    return p;
}

Device::Device(QObject *parent) : QObject(parent) {}

Device::~Device() { close(); }

// Touches no port: it only checks that one exists. profile_ is set last, so a failed open leaves
// the device closed and open() can be called again.
int Device::open(const QString &profileName)
{
    if (profile_)
        return Illegal;
    int result = Success;
    std::optional<Profile> p = loadProfile(profileName, &result);
    if (!p)
        return result;
    if (p->kind == DeviceKind::Serial) {
        // A port named by its path must be there; a bare name must be one the system lists.
        const bool there = p->port.contains(u'/') ? QFileInfo::exists(p->port) : !QSerialPortInfo(p->port).isNull();
        if (!there)
            return NoHardware;
    }
    profile_ = p;
    return Success;
}

// Claiming twice succeeds without reopening the port. The wait is not used: a port that cannot be
// opened is answered at once.
int Device::claim(int timeoutMs)
{
    Q_UNUSED(timeoutMs);
    if (!profile_)
        return Closed;
    if (claimed_)
        return Success;
    if (profile_->kind == DeviceKind::Keyboard) {
        claimed_ = true;
        return Success;
    }
    // The port stays local until it is fully set up; a failure on the way destroys it and leaves
    // the device open but unclaimed.
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(profile_->port);
    if (!port->open(QIODevice::ReadWrite))
        return port->error() == QSerialPort::PermissionError ? Claimed : Failure;
    const auto parity = profile_->parity == u'E'   ? QSerialPort::EvenParity
                        : profile_->parity == u'O' ? QSerialPort::OddParity
                                                   : QSerialPort::NoParity;
    const bool set = port->setBaudRate(profile_->baudRate) &&
                     port->setDataBits(static_cast<QSerialPort::DataBits>(profile_->dataBits)) && port->setParity(parity) &&
                     port->setStopBits(profile_->stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
                     port->setFlowControl(QSerialPort::NoFlowControl);
    if (!set) {
        port->close();
        return Failure;
    }
    connect(port.get(), &QSerialPort::readyRead, this, &Device::readPort);
    port_ = std::move(port);
    pending_.clear();
    claimed_ = true;
    return Success;
}

// Also disables the device, so after a new claim it must be enabled again before lines are handed
// on. The profile stays, which lets claim() follow without another open().
int Device::release()
{
    if (!profile_)
        return Closed;
    if (!claimed_)
        return NotClaimed;
    enabled_ = false;
    if (port_) {
        port_->disconnect(this);
        port_->close();
        port_.reset();
    }
    pending_.clear();
    claimed_ = false;
    return Success;
}

int Device::close()
{
    if (!profile_)
        return Closed;
    if (claimed_)
        release();
    profile_.reset();
    return Success;
}

// Enabling needs a claim; disabling is accepted in any state.
int Device::setDeviceEnabled(bool enabled)
{
    if (enabled && !claimed_)
        return NotClaimed;
    enabled_ = enabled;
    return Success;
}

// Drops both the incomplete line kept here and the bytes waiting in the port.
void Device::clearInput()
{
    pending_.clear();
    if (port_)
        port_->clear(QSerialPort::Input);
}

// Bytes may arrive in pieces, so an unfinished line waits in pending_ for the next call. Lines
// that end while the device is disabled are consumed and dropped, not saved for later.
void Device::readPort()
{
    if (!port_)
        return;
    pending_ += port_->readAll();
    // A line ends at CR or LF; CR LF ends one line, not two.
    qsizetype start = 0;
    for (qsizetype i = 0; i < pending_.size(); ++i) {
        const char c = pending_.at(i);
        if (c != '\r' && c != '\n')
            continue;
        const QByteArray line = pending_.mid(start, i - start);
        start = i + 1;
        // With "0.250\r\n" the CR hands on "0.250" and the LF then ends an empty line, which is
        // skipped, even when it comes in a later read.
        if (!line.isEmpty() && enabled_)
            lineReceived(QString::fromLatin1(line));
        if (!port_)   // released while the line was handed on
            return;
    }
    pending_.remove(0, start);
    // Noise without line ends must not grow without limit.
    if (pending_.size() > 4096)
        pending_.clear();
}

}  // namespace devices
