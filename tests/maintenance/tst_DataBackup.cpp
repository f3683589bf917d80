/*
 * Checks how archives are made, restored and tried out, by looking at the file system and the
 * messages afterwards. The cases prepare a data directory or an archive with writeFile,
 * makeDatabase and makeZip, call DataBackup or RestoreTrial, and read the outcome back with
 * readFile, names and directory listings. Failure cases compare what is left with what was there
 * before, since a refused operation must leave the data as it was. The tests share one trash
 * folder, m_trash, which init sets through the environment. Cases that need a mounted disk skip
 * themselves where mounting is not possible.
 */
#include "maintenance/DataBackup.h"
#include "maintenance/RestoreTrial.h"
#include "platform/ZipArchive.h"
#include "store/Catalogue.h"
#include "support/LayoutDatabase.h"
#include "support/ScratchDisk.h"
#include "support/TempHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

// Works on plain data directories holding a database of the program's layout, without the data module,
// so the archive rules are tested apart from the screens.
class TestDataBackup : public QObject {
    Q_OBJECT
private:
    // An existing file is cut to nothing first. A failing QVERIFY leaves only this helper: the
    // test is marked failed, but the calling code runs on.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty, so comparing with non-empty bytes also proves
    // that the file exists.
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Names are pasted into the SQL text as they are, so a name must not contain a single quote.
    static void makeDatabase(const QString& path, const QStringList& names) {
        LayoutDatabase::write(path, 43);
        // SQLite records WAL mode in the database file itself, so later connections, those of the
        // code under test included, work in WAL mode too.
        QVERIFY(LayoutDatabase::exec(path, QStringLiteral("PRAGMA journal_mode=WAL")));
        for (const QString& name : names)
            QVERIFY(LayoutDatabase::exec(path,
                                         QStringLiteral("INSERT INTO Gomast(Name) VALUES('%1')").arg(name)));
    }
    // Reads through SQLite directly, so the check does not lean on the code under test. If the
    // file or the table is missing, stmt stays null, sqlite3_step returns an error instead of a
    // row, and the list comes back empty.
    static QStringList names(const QString& path) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT Name FROM Gomast ORDER BY No", -1, &stmt, nullptr);
        QStringList all;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            all << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        // The statement has to go first: sqlite3_close refuses to close a connection that still
        // has one open.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return all;
    }
    // Returns the error text, so callers compare with an empty QString for success. Entry names go
    // into the archive as given, which lets a test store a name such as "../nuvik.db". The source
    // files live in src, which is deleted on return, so the archive has to be finished by then.
    static QString makeZip(const QString& path, const QList<QPair<QString, QByteArray>>& files) {
        QTemporaryDir src;
        QList<ZipArchive::Entry> entries;
        for (const auto& [name, bytes] : files) {
            // Sources are named by their index ("0", "1"), so an entry name holding a path is not
            // used as a path on the disk.
            const QString file = src.filePath(QString::number(entries.size()));
            writeFile(file, bytes);
            entries.append({name, file});
        }
        QString error;
        ZipArchive::write(path, entries, {}, &error);
        return error;
    }

private slots:
    // Qt Test calls this before each test function and each data row. The desktop trash lives
    // under XDG_DATA_HOME, so replaced archives land in m_trash and not in the trash of whoever
    // runs the tests.
    void init() { qputenv("XDG_DATA_HOME", m_trash.path().toUtf8()); }

    void backupThenRestoreIntoAnotherDirectoryGivesTheSameRows() {
        TempHome home;
        const QString data = home.filePath(QStringLiteral("Data"));
        QDir().mkpath(data);
        makeDatabase(data + QLatin1String("/nuvik.db"), {QStringLiteral("홍길동"), QStringLiteral("김철수")});
        writeFile(data + QLatin1String("/.hidden"), "h");
        writeFile(data + QLatin1String("/Nuvik.lock"), "the running copy's lock"); // never archived

        QStringList started;
        QStringList statuses;
        // Starts at -1 so that a backup reporting no progress at all cannot pass the check further
        // down.
        int lastTotal = -1;
        // The callbacks record names, status texts and the progress total. The fourth is left
        // empty, so the backup has to manage without it.
        DataBackup::Listener listener{[&](const QString& n) { started << n; },
                                      [&](const QString& s) { statuses << s; },
                                      [&](int, int total) { lastTotal = total; },
                                      {}};
        const QString archive = DataBackup::archivePath(QDate(2026, 12, 15));
        const DataBackup::Result made = DataBackup::makeArchive(archive, data, listener);
        QVERIFY2(made.ok, qPrintable(made.error));
        // Of the three files written above, the hidden one and the database count; Nuvik.lock does
        // not.
        QCOMPARE(made.files, 2);
        QCOMPARE(started, QStringList({QStringLiteral(".hidden"), QStringLiteral("nuvik.db")}));
        QVERIFY(statuses.contains(QStringLiteral(" nuvik.db 파일 압축중...")));
        QVERIFY(statuses.contains(QStringLiteral("압축 파일 저장 중입니다.  잠시만 기다려 주세요.")));
        // Progress runs on a scale of 100, not by files: with two files archived the total is
        // still 100.
        QCOMPARE(lastTotal, 100);
        QVERIFY(archive.endsWith(QLatin1String("/Backup/2026-12-15.zip")));

        const QString other = home.filePath(QStringLiteral("Other"));
        QDir().mkpath(other);
        // The target already holds a file the archive lacks and a lock file of its own. A restore
        // adds and replaces what is archived, but must not empty the directory or touch the lock.
        writeFile(other + QLatin1String("/keep.txt"), "stays");
        writeFile(other + QLatin1String("/Nuvik.lock"), "held here");
        bool closed = false;
        // The two callbacks let the database go and take it again. No connection is open here, so
        // the first only notes that it was called and the second reports success.
        const auto restored = DataBackup::restore(
            archive, other, {}, [&] { closed = true; }, [] { return true; });
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QVERIFY(closed);
        QCOMPARE(restored.files, 2);
        QCOMPARE(names(other + QLatin1String("/nuvik.db")),
                 QStringList({QStringLiteral("홍길동"), QStringLiteral("김철수")}));
        QCOMPARE(readFile(other + QLatin1String("/keep.txt")), QByteArray("stays"));
        QCOMPARE(readFile(other + QLatin1String("/Nuvik.lock")), QByteArray("held here"));
        // QDir::Hidden matters here: the work folders of a restore start with a dot, and a
        // forgotten one would otherwise go unseen.
        QCOMPARE(QDir(other).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        // Before replacing anything, the restore archives what the directory held, under today's
        // date and not the date of the archive being restored.
        QVERIFY(QFileInfo::exists(DataBackup::safetyArchivePath(QDate::currentDate())));
    }

    void secondBackupOfTheDayReplacesTheFirstAndTrashesIt() {
        TempHome home;
        const QString data = home.filePath(QStringLiteral("Data"));
        QDir().mkpath(data);
        writeFile(data + QLatin1String("/a.txt"), "first");
        // A fixed date gives both calls the same path, so the second has to deal with the archive
        // of the first.
        const QString archive = DataBackup::archivePath(QDate(2026, 12, 15));
        QVERIFY(DataBackup::makeArchive(archive, data).ok);
        writeFile(data + QLatin1String("/b.txt"), "second");
        // Two files, not one: the second archive holds the whole directory again, not just what
        // was added since the first.
        QCOMPARE(DataBackup::makeArchive(archive, data).files, 2);
        QCOMPARE(QDir(DataBackup::backupFolder()).entryList({QStringLiteral("*.zip")}, QDir::Files),
                 QStringList({QStringLiteral("2026-12-15.zip")}));
        QStringList inside;
        QVERIFY(ZipArchive::list(archive, &inside, nullptr));
        QCOMPARE(inside, QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
        // The trash is shared by the whole run, so this count of 1 also relies on earlier tests
        // having trashed nothing. A test that replaces an archive and is placed before this one
        // would change it.
        QCOMPARE(QDir(m_trash.filePath(QStringLiteral("Trash/files"))).entryList(QDir::Files).size(), 1);
    }

    void sixtyFilesAreCounted() {
        TempHome home;
        const QString data = home.filePath(QStringLiteral("Data"));
        QDir().mkpath(data);
        // Files t0.DB to t59.DB of 100 to 159 bytes. They hold no SQLite data, so the count shows
        // that the extension alone does not get a file refused or left out.
        for (int i = 0; i < 60; ++i)
            writeFile(QStringLiteral("%1/t%2.DB").arg(data).arg(i), QByteArray(100 + i, 'x'));
        QCOMPARE(DataBackup::makeArchive(DataBackup::archivePath(QDate(2026, 1, 2)), data).files, 60);
    }

    void restoreStopsWhenTheSafetyArchiveFails() {
        TempHome home;
        const QString data = home.filePath(QStringLiteral("Data"));
        QDir().mkpath(data);
        writeFile(data + QLatin1String("/a.txt"), "current");
        makeDatabase(data + QLatin1String("/nuvik.db"), {QStringLiteral("현재")});
        // A plain file under the folder's name makes creating the folder fail for every user, root
        // included, which taking away permissions would not.
        writeFile(home.filePath(QStringLiteral("Backup")), "a file where the backup folder should be");
        const QString archive = home.filePath(QStringLiteral("good.zip"));
        const QString db = home.filePath(QStringLiteral("archived.db"));
        makeDatabase(db, {QStringLiteral("보관")});
        // The archive to restore is a good one, so the only thing that can stop the restore is the
        // archive of the current data.
        QCOMPARE(makeZip(archive, {{QStringLiteral("a.txt"), "from archive"},
                                   {QStringLiteral("nuvik.db"), readFile(db)}}),
                 QString());
        bool closed = false;
        const auto result = DataBackup::restore(
            archive, data, {}, [&] { closed = true; }, [] { return true; });
        QVERIFY(!result.ok);
        // The message has two parts: the restore's own sentence, then the reason the backup gave,
        // with the folder's path.
        QCOMPARE(result.error, QStringLiteral("현재 자료를 백업하지 못하여 복구를 중단합니다.\r\r"
                                              "백업 폴더를 만들 수 없습니다.\r%1")
                                   .arg(home.filePath(QStringLiteral("Backup"))));
        // The restore has to give up before it lets the database go; otherwise the program would
        // lose its connection for nothing.
        QVERIFY(!closed);
        QCOMPARE(readFile(data + QLatin1String("/a.txt")), QByteArray("current"));
        QCOMPARE(names(data + QLatin1String("/nuvik.db")), QStringList({QStringLiteral("현재")}));
        QCOMPARE(QDir(data).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // A backup onto a full disk: the earlier archive stays byte for byte, nothing is left behind, and the
    // message names the full disk, its folder and about what the backup needs.
    void backupOntoAFullDiskNamesIt() {
        TempHome home;
        const QString data = home.filePath(QStringLiteral("Data"));
        QDir().mkpath(data);
        QStringList many;
        // Gives about 90 KB of names in UTF-8, so the space the backup needs is a noticeable
        // amount. The last one, "고객 1999 ", is 12 bytes, repeated four times 48.
        for (int i = 0; i < 2000; ++i)
            many << QStringLiteral("고객 %1 ").arg(i).repeated(4);
        makeDatabase(data + QLatin1String("/nuvik.db"), many);
        // The disk is just 512 KiB, quick to fill. The data stays under TempHome, so it is the
        // archive alone that meets the full disk.
        ScratchDisk disk(512 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        const QString target = disk.filePath(QStringLiteral("2024-05-10.zip"));
        // Has to be written before fill(), as there is no room for it afterwards.
        writeFile(target, "the archive of the morning");
        QVERIFY(disk.fill());
        const DataBackup::Result result = DataBackup::makeArchive(target, data);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.startsWith(QStringLiteral("백업하지 못했습니다.\r\r디스크가 가득 차서 저장하지 "
                                                        "못했습니다.\r") +
                                         disk.path() +
                                         QStringLiteral(" 폴더가 있는 디스크에 빈 공간이 없습니다.")),
                 qPrintable(result.error));
        // Only the wording is checked, not the figure, which depends on the size of the database.
        QVERIFY2(result.error.contains(QStringLiteral("\r이 작업에 필요한 공간: 약 ")),
                 qPrintable(result.error));
        QCOMPARE(readFile(target), QByteArray("the archive of the morning"));
        // Beside the earlier archive only .filler may be there, which this test does not write
        // itself. A half-written archive or a work folder, hidden or not, would show up in this
        // list.
        QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({QStringLiteral(".filler"), QStringLiteral("2024-05-10.zip")}));
    }

    // A restore into a data directory on a full disk: the data stays, the message names the full disk.
    void restoreOntoAFullDiskNamesIt() {
        ScratchDisk disk(512 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        TempHome home;
        // Here the small disk is itself the data directory, while the archive and the backup
        // folder lie under TempHome and have room.
        const QString data = disk.path();
        makeDatabase(data + QLatin1String("/nuvik.db"), {QStringLiteral("현재")});
        const QString db = home.filePath(QStringLiteral("archived.db"));
        QStringList many;
        // The archived database carries about 187 KB of names against the single short row of the
        // current one, so its contents cannot fit in the place of the old.
        for (int i = 0; i < 4000; ++i)
            many << QStringLiteral("보관 %1 ").arg(i).repeated(4);
        makeDatabase(db, many);
        const QString archive = home.filePath(QStringLiteral("good.zip"));
        QCOMPARE(makeZip(archive, {{QStringLiteral("nuvik.db"), readFile(db)}}), QString());
        // Taken as raw bytes, so the last check also notices a change that leaves the rows the
        // same.
        const QByteArray before = readFile(data + QLatin1String("/nuvik.db"));
        QVERIFY(disk.fill());
        bool closed = false;
        const auto result = DataBackup::restore(
            archive, data, {}, [&] { closed = true; }, [] { return true; });
        QVERIFY(!result.ok);
        QVERIFY(!closed);
        // Looks for the text anywhere, not at the start, because the restore puts a sentence of
        // its own in front.
        QVERIFY2(result.error.contains(QStringLiteral("\r\r디스크가 가득 차서 저장하지 못했습니다.\r") +
                                       disk.path()),
                 qPrintable(result.error));
        QVERIFY2(result.error.contains(QStringLiteral("\r이 작업에 필요한 공간: 약 ")),
                 qPrintable(result.error));
        QCOMPARE(readFile(data + QLatin1String("/nuvik.db")), before);
    }

    // A data directory that is a file system of its own: the restored files reach it without a rename
    // across file systems ("Invalid cross-device link"). Needs the right to mount, in a namespace of its own.
    void restoreIntoADataDirectoryThatIsAMountPoint() {
        TempHome home;
        const QString data = home.filePath(QStringLiteral("Data"));
        QDir().mkpath(data);
        const QByteArray mountPoint = QFile::encodeName(data);
        // The order matters. unshare gives the process its own mount namespace, making "/" private
        // stops mounts from spreading back to the system, and only then is the tmpfs put over the
        // data directory. The first step that fails ends the chain, and the test is skipped.
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=32m") != 0)
            QSKIP("mounting a file system is not allowed here");
        // Written after the mount, since a mount hides whatever the directory held before.
        makeDatabase(data + QLatin1String("/nuvik.db"), {QStringLiteral("현재")});
        const QString db = home.filePath(QStringLiteral("archived.db"));
        makeDatabase(db, {QStringLiteral("보관")});
        const QString archive = home.filePath(QStringLiteral("good.zip"));
        QCOMPARE(
            makeZip(archive, {{QStringLiteral("nuvik.db"), readFile(db)}, {QStringLiteral("a.txt"), "a"}}),
            QString());
        const auto result = DataBackup::restore(archive, data, {}, {}, [] { return true; });
        // Everything is read before the unmount, after which the tmpfs and its files are out of
        // reach. The checks wait until after it: a failing one returns at once and would leave the
        // disk mounted while TempHome goes away.
        const QStringList restored = names(data + QLatin1String("/nuvik.db"));
        const QByteArray other = readFile(data + QLatin1String("/a.txt"));
        ::umount2(mountPoint.constData(), MNT_DETACH);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(restored, QStringList({QStringLiteral("보관")}));
        QCOMPARE(other, QByteArray("a"));
    }

    // Work folders of a backup or restore cut off half-way are removed by the next one; other folders stay.
    void leftoverWorkFoldersAreRemovedByTheNextRun_data() {
        QTest::addColumn<bool>("restoring");
        QTest::addColumn<QString>("leftover");
        // The leftover path is relative to the home folder: a backup works in the backup folder, a
        // restore inside the data directory. Both names are a prefix followed by six characters,
        // the form QTemporaryDir gives its folders.
        QTest::newRow("backup") << false << "Backup/.backup-Ab3xQz";
        QTest::newRow("restore") << true << "Data/.restore-k9PLm2";
    }
    void leftoverWorkFoldersAreRemovedByTheNextRun() {
        QFETCH(bool, restoring);
        QFETCH(QString, leftover);
        TempHome home;
        const QString data = home.filePath(QStringLiteral("Data"));
        QDir().mkpath(data);
        makeDatabase(data + QLatin1String("/nuvik.db"), {QStringLiteral("홍길동")});
        const QString archive = DataBackup::archivePath(QDate(2026, 12, 14));
        // Makes the archive that the restore row needs. It runs before the leftover folder exists,
        // so the removal can only be the work of the second run.
        QVERIFY(DataBackup::makeArchive(archive, data).ok);
        const QString left = home.filePath(leftover);
        // Lies next to the leftover and shares the ".backup-" prefix, but "keep-me" is seven
        // characters with a hyphen. Matching on the prefix alone would delete it.
        const QString kept = QFileInfo(left).path() + QLatin1String("/.backup-keep-me");
        QVERIFY(QDir().mkpath(left) && QDir().mkpath(kept));
        // Puts a file into the leftover, so that removing an empty folder is not enough.
        writeFile(left + QLatin1String("/nuvik.db"), QByteArray(4096, 'x'));

        const DataBackup::Result result =
            restoring ? DataBackup::restore(archive, data, {}, {}, [] { return true; })
                      : DataBackup::makeArchive(DataBackup::archivePath(QDate(2026, 12, 15)), data);
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY(!QFileInfo::exists(left));
        QVERIFY(QFileInfo(kept).isDir());
    }

    // Another program holding the database locked: backup and restore give up after a few seconds with a
    // message, and nothing is written.
    void lockedDatabaseIsGivenUpOn_data() {
        QTest::addColumn<bool>("restoring");
        QTest::addColumn<QString>("message");
        const QString locked = QStringLiteral("다른 프로그램이 자료를 사용하고 있어 읽을 수 없습니다.\r\r"
                                              "자료를 쓰는 다른 프로그램을 닫은 뒤 다시 해 주세요.");
        QTest::newRow("backup") << false << locked;
        // A restore first backs up the current data, so it meets the same lock and puts its own
        // sentence before the same text.
        QTest::newRow("restore") << true
                                 << QStringLiteral("현재 자료를 백업하지 못하여 복구를 중단합니다.\r\r") +
                                        locked;
    }
    void lockedDatabaseIsGivenUpOn() {
        QFETCH(bool, restoring);
        QFETCH(QString, message);
        TempHome home;
        const QString data = home.filePath(QStringLiteral("Data"));
        QDir().mkpath(data);
        makeDatabase(data + QLatin1String("/nuvik.db"), {QStringLiteral("홍길동")});
        const QString archive = home.filePath(QStringLiteral("kept.zip"));
        // Made while the database is still free, so the restore row has a good archive and can
        // fail only because of the lock.
        QVERIFY(DataBackup::makeArchive(archive, data).ok);
        // Listing a folder that does not exist gives an empty list, so the comparison at the end
        // also holds if there is no backup folder yet.
        const QStringList before = QDir(DataBackup::backupFolder())
                                       .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(data + QLatin1String("/nuvik.db")).constData(), &other),
                 SQLITE_OK);
        // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode,
        // set first, shuts readers out as well. The inserted row is never committed.
        QCOMPARE(sqlite3_exec(other,
                              "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                              "INSERT INTO Gomast(Name) VALUES('잠금')",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);

        QElapsedTimer clock;
        clock.start();
        bool closed = false;
        const DataBackup::Result result =
            restoring ? DataBackup::restore(
                            archive, data, {}, [&] { closed = true; }, [] { return true; })
                      : DataBackup::makeArchive(DataBackup::archivePath(QDate(2026, 12, 15)), data);
        const qint64 waited = clock.elapsed();
        // The lock is dropped before the checks, so that a failing one does not leave the
        // connection open and names() can read the database below.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);

        QVERIFY(!result.ok);
        QCOMPARE(result.error, message);
        // The lower bound shows that the lock was waited for, the upper one that the call gave up
        // within three more seconds instead of waiting again and again.
        QVERIFY2(waited >= DataBackup::LockWaitMs && waited < DataBackup::LockWaitMs + 3000,
                 qPrintable(QString::number(waited)));
        QVERIFY(!closed);
        QCOMPARE(QDir(DataBackup::backupFolder())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 before);
        // The rollback took back the row of the other connection, so only the row from the start
        // may be there.
        QCOMPARE(names(data + QLatin1String("/nuvik.db")), QStringList({QStringLiteral("홍길동")}));
    }

    // "복구 시험" of archives the program did not make, hostile ones among them: a clear refusal, nothing
    // left in the temporary folder, nothing written beside the archive.
    void theRestoreTrialRefusesWhatWouldNotRestore_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a zip") << "not a zip"
                                   << "압축 파일이 손상되어 복구할 수 없습니다.";
        QTest::newRow("path in a name") << "path"
                                        << "압축 파일에 올바르지 않은 파일 이름이 있어 복구할 수 없습니다.";
        QTest::newRow("no database") << "no database"
                                     << "압축 파일에 자료 파일이 없어 복구할 수 없습니다.";
        QTest::newRow("damaged database") << "damaged"
                                          << "압축 파일의 자료에 문제가 있어 복구할 수 없습니다.";
        QTest::newRow("bomb") << "bomb"
                              << "압축 파일을 풀 수 없어 복구할 수 없습니다.";
    }
    void theRestoreTrialRefusesWhatWouldNotRestore() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("outside.zip"));
        QByteArray database;
        {
            // Only the bytes of the database are needed; the inner block removes its folder before
            // the trial starts.
            QTemporaryDir made;
            makeDatabase(made.filePath(QStringLiteral("a.db")), {QStringLiteral("홍길동")});
            database = readFile(made.filePath(QStringLiteral("a.db")));
        }
        QByteArray damaged = database;
        // Overwrites every seventh byte with the low eight bits of its position: 0 at 4096, 7 at
        // 4103. The first 4096 bytes stay, so the file still begins like a database and the damage
        // shows only on a closer look.
        for (qsizetype i = 4096; i < damaged.size(); i += 7)
            damaged[i] = char(i);
        ZipArchive::Limits limits;
        // Small limits make a small bomb enough. Its 8 MiB of zero bytes shrink under deflate to
        // roughly a thousandth, far beyond 50 to 1.
        limits.ratioFrom = 4096;
        limits.ratio = 50;
        if (kind == QLatin1String("not a zip"))
            writeFile(archive, QByteArray(3000, 'Z'));
        else if (kind == QLatin1String("path"))
            QCOMPARE(makeZip(archive, {{QStringLiteral("../nuvik.db"), database}}), QString());
        else if (kind == QLatin1String("no database"))
            QCOMPARE(makeZip(archive, {{QStringLiteral("memo.txt"), "memo"}}), QString());
        else if (kind == QLatin1String("damaged"))
            QCOMPARE(makeZip(archive, {{QStringLiteral("nuvik.db"), damaged}}), QString());
        else
            QCOMPARE(makeZip(archive, {{QStringLiteral("nuvik.db"), QByteArray(8 << 20, '\0')}}), QString());
        QTemporaryDir temp; // the system's temporary folder while the trial runs
        const QByteArray oldTemp = qgetenv("TMPDIR");
        // Set after the other temporary folders were created, so that whatever appears in temp
        // comes from the trial.
        qputenv("TMPDIR", temp.path().toUtf8());
        // A guard and not a plain call at the end, because a failing check returns early and later
        // tests would keep the folder that is deleted here.
        const auto restoreTemp = qScopeGuard([&] { qputenv("TMPDIR", oldTemp); });
        const RestoreTrial::Report report = RestoreTrial::run(archive, limits);
        QVERIFY2(report.error.startsWith(message), qPrintable(report.error));
        QVERIFY(
            RestoreTrial::describe(archive, report).startsWith(QStringLiteral("복구 시험: outside.zip\r\r")));
        QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({QStringLiteral("outside.zip")}));
        // An entry "../nuvik.db" unpacked beside the archive would land one level up, which the
        // two listings above do not cover.
        QVERIFY(!QFileInfo::exists(QFileInfo(dir.path()).absolutePath() + QStringLiteral("/nuvik.db")));
    }

private:
    // Lives as long as the test object, so trashed files add up over the tests and are deleted at
    // the end of the run.
    QTemporaryDir m_trash;
};

// The .moc file is included below because a class with Q_OBJECT is defined in this .cpp, where no
// header carries it to moc.
QTEST_MAIN(TestDataBackup)
#include "tst_DataBackup.moc"
