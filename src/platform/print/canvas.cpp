#include "platform/print/canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>

#include <memory>

namespace print {

namespace {

constexpr double kMeasureDpi = 1200.0;

struct MeasureKey {
    QString family;
    int size100;
    bool bold;
    bool italic;
    bool operator==(const MeasureKey &) const = default;
};

size_t qHash(const MeasureKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.family, k.size100, k.bold, k.italic);
}

// Font metrics of pixel-sized fonts do not depend on any screen's resolution.
const QFontMetricsF &metrics(const Font &font)
{
    static QHash<MeasureKey, std::shared_ptr<QFontMetricsF>> cache;
    static QMutex mutex;
    const MeasureKey key{font.family.isEmpty() ? defaultFontFamily() : font.family,
                         int(font.pointSize * 100 + 0.5), font.bold, font.italic};
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(key);
    if (it != cache.cend())
        return **it;
    QFont f(key.family);
    f.setPixelSize(qMax(1, int(font.pointSize * kMeasureDpi / 72.0 + 0.5)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    auto m = std::make_shared<QFontMetricsF>(f);
    cache.insert(key, m);
    return *m;
}

}  // namespace

QString defaultFontFamily()
{
    return QStringLiteral("Arial");
}

double textWidth(const Font &font, const QString &text)
{
    return metrics(font).horizontalAdvance(text) / kMeasureDpi;
}

double lineHeight(const Font &font)
{
    return metrics(font).lineSpacing() / kMeasureDpi;
}

double ascent(const Font &font)
{
    return metrics(font).ascent() / kMeasureDpi;
}

QString elide(const Font &font, const QString &text, double width)
{
    const QFontMetricsF &m = metrics(font);
    const double dots = width * kMeasureDpi;
    if (m.horizontalAdvance(text) <= dots + 0.5)
        return text;
    return m.elidedText(text, Qt::ElideRight, dots);
}

Canvas::~Canvas() = default;

}  // namespace print
