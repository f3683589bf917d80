#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// One e-mail as the window writes it, rendered for one recipient: UTF-8, headers with non-ASCII text
// as encoded words, an HTML or plain text body, and the attachments, all in base64.
struct MailMessage {
    QString senderName;
    QString senderAddress;
    QString subject;
    QString body;
    bool html = true;
    QStringList attachments; // file paths

    // The first problem that stops the message from being sent, as a Korean message; empty when none.
    // A line break in the subject, the sender or an address would let the text add mail headers.
    QString problem() const;
    // Whether the text may stand in a mail address: no blanks, line breaks or angle brackets, one "@" with
    // something before and after it.
    static bool isAddress(const QString& address);
    // Reads the attachments; false with a Korean message in error when one cannot be read.
    bool loadAttachments(QString* error);
    QByteArray render(const QString& recipient, const QDateTime& date) const;
    // "=?UTF-8?B?...?=" words for a header (ASCII text stays as it is).
    static QByteArray encodeWords(const QString& text);

    static constexpr const char* LineBreak =
        "메일 제목, 보낸 사람과 보낸 메일에는 줄바꿈을 넣을 수 없습니다.";
    static constexpr const char* BadSender = "보낸 메일 주소가 올바르지 않습니다.";

private:
    struct Attachment {
        QString name;
        QByteArray bytes;
    };
    QList<Attachment> m_loaded;
};
