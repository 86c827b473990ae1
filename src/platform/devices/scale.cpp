/*
 * Turns each line the base class delivers into a Weight by one anchored pattern. Scale keeps the
 * latest reading that parsed and signals it; other lines change nothing.
 */
#include "platform/devices/scale.h"

#include <QRegularExpression>

namespace devices {

std::optional<Weight> parseWeight(const QString &line)
{
    // Captures: 1 status, 2 weight type (matched but not kept), 3 sign, 4 figure, 5 unit.
    static const QRegularExpression format(QStringLiteral(
        R"(^\s*(?:(ST|US|OL)\s*,\s*)?(?:(GS|NT|TR|G|N)\s*,\s*)?([+-]?)\s*(\d+(?:\.\d+)?)\s*([A-Za-z]{0,3})\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = format.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    Weight w;
    const QString status = m.captured(1).toUpper();
    w.stable = status.isEmpty() || status == QLatin1String("ST");
    w.overload = status == QLatin1String("OL");
    QString figure = m.captured(4);
    QString whole = figure.section(u'.', 0, 0), fraction = figure.section(u'.', 1, 1);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (fraction.size() > 6)
        return std::nullopt;
    // Twelve digits times 1000 stays well within qint64.
    if (whole.size() > 12)
        return std::nullopt;
    const bool negative = m.captured(3) == QLatin1String("-");
    w.text = (negative ? QStringLiteral("-") : QString()) + whole + (fraction.isEmpty() ? QString() : u'.' + fraction);
    // Padding on the right gives the fraction its place value: "-1.5" becomes "500", then 1 * 1000
    // + 500, negated to -1500.
    QString thousandths = fraction.left(3).leftJustified(3, u'0');
    w.thousandths = whole.toLongLong() * 1000 + thousandths.toLongLong();
    if (negative)
        w.thousandths = -w.thousandths;
    w.unit = m.captured(5).toLower();
    return w;
}

Scale::Scale(QObject *parent) : Device(parent) {}

// Forgets the reading without emitting weightChanged().
void Scale::clearInput()
{
    Device::clearInput();
    weight_.reset();
}

void Scale::lineReceived(const QString &line)
{
    std::optional<Weight> w = parseWeight(line);
    if (!w)
        return;
    // Stored before the signal, so a slot calling weight() sees the new reading. The signal also
    // fires when the figure repeats.
    weight_ = w;
    emit weightChanged();
}

}  // namespace devices
