#include "platform/Barcode.h"

#include "platform/ReportCanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <zint.h>

namespace {
bool allDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Weights 3,1,3,... from the rightmost data digit: the rule of both EAN-13 and EAN-8.
int eanCheckDigit(const QString& data) {
    int sum = 0;
    for (int i = 0; i < data.size(); ++i) {
        const int digit = data.at(data.size() - 1 - i).unicode() - u'0';
        sum += digit * (i % 2 == 0 ? 3 : 1);
    }
    // "1234567" sums to 60, so 10 - 0 gives 10 and the outer remainder makes it 0. The data must
    // be digits throughout; callers check that first.
    return (10 - sum % 10) % 10;
}

// Lets unique_ptr release the symbol through zint's own function on each way out of the
// constructor, errors included.
struct ZintDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// Modules of the symbol: quiet space left and right of the bars, in module widths. EAN-13 leaves room
// for its leading digit, which stands left of the start guard.
struct Geometry {
    int left;
    int right;
    int halfDigits;
    std::array<int, 3> guards; // first module of the start, middle and end guards
    int middle;                // first module of the middle guard
};

// EAN-13 has 3 + 42 + 5 + 42 + 3 = 95 modules, which puts the middle guard at 45 and the end guard
// at 92. Any other count is laid out as EAN-8: 3 + 28 + 5 + 28 + 3 = 67, with guards at 31 and 64.
Geometry geometryFor(std::size_t modules) {
    if (modules == 95)
        return {9, 4, 6, {0, 45, 92}, 45};
    return {4, 4, 4, {0, 31, 64}, 31};
}

bool isGuardModule(const Geometry& g, int module) {
    return module < 3 || (module >= g.middle && module < g.middle + 5) || module >= g.guards[2];
}
} // namespace

Barcode::Barcode(const QString& digits) : m_input(digits), m_text(digits) {
    QString data = digits.trimmed();
    if (!allDigits(data) ||
        (data.size() != 7 && data.size() != 8 && data.size() != 12 && data.size() != 13)) {
        m_error = QStringLiteral("not an EAN-13 or EAN-8 number");
        return;
    }
    // Lengths 8 and 13 bring their own check digit, which must agree; 7 and 12 come without one
    // and go to zint as they are.
    if (data.size() == 8 || data.size() == 13) {
        const QString body = data.left(data.size() - 1);
        if (eanCheckDigit(body) != data.back().unicode() - u'0') {
            m_error = QStringLiteral("wrong check digit");
            return;
        }
        data = body; // zint adds the check digit back itself
    }
    std::unique_ptr<zint_symbol, ZintDeleter> symbol(ZBarcode_Create());
    symbol->symbology = BARCODE_EANX;
    const QByteArray bytes = data.toLatin1();
    const int result = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // Warnings rank below ZINT_ERROR, so a symbol that merely drew a warning is kept.
    if (result >= ZINT_ERROR || symbol->rows < 1) {
        m_error = QString::fromUtf8(symbol->errtxt);
        return;
    }
    m_text = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
    m_modules.resize(std::size_t(symbol->width));
    // Eight modules share a byte, lowest bit first: module 10 is bit 2 of byte 1.
    for (int x = 0; x < symbol->width; ++x)
        m_modules[std::size_t(x)] = (symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1;
}

int Barcode::ean13CheckDigit(const QString& twelveDigits) {
    if (twelveDigits.size() != 12 || !allDigits(twelveDigits))
        return -1;
    return eanCheckDigit(twelveDigits);
}

QString Barcode::ean13(const QString& twelveDigits) {
    const int check = ean13CheckDigit(twelveDigits);
    return check < 0 ? QString() : twelveDigits + QChar(u'0' + check);
}

bool Barcode::isValidEan13(const QString& digits) {
    return digits.size() == 13 && ean13CheckDigit(digits.left(12)) == digits.back().unicode() - u'0';
}

void Barcode::paint(QPainter& painter, const QRectF& rectMm) const {
    ReportCanvas canvas(painter);
    paint(canvas, rectMm);
}

void Barcode::paint(ReportCanvas& canvas, const QRectF& rectMm) const {
    if (!isValid()) {
        paintText(canvas, rectMm);
        return;
    }
    QPainter& painter = canvas.painter();
    const Geometry g = geometryFor(m_modules.size());
    const int bars = int(m_modules.size());
    const int total = g.left + bars + g.right;
    // Work in device pixels so that every module is a whole number of them where the device allows.
    const QRectF device = painter.worldTransform().mapRect(canvas.rect(rectMm));
    double module = device.width() / total;
    // At 400 pixels and 108 modules, 3.7 becomes 3; the symbol takes 324 pixels and the other 76
    // are split between both sides. Below one pixel the fraction stays, since rounding down would
    // give bars of no width.
    if (module >= 1.0)
        module = std::floor(module);
    const double barsLeft =
        std::round(device.left() + (device.width() - module * total) / 2) + g.left * module;

    QFont digitFont = ReportCanvas::font(10);
    // Measured at a reference size of 100 and then scaled by the tighter limit: half the digits
    // within 86% of the space between two guards, or a capital height of 22% of the symbol. The
    // size stays at least 1, as QFont needs a positive one.
    digitFont.setPixelSize(100);
    const QFontMetricsF reference(digitFont);
    const double fitWidth =
        0.86 * (g.middle - 3) * module / reference.horizontalAdvance(QString(g.halfDigits, u'0'));
    const double fitHeight = 0.22 * device.height() / reference.capHeight();
    digitFont.setPixelSize(std::max(1, int(100 * std::min(fitWidth, fitHeight))));
    const QFontMetricsF metrics(digitFont);

    const double baseline = std::round(device.bottom());
    const double digitTop = baseline - metrics.capHeight();
    const double top = std::round(device.top());
    const double barBottom = std::round(digitTop - std::max(1.0, module));
    // Guard bars reach down to half the height of the digits, the others stop at least a pixel
    // above them.
    const double guardBottom = std::round(digitTop + metrics.capHeight() / 2);

    painter.save();
    // The coordinates are already device pixels, so the painter's transform would apply twice;
    // restore() gives it back to the caller.
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int start = 0; start < bars;) {
        if (!m_modules[std::size_t(start)]) {
            ++start;
            continue;
        }
        int end = start;
        while (end < bars && m_modules[std::size_t(end)])
            ++end;
        // Neighbouring dark modules are filled as one bar. Testing its first module is enough,
        // because no dark run crosses the edge of a guard in these codes.
        const double bottom = isGuardModule(g, start) ? guardBottom : barBottom;
        painter.fillRect(QRectF(barsLeft + start * module, top, (end - start) * module, bottom - top),
                         Qt::black);
        start = end;
    }

    painter.setFont(digitFont);
    painter.setPen(Qt::black);
    const auto centred = [&](const QString& digits, int fromModule, int toModule) {
        const double centre = barsLeft + (fromModule + toModule) * module / 2;
        painter.drawText(QPointF(centre - metrics.horizontalAdvance(digits) / 2, baseline), digits);
    };
    const bool ean13 = bars == 95;
    const QString digits = m_text;
    if (ean13) {
        const QString lead = digits.left(1);
        painter.drawText(QPointF(barsLeft - module - metrics.horizontalAdvance(lead), baseline), lead);
    }
    // Thirteen digits split into 1 + 6 + 6, with the first standing in the quiet space on the
    // left; eight split into 4 + 4.
    const QString first = digits.mid(ean13 ? 1 : 0, g.halfDigits);
    const QString second = digits.mid((ean13 ? 1 : 0) + g.halfDigits, g.halfDigits);
    centred(first, 3, g.middle);
    centred(second, g.middle + 5, g.guards[2]);
    painter.restore();
}

void Barcode::paintText(ReportCanvas& canvas, const QRectF& rectMm) const {
    // Takes 45% of the height in points, at most 9: a box 5 mm high gives about 6.4 pt.
    const double pt = std::min(9.0, rectMm.height() * 72 / 25.4 * 0.45);
    canvas.text(rectMm, m_input, pt, Qt::AlignCenter);
}
