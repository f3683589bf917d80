/*
 * Runs AtomicFile against real files and judges each outcome by the bytes found at the target path
 * and the names left in its folder. A save goes through open(), one or more writes and commit();
 * the target changes at the commit, and an object destroyed before that leaves no file. For the
 * failure paths the tests place an old file on a tiny mounted disk or in a sealed folder, then
 * check that it survives and that the reported text fits the cause. The last tests feed DiskFull
 * directly, since its wording is part of those messages.
 */
#include "platform/AtomicFile.h"
#include "platform/DiskFull.h"
#include "support/ReadOnlyDir.h"
#include "support/ScratchDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

// A file replaced whole or not at all, on a real small file system that fills up.
class TestAtomicFile : public QObject {
    Q_OBJECT
private:
    // A file that cannot be opened reads as empty here, so a missing file and an empty one look
    // alike. Where absence matters, the test asks QFile::exists instead.
    static QByteArray readAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A failed check in this helper returns from the helper alone, and the calling test runs on.
    // The QFile closes on return, so the bytes have left its buffer before AtomicFile touches the
    // path.
    static void writePlain(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    static QByteArray earlier() {
        QByteArray bytes;
        // Comes to 8890 bytes, small enough for the 96 KiB disk below. The CR LF endings would
        // expose a newline conversion in the byte comparison.
        for (int i = 0; i < 300; ++i)
            bytes += "line " + QByteArray::number(i) + " of the earlier file\r\n";
        return bytes;
    }
    // Only the named files are in the folder: no temporary file stayed behind.
    static QStringList filesIn(const QString& dir) {
        // Without QDir::Hidden a leftover whose name starts with a dot would go unnoticed. For the
        // same reason .filler has to be taken out by name before the list is compared.
        QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral(".filler"));
        return names;
    }

private slots:
    void replacesTheEarlierFileWholeKeepingItsPermissions() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("export.txt"));
        writePlain(path, earlier());
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        AtomicFile file(path);
        QVERIFY(file.open());
        QVERIFY(file.write("new "));
        QVERIFY(file.write("contents"));
        // Until the commit the earlier file is what a reader sees.
        QCOMPARE(readAll(path), earlier());
        QVERIFY(file.commit());
        QCOMPARE(readAll(path), QByteArray("new contents"));
        // QFile::permissions also reports what the current user may do, and that depends on who
        // runs the test. Masking those bits leaves owner, group and others to compare.
        const QFile::Permissions userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        QCOMPARE(QFile::permissions(path) & ~userBits,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("export.txt")});
    }

    void aLinkStaysALink() {
        QTemporaryDir dir;
        const QString real = dir.filePath(QStringLiteral("real.txt"));
        const QString link = dir.filePath(QStringLiteral("link.txt"));
        writePlain(real, "old");
        QVERIFY(QFile::link(real, link));
        QVERIFY(AtomicFile::writeWhole(link, "new", QString()));
        // Both checks are needed: a rename over the link would leave "new" readable through
        // link.txt while real.txt still held "old".
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readAll(real), QByteArray("new"));
    }

    void notCommittedLeavesNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.txt"));
        {
            // The inner block makes the destructor run, without a commit, before the folder is
            // examined.
            AtomicFile file(path);
            QVERIFY(file.open());
            QVERIFY(file.write("half"));
        }
        QVERIFY(!QFile::exists(path));
        QCOMPARE(filesIn(dir.path()), QStringList());
    }

    // The disk fills before the first byte or while the file is written: the earlier file stays byte for
    // byte, no temporary file stays, and the failure is a full disk named with its folder.
    void fullDiskKeepsTheEarlierFile_data() {
        QTest::addColumn<bool>("fillFirst");
        QTest::addColumn<bool>("byLibrary");
        QTest::newRow("full before writing") << true << false;
        QTest::newRow("full while writing") << false << false;
        QTest::newRow("full while a library writes") << false << true;
    }
    void fullDiskKeepsTheEarlierFile() {
        QFETCH(bool, fillFirst);
        QFETCH(bool, byLibrary);
        // The disk holds 96 KiB and the new contents are 256 KiB, so the write cannot fit even in
        // the rows that do not fill the disk first.
        ScratchDisk disk(96 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        const QString path = disk.filePath(QStringLiteral("export.txt"));
        // The earlier file has to be stored before fill() takes the remaining room.
        writePlain(path, earlier());
        if (fillFirst)
            QVERIFY(disk.fill());
        const QByteArray big(256 * 1024, 'n');
        AtomicFile file(path);
        // On a full disk open() itself may fail. Both branches are then skipped, ok stays false
        // and the checks below apply unchanged.
        bool ok = file.open();
        if (ok && byLibrary) {
            QFile library(file.handOver());
            // Unbuffered makes write() itself meet the full disk. With a buffer the shortage could
            // first show at close(), after ok was already decided.
            ok = library.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                 library.write(big) == big.size();
            library.close();
            // The text handed to fail() says nothing about space, yet diskFull() must be true
            // below, so the cause cannot be taken from the caller's words.
            if (!ok)
                file.fail(QStringLiteral("the library could not write"));
            else
                ok = file.commit();
        } else if (ok) {
            // A failed write skips the commit. Either call may be the one that reports the
            // shortage.
            ok = file.write(big) && file.commit();
        }
        QVERIFY(!ok);
        QVERIFY(!file.committed());
        QVERIFY2(file.diskFull(), qPrintable(file.errorString()));
        QCOMPARE(readAll(path), earlier());
        QCOMPARE(filesIn(disk.path()), QStringList{QStringLiteral("export.txt")});
        const QString message = file.failureMessage(QStringLiteral("파일을 저장하지 못했습니다."));
        QVERIFY2(message.startsWith(QStringLiteral("파일을 저장하지 못했습니다.\r\r디스크가 가득 차서 "
                                                   "저장하지 못했습니다.\r") +
                                    QDir::toNativeSeparators(disk.path()) +
                                    QStringLiteral(" 폴더가 있는 디스크")),
                 qPrintable(message));
    }

    void writeWholeSaysHowMuchItNeeds() {
        ScratchDisk disk(64 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        const QString path = disk.filePath(QStringLiteral("page.html"));
        writePlain(path, "old");
        QString message;
        // 3 * 1024 * 1024 bytes is the "3.0 MB" expected in the message, and far more than the 64
        // KiB disk.
        QVERIFY(!AtomicFile::writeWhole(path, QByteArray(3 * 1024 * 1024, 'x'), QStringLiteral("못 씀"),
                                        &message));
        QCOMPARE(readAll(path), QByteArray("old"));
        QVERIFY2(message.contains(QStringLiteral("\r이 작업에 필요한 공간: 약 3.0 MB")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("\r남은 공간: ")), qPrintable(message));
        // Saving to the same path now succeeds, which shows that the failed attempt did not keep
        // the disk's space.
        QVERIFY(AtomicFile::writeWhole(path, "fits", QStringLiteral("못 씀"), &message));
        QCOMPARE(readAll(path), QByteArray("fits"));
    }

    // A folder that takes no file is not a full disk: the file and the system's reason are shown.
    void readOnlyFolderIsNoFullDisk() {
        ReadOnlyDir dir;
        if (!dir.isUsable())
            QSKIP(qPrintable(dir.why()));
        const QString path = dir.filePath(QStringLiteral("a.txt"));
        writePlain(path, "old");
        // Sealing comes after writePlain, which needs a folder that still takes files.
        QVERIFY(dir.seal());
        AtomicFile file(path);
        // The refusal must come from open(), before a byte is offered for writing.
        QVERIFY(!file.open());
        QVERIFY(!file.diskFull());
        QCOMPARE(file.failureDetail(), QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) +
                                           QStringLiteral("\r") + file.errorString());
        // The comparison above would also hold with an empty reason, so the reason is checked
        // separately.
        QVERIFY(!file.errorString().isEmpty());
        QCOMPARE(readAll(path), QByteArray("old"));
    }

    void fullDiskTexts_data() {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("full");
        // strerror answers in the wording of the running system, so the rows built from it test
        // the text that a real failure would carry here.
        QTest::newRow("system") << QString::fromLocal8Bit(std::strerror(ENOSPC)) << true;
        QTest::newRow("quota") << QString::fromLocal8Bit(std::strerror(EDQUOT)) << true;
        QTest::newRow("SQLite") << QStringLiteral("database or disk is full") << true;
        QTest::newRow("libzip") << QStringLiteral("Write error: No space left on device") << true;
        // This wording mentions neither a disk nor space and must still count as full.
        QTest::newRow("PostgreSQL") << QStringLiteral("could not extend file \"base/1/2\"") << true;
        QTest::newRow("permission") << QString::fromLocal8Bit(std::strerror(EACCES)) << false;
        QTest::newRow("nothing") << QString() << false;
    }
    void fullDiskTexts() {
        QFETCH(QString, reason);
        QFETCH(bool, full);
        QCOMPARE(DiskFull::saysFull(reason), full);
    }

    void sizes_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("bytes") << qint64(300) << QStringLiteral("300 바이트");
        // 1025 bytes is just over 1 KB and must show as 2: a needed size is rounded up, not
        // understated.
        QTest::newRow("kilobytes, rounded up") << qint64(1025) << QStringLiteral("2 KB");
        QTest::newRow("megabytes") << qint64(1536 * 1024) << QStringLiteral("1.5 MB");
        // qint64(5) comes first so that the whole product is computed in 64 bits; 5368709120 does
        // not fit an int.
        QTest::newRow("gigabytes") << qint64(5) * 1024 * 1024 * 1024 << QStringLiteral("5.0 GB");
    }
    void sizes() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(DiskFull::sizeText(bytes), text);
    }

    // A folder not made yet is asked through the nearest one that exists.
    void messageOfAFolderNotMadeYet() {
        QTemporaryDir dir;
        // Neither Backup nor sub exists, so the text must name the temporary folder itself. 2048
        // bytes give the "2 KB" below.
        const QString text = DiskFull::message(dir.filePath(QStringLiteral("Backup/sub")), 2048);
        QVERIFY2(text.startsWith(QStringLiteral("디스크가 가득 차서 저장하지 못했습니다.\r") +
                                 QDir::toNativeSeparators(dir.path()) +
                                 QStringLiteral(" 폴더가 있는 디스크에")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("이 작업에 필요한 공간: 약 2 KB")));
        QVERIFY(text.endsWith(QStringLiteral("필요 없는 파일을 지워 공간을 확보한 뒤 다시 하세요.")));
    }
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_AtomicFile.moc"
