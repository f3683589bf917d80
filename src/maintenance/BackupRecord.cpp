/*
 * Keeps a UTF-8 text file in a backup folder with one tab-separated line per archive: name,
 * verdict, time and findings. Lookups go through read(), and note() also starts from it, then
 * rewrites the whole file with the new line last.
 */
#include "maintenance/BackupRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString Verified = QStringLiteral("확인");
const QString Failed = QStringLiteral("실패");

QString path(const QString& folder) {
    return QDir(folder).filePath(QString::fromUtf8(BackupRecord::FileName));
}
} // namespace

QList<BackupRecord::Line> BackupRecord::read(const QString& folder) {
    QList<Line> lines;
    QFile file(path(folder));
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char('\t'));
        if (fields.size() < 4 || fields.at(0).isEmpty())
            continue;
        // Any verdict word other than the verified one reads as failed. A time that does not parse
        // leaves an invalid QDateTime but keeps the line, and extra tabs in the text become
        // blanks.
        lines << Line{fields.at(0), fields.at(1) == Verified, QDateTime::fromString(fields.at(2), TimeFormat),
                      fields.mid(3).join(QLatin1Char(' '))};
    }
    return lines;
}

bool BackupRecord::note(const QString& folder, const Line& line) {
    QList<Line> lines;
    for (const Line& old : read(folder))
        if (old.archive != line.archive && QFileInfo::exists(QDir(folder).filePath(old.archive)))
            lines << old;
    lines << line;
    QSaveFile file(path(folder));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const Line& l : lines) {
        // Tabs and line breaks separate fields and lines, so they become blanks: a message
        // "A\r\rB" is stored as "A  B".
        QString text = l.text;
        text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        file.write(
            (QStringList{l.archive, l.verified ? Verified : Failed, l.when.toString(TimeFormat), text}.join(
                 QLatin1Char('\t')) +
             QLatin1Char('\n'))
                .toUtf8());
    }
    // QSaveFile remembers a failed write, so commit() also reports those above, and the older
    // record stays in place.
    return file.commit();
}

BackupRecord::Line BackupRecord::find(const QString& folder, const QString& archive) {
    for (const Line& line : read(folder))
        if (line.archive.compare(archive, Qt::CaseInsensitive) == 0)
            return line;
    return {};
}
