#include "maintenance/DownloadProgress.h"
#include "maintenance/screens/FrmDownload.h"
#include "maintenance/screens/FrmHelpDown.h"
#include "maintenance/screens/FrmZipcode.h"
#include "maintenance/screens/FrmZipcodeDownload.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "store/AliasRegistry.h"
#include "store/DatabaseSetup.h"
#include "store/Table.h"
#include "support/HttpFixture.h"
#include "support/ParadoxWriter.h"
#include "support/ScratchDisk.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace {

QByteArray pattern(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void putFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Presses the window's one button as a person does.
void download(DownloadForm& form) {
    QVERIFY(Typing::showActive(&form));
    QVERIFY(Typing::click(form.btnDownload));
}

QStringList logLines(const DownloadForm& form) {
    QStringList lines;
    for (int i = 0; i < form.ListBox1->count(); ++i)
        lines << form.ListBox1->item(i)->text();
    return lines;
}

QString helpFile() {
    return ProgramDir::filePath(QStringLiteral("nuvik.chm"));
}

} // namespace

class TestDownloads : public QObject {
    Q_OBJECT
private slots:
    void progressTexts_data() {
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("text");
        QTest::newRow("half a KB a second") << qint64(10240) << qint64(5120) << qint64(10000)
                                            << "Download Speed 0.50 KB/s; 남은 시간 :  0: 0:10";
        QTest::newRow("hours left")
            << qint64(100 * 1024 * 1024) << qint64(1024) << qint64(1000)
            << "Download Speed 1.00 KB/s; 남은 시간 : 10:14:23"; // 102,399 s kept in 16 bits
        QTest::newRow("no size named")
            << qint64(0) << qint64(2048) << qint64(1000) << "Download Speed 2.00 KB/s; ";
        QTest::newRow("no time yet") << qint64(4096) << qint64(0) << qint64(0)
                                     << "Download Speed 0.00 KB/s; ";
    }

    void progressTexts() {
        QFETCH(qint64, expected);
        QFETCH(qint64, bytes);
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, text);
        DownloadProgress progress;
        progress.begin(expected);
        QCOMPARE(progress.progress(bytes, elapsedMs), text);
    }

    void helpFileArrives() {
        ShopFixture shop;
        HttpFixture server;
        QVERIFY(server.running());
        const QByteArray help = pattern(300 * 1024);
        server.serve(QStringLiteral("/help/nuvik.chm"), help);
        TFrmHelpDown form;
        QSignalSpy shown(&form, &DownloadForm::statusShown);
        download(form);
        QCOMPARE(contents(helpFile()), help);
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("받기가  완료 되었습니다."));
        QCOMPARE(form.result(), int(QDialog::Accepted));
        const QStringList log = logLines(form);
        QVERIFY2(log.contains(QStringLiteral("->> GET /help/nuvik.chm HTTP/1.1")),
                 qPrintable(log.join(u'\n')));
        QVERIFY2(log.contains(QStringLiteral("<<- HTTP/1.1 200 OK")), qPrintable(log.join(u'\n')));
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().first().toString(), QStringLiteral("Transfer Complete."));
    }

    void failuresLeaveTheOldFile_data() {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("message");
        QTest::newRow("redirect") << "redirect"
                                  << "HTTP/1.1 302 Found";
        QTest::newRow("missing") << "missing"
                                 << "서버에 파일이 없거나, 서버에 연결할 수 없습니다.";
        QTest::newRow("cut off half-way") << "cut"
                                          << "서버에 파일이 없거나, 서버에 연결할 수 없습니다.";
        QTest::newRow("over the size limit")
            << "large"
            << "받을 파일이 너무 큽니다. 받지 않았습니다.\r\rThe file is larger "
               "than 100000 bytes.";
    }

    void failuresLeaveTheOldFile() {
        QFETCH(QString, marker);
        QFETCH(QString, message);
        ShopFixture shop;
        HttpFixture server;
        QVERIFY(server.running());
        IniFile ini(DatabaseSetup::iniPath());
        ini.setValue(QStringLiteral("Download"), QStringLiteral("MaxBytes"), QStringLiteral("100000"));
        QVERIFY(ini.save());
        putFile(helpFile(), "the old help");
        if (marker == u"large")
            server.serve(QStringLiteral("/help/nuvik.chm"), pattern(300000));
        else if (marker != u"missing")
            server.serve(QStringLiteral("/help/nuvik.chm"), pattern(40000), marker);
        TFrmHelpDown form;
        download(form);
        QCOMPARE(shop.prompter->lastText(), message);
        QCOMPARE(contents(helpFile()), QByteArray("the old help"));
        QCOMPARE(
            QDir(ProgramDir::path()).entryList({QStringLiteral("nuvik.chm*")}, QDir::Files | QDir::Hidden),
            QStringList{"nuvik.chm"}); // no temporary file left beside it
        QVERIFY(form.isVisible());
    }

    // The file arrives but the program folder's disk is full: the old file stays and the message names
    // the full disk and the size of the file, not a missing file.
    void fullDiskIsNamedAsSuch() {
        ShopFixture shop;
        HttpFixture server;
        QVERIFY(server.running());
        server.serve(QStringLiteral("/help/nuvik.chm"), pattern(300000));
        ScratchDisk disk(128 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        QVERIFY(QFile::copy(DatabaseSetup::iniPath(), disk.filePath(QStringLiteral("Nuvik.ini"))));
        const QString home = ProgramDir::path();
        ProgramDir::set(disk.path());
        const auto back = qScopeGuard([&] { ProgramDir::set(home); });
        putFile(helpFile(), "the old help");
        QVERIFY(disk.fill());
        TFrmHelpDown form;
        download(form);
        QCOMPARE(shop.prompter->shown().last().kind, QStringLiteral("error"));
        QVERIFY2(shop.prompter->lastText().startsWith(
                     QStringLiteral(
                         "받은 파일을 저장하지 못했습니다. 이전 파일은 그대로 있습니다.\r\r디스크가 가득 "
                         "차서 저장하지 못했습니다.\r") +
                     disk.path() + QStringLiteral(" 폴더가 있는 디스크에 빈 공간이 없습니다.")),
                 qPrintable(shop.prompter->lastText()));
        QVERIFY2(shop.prompter->lastText().contains(QStringLiteral("\r이 작업에 필요한 공간: 약 293 KB")),
                 qPrintable(shop.prompter->lastText()));
        QCOMPARE(contents(helpFile()), QByteArray("the old help"));
        QCOMPARE(QDir(disk.path()).entryList({QStringLiteral("*nuvik.chm*")}, QDir::Files | QDir::Hidden),
                 QStringList{"nuvik.chm"});
    }

    void slowTransferShowsItsSpeedAndTimeLeft() {
        ShopFixture shop;
        HttpFixture server;
        QVERIFY(server.running());
        server.serve(QStringLiteral("/help/nuvik.chm"), pattern(1500), QStringLiteral("slow"));
        TFrmHelpDown form;
        QSignalSpy shown(&form, &DownloadForm::statusShown);
        // A picture of the window half-way, for a person to look at, when NUVIK_SHOTS names a folder.
        const QString shots = qEnvironmentVariable("NUVIK_SHOTS");
        bool pictured = shots.isEmpty();
        connect(&form, &DownloadForm::statusShown, &form, [&](const QString& text) {
            if (!pictured && text.contains(QStringLiteral("남은 시간")) && form.ProgressBar1->value() > 700) {
                pictured = true;
                QDir().mkpath(shots);
                form.grab().save(shots + QStringLiteral("/download-in-progress.png"));
            }
        });
        download(form);
        static const QRegularExpression slow(
            QStringLiteral("^Download Speed 0\\.\\d\\d KB/s; 남은 시간 : [ \\d]\\d:[ \\d]\\d:[ \\d]\\d$"));
        bool seen = false;
        for (const QList<QVariant>& args : shown)
            seen = seen || slow.match(args.first().toString()).hasMatch();
        QVERIFY(seen);
        QCOMPARE(contents(helpFile()).size(), 1500);
    }

    void utilityIsKeptOnlyWithItsSignature_data() {
        QTest::addColumn<bool>("genuine");
        QTest::newRow("good signature") << true;
        QTest::newRow("bad signature") << false;
    }

    void utilityIsKeptOnlyWithItsSignature() {
        QFETCH(bool, genuine);
        ShopFixture shop;
        HttpFixture server;
        QVERIFY(server.running());
        server.serve(QStringLiteral("/upfile/Nuvikutil.exe"), pattern(5000));
        server.serve(QStringLiteral("/upfile/Nuvikutil.exe.sig"), pattern(64));
        QString checked;
        TFrmDownload form([&](const QString& utility) {
            checked = utility;
            return genuine;
        });
        download(form);
        const QString utility = ProgramDir::filePath(QStringLiteral("Nuvikutil.exe"));
        QCOMPARE(checked, utility);
        QCOMPARE(QFile::exists(utility), genuine);
        QCOMPARE(QFile::exists(utility + QStringLiteral(".sig")), genuine);
        QCOMPARE(shop.prompter->lastText(),
                 genuine ? QStringLiteral("받기가  완료 되었습니다.")
                         : QStringLiteral("받은 업데이트 유틸리티의 서명을 확인할 수 없어 "
                                          "삭제했습니다.\r\r구입처에 문의하세요."));
        QVERIFY(form.isVisible()); // the utility window stays open after every attempt
    }

    void postalCodesComeInWithoutARestart() {
        ShopFixture shop;
        HttpFixture server;
        QVERIFY(server.running());
        ShopFixture::sql(QStringLiteral("INSERT INTO Zipcode (Zipcode, Dong) VALUES ('999-999', '옛동네')"));
        QList<QVariantList> rows;
        for (int i = 0; i < 3000; ++i)
            rows << QVariantList{QString::number(100000 + i),
                                 QStringLiteral("서울"),
                                 QStringLiteral("강남구"),
                                 QStringLiteral("역삼%1동").arg(i),
                                 QString(),
                                 QStringLiteral("%1번지").arg(i)};
        const QString file =
            QDir(QDir::tempPath())
                .filePath(QStringLiteral("nuvik-zipcode-%1.DB").arg(QCoreApplication::applicationPid()));
        QString error;
        QVERIFY2(ParadoxWriter::write(file,
                                      {{"Zipcode", ParadoxWriter::Type::Text, 7},
                                       {"Sido", ParadoxWriter::Type::Text, 4},
                                       {"Gugun", ParadoxWriter::Type::Text, 15},
                                       {"Dong", ParadoxWriter::Type::Text, 25},
                                       {"Ri", ParadoxWriter::Type::Text, 30},
                                       {"Bunji", ParadoxWriter::Type::Text, 20}},
                                      rows, &error),
                 qPrintable(error));
        server.serve(QStringLiteral("/zipcode/Zipcode.DB"), contents(file));
        QFile::remove(file);
        TFrmZipcodeDownload form;
        download(form);
        QCOMPARE(shop.prompter->lastText(),
                 QStringLiteral("받기가 완료 되었습니다.\r\r우편번호 3,000건을 등록했습니다."));
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Zipcode")), QVariant(3000));
        QCOMPARE(ShopFixture::column(
                     QStringLiteral("SELECT Zipcode || ' ' || Sido || ' ' || Gugun || ' ' || Bunji "
                                    "FROM Zipcode WHERE Dong = '역삼2999동'")),
                 QStringList{"102999 서울 강남구 2999번지"});
        QVERIFY(!QFile::exists(QDir(AliasRegistry::dataDir()).filePath(QStringLiteral("Zipcode.DB"))));

        // The postal directory finds them by town at once.
        TFrmZipcode directory;
        QVERIFY(Typing::showActive(&directory));
        shop.prompter->type(QStringLiteral("역삼2999"));
        QVERIFY(Typing::click(directory.btnFind));
        Typing::settle(); // the question opens right after the click
        QCOMPARE(directory.TbZipcode->FieldByName(QStringLiteral("Zipcode")).AsString(),
                 QStringLiteral("102999"));
    }

    void damagedPostalTableChangesNothing() {
        ShopFixture shop;
        HttpFixture server;
        QVERIFY(server.running());
        ShopFixture::sql(QStringLiteral("INSERT INTO Zipcode (Zipcode, Dong) VALUES ('999-999', '옛동네')"));
        server.serve(QStringLiteral("/zipcode/Zipcode.DB"), pattern(4096));
        TFrmZipcodeDownload form;
        download(form);
        QVERIFY(
            shop.prompter->lastText().startsWith(QStringLiteral("받은 우편번호 파일을 읽을 수 없습니다.")));
        QCOMPARE(ShopFixture::column(QStringLiteral("SELECT Dong FROM Zipcode")), QStringList{"옛동네"});
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestDownloads)
#include "tst_Downloads.moc"
