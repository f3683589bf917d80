#include "messaging/MailMessage.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <QUuid>

namespace {
bool hasLineBreak(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n');
}

// Base64 in lines of 76 characters.
QByteArray base64Lines(const QByteArray& bytes) {
    // 57 bytes make one full line; 60 bytes give 80 characters, split into 76 and 4.
    const QByteArray all = bytes.toBase64();
    QByteArray out;
    for (qsizetype at = 0; at < all.size(); at += 76)
        out += all.mid(at, 76) + "\r\n";
    return out;
}
} // namespace

QString MailMessage::problem() const {
    if (hasLineBreak(subject) || hasLineBreak(senderName) || hasLineBreak(senderAddress))
        return QString::fromUtf8(LineBreak);
    if (!isAddress(senderAddress))
        return QString::fromUtf8(BadSender);
    return {};
}

bool MailMessage::isAddress(const QString& address) {
    for (QChar ch : address)
        if (ch.isSpace() || ch == u'<' || ch == u'>' || ch == u'"' || ch.unicode() < 0x20)
            return false;
    // In a@b the sign is at 1, below the last index 2. A missing sign gives -1 and fails the first
    // test.
    const qsizetype at = address.indexOf(u'@');
    return at > 0 && at == address.lastIndexOf(u'@') && at < address.size() - 1;
}

bool MailMessage::loadAttachments(QString* error) {
    // Cleared first so that a second call does not attach the files twice. After a failure the
    // files read so far remain.
    m_loaded.clear();
    for (const QString& line : attachments) {
        const QString path = line.trimmed();
        if (path.isEmpty())
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("첨부 파일을 읽을 수 없습니다.\r%1").arg(path);
            return false;
        }
        m_loaded.append({QFileInfo(path).fileName(), file.readAll()});
    }
    return true;
}

QByteArray MailMessage::encodeWords(const QString& text) {
    bool ascii = true;
    for (QChar ch : text)
        ascii = ascii && ch.unicode() >= 0x20 && ch.unicode() < 0x7f;
    if (ascii)
        return text.toLatin1();
    // Words of at most 39 bytes before encoding, cut between characters, so a header line stays under 78.
    QByteArray out;
    QByteArray word;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString ch(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            ch += text.at(++i);
        const QByteArray bytes = ch.toUtf8();
        // 39 bytes become 52 base64 characters, 64 with the markers. Thirteen Hangul syllables of
        // 3 bytes fill a word; the fourteenth starts the next, on a folded line that begins with a
        // blank.
        if (word.size() + bytes.size() > 39) {
            out += (out.isEmpty() ? "" : "\r\n ") + QByteArray("=?UTF-8?B?") + word.toBase64() + "?=";
            word.clear();
        }
        word += bytes;
    }
    if (!word.isEmpty())
        out += (out.isEmpty() ? "" : "\r\n ") + QByteArray("=?UTF-8?B?") + word.toBase64() + "?=";
    return out;
}

QByteArray MailMessage::render(const QString& recipient, const QDateTime& date) const {
    // Base64 has no underscore, so the boundary cannot occur inside an encoded part.
    const QByteArray boundary = "=_nuvik_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray m;
    // The C locale keeps day and month names English on a Korean system, and toUTC() makes the
    // time fit the fixed +0000.
    m += "Date: " +
         QLocale::c().toString(date.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() +
         " +0000\r\n";
    m += "From: " + encodeWords(senderName) + " <" + senderAddress.toUtf8() + ">\r\n";
    m += "To: <" + recipient.toUtf8() + ">\r\n";
    m += "Subject: " + encodeWords(subject) + "\r\n";
    m += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + "@nuvik>\r\n";
    m += "MIME-Version: 1.0\r\nX-Mailer: Nuvik\r\n";
    const QByteArray bodyType = html ? "text/html" : "text/plain";
    // Its headers complete the message's own when there are no attachments, and head the first
    // part otherwise.
    const QByteArray bodyPart = "Content-Type: " + bodyType +
                                "; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                                base64Lines(body.toUtf8());
    if (m_loaded.isEmpty())
        return m + bodyPart;
    m += "Content-Type: multipart/mixed;\r\n boundary=\"" + boundary + "\"\r\n\r\n";
    m += "--" + boundary + "\r\n" + bodyPart;
    for (const Attachment& a : m_loaded) {
        // The name is written twice: as encoded words in name and percent-encoded in filename*.
        const QByteArray name = QUrl::toPercentEncoding(a.name);
        m += "--" + boundary + "\r\nContent-Type: application/octet-stream;\r\n name=\"" +
             encodeWords(a.name) +
             "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment;\r\n "
             "filename*=UTF-8''" +
             name + "\r\n\r\n" + base64Lines(a.bytes);
    }
    m += "--" + boundary + "--\r\n";
    return m;
}
