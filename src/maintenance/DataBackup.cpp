#include "maintenance/DataBackup.h"

#include "maintenance/ArchiveCheck.h"
#include "maintenance/BackupCopy.h"
#include "maintenance/BackupLock.h"
#include "maintenance/BackupRecord.h"
#include "maintenance/ForeignObjects.h"
#include "maintenance/SqliteFileSource.h"
#include "platform/Clock.h"
#include "platform/DiskFull.h"
#include "platform/DiskSync.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "store/AliasRegistry.h"
#include "store/ChangeRecord.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/ResidentKeyCheck.h"
#include "store/ResidentSeal.h"
#include "store/SqlDialect.h"
#include "store/StoreError.h"
#include "store/TableDump.h"
#include "store/TransactionGuard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <future>
#include <memory>
#include <sqlite3.h>

namespace {
const QString DatabaseFile = QLatin1String(Database::FileName);
const QString DumpFileName = QLatin1String(TableDump::FileName);
std::function<bool()> s_databaseIsFile;
const QString BackupWorkPrefix = QStringLiteral(".backup-");
const QString RestoreWorkPrefix = QStringLiteral(".restore-");
const char* const SideSuffixes[] = {"-wal", "-shm", "-journal"};
const char* const RunLockFile = "Nuvik.lock"; // the one-copy guard's lock, beside the database

QString lockedMessage() {
    return QStringLiteral("다른 프로그램이 자료를 사용하고 있어 읽을 수 없습니다.\r\r"
                          "자료를 쓰는 다른 프로그램을 닫은 뒤 다시 해 주세요.");
}

// Copies the live database into snapshotPath with SQLite's backup API, so a backup never holds a
// half-written page even while the program has the database open. Gives up when another program keeps
// the database locked longer than LockWaitMs at a time.
QString snapshotDatabase(const QString& source, const QString& snapshotPath) {
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    QString error;
    bool locked = false;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        error = QString::fromUtf8(sqlite3_errmsg(from));
    else if (sqlite3_open(QFile::encodeName(snapshotPath).constData(), &to) != SQLITE_OK)
        error = QString::fromUtf8(sqlite3_errmsg(to));
    // The snapshot is a work file: the archive made from it is what gets flushed to the disk.
    else if (sqlite3_exec(to, SqlDialect::fileWorkCopySettings().toUtf8().constData(), nullptr, nullptr,
                          nullptr) != SQLITE_OK)
        error = QString::fromUtf8(sqlite3_errmsg(to));
    else if (sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main"); !backup)
        error = QString::fromUtf8(sqlite3_errmsg(to));
    else {
        QElapsedTimer blocked;
        blocked.start();
        int rc;
        while ((rc = sqlite3_backup_step(backup, 256)) == SQLITE_OK || rc == SQLITE_BUSY ||
               rc == SQLITE_LOCKED) {
            if (rc == SQLITE_OK)
                blocked.restart();
            else if (blocked.elapsed() >= DataBackup::LockWaitMs)
                break;
            else
                sqlite3_sleep(50);
        }
        sqlite3_backup_finish(backup);
        locked = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
        if (rc != SQLITE_DONE && !locked)
            error = QString::fromUtf8(sqlite3_errstr(rc));
    }
    sqlite3_close(from);
    sqlite3_close(to);
    if (locked)
        return lockedMessage();
    return error.isEmpty() ? error : QStringLiteral("자료 파일을 읽을 수 없습니다.\r\r%1").arg(error);
}

bool isDatabaseSideFile(const QString& name) {
    for (const char* suffix : SideSuffixes)
        if (name.compare(DatabaseFile + QLatin1String(suffix), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Files that belong to the running program, not to the shop's data: the database's journals and the
// one-copy lock, which a restore must never put over the lock the program holds.
bool isRunFile(const QString& name) {
    return isDatabaseSideFile(name) || name.compare(QLatin1String(RunLockFile), Qt::CaseInsensitive) == 0;
}

bool isDatabaseName(const QString& name) {
    return name.compare(DatabaseFile, Qt::CaseInsensitive) == 0;
}

bool isDumpName(const QString& name) {
    return name.compare(DumpFileName, Qt::CaseInsensitive) == 0;
}

// The name SQLite looks for when the entry is the database or one of its journals, whatever the letter
// case in the archive; other names unchanged.
QString canonicalName(const QString& name) {
    if (name.compare(DatabaseFile, Qt::CaseInsensitive) == 0)
        return DatabaseFile;
    if (isDumpName(name))
        return DumpFileName;
    for (const char* suffix : SideSuffixes)
        if (name.compare(DatabaseFile + QLatin1String(suffix), Qt::CaseInsensitive) == 0)
            return DatabaseFile + QLatin1String(suffix);
    return name;
}

// Work folders of a backup or restore that was cut off (power loss, killed program) stay behind;
// only one program works in these folders, so any found now is a leftover.
void removeLeftoverWork(const QString& folder, const QString& prefix) {
    const QFileInfoList leftovers = QDir(folder).entryInfoList(
        {prefix + QLatin1String("??????")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& dir : leftovers)
        QDir(dir.absoluteFilePath()).removeRecursively();
}

void discard(const QString& path) {
    QFile file(path);
    if (!file.moveToTrash())
        file.remove();
}

// Both paths are in one folder or one below the other, on one file system, so this is a rename.
bool replaceFile(const QString& from, const QString& to, QString* error) {
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData(), ec);
    if (ec && error)
        *error = QString::fromLocal8Bit(ec.message().c_str());
    return !ec;
}

// A write into folder that failed because its disk is full is told as such, with the space the work needs.
QString namingFullDisk(const QString& message, const QString& folder, qint64 needed) {
    if (!DiskFull::explains(folder, message))
        return message;
    return QStringLiteral("백업하지 못했습니다.\r\r") + DiskFull::message(folder, needed);
}

ZipArchive::Progress reporter(const DataBackup::Listener& listener, const QString& doing) {
    auto lastIndex = std::make_shared<int>(-1);
    auto lastPercents = std::make_shared<QPair<int, int>>(-1, -1);
    return [listener, doing, lastIndex, lastPercents](int index, const QString& name, int filePercent,
                                                      int totalPercent) {
        if (index != *lastIndex) {
            *lastIndex = index;
            if (listener.fileStarted)
                listener.fileStarted(name);
            if (listener.status)
                listener.status(QLatin1Char(' ') + name + doing);
        }
        // The bars move a hundred steps a file: repainting for every block read would cost more than the
        // deflating.
        if (listener.progress && *lastPercents != qMakePair(filePercent, totalPercent)) {
            *lastPercents = qMakePair(filePercent, totalPercent);
            listener.progress(filePercent, totalPercent);
        }
    };
}

QString extractionMessage(ZipArchive::Problem problem, const QString& detail,
                          const ZipArchive::Limits& limits, const QString& folder, qint64 needed) {
    const QString notABackup = QStringLiteral("자료 백업 파일이 아니거나 손상된 압축 파일입니다.");
    switch (problem) {
    case ZipArchive::Problem::TooLarge:
        return QStringLiteral("압축을 푼 크기가 %1 MB를 넘어 복구하지 않습니다(%2 파일).\r\r%3")
            .arg(limits.totalBytes >> 20)
            .arg(detail, notABackup);
    case ZipArchive::Problem::TooCompressed:
        return QStringLiteral("%1 파일이 압축된 크기의 %2배를 넘게 풀려 복구하지 않습니다.\r\r%3")
            .arg(detail)
            .arg(limits.ratio)
            .arg(notABackup);
    case ZipArchive::Problem::CannotWrite:
        if (DiskFull::explains(folder, detail))
            return QStringLiteral("복구할 파일을 쓸 수 없습니다.\r\r") + DiskFull::message(folder, needed);
        return QStringLiteral("복구할 파일을 쓸 수 없습니다. 디스크의 빈 공간을 확인하세요.\r\r%1")
            .arg(detail);
    case ZipArchive::Problem::WrongPassword:
        return QStringLiteral("백업 암호가 맞지 않아 복구하지 않습니다. 자료는 그대로입니다.");
    case ZipArchive::Problem::Unreadable:
    case ZipArchive::Problem::None:
        break;
    }
    return QStringLiteral("압축 파일이 손상되어 복구하지 않습니다.\r\r%1").arg(detail);
}

// The second place's copy of the checked archive target: as it is, or locked with the copies' password and
// read back whole with it before it leaves. Empty when done, otherwise the one line to show.
QString copyToSecondPlace(const QString& target, const QList<ZipArchive::Entry>& entries,
                          const QString& summary, const QString& localPassword, const QString& work) {
    const QString password = BackupLock::copyPassword();
    if (password.isEmpty() || password == localPassword) {
        const QString problem = BackupCopy::copy(target, summary);
        if (problem.isEmpty() && BackupLock::locksCopy() && password.isEmpty())
            return QStringLiteral("외부 백업 폴더에 암호 없이 복사했습니다: 백업 암호가 정해지지 않았습니다. "
                                  "자료 백업 화면에서 암호를 정하세요.");
        return problem;
    }
    const QString locked = QDir(work).filePath(QStringLiteral("locked.zip"));
    QString detail;
    if (!ZipArchive::writeLocked(target, locked, password, &detail) ||
        !ZipArchive::matches(locked, entries, {}, &detail, password))
        return QStringLiteral("외부 백업 폴더에 복사하지 못했습니다: 암호를 건 복사본을 만들거나 확인하지 "
                              "못했습니다 (%1). 이 PC의 백업은 저장되었습니다.")
            .arg(detail.simplified());
    const QString problem = BackupCopy::copy(locked, summary, QFileInfo(target).fileName());
    QFile::remove(locked);
    return problem;
}

// Reads the archive's names and refuses an archive that is not a backup of this program's data.
QString checkNames(const QString& archive, QStringList* names) {
    QString detail;
    if (!ZipArchive::list(archive, names, &detail))
        return QStringLiteral("압축 파일이 손상되어 복구하지 않습니다.\r\r%1").arg(detail);
    int databases = 0, dumps = 0;
    for (const QString& name : *names) {
        if (!DataBackup::isBareName(name))
            return QStringLiteral("압축 파일에 올바르지 않은 파일 이름이 있어 복구하지 않습니다.\r\r%1")
                .arg(name);
        if (canonicalName(name) == DatabaseFile)
            ++databases;
        if (canonicalName(name) == DumpFileName)
            ++dumps;
    }
    if (databases == 0 && dumps == 0)
        return QStringLiteral("압축 파일에 자료 파일(%1)이 없어 복구하지 않습니다.\r\r"
                              "자료 백업으로 만든 압축 파일을 선택하세요.")
            .arg(DatabaseFile);
    if (databases > 1)
        return QStringLiteral("압축 파일에 자료 파일(%1)이 여러 개 있어 복구하지 않습니다.")
            .arg(DatabaseFile);
    if (dumps > 1)
        return QStringLiteral("압축 파일에 자료 파일(%1)이 여러 개 있어 복구하지 않습니다.")
            .arg(DumpFileName);
    return QString();
}
} // namespace

bool DataBackup::databaseIsFile() {
    if (s_databaseIsFile)
        return s_databaseIsFile();
    if (Database::isOpen())
        return Database::engine() == Database::Engine::Sqlite;
    const QString driver = IniFile(AliasRegistry::path())
                               .value(QLatin1String(AliasRegistry::ProgramAlias), QStringLiteral("DRIVER"))
                               .trimmed();
    return driver.isEmpty() || driver.compare(QLatin1String("SQLITE"), Qt::CaseInsensitive) == 0;
}

void DataBackup::setDatabaseIsFile(std::function<bool()> probe) {
    s_databaseIsFile = std::move(probe);
}

bool DataBackup::isBackupCounter() {
    return IniFile(DatabaseSetup::iniPath())
               .intValue(QStringLiteral("Backup"), QStringLiteral("Counter"), 1) != 0;
}

QString DataBackup::backupFolder() {
    return ProgramDir::filePath(QStringLiteral("Backup"));
}

QString DataBackup::archivePath(const QDate& day) {
    return QDir(backupFolder()).filePath(day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1String(".zip"));
}

QString DataBackup::safetyArchivePath(const QDate& day, int number) {
    const QString counter = number > 1 ? QLatin1Char('_') + QString::number(number) : QString();
    return QDir(backupFolder())
        .filePath(QLatin1String("Auto_") + day.toString(QStringLiteral("yyyy-MM-dd")) + counter +
                  QLatin1String(".zip"));
}

QString DataBackup::newSafetyArchivePath(const QDate& day) {
    int number = 1;
    while (QFileInfo::exists(safetyArchivePath(day, number)))
        ++number;
    return safetyArchivePath(day, number);
}

QString DataBackup::failedArchivePath(const QString& target) {
    const QFileInfo info(target);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_확인실패.") + info.suffix());
}

DataBackup::Result DataBackup::makeArchive(const QString& target, const QString& dataDir,
                                           const Listener& listener, int level) {
    Result result;
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder)) {
        result.error = QStringLiteral("백업 폴더를 만들 수 없습니다.\r%1").arg(folder);
        return result;
    }
    const bool fileDatabase = databaseIsFile();
    // A counter of a server shop keeps its data on the server: a data folder of its own is optional.
    const bool hasDataDir = !dataDir.isEmpty() && QDir(dataDir).exists();
    if (!hasDataDir && fileDatabase) {
        result.error = QStringLiteral("자료 폴더가 없습니다.\r%1").arg(dataDir);
        return result;
    }
    removeLeftoverWork(folder, BackupWorkPrefix);
    QTemporaryDir work(folder + QLatin1Char('/') + BackupWorkPrefix + QLatin1String("XXXXXX"));
    if (!work.isValid()) {
        result.error =
            namingFullDisk(QStringLiteral("백업 폴더에 쓸 수 없습니다.\r%1").arg(folder), folder, -1);
        return result;
    }

    QList<ZipArchive::Entry> entries;
    // The snapshot and the archive are made side by side in the backup folder: at most twice the data.
    qint64 needed = 0;
    const QFileInfoList files =
        hasDataDir ? QDir(dataDir).entryInfoList(
                         QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)
                   : QFileInfoList();
    for (const QFileInfo& file : files) {
        if (isRunFile(file.fileName()) || isDumpName(file.fileName()))
            continue; // the snapshot holds what the journals had; the lock is the running program's
        // On a server a SQLite file left in the folder (the shop before it moved) is not the shop's data.
        if (!fileDatabase && isDatabaseName(file.fileName()))
            continue;
        QString source = file.absoluteFilePath();
        needed += file.size();
        if (file.fileName().compare(DatabaseFile, Qt::CaseInsensitive) == 0) {
            source = work.filePath(DatabaseFile);
            needed += file.size();
            const QString error = snapshotDatabase(file.absoluteFilePath(), source);
            if (!error.isEmpty()) {
                result.error = error == lockedMessage() ? error : namingFullDisk(error, folder, needed);
                return result;
            }
        }
        entries.append({file.fileName(), source});
    }

    if (!fileDatabase) {
        if (listener.status)
            listener.status(QStringLiteral(" 자료를 읽는 중입니다..."));
        const QString dump = work.filePath(DumpFileName);
        try {
            TableDump::write(dump, QStringLiteral("SERVER"),
                             [&listener](const QString&, int done, int total) {
                                 if (listener.progress)
                                     listener.progress(total > 0 ? done * 100 / total : 100, 0);
                             });
        } catch (const StoreError& error) {
            result.error = namingFullDisk(
                QStringLiteral("자료를 읽지 못하여 백업하지 못했습니다.\r\r%1").arg(error.message()), folder,
                -1);
            return result;
        }
        entries.append({DumpFileName, dump});
    }

    // The snapshot is read whole on the other core while this one deflates it.
    QString snapshot;
    for (const ZipArchive::Entry& entry : entries)
        if (entry.filePath.startsWith(work.path()))
            snapshot = entry.filePath;
    ArchiveCheck check(snapshot, !fileDatabase);
    const QString fresh = work.filePath(QStringLiteral("archive.zip"));
    const QString password = BackupLock::localPassword();
    if (!ZipArchive::write(fresh, entries, reporter(listener, QStringLiteral(" 파일 압축중...")),
                           &result.error, level, password)) {
        result.error = namingFullDisk(result.error, folder, needed);
        return result;
    }
    if (listener.status)
        listener.status(QStringLiteral(" 백업한 파일을 확인하는 중입니다..."));
    Listener reading = listener; // the list already holds every file
    reading.fileStarted = nullptr;
    const QString problem = check.finish(fresh, entries, listener.waiting,
                                         reporter(reading, QStringLiteral(" 파일 확인중...")), password);
    const QString kept = problem.isEmpty() ? target : failedArchivePath(target);
    if (problem.isEmpty() && listener.status)
        listener.status(QStringLiteral("압축 파일 저장 중입니다.  잠시만 기다려 주세요."));
    // The new archive is on the disk (written, flushed and read back); only now does the older one give way.
    if (QFileInfo::exists(kept))
        discard(kept);
    if (!replaceFile(fresh, kept, &result.error))
        return result;
    DiskSync::flush(folder);
    const QString summary =
        check.holdsDatabase() ? check.contents().summary() : QStringLiteral("파일 %1개").arg(entries.size());
    BackupRecord::note(folder, {QFileInfo(kept).fileName(), problem.isEmpty(), QDateTime::currentDateTime(),
                                problem.isEmpty() ? summary : problem});
    if (problem.isEmpty() && !BackupCopy::folder().isEmpty()) {
        if (listener.status)
            listener.status(QStringLiteral(" 외부 백업 폴더에 복사하는 중입니다..."));
        // A slow drive or share must not freeze the window.
        auto copying = std::async(std::launch::async, [&] {
            return copyToSecondPlace(target, entries, summary, password, work.path());
        });
        while (copying.wait_for(std::chrono::milliseconds(30)) != std::future_status::ready)
            if (listener.waiting)
                listener.waiting();
        result.copyProblem = copying.get();
    }
    if (listener.status)
        listener.status(QString());
    if (!problem.isEmpty()) {
        result.error = QStringLiteral("백업한 파일을 다시 읽어 보니 온전하지 않아 오늘의 백업으로 쓰지 "
                                      "않습니다.\r\r%1\r\r이 파일은 %2 이름으로 남겨 두었습니다.")
                           .arg(problem, QDir::toNativeSeparators(kept));
        return result;
    }
    result.ok = true;
    result.files = static_cast<int>(entries.size());
    result.checked = QStringLiteral("백업을 확인했습니다: ") + summary;
    return result;
}

namespace {
QString noRecoveryKey() {
    return QStringLiteral("주민등록번호를 열 복구 키가 없어 복구하지 않습니다. 자료는 그대로입니다.");
}
} // namespace

bool DataBackup::isLocked(const QString& archive) {
    return ZipArchive::lock(archive) == ZipArchive::Lock::Aes256;
}

QString DataBackup::lockProblem(const QString& archive, const QString& password) {
    switch (ZipArchive::lock(archive)) {
    case ZipArchive::Lock::None:
    case ZipArchive::Lock::Unreadable: // told by the names' check
        return QString();
    case ZipArchive::Lock::Other:
        return QStringLiteral("압축 파일에 백업과 다른 방식으로 잠긴 파일이 있어 복구하지 않습니다.\r\r"
                              "이 프로그램의 백업은 모든 파일을 같은 암호(AES-256)로 잠급니다.");
    case ZipArchive::Lock::Aes256:
        break;
    }
    if (password.isEmpty())
        return QStringLiteral("암호가 걸린 백업입니다. 백업 암호를 입력해야 복구할 수 있습니다.");
    if (!ZipArchive::opens(archive, password))
        return QStringLiteral("백업 암호가 맞지 않아 복구하지 않습니다. 자료는 그대로입니다.");
    return QString();
}

bool DataBackup::isBareName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1Char(':')) && name != QLatin1String(".") &&
           !name.contains(QLatin1String(".."));
}

QString DataBackup::checkDatabase(const QString& path, QStringList* removed) {
    sqlite3* db = nullptr;
    QString problem;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        problem = QString::fromUtf8(sqlite3_errmsg(db));
    else {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, SqlDialect::fileIntegrityCheck().toUtf8().constData(), -1, &stmt,
                               nullptr) != SQLITE_OK ||
            sqlite3_step(stmt) != SQLITE_ROW)
            problem = QString::fromUtf8(sqlite3_errmsg(db));
        else {
            const QString verdict =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            if (verdict != QLatin1String("ok"))
                problem = verdict;
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    if (!problem.isEmpty())
        return QStringLiteral("복구할 자료에 문제가 있어 복구하지 않습니다.\r\r%1").arg(problem);
    // Before the upgrade opens it: a trigger of the copy must not run even there.
    const QStringList dropped = ForeignObjects::remove(path, &problem);
    if (!problem.isEmpty())
        return QStringLiteral("복구할 자료에 프로그램이 만들지 않은 항목이 있으나 지우지 못하여 복구하지 "
                              "않습니다.\r\r%1")
            .arg(problem);
    if (removed)
        *removed = dropped;
    if (!ResidentKeyCheck::ensure(ResidentSeal::storedSampleInFile(path)))
        return noRecoveryKey();
    problem = DatabaseSetup::upgradeCopy(path);
    if (!problem.isEmpty())
        return QStringLiteral("복구할 자료가 프로그램 버전과 맞지 않아 복구하지 않습니다.\r\r%1")
            .arg(problem);
    return QString();
}

namespace {
// Unpacks the archive into the staging folder under its canonical names and checks the database in it;
// the error to show, empty when the files are ready to be put in place.
QString unpackAndCheck(const QString& archive, const QStringList& names, const QString& staging,
                       const DataBackup::Listener& listener, const ZipArchive::Limits& limits,
                       QStringList* removed, const QString& password) {
    QString detail;
    ZipArchive::Problem problem = ZipArchive::Problem::None;
    const bool extracted =
        ZipArchive::extract(archive, staging, reporter(listener, QStringLiteral(" 파일 압축해제 중...")),
                            limits, &detail, &problem, password);
    if (listener.status)
        listener.status(QString());
    if (!extracted)
        return extractionMessage(problem, detail, limits, staging, ZipArchive::unpackedSize(archive));
    const QDir dir(staging);
    for (const QString& name : names)
        if (canonicalName(name) != name)
            replaceFile(dir.filePath(name), dir.filePath(canonicalName(name)), nullptr);
    const bool hasFile = QFileInfo::exists(dir.filePath(DatabaseFile));
    if (hasFile) {
        // Checking opens the database with its journals beside it, which folds them into it.
        const QString unfit = DataBackup::checkDatabase(dir.filePath(DatabaseFile), removed);
        if (!unfit.isEmpty())
            return unfit;
    }
    if (hasFile && DataBackup::databaseIsFile())
        return QString();
    // The rows go into the program's own database: the archive's dump, or its SQLite file read as a source.
    try {
        if (hasFile) {
            if (listener.status)
                listener.status(QStringLiteral(" 복구할 자료를 읽는 중입니다..."));
            SqliteFileSource::toDump(dir.filePath(DatabaseFile), dir.filePath(DumpFileName));
        }
    } catch (const StoreError& error) {
        return QStringLiteral("복구할 자료를 읽을 수 없어 복구하지 않습니다.\r\r%1").arg(error.message());
    }
    const QString damaged = TableDump::check(dir.filePath(DumpFileName));
    return damaged.isEmpty()
               ? damaged
               : QStringLiteral("복구할 자료에 문제가 있어 복구하지 않습니다.\r\r%1").arg(damaged);
}

// Appends to the change record of the unpacked database file what the restore must keep of the current
// one (ChangeRecord::carriedOnto), in one transaction of that file; the error, empty when done.
QString carryIntoFile(const QString& path, const QList<ChangeRecord::Entry>& current,
                      const QString& archive) {
    sqlite3* db = nullptr;
    QString error;
    const auto failed = [&] { return QString::fromUtf8(sqlite3_errmsg(db)); };
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        error = failed();
        sqlite3_close(db);
        return error;
    }
    QList<ChangeRecord::Entry> restored;
    sqlite3_stmt* st = nullptr;
    const auto text = [&st](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)));
    };
    if (sqlite3_prepare_v2(db,
                           "SELECT Stamp, Operator, Counter, Kind, TableName, RowKey, Before, After, Hash "
                           "FROM ChangeLog ORDER BY No",
                           -1, &st, nullptr) != SQLITE_OK)
        error = failed();
    while (error.isEmpty() && sqlite3_step(st) == SQLITE_ROW)
        restored << ChangeRecord::Entry{0,       text(0), text(1), text(2), text(3),
                                        text(4), text(5), text(6), text(7), text(8)};
    sqlite3_finalize(st);
    st = nullptr;
    const QList<ChangeRecord::Entry> rows = ChangeRecord::carriedOnto(restored, current, archive);
    if (error.isEmpty() && sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        error = failed();
    if (error.isEmpty() &&
        sqlite3_prepare_v2(db, ChangeRecord::insertSql().toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        error = failed();
    for (const ChangeRecord::Entry& e : rows) {
        if (!error.isEmpty())
            break;
        int column = 0;
        for (const QString& value :
             {e.stamp, e.operatorName, e.counter, e.kind, e.table, e.key, e.before, e.after, e.hash}) {
            const QByteArray utf8 = value.toUtf8();
            sqlite3_bind_text(st, ++column, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(st) != SQLITE_DONE)
            error = failed();
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (error.isEmpty() && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        error = failed();
    sqlite3_close(db); // an open transaction is rolled back
    return error;
}

// Whether the restore loads rows rather than putting a database file in place.
bool loadsRows(const QString& staging) {
    return !(QFileInfo::exists(QDir(staging).filePath(DatabaseFile)) && DataBackup::databaseIsFile());
}

// Moves the unpacked files over the data folder's; counts them in result.files. The error, empty when all
// were moved.
QString moveIntoPlace(const QString& staging, const QString& dataDir, DataBackup::RestoreResult& result) {
    // A journal left beside the old database would be replayed into the restored one.
    if (!loadsRows(staging))
        for (const char* side : SideSuffixes)
            QFile::remove(QDir(dataDir).filePath(DatabaseFile + QLatin1String(side)));
    const QDir from(staging);
    const QStringList restored =
        from.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const bool rows = loadsRows(staging);
    for (const QString& name : restored) {
        if (isRunFile(name) || isDumpName(name) || (rows && isDatabaseName(name)))
            continue; // the rows are loaded into the program's database, not put beside it
        QString error;
        if (!replaceFile(from.filePath(name), QDir(dataDir).filePath(name), &error))
            return QStringLiteral("복구한 파일을 자료 폴더에 옮기지 못했습니다.\r\r%1: %2").arg(name, error);
        ++result.files;
    }
    DiskSync::flush(dataDir);
    return QString();
}
} // namespace

DataBackup::RestoreResult DataBackup::restore(const QString& archive, const QString& dataDir,
                                              const Listener& listener, const std::function<void()>& closeAll,
                                              const std::function<bool()>& openAll,
                                              const ZipArchive::Limits& limits, const QString& password) {
    RestoreResult result;
    QStringList names;
    result.error = checkNames(archive, &names);
    if (result.error.isEmpty())
        result.error = lockProblem(archive, password);
    if (!result.error.isEmpty())
        return result;

    // Unpacked inside the data directory, so the files are put in place by a rename on the same file
    // system even when the data directory is a mount of its own.
    if (!QDir().mkpath(dataDir)) {
        result.error = QStringLiteral("자료 폴더를 만들 수 없습니다.\r\r%1").arg(dataDir);
        return result;
    }
    removeLeftoverWork(dataDir, RestoreWorkPrefix);
    QTemporaryDir staging(QDir(dataDir).filePath(RestoreWorkPrefix + QLatin1String("XXXXXX")));
    if (!staging.isValid()) {
        result.error = DiskFull::explains(dataDir, QString())
                           ? QStringLiteral("복구할 임시 폴더를 만들 수 없습니다.\r\r") +
                                 DiskFull::message(dataDir, ZipArchive::unpackedSize(archive))
                           : QStringLiteral("복구할 임시 폴더를 만들 수 없습니다.\r\r%1").arg(dataDir);
        return result;
    }
    result.error =
        unpackAndCheck(archive, names, staging.path(), listener, limits, &result.removed, password);
    if (!result.error.isEmpty())
        return result;

    const Result safety =
        makeArchive(newSafetyArchivePath(Clock::today()), dataDir, {}, ZipArchive::FastestLevel);
    if (!safety.ok) {
        result.error =
            QStringLiteral("현재 자료를 백업하지 못하여 복구를 중단합니다.\r\r%1").arg(safety.error);
        return result;
    }

    // The change record written since the archive was made stays: its rows go into the restored one.
    const QString archiveName = QFileInfo(archive).fileName();
    QList<ChangeRecord::Entry> record;
    try {
        if (Database::isOpen())
            record = ChangeRecord::rows({});
    } catch (const StoreError& error) {
        result.error =
            QStringLiteral("지금의 변경 기록을 읽지 못하여 복구를 중단합니다.\r\r%1").arg(error.message());
        return result;
    }
    const bool rows = loadsRows(staging.path());
    if (!rows) {
        const QString problem =
            carryIntoFile(QDir(staging.path()).filePath(DatabaseFile), record, archiveName);
        if (!problem.isEmpty()) {
            result.error = QStringLiteral("변경 기록을 복구할 자료에 옮기지 못하여 복구를 중단합니다.\r\r%1")
                               .arg(problem);
            return result;
        }
    }
    if (rows) {
        // Every table's rows are replaced in one transaction, before any other file moves: a failure
        // leaves the data as it was.
        if (listener.status)
            listener.status(QStringLiteral(" 자료를 복구하는 중입니다..."));
        try {
            TransactionGuard guard;
            TableDump::load(QDir(staging.path()).filePath(DumpFileName), {}, [&] {
                ChangeRecord::append(ChangeRecord::carriedOnto(ChangeRecord::rows({}), record, archiveName));
            });
            if (!ResidentKeyCheck::ensure(ResidentSeal::storedSample())) {
                result.error = noRecoveryKey();
                return result; // the guard puts every table back
            }
            guard.commit();
        } catch (const StoreError& error) {
            result.error =
                QStringLiteral("자료를 복구하지 못했습니다. 자료는 그대로입니다.\r\r%1").arg(error.message());
            return result;
        }
        ++result.files; // the database, restored by its rows instead of its file
        if (listener.status)
            listener.status(QString());
    }
    if (closeAll)
        closeAll();
    result.error = moveIntoPlace(staging.path(), dataDir, result);
    result.ok = result.error.isEmpty();
    result.reopened = openAll ? openAll() : true;
    // The file brought its record's new end with it; this counter notes it as its own.
    if (result.ok && result.reopened && !rows && Database::isOpen())
        ChangeRecord::keepEnd();
    return result;
}
