#pragma once

// Bar codes drawn on the print canvas: Code 39 and Code 128 symbols, encoded by libzint and drawn as
// filled bars (vectors), so a printer, a PDF file and the preview all get sharp edges at any zoom.
//
//     print::drawBarcode(canvas, 1.0, 2.0, print::Symbology::Code128, "7701234", 0.01, 0.4);

#include "platform/print/canvas.h"

#include <QList>
#include <QString>

namespace print {

enum class Symbology { Code39, Code128 };

// The bars of a symbol, in modules (the narrowest bar is one module) from its left edge.
struct BarPattern {
    struct Bar {
        double left = 0;
        double width = 0;
    };
    QList<Bar> bars;
    double modules = 0;   // the symbol's whole width; 0 when the text cannot be encoded
    QString error;        // why not
    bool isValid() const { return modules > 0; }
};

// The bars that carry `text` (without start or stop characters: Code 39's "*" are added by the
// symbology). Code 39 takes digits, capital letters, blank and - . $ / + % (small letters are taken
// as capitals); Code 128 takes the characters of Latin-1.
BarPattern encodeBarcode(Symbology symbology, const QString &text);

// Draws the symbol of `text` with its top left corner at (x, y): each module `moduleWidth` inches
// wide, the bars `height` inches high. The answer is the width drawn in inches, 0 when the text
// cannot be encoded (nothing is drawn). The canvas's pen is left as it was.
double drawBarcode(Canvas &canvas, double x, double y, Symbology symbology, const QString &text, double moduleWidth,
                   double height);

}  // namespace print
