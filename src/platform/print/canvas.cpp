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

MeasureKey measureKey(const Font &font)
{
    return {font.family.isEmpty() ? defaultFontFamily() : font.family, int(font.pointSize * 100 + 0.5), font.bold,
            font.italic};
}

// Font metrics of pixel-sized fonts do not depend on any screen's resolution.
const QFontMetricsF &metrics(const Font &font)
{
    static QHash<MeasureKey, std::shared_ptr<QFontMetricsF>> cache;
    static QMutex mutex;
    const MeasureKey key = measureKey(font);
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

namespace {

// Widths already measured. A report measures the same texts over and over (an item's name in each
// warehouse, the same words in every line it wraps), and shaping a text costs far more than finding
// it here. Bounded: it starts again when full.
struct WidthKey {
    MeasureKey font;
    QString text;
    bool operator==(const WidthKey &) const = default;
};

size_t qHash(const WidthKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.font, k.text);
}

constexpr qsizetype kWidthsKept = 1 << 16;

}  // namespace

double textWidth(const Font &font, const QString &text)
{
    static QHash<WidthKey, double> widths;
    static QMutex mutex;
    WidthKey key{measureKey(font), text};
    {
        QMutexLocker lock(&mutex);
        auto it = widths.constFind(key);
        if (it != widths.cend())
            return *it;
    }
    const double width = metrics(font).horizontalAdvance(text) / kMeasureDpi;
    QMutexLocker lock(&mutex);
    if (widths.size() >= kWidthsKept)
        widths.clear();
    widths.insert(std::move(key), width);
    return width;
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

namespace {

const QChar kEllipsis(0x2026);

// A blank, or the punctuation a cut should not leave before the "…".
bool trailing(QChar c)
{
    return c.isSpace() || c == u',' || c == u';' || c == u':' || c == u'-' || c == u'/' || c == u'(';
}

QString withoutTrailing(QString text)
{
    while (!text.isEmpty() && trailing(text.back()))
        text.chop(1);
    return text;
}

}  // namespace

QString elideAtWord(const Font &font, const QString &text, double width)
{
    if (textWidth(font, text) <= width + 0.5 / kMeasureDpi)
        return text;
    // The longest run of whole words that fits together with the "…".
    for (qsizetype i = text.lastIndexOf(u' '); i > 0; i = text.lastIndexOf(u' ', i - 1)) {
        const QString kept = withoutTrailing(text.left(i));
        if (kept.isEmpty())
            break;
        if (textWidth(font, kept + kEllipsis) <= width) {
            if (textWidth(font, kept) * 2 < width)
                break;
            return kept + kEllipsis;
        }
    }
    return elide(font, text, width);
}

QString cutAtWord(const QString &text, int length)
{
    if (text.size() <= length)
        return text;
    if (length <= 0)
        return {};
    if (length == 1)
        return QString(kEllipsis);
    const int room = length - 1;
    // A blank at `room` or before ends the last whole word that fits.
    const qsizetype blank = text.lastIndexOf(u' ', room);
    if (blank > 0) {
        const QString kept = withoutTrailing(text.left(blank));
        if (!kept.isEmpty() && kept.size() * 2 >= room)
            return kept + kEllipsis;
    }
    return withoutTrailing(text.left(room)) + kEllipsis;
}

Canvas::~Canvas() = default;

}  // namespace print
