/*
 * Exercises IniFile through the bytes on disk: a test writes a file, opens it, changes values in
 * memory, saves, and compares the file's bytes or reads it again. Input may be UTF-8, CP949 or a
 * mixture, while saved files are UTF-8 with LF line ends. The failure tests install a
 * ScriptedPrompter first, because saveOrTell() reports through it, then check the message and that
 * the old file is unchanged. The space limit set for tests is static, so it outlives the IniFile
 * and has to be lifted by hand.
 */
#include "platform/CodePage.h"
#include "platform/DiskFull.h"
#include "platform/IniFile.h"
#include "support/ReadOnlyDir.h"
#include "support/ScratchDisk.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

class TestIniFile : public QObject {
    Q_OBJECT
private:
    // A file that cannot be opened gives an empty array, which differs from the contents the tests
    // expect.
    static QByteArray readAll(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    static void writeAll(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    static QString systemText(int code) { return QString::fromLocal8Bit(std::strerror(code)); }
    static const QByteArray& shopSettings() {
        // Being static, the array outlives the call, so the returned reference stays valid.
        static const QByteArray bytes = "[VerInfo]\nVer=43\n[FindGo]\n0=2\n";
        return bytes;
    }
    // A change that makes the file longer than anything a nearly full disk still takes.
    static void changeMuch(IniFile& ini) {
        // 4 differs from the stored 43, so reading Ver back tells whether the old or the new file
        // is in place.
        ini.setValue(QStringLiteral("VerInfo"), QStringLiteral("Ver"), 4);
        ini.setValue(QStringLiteral("GRID_analyze고객"), QStringLiteral("0"),
                     QString(8000, QLatin1Char('x')));
    }
    // The folder holds the old file and nothing else: no half-written copy is left behind.
    static void checkOnlyTheOldFile(const QString& dir, const QByteArray& old) {
        QCOMPARE(readAll(QDir(dir).filePath(QStringLiteral("Nuvik.ini"))), old);
        const QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        // Filtering by name ignores whatever else fills the disk, while a leftover copy with Nuvik
        // in its name would still show up.
        QCOMPARE(left.filter(QStringLiteral("Nuvik")), QStringList{QStringLiteral("Nuvik.ini")});
    }

private slots:
    void koreanNamesRoundTripExactly() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Nuvik.ini"));
        {
            IniFile ini(path);
            // Opening a missing file is no error and creates nothing; save() makes the file.
            QVERIFY(!ini.exists());
            ini.setValue(QStringLiteral("VerInfo"), QStringLiteral("Ver"), 43);
            ini.setValue(QStringLiteral("GRID_analyze고객"), QStringLiteral("성명"), QStringLiteral("120"));
            QVERIFY(ini.save());
        }
        QCOMPARE(readAll(path), QByteArray("[VerInfo]\nVer=43\n[GRID_analyze고객]\n성명=120\n"));
        IniFile again(path);
        // Section and key are found in spite of the different letter case. The fallback 4 differs
        // from 43, so a failed lookup cannot pass.
        QCOMPARE(again.intValue(QStringLiteral("verinfo"), QStringLiteral("VER"), 4), 43);
        QCOMPARE(again.value(QStringLiteral("GRID_analyze고객"), QStringLiteral("성명")),
                 QStringLiteral("120"));
        QCOMPARE(again.sections(),
                 QStringList({QStringLiteral("VerInfo"), QStringLiteral("GRID_analyze고객")}));
    }

    void unknownSectionsKeysAndCommentsSurviveARewrite() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Nuvik.ini"));
        writeAll(path, "; shop settings\r\n[Login]\r\n0=관리자\r\nOther Key = x=y\r\n\r\n[Mine]\r\nk=v\r\n");
        IniFile ini(path);
        // The first "=" ends the key and a later one belongs to the value. Blanks after the key
        // are dropped, but the one in front of the value is part of it.
        QCOMPARE(ini.value(QStringLiteral("Login"), QStringLiteral("Other Key")), QStringLiteral(" x=y"));
        ini.setValue(QStringLiteral("Login"), QStringLiteral("0"), QStringLiteral("홍길동"));
        // The key is new, so it goes behind the section's last entry and before the blank line,
        // not to the end of the file.
        ini.setValue(QStringLiteral("Login"), QStringLiteral("1"), QStringLiteral("new"));
        QVERIFY(ini.save());
        // Comment, blank line and the section that was not touched survive in place. The line ends
        // change from CR LF to LF, and the blank before "=" is gone.
        QCOMPARE(readAll(path),
                 QByteArray("; shop settings\n[Login]\n0=홍길동\nOther Key= x=y\n1=new\n\n[Mine]\nk=v\n"));
    }

    void readsCp949Files() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("SaleInfo.ini"));
        writeAll(path, CodePage::toCp949(QStringLiteral("[판매처]\n상호=누빅상사\n")));
        IniFile ini(path);
        QCOMPARE(ini.value(QStringLiteral("판매처"), QStringLiteral("상호")), QStringLiteral("누빅상사"));
    }

    void mixedEncodingsKeepTheUtf8LinesAndDecodeOnlyTheOthers() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Nuvik.ini"));
        // Edited by hand on an old computer: one CP949 line among UTF-8 ones.
        writeAll(path, QByteArray("[Login]\n0=홍길동\n") + CodePage::toCp949(QStringLiteral("1=관리자\n")) +
                           QByteArray("[FindGo]\n0=2\n"));
        IniFile ini(path);
        QCOMPARE(ini.value(QStringLiteral("Login"), QStringLiteral("0")), QStringLiteral("홍길동"));
        QCOMPARE(ini.value(QStringLiteral("Login"), QStringLiteral("1")), QStringLiteral("관리자"));
        // Changing an unrelated value makes save() rewrite the whole file, and with it the CP949
        // line becomes UTF-8.
        ini.setValue(QStringLiteral("FindGo"), QStringLiteral("0"), 3);
        QVERIFY(ini.save());
        QCOMPARE(readAll(path), QByteArray("[Login]\n0=홍길동\n1=관리자\n[FindGo]\n0=3\n"));
        // The next start reads the same values again.
        QCOMPARE(IniFile(path).value(QStringLiteral("Login"), QStringLiteral("0")), QStringLiteral("홍길동"));
    }

    void failedWriteKeepsTheOldFileAndTellsWhy_data() {
        QTest::addColumn<qint64>("spaceLeft");
        QTest::newRow("disk already full") << qint64(0);
        // 20 bytes are fewer than the 30 of the old file, so the write stops after it has begun.
        QTest::newRow("disk full half way") << qint64(20);
    }
    void failedWriteKeepsTheOldFileAndTellsWhy() {
        QFETCH(qint64, spaceLeft);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Nuvik.ini"));
        writeAll(path, shopSettings());
        ScriptedPrompter::Installed prompter;
        IniFile ini(path);
        changeMuch(ini);
        IniFile::setSpaceLeftForTests(spaceLeft);
        const bool saved = ini.saveOrTell();
        // The limit is lifted before the first check, because a failing QVERIFY leaves the
        // function and later tests would inherit the full disk.
        IniFile::setSpaceLeftForTests(-1);
        QVERIFY(!saved);
        QCOMPARE(ini.errorString(), systemText(ENOSPC));
        checkOnlyTheOldFile(dir.path(), shopSettings());
        // One failed save must produce one message.
        QCOMPARE(prompter->shown().size(), 1);
        QCOMPARE(prompter->shown().first().kind, QStringLiteral("error"));
        QCOMPARE(prompter->lastText(),
                 QStringLiteral(
                     "설정 파일 Nuvik.ini에 설정을 저장하지 못했습니다.\r이전에 저장된 설정은 그대로 남아 "
                     "있습니다.\r\r") +
                     DiskFull::message(dir.path()) + QStringLiteral("\r\r") + path + QStringLiteral("\r") +
                     systemText(ENOSPC));
        // The comparison above takes its middle part from DiskFull::message itself. This one
        // spells the text out, so a change in that function is noticed too.
        QVERIFY(
            prompter->lastText().contains(QStringLiteral("\r\r디스크가 가득 차서 저장하지 못했습니다.\r") +
                                          dir.path() + QStringLiteral(" 폴더가 있는 디스크")));
        // With room again the same change is stored.
        QVERIFY(ini.save());
        // The fallback is 0, so 4 can only come from the file.
        QCOMPARE(IniFile(path).intValue(QStringLiteral("VerInfo"), QStringLiteral("Ver"), 0), 4);
    }

    void fullSmallFileSystemKeepsTheOldFile() {
        ScratchDisk disk(64 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why() + QStringLiteral("; the injected full disk above stands in")));
        const QString path = disk.filePath(QStringLiteral("Nuvik.ini"));
        writeAll(path, shopSettings());
        // The old settings must be stored before the disk is filled, or there would be nothing to
        // preserve.
        QVERIFY(disk.fill());
        ScriptedPrompter::Installed prompter;
        IniFile ini(path);
        changeMuch(ini);
        QVERIFY(!ini.saveOrTell());
        QCOMPARE(ini.errorString(), systemText(ENOSPC));
        checkOnlyTheOldFile(disk.path(), shopSettings());
        QCOMPARE(prompter->shown().size(), 1);
        QVERIFY2(prompter->lastText().contains(QStringLiteral("디스크가 가득 차서 저장하지 못했습니다.\r") +
                                               disk.path()),
                 qPrintable(prompter->lastText()));
        // The fallback equals the new value, so both a lost file and a replaced one would give 4
        // and fail here.
        QCOMPARE(IniFile(path).intValue(QStringLiteral("VerInfo"), QStringLiteral("Ver"), 4), 43);
    }

    void readOnlyFolderKeepsTheOldFile() {
        ReadOnlyDir dir;
        if (!dir.isUsable())
            QSKIP(qPrintable(dir.why()));
        const QString path = dir.filePath(QStringLiteral("Nuvik.ini"));
        writeAll(path, shopSettings());
        // Sealed after the old file is written, so the refusal meets the save alone.
        QVERIFY(dir.seal());
        ScriptedPrompter::Installed prompter;
        IniFile ini(path);
        changeMuch(ini);
        QVERIFY(!ini.saveOrTell());
        QCOMPARE(readAll(path), shopSettings());
        QCOMPARE(prompter->shown().size(), 1);
        // The cause is told apart from a full disk: this text speaks of a read-only folder or
        // missing permission.
        QVERIFY2(prompter->lastText().contains(QStringLiteral("폴더가 읽기 전용이거나 쓸 권한이 없습니다.")),
                 qPrintable(prompter->lastText()));
        QVERIFY(prompter->lastText().endsWith(ini.errorString()));
    }

    void missingValuesFallBack() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.ini"));
        writeAll(path, "[VerInfo]\nVer=abc\n");
        // "abc" is not a number, so intValue gives the fallback, although the key exists.
        QCOMPARE(IniFile(path).intValue(QStringLiteral("VerInfo"), QStringLiteral("Ver"), 4), 4);
        QCOMPARE(IniFile::read(path, QStringLiteral("none"), QStringLiteral("0"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QVERIFY(IniFile::write(path, QStringLiteral("FindGo"), QStringLiteral("0"), QStringLiteral("2")));
        QCOMPARE(IniFile::read(path, QStringLiteral("FindGo"), QStringLiteral("0")), QStringLiteral("2"));
        // write() added a section to the file and must leave the existing one alone. Read as text,
        // "abc" is returned as it stands.
        QCOMPARE(IniFile::read(path, QStringLiteral("VerInfo"), QStringLiteral("Ver")),
                 QStringLiteral("abc"));
    }
};

QTEST_MAIN(TestIniFile)
#include "tst_IniFile.moc"
