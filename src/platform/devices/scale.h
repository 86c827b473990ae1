#pragma once

// The scale. It sends its weight continuously over a serial port, one reading per line, in the
// format most weighing indicators use:
//
//     ST,GS,+  0.250kg      status (ST stable, US unstable, OL overload), GS gross / NT net / TR
//                           tare, sign, figure, unit
//     +0000.250 kg          the same without the header (taken as stable)
//       0.250               a bare figure (no unit)
//
// A line that does not read as a weight is ignored. The last good reading is kept: its figure as
// text ("0.250", leading zeros off), its unit, whether it was stable, and the figure in thousandths
// of the unit (an exact whole number, for the program's fixed-point amounts).

#include "platform/devices/device.h"

namespace devices {

struct Weight {
    QString text;          // "0.250", "-1.5"
    QString unit;          // "kg", "lb", "g" or empty
    qint64 thousandths = 0;
    bool stable = true;
    bool overload = false;
};

// A line of the scale as a weight; nothing when it is not one.
std::optional<Weight> parseWeight(const QString &line);

class Scale : public Device {
    Q_OBJECT
public:
    explicit Scale(QObject *parent = nullptr);

    // The last reading; nothing before the first.
    const std::optional<Weight> &weight() const { return weight_; }
    void clearInput() override;

signals:
    void weightChanged();

protected:
    void lineReceived(const QString &line) override;

private:
    std::optional<Weight> weight_;
};

}  // namespace devices
