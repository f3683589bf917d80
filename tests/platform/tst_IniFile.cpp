#include "platform/CodePage.h"
#include "platform/IniFile.h"

#include <QTemporaryDir>
#include <QtTest>

class TestIniFile : public QObject {
    Q_OBJECT
private:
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

private slots:
    void koreanNamesRoundTripExactly() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Nuvik.ini"));
        {
            IniFile ini(path);
            QVERIFY(!ini.exists());
            ini.setValue(QStringLiteral("VerInfo"), QStringLiteral("Ver"), 43);
            ini.setValue(QStringLiteral("GRID_analyze고객"), QStringLiteral("성명"), QStringLiteral("120"));
            QVERIFY(ini.save());
        }
        QCOMPARE(readAll(path), QByteArray("[VerInfo]\nVer=43\n[GRID_analyze고객]\n성명=120\n"));
        IniFile again(path);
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
        QCOMPARE(ini.value(QStringLiteral("Login"), QStringLiteral("Other Key")), QStringLiteral(" x=y"));
        ini.setValue(QStringLiteral("Login"), QStringLiteral("0"), QStringLiteral("홍길동"));
        ini.setValue(QStringLiteral("Login"), QStringLiteral("1"), QStringLiteral("new"));
        QVERIFY(ini.save());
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

    void missingValuesFallBack() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.ini"));
        writeAll(path, "[VerInfo]\nVer=abc\n");
        QCOMPARE(IniFile(path).intValue(QStringLiteral("VerInfo"), QStringLiteral("Ver"), 4), 4);
        QCOMPARE(IniFile::read(path, QStringLiteral("none"), QStringLiteral("0"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QVERIFY(IniFile::write(path, QStringLiteral("FindGo"), QStringLiteral("0"), QStringLiteral("2")));
        QCOMPARE(IniFile::read(path, QStringLiteral("FindGo"), QStringLiteral("0")), QStringLiteral("2"));
        QCOMPARE(IniFile::read(path, QStringLiteral("VerInfo"), QStringLiteral("Ver")),
                 QStringLiteral("abc"));
    }
};

QTEST_MAIN(TestIniFile)
#include "tst_IniFile.moc"
