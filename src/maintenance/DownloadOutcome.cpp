/*
 * Turns the result of an HttpDownload into Korean text for the user: statusText() gives one short
 * line, message() a longer text with a title. Both take their details from the download object,
 * such as byte counts, status code and error text. Results that a switch does not answer itself
 * leave it and get the general text after it.
 */
#include "maintenance/DownloadOutcome.h"

#include "platform/DiskFull.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {
// Groups the digits, so 1234567 is shown as 1,234,567.
QString bytes(qint64 n) {
    return QLocale(QLocale::Korean).toString(n);
}

// Names the total only when it is above zero; otherwise the text gives just the bytes received.
QString cutText(const HttpDownload& d) {
    return d.expected() > 0
               ? QStringLiteral("전송이 끊겼습니다: %1 / %2 바이트를 받았습니다.")
                     .arg(bytes(d.received()), bytes(d.expected()))
               : QStringLiteral("전송이 끊겼습니다: %1 바이트를 받았습니다.").arg(bytes(d.received()));
}

const QString Kept = QStringLiteral("전에 있던 파일은 그대로입니다.");
const QString Title = QStringLiteral("Status Message");
} // namespace

QString DownloadOutcome::statusText(HttpDownload::Result result, const HttpDownload& d) {
    using R = HttpDownload::Result;
    // Without a default label, a compiler can warn when a new Result value is not handled here.
    switch (result) {
    case R::Ok:
        return QStringLiteral("Transfer Complete.");
    case R::Redirect:
        return QStringLiteral("다른 주소로 안내되어 받지 않았습니다: ") + d.errorText();
    case R::HttpStatus:
        // The parentheses keep the error text on both wordings; without them + would bind first
        // and only the second would carry it.
        return (d.statusCode() == 404 || d.statusCode() == 410
                    ? QStringLiteral("서버에 파일이 없습니다: ")
                    : QStringLiteral("서버가 파일을 주지 않았습니다: ")) +
               d.errorText();
    case R::Certificate:
        return QStringLiteral("서버의 인증서를 확인할 수 없습니다.");
    case R::Cut:
        return cutText(d);
    case R::TooLarge:
        return QStringLiteral("받을 파일이 너무 큽니다.");
    case R::TimedOut:
        return QStringLiteral("서버가 응답하지 않습니다.");
    case R::WriteFailed:
        return QStringLiteral("받은 파일을 저장할 수 없습니다.");
    case R::Cancelled:
        return QStringLiteral("받기를 취소했습니다. ") + Kept;
    case R::Failed:
        break;
    }
    return QStringLiteral("서버에 연결할 수 없습니다.");
}

DownloadOutcome::Message DownloadOutcome::message(HttpDownload::Result result, const HttpDownload& d,
                                                  const QString& missingText, const QString& target) {
    using R = HttpDownload::Result;
    // A file that arrived but found no room: the full disk by name, not a missing file or a server fault.
    const QString folder = QFileInfo(target).absolutePath();
    // Must come before the switch: there a full disk would be told as a plain save error for
    // WriteFailed, or as missingText for Failed. Other results never ask about the disk.
    if ((result == R::WriteFailed || result == R::Failed) && DiskFull::explains(folder, d.errorText()))
        return {QStringLiteral("받은 파일을 저장하지 못했습니다. ") + Kept + QStringLiteral("\r\r") +
                    DiskFull::message(folder, d.expected()),
                Title, true};
    switch (result) {
    // An empty Message: neither a finished download nor one the user cancelled has a problem to
    // explain.
    case R::Ok:
    case R::Cancelled:
        return {};
    case R::Redirect:
        return {QStringLiteral("서버가 파일이 다른 주소에 있다고 답했습니다. 그 주소로 따라가지 않고 받지 "
                               "않았습니다.\r\r") +
                    d.errorText(),
                QStringLiteral("Exception!"), true};
    case R::Certificate:
        return {QStringLiteral("서버의 인증서를 확인할 수 없어 받지 않았습니다.\r서버 주소와 이 컴퓨터의 "
                               "날짜가 맞는지 확인하세요.\r\r") +
                    d.errorText(),
                Title, true};
    // With 1000 of 5000 bytes received, the text opens with "1,000 / 5,000" and then says that the
    // earlier file is still there.
    case R::Cut:
        return {cutText(d) + QStringLiteral("\r받지 않았습니다. ") + Kept +
                    QStringLiteral(" 다시 받아 보세요."),
                Title, false};
    case R::TooLarge:
        return {QStringLiteral("받을 파일이 너무 큽니다. 받지 않았습니다.\r\r") + d.errorText(), Title,
                false};
    case R::TimedOut:
        return {QStringLiteral("서버가 응답하지 않아 받지 못했습니다. ") + Kept, Title, false};
    // Reached only when a full disk does not explain the failure, so the folder and the error text
    // are given instead.
    case R::WriteFailed:
        return {QStringLiteral("받은 파일을 %1 폴더에 저장할 수 없습니다. %2\r\r")
                        .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()), Kept) +
                    d.errorText(),
                Title, true};
    // Both end in the caller's missingText, which alone knows what was being fetched; the status
    // code and error text appear only in statusText(), and there only for HttpStatus.
    case R::HttpStatus:
    case R::Failed:
        break;
    }
    return {missingText, Title, false};
}
