/*
 * Checks archives locked with a password from end to end: how the password is kept, which archives
 * get the lock, and what a restore or a trial does with a right, wrong or missing one. Most cases
 * open a DatabaseFixture, store the lock settings through BackupLock, make an archive, change a
 * row and then restore. The changed row tells the two outcomes apart: it is gone after a restore
 * and still there after a refusal. Where 7z is installed it serves as an independent reader and
 * writer of the same archives; without it those parts are skipped.
 */
#include "maintenance/ArchiveCheck.h"
#include "maintenance/BackupCopy.h"
#include "maintenance/BackupLock.h"
#include "maintenance/DataBackup.h"
#include "maintenance/RestoreTrial.h"
#include "platform/IniFile.h"
#include "platform/ZipArchive.h"
#include "store/AliasRegistry.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/ResidentKey.h"
#include "store/TableDump.h"
#include "support/DatabaseFixture.h"
#include "support/TableSnapshot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <zip.h>

// Archives locked with the backup password (AES-256): written and read back with it, opened by 7-Zip,
// restored and tried only with it; wrong, missing or foreign locks are refused with the shop unchanged.
class TestLockedBackup : public QObject {
    Q_OBJECT
private:
    // Eleven characters, so it passes the minimum of eight, and the Hangul in it shows that
    // passwords beyond ASCII work as well.
    const QString Password = QStringLiteral("멍멍-pet-2024");
    // 7-Zip makes zip locks with ASCII passwords only.
    const QString SevenZipPassword = QStringLiteral("pet-shop-2024");

    // Gives empty bytes for a file that cannot be opened, so two missing files compare as equal;
    // where that matters, a test also checks that the content is not empty.
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString dataDir() { return AliasRegistry::dataDir(); }
    // On PostgreSQL the archive carries a dump of the tables, otherwise the database file itself,
    // so tests must ask here for the entry's name.
    static QString databaseEntry() {
        return QLatin1String(DatabaseFixture::onPostgres() ? TableDump::FileName : Database::FileName);
    }
    static void fillShop() {
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00001', '김철수')"));
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00002', '이영희')"));
    }
    // Maps the path of each file to a hash, so equal maps mean that no file was added, removed or
    // changed. Subfolders are not entered. The "-shm" file is left out: SQLite rewrites this
    // shared index while merely reading, so it may differ although the data is the same.
    static QMap<QString, QByteArray> dataFiles() {
        QMap<QString, QByteArray> files;
        QDirIterator it(dataDir(), QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.endsWith(QLatin1String("-shm")))
                files[path] = QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256);
        }
        return files;
    }
    // Returns 7-Zip's own exit code, or -1 if it could not start, ran longer than a minute or
    // crashed. As -1 is not one of its codes, a test expecting 2 for a wrong password is not
    // fooled by a missing program.
    static int sevenZip(const QStringList& arguments, QString* output = nullptr) {
        QProcess run;
        run.start(QStringLiteral("7z"), arguments);
        if (!run.waitForFinished(60000))
            return -1;
        if (output)
            *output = QString::fromLocal8Bit(run.readAllStandardOutput());
        return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
    }
    static bool haveSevenZip() { return !QStandardPaths::findExecutable(QStringLiteral("7z")).isEmpty(); }
    // The restore screen's way: the database let go while files move, then taken again.
    static DataBackup::RestoreResult restore(const QString& archive, const QString& password) {
        return DataBackup::restore(
            archive, dataDir(), {}, [] { Database::close(); }, [] { return Database::openConfigured(); }, {},
            password);
    }
    // A locked archive of the shop as it is now, in the backup folder.
    QString lockedArchive() {
        // QVERIFY contains a plain return, which does not compile in a function returning a
        // QString, so it sits in a lambda called on the spot. A failure is recorded, but the
        // function goes on. The first flag locks the archives on this PC, the second those for the
        // second place.
        [&] { QVERIFY(BackupLock::store(true, true, Password)); }();
        const QString archive = DataBackup::archivePath(QDate(2024, 5, 10));
        const DataBackup::Result made = DataBackup::makeArchive(archive, dataDir());
        [&] { QVERIFY2(made.ok, qPrintable(made.error)); }();
        return archive;
    }

private slots:
    void init() { qputenv("XDG_DATA_HOME", m_trash.path().toUtf8()); }

    void thePasswordIsKeptSealedWithAKeyOnlyTheUserReads() {
        DatabaseFixture shop;
        QVERIFY(BackupLock::locksCopy()); // on by default for the second place
        QVERIFY(!BackupLock::locksLocal());
        QVERIFY(!BackupLock::hasPassword());
        // Both entries are the same, so it is the length, five characters, that is refused.
        QCOMPARE(BackupLock::refusal(QStringLiteral("short"), QStringLiteral("short")),
                 QStringLiteral("백업 암호는 8자 이상으로 정하세요."));
        QCOMPARE(BackupLock::refusal(Password, Password + QLatin1Char('x')),
                 QStringLiteral("두 번 입력한 백업 암호가 서로 다릅니다."));
        QVERIFY(BackupLock::refusal(Password, Password).isEmpty());
        QVERIFY(BackupLock::store(false, true, Password));
        QCOMPARE(BackupLock::password(), Password);
        const QByteArray ini = readFile(DatabaseSetup::iniPath());
        // The settings file may hold the sealed form only. Both checks are needed: the entry is
        // there, and the password in plain UTF-8 is not.
        QVERIFY(ini.contains("LockSealed="));
        QVERIFY(!ini.contains(Password.toUtf8()));
        // Neither in the data folder nor beside the archives: no backup ever holds it.
        QVERIFY(!BackupLock::keyPath().startsWith(dataDir() + QLatin1Char('/')));
        QVERIFY(!BackupLock::keyPath().startsWith(DataBackup::backupFolder() + QLatin1Char('/')));
        // For a file of the current user Qt reports the same rights twice, as Owner and as User.
        // The User bits are masked out, so what remains must be exactly read and write for the
        // owner; a bit for group or others fails the test.
        QCOMPARE(QFile::permissions(BackupLock::keyPath()) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        // Storing the settings alone keeps the password; without this PC's key it cannot be opened.
        QVERIFY(BackupLock::store(true, false, QString()));
        QCOMPARE(BackupLock::localPassword(), Password);
        // The second flag is now off, so there is no password for the second place although one is
        // still stored.
        QCOMPARE(BackupLock::copyPassword(), QString());
        QVERIFY(QFile::remove(BackupLock::keyPath()));
        QCOMPARE(BackupLock::password(), QString());
    }

    // The second place gets a locked copy, read back whole with the password; 7-Zip opens it only with it.
    void theSecondPlaceGetsALockedCopy() {
        DatabaseFixture shop;
        fillShop();
        QTemporaryDir usb;
        QVERIFY(BackupCopy::setFolder(usb.path(), 3));
        QVERIFY(BackupLock::store(false, true, Password));
        const QString archive = DataBackup::archivePath(QDate(2024, 5, 10));
        const DataBackup::Result made = DataBackup::makeArchive(archive, dataDir());
        QVERIFY2(made.ok, qPrintable(made.error));
        QCOMPARE(made.copyProblem, QString());
        const QString copy = usb.filePath(QStringLiteral("2024-05-10.zip"));
        // One backup gives two files with different locks: the settings above leave the archive on
        // this PC open and lock only the copy.
        QCOMPARE(ZipArchive::lock(archive), ZipArchive::Lock::None);
        QCOMPARE(ZipArchive::lock(copy), ZipArchive::Lock::Aes256);
        QVERIFY(ZipArchive::opens(copy, Password));
        QVERIFY(!ZipArchive::opens(copy, QStringLiteral("wrong-password")));
        QVERIFY(!readFile(copy).contains("SQLite format 3")); // the database's header is not readable

        // The open archive is unpacked as the reference for what 7-Zip later gets out of the
        // locked copy.
        QTemporaryDir plain, unlocked;
        QString error;
        QVERIFY2(ZipArchive::extract(archive, plain.path(), {}, {}, &error), qPrintable(error));
        // Comes only after the checks that do without 7-Zip, so these still run where it is not
        // installed.
        if (!haveSevenZip())
            QSKIP("7z (p7zip-full) is not installed");
        QString listing;
        QCOMPARE(sevenZip({QStringLiteral("l"), QStringLiteral("-slt"), copy}, &listing), 0);
        QVERIFY2(listing.contains(QStringLiteral("AES-256")), qPrintable(listing));
        // 2 is 7-Zip's code for a fatal error. Its switches -p and -o take their value without a
        // blank, hence the joined strings.
        QCOMPARE(sevenZip({QStringLiteral("t"), QStringLiteral("-pwrong-password"), copy}), 2);
        QCOMPARE(sevenZip({QStringLiteral("x"), QStringLiteral("-p") + Password,
                           QStringLiteral("-o") + unlocked.path(), copy}),
                 0);
        QCOMPARE(readFile(unlocked.filePath(databaseEntry())), readFile(plain.filePath(databaseEntry())));
        // Without this the comparison above would also pass if the entry were missing on both
        // sides.
        QVERIFY(!readFile(unlocked.filePath(databaseEntry())).isEmpty());
    }

    // On by default for the second place, but neither a password nor a resident key yet: the copy still
    // goes, and the user is told.
    void aCopyWithoutAPasswordSaysSo() {
        DatabaseFixture shop;
        QTemporaryDir usb;
        QVERIFY(BackupCopy::setFolder(usb.path(), 3));
        const DataBackup::Result made =
            DataBackup::makeArchive(DataBackup::archivePath(QDate(2024, 5, 10)), dataDir());
        QVERIFY2(made.ok, qPrintable(made.error));
        // The missing lock does not make the backup fail: ok stays true and the warning travels
        // separately in copyProblem.
        QCOMPARE(made.copyProblem,
                 QStringLiteral("외부 백업 폴더에 암호 없이 복사했습니다: 백업 암호가 정해지지 "
                                "않았습니다. 자료 백업 화면에서 암호를 정하세요."));
        QCOMPARE(ZipArchive::lock(usb.filePath(QStringLiteral("2024-05-10.zip"))), ZipArchive::Lock::None);
    }

    // With no password of its own the second place is locked with this PC's recovery text: the copy opens
    // with the text as staff type it from the paper (lower case, blanks for hyphens) and no other.
    void withoutAPasswordTheRecoveryTextLocksTheCopy() {
        DatabaseFixture shop;
        fillShop();
        // Asking for the key has to come before the backup. In the test above nobody asks for it,
        // and there the copy goes out without a lock.
        const QString recovery = ResidentKey::recoveryText(ResidentKey::key());
        QTemporaryDir usb;
        QVERIFY(BackupCopy::setFolder(usb.path(), 3));
        QVERIFY(!BackupLock::hasPassword());
        QCOMPARE(BackupLock::copyPassword(), recovery);
        QCOMPARE(BackupLock::localPassword(), QString()); // this PC's archives only when asked
        const QString archive = DataBackup::archivePath(QDate(2024, 5, 10));
        const DataBackup::Result made = DataBackup::makeArchive(archive, dataDir());
        QVERIFY2(made.ok, qPrintable(made.error));
        QCOMPARE(made.copyProblem, QString());
        const QString copy = usb.filePath(QStringLiteral("2024-05-10.zip"));
        QCOMPARE(ZipArchive::lock(copy), ZipArchive::Lock::Aes256);
        QCOMPARE(ZipArchive::lock(archive), ZipArchive::Lock::None);

        const QString asTyped = recovery.toLower().replace(QLatin1Char('-'), QLatin1Char(' '));
        QCOMPARE(BackupLock::typed(asTyped), recovery);
        // The password has hyphens and small letters too, so this shows that only a recovery text
        // is rewritten.
        QCOMPARE(BackupLock::typed(Password), Password); // a password stays as it is
        QString mistyped = asTyped;
        // A first character 2 becomes 3 and anything else becomes 2, so the text is certain to
        // differ, and in just one place.
        mistyped[0] = mistyped[0] == QLatin1Char('2') ? QLatin1Char('3') : QLatin1Char('2');
        // Changed after the backup, so that the first name coming back proves the rows were taken
        // from the copy.
        DatabaseFixture::sql(QStringLiteral("UPDATE Gomast SET Name = '나중이름' WHERE Gono = '00001'"));
        const QStringList before = TableSnapshot::all();
        const DataBackup::RestoreResult refused = restore(copy, BackupLock::typed(mistyped));
        QVERIFY(!refused.ok);
        QCOMPARE(refused.error,
                 QStringLiteral("백업 암호가 맞지 않아 복구하지 않습니다. 자료는 그대로입니다."));
        QCOMPARE(TableSnapshot::all(), before);
        const DataBackup::RestoreResult restored = restore(copy, BackupLock::typed(asTyped));
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QCOMPARE(DatabaseFixture::column(QStringLiteral("SELECT Name FROM Gomast ORDER BY Gono")),
                 QStringList({QStringLiteral("김철수"), QStringLiteral("이영희")}));
        if (!haveSevenZip())
            QSKIP("7z (p7zip-full) is not installed");
        // 7-Zip is given the text with its hyphens and capitals, the exact password of the
        // archive; the tolerance for other spellings lies in BackupLock::typed alone.
        QCOMPARE(sevenZip({QStringLiteral("t"), QStringLiteral("-p") + recovery, copy}), 0);
    }

    // A locked archive of this PC is read back with the password: damage inside it is still found.
    void aLockedArchiveIsReadBackWithItsPassword() {
        DatabaseFixture shop;
        fillShop();
        // Made before the hook is set, so this archive stays whole and only the one of the next
        // day is damaged.
        const QString archive = lockedArchive();
        QCOMPARE(ZipArchive::lock(archive), ZipArchive::Lock::Aes256);
        // The object needs a name: it must live until makeArchive has run, as its destructor takes
        // the hook away again.
        ArchiveCheckHook damage([](const QString& fresh) {
            QFile file(fresh);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const qint64 middle = file.size() / 2;
            file.seek(middle);
            const char byte = file.read(1).at(0);
            // Reading moved the position on by one, so it goes back to overwrite the same byte.
            // XOR with 0x5a changes any value, for example 0x00 to 0x5a, and the file keeps its
            // size, so only reading the content can show the damage.
            file.seek(middle);
            file.write(QByteArray(1, char(byte ^ 0x5a)));
        });
        const DataBackup::Result damaged =
            DataBackup::makeArchive(DataBackup::archivePath(QDate(2024, 5, 11)), dataDir());
        QVERIFY(!damaged.ok);
        QVERIFY2(damaged.error.startsWith(QStringLiteral("백업한 파일을 다시 읽어 보니 온전하지 않아")),
                 qPrintable(damaged.error));
    }

    void aLockedArchiveRestoresWithItsPasswordOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("none") << QString()
                              << QStringLiteral(
                                     "암호가 걸린 백업입니다. 백업 암호를 입력해야 복구할 수 있습니다.");
        QTest::newRow("wrong") << QStringLiteral("not-the-password")
                               << QStringLiteral(
                                      "백업 암호가 맞지 않아 복구하지 않습니다. 자료는 그대로입니다.");
        // An empty refusal marks the row that must succeed. Its typed value is not used; the test
        // puts in Password instead.
        QTest::newRow("right") << QString() << QString();
    }
    void aLockedArchiveRestoresWithItsPasswordOnly() {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        DatabaseFixture shop;
        fillShop();
        const QString archive = lockedArchive();
        DatabaseFixture::sql(QStringLiteral("UPDATE Gomast SET Name = '나중이름' WHERE Gono = '00001'"));
        const QStringList before = TableSnapshot::all();
        const QMap<QString, QByteArray> files = dataFiles();
        const QString password = refusal.isEmpty() ? Password : typed;

        // Runs before the restore, so in the refused rows the comparisons below cover both calls:
        // neither may change the tables or the files. Both must also give the same message.
        const RestoreTrial::Report trial = RestoreTrial::run(archive, {}, password);
        QCOMPARE(trial.error, refusal);
        const DataBackup::RestoreResult restored = restore(archive, password);
        QCOMPARE(restored.ok, refusal.isEmpty());
        if (!refusal.isEmpty()) {
            QCOMPARE(restored.error, refusal);
            QCOMPARE(TableSnapshot::all(), before);
            QCOMPARE(dataFiles(), files);
            return;
        }
        // The trial counts the rows inside the archive, the two from fillShop.
        QCOMPARE(trial.contents.count(QStringLiteral("Gomast")), 2);
        QCOMPARE(DatabaseFixture::column(QStringLiteral("SELECT Name FROM Gomast ORDER BY Gono")),
                 QStringList({QStringLiteral("김철수"), QStringLiteral("이영희")}));
    }

    // Archives a backup never is: cut short, locked another way (ZipCrypto by 7-Zip, one entry plain among
    // locked ones). Refused before anything is replaced.
    void hostileLockedArchivesAreRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal");
        const QString other =
            QStringLiteral("압축 파일에 백업과 다른 방식으로 잠긴 파일이 있어 복구하지 않습니다.");
        QTest::newRow("cut short") << "cut" << QStringLiteral("압축 파일이 손상되어 복구하지 않습니다.");
        QTest::newRow("one entry plain") << "mixed" << other;
        QTest::newRow("ZipCrypto by 7-Zip") << "ZipCrypto" << other;
        // 7-Zip's AES leaves the CRC out (version 2), which this libzip takes for damage.
        QTest::newRow("AES-256 version 2 by 7-Zip") << "AES256" << other;
    }
    void hostileLockedArchivesAreRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        DatabaseFixture shop;
        fillShop();
        const QString archive = lockedArchive();
        QTemporaryDir work;
        const QString hostile = work.filePath(QStringLiteral("hostile.zip"));
        // Keeps the first two thirds, 2000 of 3000 bytes. A zip has its directory of entries at
        // the end, so that part is lost.
        if (kind == QLatin1String("cut")) {
            QFile out(hostile);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(readFile(archive).left(readFile(archive).size() * 2 / 3));
        } else if (kind == QLatin1String("mixed")) {
            QVERIFY(QFile::copy(archive, hostile));
            // QFile::copy takes the permissions along, so the copy is made writable whatever
            // rights the archive has.
            QFile::setPermissions(hostile, QFile::ReadOwner | QFile::WriteOwner);
            int error = 0;
            zip_t* zip = zip_open(QFile::encodeName(hostile).constData(), 0, &error);
            QVERIFY(zip);
            const QByteArray note("hello");
            // The last argument, 0, means that libzip does not own the buffer. The data is read
            // only in zip_close, so note has to live until then.
            zip_source_t* source = zip_source_buffer(zip, note.constData(), zip_uint64_t(note.size()), 0);
            QVERIFY(zip_file_add(zip, "readme.txt", source, ZIP_FL_ENC_UTF_8) >= 0);
            QCOMPARE(zip_close(zip), 0);
        } else {
            if (!haveSevenZip())
                QSKIP("7z (p7zip-full) is not installed");
            QString error;
            // The files are taken out with the real password and packed again by 7-Zip, so the
            // content is good and only the kind of lock is wrong.
            QVERIFY(ZipArchive::extract(archive, work.filePath(QStringLiteral("files")), {}, {}, &error,
                                        nullptr, Password));
            QCOMPARE(sevenZip({QStringLiteral("a"), QStringLiteral("-tzip"), QStringLiteral("-mem=") + kind,
                               QStringLiteral("-p") + SevenZipPassword, hostile,
                               work.filePath(QStringLiteral("files")) + QStringLiteral("/*")}),
                     0);
        }
        DatabaseFixture::sql(QStringLiteral("UPDATE Gomast SET Name = '나중이름' WHERE Gono = '00001'"));
        const QStringList before = TableSnapshot::all();
        const QMap<QString, QByteArray> files = dataFiles();
        const QStringList backups = QDir(DataBackup::backupFolder()).entryList(QDir::Files);
        // For the archives made by 7-Zip this is not the password they were locked with; the
        // refusal must name the foreign lock, not a wrong password.
        const DataBackup::RestoreResult restored = restore(hostile, Password);
        QVERIFY(!restored.ok);
        QVERIFY2(restored.error.startsWith(refusal), qPrintable(restored.error));
        // For a file cut short the trial ends its sentence differently from the restore; the
        // message about the foreign lock is the same in both.
        QVERIFY(RestoreTrial::run(hostile, {}, Password)
                    .error.startsWith(kind == QLatin1String("cut")
                                          ? QStringLiteral("압축 파일이 손상되어 복구할 수 없습니다.")
                                          : refusal));
        QCOMPARE(TableSnapshot::all(), before);
        QCOMPARE(dataFiles(), files);
        QCOMPARE(QDir(DataBackup::backupFolder()).entryList(QDir::Files), backups); // no safety archive
    }

private:
    // Damages the archive just before it is read back, for one backup.
    struct ArchiveCheckHook {
        explicit ArchiveCheckHook(std::function<void(const QString&)> hook) {
            ArchiveCheck::setBeforeReadBack(std::move(hook));
        }
        // Clears the hook even when a failing check leaves the test early; otherwise it would
        // damage the archives of the tests after it.
        ~ArchiveCheckHook() { ArchiveCheck::setBeforeReadBack({}); }
    };
    QTemporaryDir m_trash;
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestLockedBackup)
#include "tst_LockedBackup.moc"
