/*
 * Lists the zip archives of the backup folder and the second place for display, matching each file
 * by name with its folder's record. The files on disk decide what is listed; the record only adds
 * the verdict.
 */
#include "maintenance/BackupShelf.h"

#include "maintenance/BackupCopy.h"
#include "maintenance/BackupRecord.h"
#include "maintenance/DataBackup.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

QList<BackupShelf::Item> BackupShelf::list() {
    QList<Item> items = list(DataBackup::backupFolder(), false);
    // A second place that is set but not reachable, such as an unplugged drive, is left out
    // without an error.
    if (const QString second = BackupCopy::folder(); !second.isEmpty() && QFileInfo(second).isDir())
        items += list(second, true);
    return items;
}

QList<BackupShelf::Item> BackupShelf::list(const QString& folder, bool second) {
    QList<Item> items;
    // Read once for the whole folder; BackupRecord::find() would reread the file for each archive.
    const QList<BackupRecord::Line> record = BackupRecord::read(folder);
    for (const QFileInfo& file :
         QDir(folder).entryInfoList({QStringLiteral("*.zip")}, QDir::Files, QDir::Time)) {
        // Stays Unknown when the record has no line for the file.
        Item item{second, file.absoluteFilePath(), file.lastModified(), file.size(), Check::Unknown};
        for (const BackupRecord::Line& line : record)
            if (line.archive.compare(file.fileName(), Qt::CaseInsensitive) == 0)
                item.check = line.verified ? Check::Verified : Check::Failed;
        items << item;
    }
    return items;
}

QString BackupShelf::checkText(Check check) {
    switch (check) {
    case Check::Verified:
        return QStringLiteral("확인됨");
    case Check::Failed:
        return QStringLiteral("확인 실패");
    case Check::Unknown:
        break;
    }
    return QStringLiteral("확인 안 됨");
}

// Kilobytes round up, so 1 byte shows as 1 KB and only an empty file as 0 KB. From 1048576 bytes
// on it shows megabytes with one decimal, starting at 1.0 MB.
QString BackupShelf::sizeText(qint64 bytes) {
    const QLocale locale(QLocale::Korean, QLocale::SouthKorea);
    if (bytes >= (1 << 20))
        return locale.toString(bytes / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    return locale.toString((bytes + 1023) / 1024) + QStringLiteral(" KB");
}
