#include "EscPosDecoder.h"

#include "platform/CodePage.h"

void EscPosDecoder::clear() {
    *this = EscPosDecoder();
}

void EscPosDecoder::emitLine(const QString& line) {
    m_lines << line;
    m_current << line;
}

void EscPosDecoder::endLine() {
    QString line = CodePage::fromCp949(m_text);
    if (m_lineBold)
        line = QStringLiteral("**") + line + QStringLiteral("**");
    emitLine(line);
    m_text.clear();
    m_lineBold = m_bold;
}

qsizetype EscPosDecoder::command(const QByteArray& b, QList<int>& requests) {
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(b.at(i)); };
    const qsizetype n = b.size();
    const unsigned char first = at(0);
    if (n < 2)
        return 0;
    const unsigned char second = at(1);
    if (first == 0x10 && second == 0x04) { // DLE EOT n
        if (n < 3)
            return 0;
        requests << at(2);
        return 3;
    }
    if (first == 0x1c) { // FS &, FS .
        if (second == 0x26)
            m_doubleByte = true;
        else if (second == 0x2e)
            m_doubleByte = false;
        return 2;
    }
    if (first == 0x1b) {
        switch (second) {
        case 0x40: // ESC @
            m_bold = m_lineBold = false;
            return 2;
        case 0x45: // ESC E n
            if (n < 3)
                return 0;
            m_bold = at(2) & 1;
            if (m_text.isEmpty())
                m_lineBold = m_bold;
            return 3;
        case 0x70: // ESC p m t1 t2
            if (n < 5)
                return 0;
            ++m_drawer;
            emitLine(QStringLiteral("[돈통 열림]"));
            return 5;
        case 0x64: // ESC d n: feed
            return n < 3 ? 0 : 3;
        default: // ESC with one parameter byte (ESC a, ESC !, ESC t ...)
            return n < 3 ? 0 : 3;
        }
    }
    if (first == 0x1d) {
        switch (second) {
        case 0x56: // GS V m [n]
            if (n < 3)
                return 0;
            if (at(2) >= 65 && n < 4)
                return 0;
            if (!m_text.isEmpty())
                endLine();
            emitLine(QStringLiteral("[절취]"));
            m_receipts << m_current;
            m_current.clear();
            return at(2) >= 65 ? 4 : 3;
        case 0x6b: { // GS k m ...
            if (n < 4)
                return 0;
            const int m = at(2);
            if (m >= 65) {
                const int length = at(3);
                if (n < 4 + length)
                    return 0;
                QByteArray data = b.mid(4, length);
                if (m == 73 && data.startsWith('{'))
                    data = data.mid(2);
                emitLine(QStringLiteral("[바코드 %1 %2]")
                             .arg(m == 73 ? QStringLiteral("CODE128") : QString::number(m),
                                  QString::fromLatin1(data)));
                return 4 + length;
            }
            const qsizetype end = b.indexOf('\0', 3);
            return end < 0 ? 0 : end + 1;
        }
        default: // GS h n, GS w n, GS H n, GS ! n ...
            return n < 3 ? 0 : 3;
        }
    }
    return 1;
}

QList<int> EscPosDecoder::feed(const QByteArray& bytes) {
    QList<int> requests;
    m_pending += bytes;
    qsizetype i = 0;
    while (i < m_pending.size()) {
        const char c = m_pending.at(i);
        const unsigned char u = static_cast<unsigned char>(c);
        if (u == 0x0a) {
            endLine();
            ++i;
        } else if (u == 0x10 || u == 0x1b || u == 0x1c || u == 0x1d) {
            const qsizetype used = command(m_pending.mid(i), requests);
            if (used == 0)
                break;
            i += used;
        } else if (u >= 0x20 || u == 0x09) {
            m_text += c;
            ++i;
        } else {
            ++i; // other control bytes print nothing
        }
    }
    m_pending = m_pending.mid(i);
    return requests;
}
