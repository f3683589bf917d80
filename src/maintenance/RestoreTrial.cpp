/*
 * Tries out a restore in steps: the archive's list of names, its lock, unpacking into a temporary
 * folder, then reading the data found there. The first step that fails puts a message in the
 * report's error and ends the trial. The text for the user is built from that report and the
 * archive's file name, so it needs none of the unpacked files.
 */
#include "maintenance/RestoreTrial.h"

#include "maintenance/DataBackup.h"
#include "store/Database.h"
#include "store/TableDump.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

RestoreTrial::Report RestoreTrial::run(const QString& archive, const ZipArchive::Limits& limits,
                                       const QString& password) {
    Report report;
    QStringList names;
    QString detail;
    if (!ZipArchive::list(archive, &names, &detail)) {
        report.error = QStringLiteral("압축 파일이 손상되어 복구할 수 없습니다.\r\r%1").arg(detail);
        return report;
    }
    QString database, dump;
    for (const QString& name : names) {
        // One bad name refuses the whole archive, before anything is unpacked.
        if (!DataBackup::isBareName(name)) {
            report.error =
                QStringLiteral("압축 파일에 올바르지 않은 파일 이름이 있어 복구할 수 없습니다.\r\r%1")
                    .arg(name);
            return report;
        }
        // Case is ignored, but the archive's own spelling is kept, because the unpacked file is
        // opened by it later.
        if (name.compare(QLatin1String(Database::FileName), Qt::CaseInsensitive) == 0)
            database = name;
        if (name.compare(QLatin1String(TableDump::FileName), Qt::CaseInsensitive) == 0)
            dump = name;
    }
    if (database.isEmpty() && dump.isEmpty()) {
        report.error = QStringLiteral("압축 파일에 자료 파일이 없어 복구할 수 없습니다.");
        return report;
    }
    report.error = DataBackup::lockProblem(archive, password);
    if (!report.error.isEmpty())
        return report;
    // The folder lives as long as this object, so every return below removes it; the contents must
    // be read before then.
    QTemporaryDir trial(QDir::temp().filePath(QStringLiteral("nuvik-trial-XXXXXX")));
    if (!trial.isValid()) {
        report.error =
            QStringLiteral("복구 시험에 쓸 임시 폴더를 만들 수 없습니다.\r\r%1").arg(trial.errorString());
        return report;
    }
    // Tells a folder that can't be written from an archive that can't be unpacked, as the user is
    // advised differently.
    ZipArchive::Problem problem = ZipArchive::Problem::None;
    if (!ZipArchive::extract(archive, trial.path(), {}, limits, &detail, &problem, password)) {
        report.error =
            problem == ZipArchive::Problem::CannotWrite
                ? QStringLiteral("임시 폴더에 풀 수 없습니다. 디스크의 빈 공간을 확인하세요.\r\r%1")
                      .arg(detail)
                : QStringLiteral("압축 파일을 풀 수 없어 복구할 수 없습니다.\r\r%1").arg(detail);
        return report;
    }
    report.files = int(names.size());
    const QDir dir(trial.path());
    // The dump is read only when the archive has no database file; with both, the database
    // decides.
    report.contents = database.isEmpty() ? ArchiveContents::ofDump(dir.filePath(dump))
                                         : ArchiveContents::ofDatabase(dir.filePath(database), true);
    // Here files and contents stay filled beside the error, so callers must test error first.
    if (!report.contents.problem.isEmpty())
        report.error = QStringLiteral("압축 파일의 자료에 문제가 있어 복구할 수 없습니다.\r\r%1")
                           .arg(report.contents.problem);
    return report;
}

QString RestoreTrial::describe(const QString& archive, const Report& report) {
    const QString name = QFileInfo(archive).fileName();
    if (!report.error.isEmpty())
        return QStringLiteral("복구 시험: %1\r\r%2").arg(name, report.error);
    const QLocale locale(QLocale::Korean, QLocale::SouthKorea);
    const ArchiveContents& c = report.contents;
    QString text = QStringLiteral("복구 시험: %1 - 복구할 수 있습니다. 가게의 자료는 바뀌지 않았습니다.\r\r"
                                  "파일 %2개, 고객 %3명, 마지막 거래일 %4\r%5")
                       .arg(name)
                       .arg(report.files)
                       .arg(locale.toString(c.count(QStringLiteral("Gomast"))),
                            c.lastBooking.isEmpty() ? QStringLiteral("없음") : c.lastBooking, c.summary());
    text += QStringLiteral("\r\r최근 판매:");
    // With no sales the heading line ends in "없음" and the loop adds nothing.
    if (c.newestSales.isEmpty())
        text += QStringLiteral(" 없음");
    for (const QStringList& row : c.newestSales)
        text += QLatin1Char('\r') + row.join(QLatin1Char(' '));
    return text;
}
