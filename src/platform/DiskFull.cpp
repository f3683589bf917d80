/*
 * Decides whether a failed write is due to a full disk and words the message for it. The failure
 * text is compared with known phrases first; when none fits, the free space on the path's disk is
 * measured and held against a small floor and, if given, the size needed. The message asks for the
 * free space again, so its figure is the one at the time of wording. Nothing is kept between calls
 * but the phrase list.
 */
#include "platform/DiskFull.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>

namespace {
QString systemText(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// The folder itself when it exists, else the nearest existing folder above it.
QString existingFolder(const QString& path) {
    QFileInfo info(QFileInfo(path).absoluteFilePath());
    if (info.isDir())
        return info.absoluteFilePath();
    QDir dir = info.absoluteDir();
    while (!dir.exists() && !dir.isRoot())
        if (!dir.cdUp())
            break;
    return dir.absolutePath();
}
} // namespace

bool DiskFull::isFullCode(int code) {
    return code == ENOSPC || code == EDQUOT;
}

bool DiskFull::saysFull(const QString& reason) {
    if (reason.isEmpty())
        return false;
    // Built once, on the first call with a non-empty reason, so the two system texts stay in the
    // language in force then. The English phrases catch libraries that bring their own wording.
    static const QString texts[] = {
        systemText(ENOSPC),
        systemText(EDQUOT),
        QStringLiteral("No space left on device"),
        QStringLiteral("Disk quota exceeded"),
        QStringLiteral("database or disk is full"), // SQLite
        QStringLiteral("disk full"),
        QStringLiteral("could not extend file"), // PostgreSQL
    };
    for (const QString& text : texts)
        if (reason.contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

qint64 DiskFull::spaceLeft(const QString& path) {
    const QStorageInfo disk(existingFolder(path));
    return disk.isValid() ? disk.bytesAvailable() : -1;
}

bool DiskFull::explains(const QString& path, const QString& reason, qint64 needed) {
    if (saysFull(reason))
        return true;
    const qint64 left = spaceLeft(path);
    // An unknown space (-1) proves nothing and gives false. With 5 MB left and 10 MB needed the
    // answer is true; without a needed size the same 5 MB gives false.
    return left >= 0 && (left < NearlyFullBytes || (needed > 0 && left < needed));
}

QString DiskFull::message(const QString& folder, qint64 needed) {
    const QString where = QDir::toNativeSeparators(existingFolder(folder));
    QString text =
        QStringLiteral("디스크가 가득 차서 저장하지 못했습니다.\r%1 폴더가 있는 디스크에 빈 공간이 "
                       "없습니다.")
            .arg(where);
    const qint64 left = spaceLeft(folder);
    if (left >= 0)
        text += QStringLiteral("\r남은 공간: %1").arg(sizeText(left));
    if (needed > 0)
        text += QStringLiteral("\r이 작업에 필요한 공간: 약 %1").arg(sizeText(needed));
    return text + QStringLiteral("\r\r필요 없는 파일을 지워 공간을 확보한 뒤 다시 하세요.");
}

QString DiskFull::sizeText(qint64 bytes) {
    const QLocale c = QLocale::c();
    // The largest unit is tried first. The C locale keeps the point as decimal sign: 1572864 bytes
    // give "1.5 MB".
    if (bytes >= 1024LL * 1024 * 1024)
        return c.toString(double(bytes) / (1024.0 * 1024 * 1024), 'f', 1) + QStringLiteral(" GB");
    if (bytes >= 1024LL * 1024)
        return c.toString(double(bytes) / (1024.0 * 1024), 'f', 1) + QStringLiteral(" MB");
    // Rounds up, so 1025 bytes show as 2 KB.
    if (bytes >= 1024)
        return QString::number((bytes + 1023) / 1024) + QStringLiteral(" KB");
    return QString::number(bytes) + QStringLiteral(" 바이트");
}
