#pragma once
// Reads an EAN-13 symbol back from one pixel row of an image, the way a scanner would: bar and space
// widths become modules, modules become L, G and R digit patterns, the L/G parity gives the first digit.
#include <QImage>
#include <QString>
#include <array>
#include <cmath>
#include <vector>

namespace EanReader {

inline const std::array<QString, 10>& lCodes() {
    static const std::array<QString, 10> codes{"0001101", "0011001", "0010011", "0111101", "0100011",
                                               "0110001", "0101111", "0111011", "0110111", "0001011"};
    return codes;
}

inline QString rCode(const QString& l) {
    QString r = l;
    for (QChar& c : r)
        c = c == u'0' ? u'1' : u'0';
    return r;
}

inline QString gCode(const QString& l) {
    QString g = rCode(l);
    std::reverse(g.begin(), g.end());
    return g;
}

inline bool dark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// The 95 modules between the outer edges of the guard bars on row y, as "0"/"1"; empty when the widths
// do not come to whole modules.
inline QString modules(const QImage& image, int y, int fromX = 0, int toX = -1) {
    if (toX < 0)
        toX = image.width() - 1;
    int first = -1;
    int last = -1;
    for (int x = fromX; x <= toX; ++x)
        if (dark(image, x, y)) {
            if (first < 0)
                first = x;
            last = x;
        }
    if (first < 0)
        return {};
    const double module = (last - first + 1) / 95.0;
    QString bits;
    for (int x = first; x <= last;) {
        const bool isDark = dark(image, x, y);
        int end = x;
        while (end <= last && dark(image, end, y) == isDark)
            ++end;
        const int count = int(std::lround((end - x) / module));
        bits += QString(count, isDark ? u'1' : u'0');
        x = end;
    }
    return bits.size() == 95 ? bits : QString();
}

// The thirteen digits, or a text starting with "?" saying what did not read.
inline QString decode(const QString& bits) {
    if (bits.size() != 95)
        return QStringLiteral("?width");
    if (bits.mid(0, 3) != u"101" || bits.mid(45, 5) != u"01010" || bits.mid(92, 3) != u"101")
        return QStringLiteral("?guards");
    static const std::array<QString, 10> parities{"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                                  "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    QString digits;
    QString parity;
    for (int i = 0; i < 12; ++i) {
        const QString code = bits.mid(i < 6 ? 3 + 7 * i : 50 + 7 * (i - 6), 7);
        int found = -1;
        for (int d = 0; d < 10 && found < 0; ++d) {
            if (i >= 6 && code == rCode(lCodes()[d]))
                found = d;
            else if (i < 6 && code == lCodes()[d])
                found = d, parity += u'L';
            else if (i < 6 && code == gCode(lCodes()[d]))
                found = d, parity += u'G';
        }
        if (found < 0)
            return QStringLiteral("?digit %1").arg(i);
        digits += QChar(u'0' + found);
    }
    const auto lead = std::find(parities.begin(), parities.end(), parity);
    if (lead == parities.end())
        return QStringLiteral("?parity");
    const QString all = QChar(u'0' + int(lead - parities.begin())) + digits;
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (all.at(i).unicode() - u'0') * (i % 2 ? 3 : 1);
    if ((10 - sum % 10) % 10 != all.back().unicode() - u'0')
        return QStringLiteral("?check");
    return all;
}

} // namespace EanReader
