#include "DataBackup.h"

#include "platform/Clock.h"
#include "platform/ProgramDir.h"
#include "platform/ZipArchive.h"
#include "store/Catalogue.h"
#include "store/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <sqlite3.h>

namespace {
const QString DatabaseFile = QLatin1String(Database::FileName);

// Copies the live database into snapshotPath with SQLite's backup API, so a backup never holds a
// half-written page even while the program has the database open.
QString snapshotDatabase(const QString& source, const QString& snapshotPath) {
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    QString error;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        error = QString::fromUtf8(sqlite3_errmsg(from));
    else if (sqlite3_open(QFile::encodeName(snapshotPath).constData(), &to) != SQLITE_OK)
        error = QString::fromUtf8(sqlite3_errmsg(to));
    else {
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        if (!backup)
            error = QString::fromUtf8(sqlite3_errmsg(to));
        else {
            int rc;
            while ((rc = sqlite3_backup_step(backup, 256)) == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                sqlite3_sleep(rc == SQLITE_OK ? 0 : 20);
            sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE)
                error = QString::fromUtf8(sqlite3_errstr(rc));
        }
    }
    sqlite3_close(from);
    sqlite3_close(to);
    return error;
}

bool isDatabaseSideFile(const QString& name) {
    return name.compare(DatabaseFile + QLatin1String("-wal"), Qt::CaseInsensitive) == 0 ||
           name.compare(DatabaseFile + QLatin1String("-shm"), Qt::CaseInsensitive) == 0 ||
           name.compare(DatabaseFile + QLatin1String("-journal"), Qt::CaseInsensitive) == 0;
}

void discard(const QString& path) {
    QFile file(path);
    if (!file.moveToTrash())
        file.remove();
}

bool replaceFile(const QString& from, const QString& to, QString* error) {
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData(), ec);
    if (ec && error)
        *error = QString::fromLocal8Bit(ec.message().c_str());
    return !ec;
}
} // namespace

QString DataBackup::backupFolder() { return ProgramDir::filePath(QStringLiteral("Backup")); }

QString DataBackup::archivePath(const QDate& day) {
    return QDir(backupFolder()).filePath(day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1String(".zip"));
}

QString DataBackup::safetyArchivePath(const QDate& day) {
    return QDir(backupFolder()).filePath(QLatin1String("Auto_") + day.toString(QStringLiteral("yyyy-MM-dd")) +
                                         QLatin1String(".zip"));
}

DataBackup::Result DataBackup::makeArchive(const QString& target, const QString& dataDir, const Listener& listener) {
    Result result;
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        result.error = QStringLiteral("백업 폴더를 만들 수 없습니다.\r%1").arg(QFileInfo(target).absolutePath());
        return result;
    }
    if (dataDir.isEmpty() || !QDir(dataDir).exists()) {
        result.error = QStringLiteral("자료 폴더가 없습니다.\r%1").arg(dataDir);
        return result;
    }
    QTemporaryDir work(QFileInfo(target).absolutePath() + QLatin1String("/.backup-XXXXXX"));
    if (!work.isValid()) {
        result.error = QStringLiteral("백업 폴더에 쓸 수 없습니다.\r%1").arg(QFileInfo(target).absolutePath());
        return result;
    }

    QList<ZipArchive::Entry> entries;
    const QFileInfoList files =
        QDir(dataDir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& file : files) {
        if (isDatabaseSideFile(file.fileName()))
            continue; // the snapshot already holds what the journal had
        QString source = file.absoluteFilePath();
        if (file.fileName().compare(DatabaseFile, Qt::CaseInsensitive) == 0) {
            source = work.filePath(DatabaseFile);
            const QString error = snapshotDatabase(file.absoluteFilePath(), source);
            if (!error.isEmpty()) {
                result.error = error;
                return result;
            }
        }
        entries.append({file.fileName(), source});
    }

    int lastIndex = -1;
    const ZipArchive::Progress progress = [&](int index, const QString& name, int filePercent, int totalPercent) {
        if (index != lastIndex) {
            lastIndex = index;
            if (listener.fileStarted)
                listener.fileStarted(name);
            if (listener.status)
                listener.status(QLatin1Char(' ') + name + QStringLiteral(" 파일 압축중..."));
        }
        if (listener.progress)
            listener.progress(filePercent, totalPercent);
    };
    const QString fresh = work.filePath(QStringLiteral("archive.zip"));
    if (!ZipArchive::write(fresh, entries, progress, &result.error))
        return result;
    if (listener.status)
        listener.status(QStringLiteral("압축 파일 저장 중입니다.  잠시만 기다려 주세요."));
    if (QFileInfo::exists(target))
        discard(target);
    if (!replaceFile(fresh, target, &result.error))
        return result;
    if (listener.status)
        listener.status(QString());
    result.ok = true;
    result.files = static_cast<int>(entries.size());
    return result;
}

bool DataBackup::isBareName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1Char(':')) && name != QLatin1String(".") && !name.contains(QLatin1String(".."));
}

QString DataBackup::checkDatabase(const QString& path) {
    sqlite3* db = nullptr;
    QString problem;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        problem = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return problem;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK)
        problem = QString::fromUtf8(sqlite3_errmsg(db));
    else if (sqlite3_step(stmt) != SQLITE_ROW)
        problem = QString::fromUtf8(sqlite3_errmsg(db));
    else {
        const QString verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        if (verdict != QLatin1String("ok"))
            problem = verdict;
    }
    sqlite3_finalize(stmt);
    for (const TableDef& table : Catalogue::tables()) {
        if (!problem.isEmpty())
            break;
        stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE", -1,
                           &stmt, nullptr);
        const QByteArray name = table.name.toUtf8();
        sqlite3_bind_text(stmt, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) != SQLITE_ROW)
            problem = QStringLiteral("%1 테이블이 없습니다.").arg(table.fileName);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return problem;
}

DataBackup::RestoreResult DataBackup::restore(const QString& archive, const QString& dataDir,
                                              const Listener& listener, const std::function<void()>& closeAll,
                                              const std::function<bool()>& openAll) {
    RestoreResult result;
    // Restoring today's safety archive itself: read a copy, since making the new safety archive
    // replaces that very file.
    QTemporaryDir copyDir;
    QString source = archive;
    const QString safetyPath = safetyArchivePath(Clock::today());
    if (QFileInfo::exists(safetyPath) &&
        QFileInfo(archive).canonicalFilePath() == QFileInfo(safetyPath).canonicalFilePath()) {
        source = copyDir.filePath(QStringLiteral("restore.zip"));
        if (!copyDir.isValid() || !QFile::copy(archive, source)) {
            result.error = QStringLiteral("복구할 압축 파일을 읽을 수 없습니다.\r\r%1").arg(archive);
            return result;
        }
    }
    const Result safety = makeArchive(safetyPath, dataDir, {});
    if (!safety.ok) {
        result.error = QStringLiteral("현재 자료를 백업하지 못하여 복구를 중단합니다.\r\r%1").arg(safety.error);
        return result;
    }

    QStringList names;
    if (!ZipArchive::list(source, &names, &result.error))
        return result;
    for (const QString& name : names)
        if (!isBareName(name)) {
            result.error = QStringLiteral("압축 파일에 올바르지 않은 파일 이름이 있어 복구하지 않습니다.\r\r%1").arg(name);
            return result;
        }

    QDir().mkpath(dataDir);
    QTemporaryDir staging(QDir(dataDir).absoluteFilePath(QStringLiteral("../.restore-XXXXXX")));
    if (!staging.isValid()) {
        result.error = QStringLiteral("복구할 임시 폴더를 만들 수 없습니다.");
        return result;
    }
    int lastIndex = -1;
    const ZipArchive::Progress progress = [&](int index, const QString& name, int filePercent, int totalPercent) {
        if (index != lastIndex) {
            lastIndex = index;
            if (listener.fileStarted)
                listener.fileStarted(name);
            if (listener.status)
                listener.status(QLatin1Char(' ') + name + QStringLiteral(" 파일 압축해제 중..."));
        }
        if (listener.progress)
            listener.progress(filePercent, totalPercent);
    };
    if (!ZipArchive::extract(source, staging.path(), progress, &result.error))
        return result;

    bool hasDatabase = false;
    for (const QString& name : names)
        if (name.compare(DatabaseFile, Qt::CaseInsensitive) == 0) {
            hasDatabase = true;
            const QString problem = checkDatabase(staging.filePath(name));
            if (!problem.isEmpty()) {
                result.error = QStringLiteral("복구할 자료에 문제가 있어 복구하지 않습니다.\r\r%1").arg(problem);
                return result;
            }
        }

    if (closeAll)
        closeAll();
    if (hasDatabase) // a journal left beside the old database would be replayed into the restored one
        for (const char* side : {"-wal", "-shm", "-journal"})
            QFile::remove(QDir(dataDir).filePath(DatabaseFile + QLatin1String(side)));
    for (const QString& name : names) {
        const QString target = QDir(dataDir).filePath(name == DatabaseFile.toLower() ? DatabaseFile : name);
        if (!replaceFile(staging.filePath(name), target, &result.error)) {
            result.reopened = openAll ? openAll() : true;
            return result;
        }
        ++result.files;
    }
    if (listener.status)
        listener.status(QString());
    result.ok = true;
    result.reopened = openAll ? openAll() : true;
    return result;
}
