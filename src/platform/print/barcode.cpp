/*
 * Turns a text into the bars of a symbol and draws them as filled boxes. encodeBarcode() has
 * libzint build the symbol and reads its vector rectangles back in modules; drawBarcode() scales
 * those to inches. `modules` is set last, so an early return leaves the pattern invalid and
 * nothing is drawn.
 */
#include "platform/print/barcode.h"

#include <QByteArray>

#include <zint.h>

#include <cstring>
#include <memory>

namespace print {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

}  // namespace

BarPattern encodeBarcode(Symbology symbology, const QString &text)
{
    BarPattern pattern;
    if (text.isEmpty()) {
        pattern.error = QStringLiteral("sin datos");
        return pattern;
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        pattern.error = QStringLiteral("sin memoria");
        return pattern;
    }
    QByteArray data;
    if (symbology == Symbology::Code39) {
        symbol->symbology = BARCODE_CODE39;
        data = text.toUpper().toLatin1();
        symbol->input_mode = DATA_MODE;
    } else {
        symbol->symbology = BARCODE_CODE128;
        // A character beyond Latin-1 has no Code 128 form.
        for (const QChar c : text)
            if (c.unicode() > 0xFF) {
                pattern.error = QStringLiteral("carácter fuera de Latin-1");
                return pattern;
            }
        // The bytes and the mode go together: "é" is two bytes in UTF-8, and in DATA_MODE they
        // would be encoded as two characters.
        data = text.toUtf8();
        symbol->input_mode = UNICODE_MODE;
    }
    symbol->show_hrt = 0;
    symbol->whitespace_width = 0;
    symbol->border_width = 0;
    symbol->scale = 1;
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                   int(data.size()));
    // Codes below ZINT_ERROR are warnings and still give a symbol; the vector is built only once
    // the encoding has passed.
    if (rc >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector ||
        symbol->width <= 0) {
        pattern.error = QString::fromLatin1(symbol->errtxt);
        return pattern;
    }
    // The vector's units per module: its width over the symbol's width in modules.
    const double unit = double(symbol->vector->width) / double(symbol->width);
    // With a vector 22 wide for 11 modules the unit is 2, so a rectangle at 4, 2 wide, becomes a
    // bar at module 2, 1 wide.
    if (unit <= 0) {
        pattern.error = QStringLiteral("símbolo vacío");
        return pattern;
    }
    for (const zint_vector_rect *r = symbol->vector->rectangles; r; r = r->next)
        if (r->colour <= 0)   // the foreground; other colours are the white of a symbology's boxes
            pattern.bars.append({double(r->x) / unit, double(r->width) / unit});
    pattern.modules = double(symbol->width);
    return pattern;
}

double drawBarcode(Canvas &canvas, double x, double y, Symbology symbology, const QString &text, double moduleWidth,
                   double height)
{
    const BarPattern pattern = encodeBarcode(symbology, text);
    if (!pattern.isValid() || moduleWidth <= 0 || height <= 0)
        return 0;
    const Pen antes = canvas.pen();
    // An outline would widen each bar and narrow the gaps. The old pen is copied first because
    // setPen() overwrites what pen() refers to.
    canvas.setPen(Pen{0, Qt::NoPen, Qt::black});
    for (const BarPattern::Bar &b : pattern.bars)
        canvas.drawRect(x + b.left * moduleWidth, y, b.width * moduleWidth, height, Qt::black);
    canvas.setPen(antes);
    return pattern.modules * moduleWidth;
}

}  // namespace print
