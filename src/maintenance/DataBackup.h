#pragma once
#include "platform/ZipArchive.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// Saves the data directory into a zip archive and puts it back from one. The database goes in as a
// consistent snapshot: the SQLite file itself when the program's database is that file, otherwise (a
// server) a dump of every table's rows (TableDump) written over the program's connection. A restore checks
// the archive completely, and brings its database to the current layout, before it replaces anything. An
// archive made on the other engine is restored by loading its rows: the SQLite file of the archive is read
// as a source, or the dump is loaded, replacing every table's rows in one transaction.
class DataBackup {
public:
    // What the screens show while an archive is written or read.
    struct Listener {
        std::function<void(const QString& name)> fileStarted;            // a file joins the list
        std::function<void(const QString& text)> status;                 // the status line
        std::function<void(int filePercent, int totalPercent)> progress; // the two bars
        std::function<void()> waiting; // called every few milliseconds while the other core works
    };
    struct Result {
        bool ok = false;
        int files = 0;
        QString error; // shown to the user when not ok
        QString checked; // "백업을 확인했습니다: 고객 ...", once the archive was read back and found whole
        QString copyProblem; // the one line saying why the second place got no copy; empty when it did
    };

    // How long a backup waits for a database that another program holds locked before it gives up.
    static constexpr int LockWaitMs = 5000;

    // Whether the program's database is the file nuvik.db of the data directory: the registry's DRIVER
    // for ZoravelII is SQLITE or not given. Tests (and a start that knows better) set their own answer.
    static bool databaseIsFile();
    static void setDatabaseIsFile(std::function<bool()> probe);
    // Whether this counter makes the automatic backup at exit: [Backup] Counter of Nuvik.ini, on (1) when
    // not given, so a shop with one counter keeps its backups; set it to 0 on every other counter.
    static bool isBackupCounter();

    static QString backupFolder();                // "Backup" below the program directory
    static QString archivePath(const QDate& day); // Backup/YYYY-MM-DD.zip
    // Backup/Auto_YYYY-MM-DD.zip for number 1, Backup/Auto_YYYY-MM-DD_<number>.zip after it.
    static QString safetyArchivePath(const QDate& day, int number = 1);
    // The first safety archive name of the day not yet taken: a restore never replaces an older one.
    static QString newSafetyArchivePath(const QDate& day);

    // Where an archive that failed its check is kept: Backup/YYYY-MM-DD_확인실패.zip for target
    // Backup/YYYY-MM-DD.zip.
    static QString failedArchivePath(const QString& target);

    // Archives every file directly in dataDir, deflated at level (ZipArchive). The archive is read back and
    // checked (ArchiveCheck) before it counts: only then does an archive already at target go to the trash
    // and the new one take its name, the result go into the folder's record (BackupRecord) and a copy go to
    // the second place (BackupCopy). An archive that fails is kept under failedArchivePath(), and target is
    // left as it was. Work folders that an interrupted backup left in the backup folder are removed first.
    static Result makeArchive(const QString& target, const QString& dataDir, const Listener& listener = {},
                              int level = ZipArchive::DefaultLevel);

    // Replaces the data directory's files with the archive's, after a new safety archive of the current
    // data. Refuses, changing nothing, an archive that cannot be read, holds names with folders, holds no
    // database, unpacks past the limits, or whose database is damaged or cannot be brought to the
    // current layout. closeAll runs just before the first file is replaced, openAll after the last;
    // openAll returning false gives Result::reopened false.
    // files counts the files put in place, the database once whether its file was put in place or its rows
    // were loaded (a server's archive, or an archive of the other engine).
    // removed names what the archive's database held besides the catalogue's tables and indexes (its
    // triggers, views, other tables), dropped before the copy was used: a restore brings rows, never code.
    struct RestoreResult : Result {
        bool reopened = true;
        QStringList removed;
    };
    // A locked archive (BackupLock) opens only with its password; a wrong one changes nothing.
    static RestoreResult restore(const QString& archive, const QString& dataDir, const Listener& listener,
                                 const std::function<void()>& closeAll, const std::function<bool()>& openAll,
                                 const ZipArchive::Limits& limits = {}, const QString& password = QString());

    // Whether the archive is locked with a password, so a restore or trial must ask for it.
    static bool isLocked(const QString& archive);
    // Why the archive cannot be opened with password (empty for an unlocked archive): entries locked in
    // another way than a backup locks them, no password, or a wrong one. Empty when it opens.
    static QString lockProblem(const QString& archive, const QString& password);

    // True when the name is a bare file name (no folders, drive, absolute path or "..").
    static bool isBareName(const QString& name);
    // Checks a database file, drops what the program never made (listed in removed) and brings it to the
    // current layout. Empty when it is fit to be used, otherwise the message to show.
    static QString checkDatabase(const QString& path, QStringList* removed = nullptr);
};
