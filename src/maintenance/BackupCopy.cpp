/*
 * Puts a second copy of a finished archive into the folder named in the ini file, and thins out
 * older archives there. copy() checks the folder and its disk first, writes the file, records it
 * and prunes last, so a copy that reports failure removes no older archive. The settings are read
 * from the ini file on each call, so a change applies to the next copy.
 */
#include "maintenance/BackupCopy.h"

#include "maintenance/BackupRecord.h"
#include "platform/DiskSync.h"
#include "platform/IniFile.h"
#include "store/DatabaseSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>
#include <algorithm>

namespace {
const QString Section = QStringLiteral("Backup");
const QString FolderKey = QStringLiteral("CopyFolder");
const QString KeepKey = QStringLiteral("CopyKeep");

// The message says that this PC's own backup is saved, so copy() must be called only after that
// archive is complete.
QString line(const QString& why, const QString& folder) {
    return QStringLiteral("외부 백업 폴더에 복사하지 못했습니다: %1 (%2). 이 PC의 백업은 저장되었습니다.")
        .arg(why, QDir::toNativeSeparators(folder));
}
} // namespace

QString BackupCopy::folder() {
    return IniFile(DatabaseSetup::iniPath()).value(Section, FolderKey).trimmed();
}

int BackupCopy::keep() {
    // At least 1 whatever the ini file says, since prune() with 0 would delete the new copy too.
    return std::max(1, IniFile(DatabaseSetup::iniPath()).intValue(Section, KeepKey, DefaultKeep));
}

bool BackupCopy::setFolder(const QString& folder, int keep) {
    IniFile ini(DatabaseSetup::iniPath());
    ini.setValue(Section, FolderKey, folder.trimmed());
    ini.setValue(Section, KeepKey, std::max(1, keep));
    return ini.saveOrTell();
}

// Decides which files prune() may delete. "2024-05-01.zip" and "Auto_2024-05-01_2.zip" match,
// "photos.zip" does not. Only the digits' layout is tested, not whether the date exists.
bool BackupCopy::isArchiveName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^(Auto_)?\\d{4}-\\d{2}-\\d{2}(_\\d+)?\\.zip$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

QString BackupCopy::copy(const QString& archive, const QString& recordText, const QString& copyName) {
    const QString target = folder();
    // No folder set means no second copy is wanted; the empty result is the same as for success.
    if (target.isEmpty())
        return QString();
    // A drive that is not plugged in leaves its mount point behind: never create the folder, or the copy
    // would land on this PC's own disk.
    if (!QFileInfo(target).isDir())
        return line(QStringLiteral("폴더가 없습니다. 저장 장치가 연결되어 있는지 확인하세요"), target);
    const QStorageInfo disk(target);
    if (disk.isReadOnly())
        return line(QStringLiteral("읽기 전용이라 쓸 수 없습니다"), target);
    QFile source(archive);
    const qint64 size = source.size();
    // A negative bytesAvailable() means the free space is unknown, and the copy is then tried
    // anyway. The size shown is rounded up: 5,500,000 bytes shift down to 5, plus 1 gives 6 MB.
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < size)
        return line(QStringLiteral("디스크 공간이 부족합니다(필요 %1 MB)").arg((size >> 20) + 1), target);
    if (!source.open(QIODevice::ReadOnly))
        return line(source.errorString(), target);
    const QString name = copyName.isEmpty() ? QFileInfo(archive).fileName() : copyName;
    // QSaveFile writes to a temporary file, so an earlier copy of the same name stays intact until
    // commit().
    QSaveFile out(QDir(target).filePath(name));
    if (!out.open(QIODevice::WriteOnly))
        return line(out.error() == QFileDevice::PermissionsError || !QFileInfo(target).isWritable()
                        ? QStringLiteral("쓰기 권한이 없습니다")
                        : out.errorString(),
                    target);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(buffer.data(), buffer.size());
        if (n <= 0)
            break;
        if (out.write(buffer.constData(), n) != n) {
            const bool full =
                out.error() == QFileDevice::ResourceError || out.error() == QFileDevice::WriteError;
            out.cancelWriting();
            return line(full ? QStringLiteral("디스크 공간이 부족합니다") : out.errorString(), target);
        }
    }
    // commit() flushes the copy to the disk before it takes the archive's name.
    if (!out.commit())
        return line(QStringLiteral("디스크 공간이 부족하거나 쓸 수 없습니다"), target);
    DiskSync::flush(target); // the new name too, so a drive pulled out right after still has the copy
    BackupRecord::note(target, {name, true, QDateTime::currentDateTime(), recordText});
    prune(target, keep());
    return QString();
}

// Newest is judged by the file's modification time, not by the date in its name, and automatic and
// other archives share one limit. With keep 3 and five archives, those at index 3 and 4 are
// removed.
void BackupCopy::prune(const QString& folder, int keep) {
    QFileInfoList archives;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Time))
        if (isArchiveName(file.fileName()))
            archives << file;
    for (int i = keep; i < archives.size(); ++i)
        QFile::remove(archives.at(i).absoluteFilePath());
}
