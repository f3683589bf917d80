/*
 * Drives the backup code end to end on a small shop. Each test opens its own DatabaseFixture, puts
 * in rows and makes an archive; most then read the result message, the record file and the shelf
 * list, which must agree with each other. Damage comes in two ways: a hook that alters the archive
 * between its writing and its check, and a dump shortened before it is zipped. Tests that must
 * leave the shop alone take digests or row snapshots first and compare them afterwards. The hook
 * is shared by all tests, so cleanup() clears it after each one.
 */
#include "maintenance/ArchiveCheck.h"
#include "maintenance/ArchiveContents.h"
#include "maintenance/BackupCopy.h"
#include "maintenance/BackupLock.h"
#include "maintenance/BackupRecord.h"
#include "maintenance/BackupShelf.h"
#include "maintenance/DataBackup.h"
#include "maintenance/RestoreTrial.h"
#include "platform/ZipArchive.h"
#include "store/AliasRegistry.h"
#include "store/TableDump.h"
#include "support/DatabaseFixture.h"
#include "support/ReadOnlyDir.h"
#include "support/ScratchDisk.h"
#include "support/TableSnapshot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <zip.h>

// Every backup is read back and checked before it counts, on SQLite (the database file) and on a server
// (the dump of its rows); the second place gets a copy or one line saying why not; "복구 시험" reads an
// archive without touching the shop.
class TestVerifiedBackup : public QObject {
    Q_OBJECT
private:
    // A file that cannot be opened gives an empty array, just as an empty file does, so a test
    // that cares about the difference checks for existence as well.
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Replaces the whole file, since WriteOnly truncates. QVERIFY returns only from this helper:
    // the failure is recorded, but the calling test runs on.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The archive entry that holds the data depends on the engine: the dump on PostgreSQL, the
    // database file on SQLite.
    static QString databaseEntry() {
        return QLatin1String(DatabaseFixture::onPostgres() ? TableDump::FileName : "nuvik.db");
    }
    // Two customers and three sales, entered in the order 05-01, 05-03, 05-02. The latest date and
    // the last row entered are therefore different sales, which lets the trial test tell "last
    // booking" from "newest entry".
    static void fillShop() {
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00001', '김철수')"));
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00002', '이영희')"));
        const char* sales[][4] = {{"2024-05-01", "00001", "사료", "15000"},
                                  {"2024-05-03", "00002", "간식", "3000"},
                                  {"2024-05-02", "00001", "목줄", "9000"}};
        for (const auto& s : sales)
            DatabaseFixture::sql(QStringLiteral("INSERT INTO SangpumOut (GDate, Gono, Name, SangpumName, Su, "
                                                "OutPay) VALUES (?, ?, '손님', ?, 1, ?)"),
                                 {QString::fromUtf8(s[0]), QString::fromUtf8(s[1]), QString::fromUtf8(s[2]),
                                  QString::fromUtf8(s[3]).toDouble()});
    }
    // Every file below the folder with a digest of its bytes (the SQLite shared-memory index, which readers
    // touch, by name only).
    static QMap<QString, QByteArray> filesUnder(const QString& folder) {
        // Keyed by path, so two maps are equal only if no file was added, removed, renamed or
        // changed.
        QMap<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files[path] = path.endsWith(QLatin1String("-shm"))
                              ? QByteArray("-")
                              : QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256);
        }
        return files;
    }
    // Flips one byte in the middle of the entry's deflated data, where no header or directory notices it.
    static void flipInside(const QString& archive, const QString& entry) {
        // libzip is asked only for the compressed size of the entry; the byte itself is changed in
        // the raw file, because writing through libzip would store a matching checksum.
        int error = 0;
        zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
        QVERIFY(zip);
        zip_stat_t st;
        QCOMPARE(zip_stat(zip, entry.toUtf8().constData(), 0, &st), 0);
        // Closes without writing, so the bytes read next are those of the archive as it was made.
        zip_discard(zip);
        QByteArray bytes = readFile(archive);
        const QByteArray header = QByteArray("PK\x03\x04", 4);
        qsizetype at = -1;
        // Walks the local file headers until the one followed by the wanted name. The fixed part
        // of such a header is 30 bytes and the name comes straight after it.
        for (qsizetype h = bytes.indexOf(header); h >= 0; h = bytes.indexOf(header, h + 1))
            if (bytes.mid(h + 30, entry.size()) == entry.toUtf8()) {
                at = h;
                break;
            }
        QVERIFY(at >= 0);
        const auto u16 = [&](qsizetype p) { return quint8(bytes[p]) | quint8(bytes[p + 1]) << 8; };
        // The name length is at offset 26 and the extra field length at 28, both little-endian.
        // With a header at 0, an 8-byte name and no extra field, the data starts at 0 + 30 + 8 + 0
        // = 38.
        const qsizetype data = at + 30 + u16(at + 26) + u16(at + 28);
        // XOR with a non-zero value is certain to change the byte, and the file keeps its length,
        // so all offsets in the directory still hold. For 1000 compressed bytes it is byte 500 of
        // the data.
        bytes[data + qsizetype(st.comp_size / 2)] = char(bytes[data + qsizetype(st.comp_size / 2)] ^ 0x5a);
        writeFile(archive, bytes);
    }
    static QString dataDir() { return AliasRegistry::dataDir(); }

private slots:
    // XDG_DATA_HOME is the base of the user's data on Linux desktops, the home trash included.
    // Pointing it at a temporary folder keeps the tests out of the real one.
    void init() { qputenv("XDG_DATA_HOME", m_trash.path().toUtf8()); }
    // Runs after a failed test too, so a hook set there cannot damage the archives of the next
    // test.
    void cleanup() { ArchiveCheck::setBeforeReadBack({}); }

    void aBackupIsReadBackAndItsResultKeptBesideIt() {
        DatabaseFixture shop;
        fillShop();
        const QString archive = DataBackup::archivePath(QDate(2024, 5, 10));
        const DataBackup::Result made = DataBackup::makeArchive(archive, dataDir());
        QVERIFY2(made.ok, qPrintable(made.error));
        // The counts come from fillShop(): 2 customers, no animals, 3 sales. Only the start is
        // compared, as more text follows the last comma.
        QVERIFY2(
            made.checked.startsWith(QStringLiteral("백업을 확인했습니다: 고객 2명, 동물 0마리, 판매 3건, ")),
            qPrintable(made.checked));
        QStringList names;
        QVERIFY(ZipArchive::list(archive, &names, nullptr));
        QVERIFY(names.contains(databaseEntry()));
        const BackupRecord::Line line =
            BackupRecord::find(DataBackup::backupFolder(), QStringLiteral("2024-05-10.zip"));
        QVERIFY(line.verified);
        // The record keeps the same summary as the message, without its leading sentence, so the
        // two can't drift apart unnoticed.
        QCOMPARE(QStringLiteral("백업을 확인했습니다: ") + line.text, made.checked);
        // A plain text file any editor opens, beside the archives.
        QVERIFY(QString::fromUtf8(readFile(DataBackup::backupFolder() + QStringLiteral("/백업확인.txt")))
                    .startsWith(QStringLiteral("2024-05-10.zip\t확인\t")));
        const QList<BackupShelf::Item> shelf = BackupShelf::list();
        // No second place is set in this test, so the one archive appears once; the record file
        // beside it is not listed.
        QCOMPARE(shelf.size(), 1);
        QCOMPARE(shelf.first().check, BackupShelf::Check::Verified);
        QCOMPARE(shelf.first().size, QFileInfo(archive).size());
    }

    // One byte flipped inside the database entry after it was written: the archive is kept under a name
    // that says so, and the day's archive made before stays the day's.
    void aDamagedArchiveIsReportedAndNeverTheDays() {
        DatabaseFixture shop;
        fillShop();
        const QString archive = DataBackup::archivePath(QDate(2024, 5, 10));
        QVERIFY(DataBackup::makeArchive(archive, dataDir()).ok);
        // Taken before the second run, to prove later that a failed backup leaves the earlier
        // archive of the same day byte for byte.
        const QByteArray good = readFile(archive);
        // One more customer makes the second backup differ in content from the first, so putting
        // it in place of the first could not pass unseen.
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00003', '나중')"));
        const QString entry = databaseEntry();
        // The hook gets the path of the archive just written and spoils it before it is read back.
        // The entry name is captured by value because the hook outlives this statement.
        ArchiveCheck::setBeforeReadBack([entry](const QString& written) { flipInside(written, entry); });
        const DataBackup::Result made = DataBackup::makeArchive(archive, dataDir());
        QVERIFY(!made.ok);
        const QString failed = DataBackup::backupFolder() + QStringLiteral("/2024-05-10_확인실패.zip");
        QVERIFY2(made.error.startsWith(QStringLiteral("백업한 파일을 다시 읽어 보니 온전하지 않아 오늘의 "
                                                      "백업으로 쓰지 않습니다.\r\r")),
                 qPrintable(made.error));
        QVERIFY(made.error.endsWith(QStringLiteral("이 파일은 %1 이름으로 남겨 두었습니다.").arg(failed)));
        QCOMPARE(readFile(archive), good);
        QVERIFY(QFileInfo::exists(failed));
        QVERIFY(!BackupRecord::find(DataBackup::backupFolder(), QStringLiteral("2024-05-10_확인실패.zip"))
                     .verified);
        // Results are kept per file name: the failed attempt has its own, and the good result of
        // the day's archive is not overwritten.
        QVERIFY(BackupRecord::find(DataBackup::backupFolder(), QStringLiteral("2024-05-10.zip")).verified);
        QStringList checks;
        for (const BackupShelf::Item& item : BackupShelf::list())
            checks << QFileInfo(item.path).fileName() + QLatin1Char(' ') + BackupShelf::checkText(item.check);
        // Sorted so that the order of the shelf does not matter here; '.' comes before '_', which
        // puts the day's archive first.
        checks.sort();
        QCOMPARE(checks, QStringList({QStringLiteral("2024-05-10.zip 확인됨"),
                                      QStringLiteral("2024-05-10_확인실패.zip 확인 실패")}));
    }

    // A dump cut short loses its closing mark: the trial and the restore refuse it, and the shop stays.
    void aDumpCutShortIsRefused() {
        DatabaseFixture shop;
        fillShop();
        QTemporaryDir work;
        const QString dump = work.filePath(QStringLiteral("nuvik.dump"));
        TableDump::write(dump, QStringLiteral("TEST"));
        // The whole dump is accepted first, so the refusal further down can only come from the 12
        // bytes taken off its end.
        QVERIFY(ArchiveContents::ofDump(dump).problem.isEmpty());
        QCOMPARE(ArchiveContents::ofDump(dump).count(QStringLiteral("Gomast")), 2);
        QByteArray bytes = readFile(dump);
        bytes.chop(12);
        writeFile(dump, bytes);
        QVERIFY(!ArchiveContents::ofDump(dump).problem.isEmpty());
        const QString archive = work.filePath(QStringLiteral("cut.zip"));
        QString error;
        // The zip is made from the already shortened dump and is itself intact. The refusal must
        // therefore come from reading the dump, not from a zip checksum.
        QVERIFY(ZipArchive::write(archive, {{QStringLiteral("nuvik.dump"), dump}}, {}, &error));

        const RestoreTrial::Report trial = RestoreTrial::run(archive);
        QVERIFY(trial.error.startsWith(QStringLiteral("압축 파일의 자료에 문제가 있어 복구할 수 없습니다.")));
        // Taken after the trial and just before the restore, so the comparison below speaks for
        // the restore alone.
        const QStringList before = TableSnapshot::all();
        const DataBackup::RestoreResult restored =
            DataBackup::restore(archive, dataDir(), {}, {}, [] { return true; });
        QVERIFY(!restored.ok);
        QCOMPARE(TableSnapshot::all(), before);
    }

    void theRestoreTrialShowsWhatAnArchiveHoldsAndChangesNothing() {
        DatabaseFixture shop;
        fillShop();
        const QString archive = DataBackup::archivePath(QDate(2024, 5, 10));
        QVERIFY(DataBackup::makeArchive(archive, dataDir()).ok);
        // Taken after the archive is made, so the files the backup itself writes are in both maps
        // and only the trial can cause a difference.
        const QMap<QString, QByteArray> files = filesUnder(shop.home.path());
        const QStringList rows = TableSnapshot::all();

        const RestoreTrial::Report report = RestoreTrial::run(archive);
        QVERIFY2(report.error.isEmpty(), qPrintable(report.error));
        QCOMPARE(report.contents.count(QStringLiteral("Gomast")), 2);
        // The latest sale date, although the row of 05-02 was entered after it.
        QCOMPARE(report.contents.lastBooking, QStringLiteral("2024-05-03"));
        QCOMPARE(report.contents.newestSales.size(), 3);
        QCOMPARE(report.contents.newestSales.first(),
                 QStringList({"2024-05-02", "손님", "목줄", "1", "9000"})); // the last one entered
        const QString text = RestoreTrial::describe(archive, report);
        QVERIFY2(text.startsWith(
                     QStringLiteral("복구 시험: 2024-05-10.zip - 복구할 수 있습니다. 가게의 자료는 "
                                    "바뀌지 않았습니다.\r\r파일 1개, 고객 2명, 마지막 거래일 2024-05-03\r")),
                 qPrintable(text));
        // Newest entry first, whatever the dates: 05-02, 05-03, 05-01 is the reverse of the order
        // in fillShop(). Lines are parted by \r and none follows the last one.
        QVERIFY(text.endsWith(
            QStringLiteral("최근 판매:\r2024-05-02 손님 목줄 1 9000\r2024-05-03 손님 간식 1 3000\r"
                           "2024-05-01 손님 사료 1 15000")));
        // Both checks are needed: the digests show files added or changed under the shop's folder,
        // while rows held by a server show up only in the table snapshot.
        QCOMPARE(filesUnder(shop.home.path()), files);
        QCOMPARE(TableSnapshot::all(), rows);
    }

    void theSecondPlaceKeepsTheNewestArchives() {
        DatabaseFixture shop;
        fillShop();
        QTemporaryDir usb;
        // Keeps two archives, so the third copy in the loop below pushes out that of 05-01.
        QVERIFY(BackupCopy::setFolder(usb.path(), 2));
        QVERIFY(BackupLock::store(false, false, QString()));                            // copies as they are
        writeFile(usb.filePath(QStringLiteral("notes.zip")), "not an archive of ours"); // never removed
        for (int day = 1; day <= 3; ++day) {
            const QString archive = DataBackup::archivePath(QDate(2024, 5, day));
            const DataBackup::Result made = DataBackup::makeArchive(archive, dataDir());
            QVERIFY2(made.ok, qPrintable(made.error));
            QCOMPARE(made.copyProblem, QString());
            // Equal bytes show that the copy is the archive itself, not one packed again.
            QCOMPARE(readFile(usb.filePath(QFileInfo(archive).fileName())), readFile(archive));
            QTest::qWait(20); // distinct modification times
        }
        QStringList kept = QDir(usb.path()).entryList(QDir::Files);
        kept.sort();
        QCOMPARE(kept, QStringList({"2024-05-02.zip", "2024-05-03.zip", "notes.zip", "백업확인.txt"}));
        QVERIFY(BackupRecord::find(usb.path(), QStringLiteral("2024-05-03.zip")).verified);
        int second = 0;
        // Four files remain in the second place and three are counted: the two copies and
        // notes.zip. The record file is not a shelf item.
        for (const BackupShelf::Item& item : BackupShelf::list())
            second += item.second ? 1 : 0;
        QCOMPARE(second, 3);
    }

    // A missing, full or read-only second place: one line, the shop's own archive stands.
    void aSecondPlaceThatCannotTakeTheCopyGivesOneLine_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("missing") << "missing"
                                 << "폴더가 없습니다. 저장 장치가 연결되어 있는지 확인하세요";
        QTest::newRow("full") << "full"
                              << "디스크 공간이 부족합니다";
        // The reason is left empty, so this row accepts whatever reason is given and checks only
        // the text around it.
        QTest::newRow("read-only") << "read-only"
                                   << "";
    }
    void aSecondPlaceThatCannotTakeTheCopyGivesOneLine() {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        DatabaseFixture shop;
        fillShop();
        // Declared outside the branches so that the disk or sealed folder lasts until the final
        // checks; both are released before the shop fixture.
        std::unique_ptr<ScratchDisk> disk;
        std::unique_ptr<ReadOnlyDir> sealed;
        // The "missing" row uses this path, which is never created.
        QString folder = shop.home.filePath(QStringLiteral("usb-not-plugged-in"));
        if (kind == QLatin1String("full")) {
            disk = std::make_unique<ScratchDisk>(64 * 1024);
            // Where the machine cannot provide the disk, the row is skipped rather than failed.
            if (!disk->isMounted())
                QSKIP(qPrintable(disk->why()));
            QVERIFY(disk->fill());
            folder = disk->path();
        } else if (kind == QLatin1String("read-only")) {
            sealed = std::make_unique<ReadOnlyDir>();
            if (!sealed->isUsable())
                QSKIP(qPrintable(sealed->why()));
            QVERIFY(sealed->seal());
            folder = sealed->path();
        }
        // For the missing folder this list is empty, and so is the one at the end; that row is
        // decided by the existence check instead.
        const QStringList before =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Setting the folder succeeds for the missing one too; the trouble is reported only when a
        // copy is tried.
        QVERIFY(BackupCopy::setFolder(folder, 14));
        const QString archive = DataBackup::archivePath(QDate(2024, 5, 10));
        const DataBackup::Result made = DataBackup::makeArchive(archive, dataDir());
        // A failed copy does not fail the backup: ok stays true and the trouble is told in
        // copyProblem alone.
        QVERIFY2(made.ok, qPrintable(made.error));
        QVERIFY(made.checked.startsWith(QStringLiteral("백업을 확인했습니다: ")));
        const QString prefix = QStringLiteral("외부 백업 폴더에 복사하지 못했습니다: ");
        const QString suffix = QStringLiteral(" (%1). 이 PC의 백업은 저장되었습니다.").arg(folder);
        QVERIFY2(made.copyProblem.startsWith(prefix + why) && made.copyProblem.endsWith(suffix),
                 qPrintable(made.copyProblem));
        // Other messages use \r between lines, so both line break characters are ruled out.
        QVERIFY(!made.copyProblem.contains(QLatin1Char('\r')) &&
                !made.copyProblem.contains(QLatin1Char('\n')));
        QVERIFY(BackupRecord::find(DataBackup::backupFolder(), QStringLiteral("2024-05-10.zip")).verified);
        // No partly written copy may stay behind in the full folder.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        // The backup must not create the missing folder: with the device unplugged, copies would
        // end up on the PC's own disk.
        QCOMPARE(QFileInfo::exists(folder), kind != QLatin1String("missing"));
    }

private:
    // Lives as long as the test object, so the path set in init() stays valid for every test.
    QTemporaryDir m_trash;
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestVerifiedBackup)
#include "tst_VerifiedBackup.moc"
