/*
 * Builds outgoing device frames with their check byte and turns raw bytes into readable trace
 * text.
 */
#include "devices/CardFrame.h"

namespace CardFrame {

char xorOf(const QByteArray& bytes) {
    char x = 0;
    for (const char b : bytes)
        x ^= b;
    return x;
}

QByteArray build(const QByteArray& body, Check check) {
    QByteArray frame;
    frame.reserve(body.size() + 3);
    frame.append(STX).append(body).append(ETX);
    // For the body "A" (0x41), FromStx gives 02^41^03 = 0x40 and AfterStx gives 41^03 = 0x42.
    if (check == Check::FromStx)
        frame.append(xorOf(frame));
    else if (check == Check::AfterStx)
        frame.append(xorOf(frame.mid(1)));
    return frame;
}

} // namespace CardFrame

#include "platform/CodePage.h"

namespace CardFrame {

QString visible(const QByteArray& bytes) {
    QString text;
    QByteArray run;
    for (const char b : bytes) {
        if (static_cast<unsigned char>(b) < 0x20) {
            // The run is converted as a whole and emptied; converting byte by byte would break
            // double-byte characters.
            text += CodePage::fromCp949(std::exchange(run, QByteArray()));
            text +=
                QStringLiteral("[%1]").arg(static_cast<unsigned char>(b), 2, 16, QLatin1Char('0')).toUpper();
        } else {
            run.append(b);
        }
    }
    return text + CodePage::fromCp949(run);
}

} // namespace CardFrame
