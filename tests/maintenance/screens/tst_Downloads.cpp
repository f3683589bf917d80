/*
 * Drives the download windows for the help file, the update utility and the postal codes against
 * local test servers, and checks what is left on disk, in the prompts, in the log and in the
 * status bar. A typical test builds a ShopFixture, starts a server and writes settings or an old
 * file. It then constructs the form and lets download() press the button and pump events until
 * running() turns false. The settings file and the program folder are shared state, so both have
 * to be in place before the button is pressed. Failure tests plant a recognisable old file and
 * expect it back byte for byte.
 */
#include "maintenance/DownloadProgress.h"
#include "maintenance/DownloadServer.h"
#include "maintenance/screens/FrmDownload.h"
#include "maintenance/screens/FrmHelpDown.h"
#include "maintenance/screens/FrmZipcode.h"
#include "maintenance/screens/FrmZipcodeDownload.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "store/AliasRegistry.h"
#include "store/DatabaseSetup.h"
#include "store/Table.h"
#include "support/Heartbeat.h"
#include "support/HttpFixture.h"
#include "support/ParadoxWriter.h"
#include "support/ScratchDisk.h"
#include "support/ShopFixture.h"
#include "support/SilentServer.h"
#include "support/Typing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The bytes depend on the size alone, so a test can call this again for the expected contents
// instead of keeping a copy. The letters repeat every 26 bytes: size 28 ends in "ab".
QByteArray pattern(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

// An unreadable file gives a marker text rather than an empty array, so a failed comparison shows
// the difference between a file that is absent and one that is empty.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Replaces whatever the file held; the data is flushed when the QFile goes out of scope. A failing
// QVERIFY in this or another helper returns from the helper only, so the calling test is marked as
// failed but runs on.
void putFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Presses the window's button as a person does and waits for the transfer (and any that follows it).
void download(DownloadForm& form) {
    // The button is pressed through the window, so the window has to be shown and active first.
    // The wait below keeps the event loop turning, which lets the transfer's signals arrive, and
    // fails the test after 30 seconds.
    QVERIFY(Typing::showActive(&form));
    QVERIFY(Typing::click(form.btnDownload));
    QTRY_VERIFY_WITH_TIMEOUT(!form.running(), 30000);
}

// Finds the label by its object name and uses it unchecked, so each form under test must have a
// QLabel called StatusText.
QString statusOf(const DownloadForm& form) {
    return form.findChild<QLabel*>(QStringLiteral("StatusText"))->text();
}

// The second setting is the consent to plain http, and the default gives it. Pass an empty string
// to test a server that has not been agreed to.
void pointAt(const QString& server, const QString& allowHttp = QStringLiteral("http://")) {
    IniFile ini(DatabaseSetup::iniPath());
    ini.setValue(QStringLiteral("Download"), QStringLiteral("Server"), server);
    ini.setValue(QStringLiteral("Download"), QStringLiteral("AllowHttp"), allowHttp);
    QVERIFY(ini.save());
}

// Matches the file's own name plus any suffix, so a clean folder gives a list holding just the
// file itself and a leftover shows up as an extra entry. Hidden files are included.
QStringList leftBeside(const QString& file) {
    const QFileInfo info(file);
    return QDir(info.path()).entryList({info.fileName() + u'*'}, QDir::Files | QDir::Hidden);
}

// Lines come back in list order, top to bottom, as plain text that can be searched or joined into
// a failure message.
QStringList logLines(const DownloadForm& form) {
    QStringList lines;
    for (int i = 0; i < form.ListBox1->count(); ++i)
        lines << form.ListBox1->item(i)->text();
    return lines;
}

// Worked out anew on each call, so the result follows ProgramDir::set() when a test moves the
// program folder.
QString helpFile() {
    return ProgramDir::filePath(QStringLiteral("nuvik.chm"));
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data supplies the rows for
// the slot of the same name, so the two must be renamed together. Columns are fetched by name and
// type, and both must match the addColumn call.
class TestDownloads : public QObject {
    Q_OBJECT
private slots:
    void progressTexts_data() {
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("text");
        // 5,120 bytes in 10 s is 512 bytes a second, or 0.50 KB/s. The other 5,120 bytes need 10 s
        // more, and each part of the time is padded to two places with a space, not a zero.
        QTest::newRow("half a KB a second") << qint64(10240) << qint64(5120) << qint64(10000)
                                            << "Download Speed 0.50 KB/s; 남은 시간 :  0: 0:10";
        // 104,857,600 less 1,024 bytes at 1,024 a second leaves 102,399 s. Less 65,536 that is
        // 36,863 s, which reads 10:14:23; without the wrap it would be 28:26:39.
        QTest::newRow("hours left")
            << qint64(100 * 1024 * 1024) << qint64(1024) << qint64(1000)
            << "Download Speed 1.00 KB/s; 남은 시간 : 10:14:23"; // 102,399 s kept in 16 bits
        // With an expected size of 0 there is nothing to count down to, so the text stops after
        // the separator and its trailing space.
        QTest::newRow("no size named")
            << qint64(0) << qint64(2048) << qint64(1000) << "Download Speed 2.00 KB/s; ";
        // Zero elapsed time must not be divided by: the speed reads 0.00 and no time left is
        // given, although the size is known.
        QTest::newRow("no time yet") << qint64(4096) << qint64(0) << qint64(0)
                                     << "Download Speed 0.00 KB/s; ";
    }

    void progressTexts() {
        QFETCH(qint64, expected);
        QFETCH(qint64, bytes);
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, text);
        DownloadProgress progress;
        // The expected size is handed over here, before progress() is asked, because the time left
        // is worked out from it.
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
        // The spy is attached before the button is pressed, so it holds every status text of the
        // transfer and the last one can be checked afterwards.
        QSignalSpy shown(&form, &DownloadForm::statusShown);
        download(form);
        QCOMPARE(contents(helpFile()), help);
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("받기가  완료 되었습니다."));
        QCOMPARE(form.result(), int(QDialog::Accepted));
        const QStringList log = logLines(form);
        // The log marks sent lines with "->>" and received ones with "<<-". The whole log is
        // printed on failure, since one missing line says little by itself.
        QVERIFY2(log.contains(QStringLiteral("->> GET /help/nuvik.chm HTTP/1.1")),
                 qPrintable(log.join(u'\n')));
        QVERIFY2(log.contains(QStringLiteral("<<- HTTP/1.1 200 OK")), qPrintable(log.join(u'\n')));
        // Calling last() on an empty list is not allowed, so this check has to stay ahead of the
        // next one.
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().first().toString(), QStringLiteral("Transfer Complete."));
        // The warning about plain http is the first prompt and the completion message the last, so
        // the user is told before being told that the file has come.
        QCOMPARE(shop.prompter->texts().first(), QString::fromUtf8(DownloadServer::PlainWarning));
    }

    void failuresLeaveTheOldFile_data() {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("status");
        const QString missing = QStringLiteral("서버에 파일이 없거나, 서버에 연결할 수 없습니다.");
        // The test serves 40,000 bytes under this marker while the expected text names 80,000 as
        // the total. Both are below the 100,000 limit set in the test, so this row ends by the cut
        // and not by the size.
        const QString cut = QStringLiteral("전송이 끊겼습니다: 40,000 / 80,000 바이트를 받았습니다.");
        QTest::newRow("redirect")
            << "redirect" << false
            << "서버가 파일이 다른 주소에 있다고 답했습니다. 그 주소로 따라가지 않고 받지 "
               "않았습니다.\r\rHTTP/1.1 302 Found"
            << "다른 주소로 안내되어 받지 않았습니다: HTTP/1.1 302 Found";
        // The prompt uses one wording for a missing file and an unreachable server; the status bar
        // is where the 404 itself is named.
        QTest::newRow("missing") << "missing" << false << missing
                                 << "서버에 파일이 없습니다: HTTP/1.1 404 Not Found";
        QTest::newRow("missing over https")
            << "missing" << true << missing << "서버에 파일이 없습니다: HTTP/1.1 404 Not Found";
        QTest::newRow("cut off half-way")
            << "cut" << false << cut + "\r받지 않았습니다. 전에 있던 파일은 그대로입니다. 다시 받아 보세요."
            << cut;
        QTest::newRow("cut off over https")
            << "cut" << true << cut + "\r받지 않았습니다. 전에 있던 파일은 그대로입니다. 다시 받아 보세요."
            << cut;
        // 300,000 bytes are served against a limit of 100,000, and the limit is quoted in the
        // message, so this text and the MaxBytes value in the test must change together.
        QTest::newRow("over the size limit")
            << "large" << false
            << "받을 파일이 너무 큽니다. 받지 않았습니다.\r\rThe file is larger "
               "than 100000 bytes."
            << "받을 파일이 너무 큽니다.";
    }

    // Each failure keeps the file that was there, leaves nothing beside it, and the status bar says what
    // happened (not "Transfer Complete." after a cut, not a TLS line after a 404).
    void failuresLeaveTheOldFile() {
        QFETCH(QString, marker);
        QFETCH(bool, tls);
        QFETCH(QString, message);
        QFETCH(QString, status);
        ShopFixture shop;
        HttpFixture server(tls ? HttpFixture::Mode::Tls : HttpFixture::Mode::Plain);
        QVERIFY(server.running());
        // Without this the https rows would stop at the certificate and never reach the 404 or the
        // cut they are about.
        if (tls)
            server.trust();
        IniFile ini(DatabaseSetup::iniPath());
        ini.setValue(QStringLiteral("Download"), QStringLiteral("MaxBytes"), QStringLiteral("100000"));
        QVERIFY(ini.save());
        putFile(helpFile(), "the old help");
        // For "missing" nothing is served at all, which is what produces the 404. "large" is an
        // ordinary file that is merely too long; the other markers are passed on to the server and
        // choose how it misbehaves.
        if (marker == u"large")
            server.serve(QStringLiteral("/help/nuvik.chm"), pattern(300000));
        else if (marker != u"missing")
            server.serve(QStringLiteral("/help/nuvik.chm"), pattern(40000), marker);
        TFrmHelpDown form;
        download(form);
        QCOMPARE(shop.prompter->lastText(), message);
        QCOMPARE(statusOf(form), status);
        QCOMPARE(contents(helpFile()), QByteArray("the old help"));
        QCOMPARE(leftBeside(helpFile()), QStringList{"nuvik.chm"}); // no temporary file left beside it
        // After a failure the window stays open with its button enabled, so the user can try again
        // at once.
        QVERIFY(form.isVisible());
        QVERIFY(form.btnDownload->isEnabled());
    }

    // A server that takes the connection and never answers, or one that crawls: "취소" ends the transfer
    // at once, the window answers all the while, and the file that was there stays as it was.
    void cancelLeavesTheOldFile_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("silent");
        QTest::newRow("help, silent server") << "help" << true;
        QTest::newRow("utility, silent server") << "utility" << true;
        QTest::newRow("postal codes, silent server") << "zipcode" << true;
        QTest::newRow("utility, half-way") << "utility" << false;
        QTest::newRow("postal codes, half-way") << "zipcode" << false;
    }
    void cancelLeavesTheOldFile() {
        QFETCH(QString, window);
        QFETCH(bool, silent);
        ShopFixture shop;
        // Both servers exist in every row and the silent flag decides which one the form talks to.
        SilentServer mute(SilentServer::Mode::Hold);
        HttpFixture crawler;
        QVERIFY(crawler.running());
        // Held by the base type so that the same checks run on all three windows. It is declared
        // after the servers and therefore destroyed before them.
        std::unique_ptr<DownloadForm> form;
        QString file;
        QString path;
        if (window == u"help") {
            form = std::make_unique<TFrmHelpDown>();
            file = helpFile();
            path = QStringLiteral("/help/nuvik.chm");
        } else if (window == u"utility") {
            // This signature check accepts everything, so a rejected signature cannot be the
            // reason the old file survives.
            form = std::make_unique<TFrmDownload>([](const QString&) { return true; });
            file = TFrmDownload::utilityPath();
            path = QStringLiteral("/upfile/Nuvikutil.exe");
        } else {
            form = std::make_unique<TFrmZipcodeDownload>();
            file = QDir(AliasRegistry::dataDir()).filePath(QStringLiteral("Zipcode.DB"));
            path = QStringLiteral("/zipcode/Zipcode.DB");
        }
        putFile(file, "the old file");
        crawler.serve(path, pattern(20000), QStringLiteral("slow"));
        // The form already exists here, so the check on mute.connections() below passes only if
        // the address is read after construction.
        if (silent)
            pointAt(QStringLiteral("http://") + mute.address());
        QVERIFY(Typing::showActive(form.get()));
        // The cancel button is usable only while a transfer runs: disabled here, enabled after the
        // click, disabled again at the end.
        QVERIFY(!form->btnCancel->isEnabled());
        QVERIFY(Typing::click(form->btnDownload));
        QVERIFY(form->running());
        QVERIFY(form->btnCancel->isEnabled());
        Heartbeat beat;
        QTest::qWait(1500);
        QVERIFY(form->running());
        if (silent)
            QCOMPARE(mute.connections(), 1);
        else
            QVERIFY2(form->ProgressBar1->value() > 0, "the file was coming");
        // At least 40 beats in the 1.5 s wait is one about every 37 ms, and no gap may reach half
        // a second. A transfer that blocked the window's thread would fail both.
        QVERIFY2(beat.ticks() >= 40, qPrintable(QString::number(beat.ticks())));
        QVERIFY2(beat.longestGapMs() < 500, qPrintable(QString::number(beat.longestGapMs())));
        QElapsedTimer took;
        took.start();
        QVERIFY(Typing::click(form->btnCancel));
        QVERIFY(!form->running()); // ended when the click returns
        QVERIFY2(took.elapsed() < 500, qPrintable(QString::number(took.elapsed())));
        QCOMPARE(statusOf(*form), QStringLiteral("받기를 취소했습니다. 전에 있던 파일은 그대로입니다."));
        QCOMPARE(contents(file), QByteArray("the old file"));
        QCOMPARE(leftBeside(file), QStringList{QFileInfo(file).fileName()});
        // The whole list is compared: the warning about plain http is the only prompt, so
        // cancelling reports through the status bar and opens no message.
        QCOMPARE(shop.prompter->texts(), QStringList{QString::fromUtf8(DownloadServer::PlainWarning)});
        QVERIFY(form->isVisible());
        QVERIFY(form->btnDownload->isEnabled());
        QVERIFY(!form->btnCancel->isEnabled());
    }

    // A server that never answers is given up after the silence allowed, with the window told.
    void silentServerTimesOut() {
        ShopFixture shop;
        SilentServer mute(SilentServer::Mode::Hold);
        pointAt(QStringLiteral("http://") + mute.address());
        putFile(helpFile(), "the old help");
        TFrmHelpDown form;
        // The form must own its HttpDownload as a child from construction on, because it is looked
        // up before the click. The limits have to run out within the 30 seconds that download()
        // waits.
        form.findChild<HttpDownload*>()->setTimeouts(5, 1);
        Heartbeat beat;
        download(form);
        QCOMPARE(shop.prompter->lastText(),
                 QStringLiteral("서버가 응답하지 않아 받지 못했습니다. 전에 있던 파일은 그대로입니다."));
        QCOMPARE(statusOf(form), QStringLiteral("서버가 응답하지 않습니다."));
        QCOMPARE(contents(helpFile()), QByteArray("the old help"));
        // Waiting for a silent server must not hold up the event loop, so the longest gap is
        // checked here as well.
        QVERIFY2(beat.longestGapMs() < 500, qPrintable(QString::number(beat.longestGapMs())));
    }

    // An HTTPS server whose certificate the computer does not trust is named as such, in Korean, before
    // the library's own words; trusted, the same server delivers, with no warning about plain http.
    void untrustedCertificate() {
        ShopFixture shop;
        HttpFixture server(HttpFixture::Mode::Tls);
        QVERIFY(server.running());
        const QByteArray help = pattern(5000);
        server.serve(QStringLiteral("/help/nuvik.chm"), help);
        putFile(helpFile(), "the old help");
        {
            // The inner block closes the first window before the server becomes trusted, so the
            // second attempt starts with a new form.
            TFrmHelpDown form;
            download(form);
            const QString text = shop.prompter->lastText();
            // Only the window's own Korean text is compared exactly. What follows comes from the
            // library, so the next check looks for one word in it.
            QVERIFY2(text.startsWith(QStringLiteral("서버의 인증서를 확인할 수 없어 받지 않았습니다.\r서버 "
                                                    "주소와 이 컴퓨터의 날짜가 맞는지 확인하세요.\r\r")),
                     qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("certificate")), qPrintable(text));
            QCOMPARE(shop.prompter->shown().last().kind, QStringLiteral("error"));
            QCOMPARE(statusOf(form), QStringLiteral("서버의 인증서를 확인할 수 없습니다."));
            QCOMPARE(contents(helpFile()), QByteArray("the old help"));
        }
        server.trust();
        // Emptied so that the list compared at the end covers the second attempt alone; a single
        // entry there means no warning about plain http came up.
        shop.prompter->clear();
        TFrmHelpDown form;
        download(form);
        QCOMPARE(contents(helpFile()), help);
        QCOMPARE(shop.prompter->texts(), QStringList{"받기가  완료 되었습니다."});
    }

    // HTTP/2 sends "302" without "Found": the code alone decides that it is a redirect.
    void redirectOverHttp2() {
        ShopFixture shop;
        HttpFixture server(HttpFixture::Mode::Http2Redirect);
        QVERIFY(server.running());
        putFile(helpFile(), "the old help");
        TFrmHelpDown form;
        download(form);
        // The log keeps the status line as received, with nothing after the space, while the
        // message and the status bar show "302 Found". The word is therefore supplied on this
        // side.
        QVERIFY(logLines(form).contains(QStringLiteral("<<- HTTP/2 302 ")));
        QCOMPARE(shop.prompter->lastText(),
                 QStringLiteral("서버가 파일이 다른 주소에 있다고 답했습니다. 그 주소로 따라가지 않고 받지 "
                                "않았습니다.\r\rHTTP/2 302 Found"));
        QCOMPARE(shop.prompter->shown().last().title, QStringLiteral("Exception!"));
        QCOMPARE(statusOf(form), QStringLiteral("다른 주소로 안내되어 받지 않았습니다: HTTP/2 302 Found"));
        QCOMPARE(contents(helpFile()), QByteArray("the old help"));
    }

    // Which address a setting gives, and whether it is plain http chosen on purpose.
    void serverAddresses_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("allow");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<bool>("allowed");
        // With no server set, the address falls back to a built-in https one.
        QTest::newRow("nothing set") << QString() << QString() << "https://www.nuvik.kr/help/nuvik.chm"
                                     << false << false;
        // The slash at the end of the host and the one at the start of the path are joined into
        // one.
        QTest::newRow("bare host is https")
            << "down.shop.test/" << QString() << "https://down.shop.test/help/nuvik.chm" << false << false;
        QTest::newRow("plain, not chosen") << "http://down.shop.test" << QString()
                                           << "http://down.shop.test/help/nuvik.chm" << true << false;
        QTest::newRow("plain, some other word") << "HTTP://down.shop.test"
                                                << "yes"
                                                << "HTTP://down.shop.test/help/nuvik.chm" << true << false;
        QTest::newRow("plain, chosen") << "http://down.shop.test"
                                       << "http://"
                                       << "http://down.shop.test/help/nuvik.chm" << true << true;
    }
    void serverAddresses() {
        QFETCH(QString, server);
        QFETCH(QString, allow);
        QFETCH(QString, url);
        QFETCH(bool, plain);
        QFETCH(bool, allowed);
        ShopFixture shop;
        // The settings are written before the three questions below, which are answered from them
        // without any form.
        pointAt(server, allow);
        QCOMPARE(DownloadServer::urlOf(QStringLiteral("/help/nuvik.chm")), url);
        QCOMPARE(DownloadServer::plain(), plain);
        QCOMPARE(DownloadServer::plainAllowed(), allowed);
    }

    // A plain http:// server is refused unless the setting names http:// on purpose; then the window
    // warns once, however many files it fetches.
    void plainHttpRefusedOrWarnedOnce() {
        ShopFixture shop;
        HttpFixture server;
        QVERIFY(server.running());
        server.serve(QStringLiteral("/upfile/Nuvikutil.exe"), pattern(5000));
        // The utility window fetches the signature as a second file, so it has to be served too.
        server.serve(QStringLiteral("/upfile/Nuvikutil.exe.sig"), pattern(64));
        // The empty second argument withdraws the consent, so the form must refuse although the
        // server is up and has the file.
        pointAt(server.url(), QString());
        TFrmDownload form([](const QString&) { return true; });
        download(form);
        QCOMPARE(shop.prompter->texts(), QStringList{QString::fromUtf8(DownloadServer::PlainRefused)});
        QVERIFY(!QFile::exists(TFrmDownload::utilityPath()));
        QVERIFY(form.ListBox1->count() == 0); // not even a connection

        // The same form is used on purpose: the new setting has to be picked up at the next press,
        // without reopening the window.
        pointAt(server.url());
        shop.prompter->clear();
        download(form);
        download(form);
        // Two presses fetch four files, the utility and its signature twice, yet the list holds
        // one warning followed by two completions.
        QCOMPARE(shop.prompter->texts(),
                 QStringList({QString::fromUtf8(DownloadServer::PlainWarning), "받기가  완료 되었습니다.",
                              "받기가  완료 되었습니다."}));
        QCOMPARE(contents(TFrmDownload::utilityPath()), pattern(5000));
    }

    // The file arrives but the program folder's disk is full: the old file stays and the message names
    // the full disk and the size of the file, not a missing file.
    void fullDiskIsNamedAsSuch() {
        ShopFixture shop;
        HttpFixture server;
        QVERIFY(server.running());
        server.serve(QStringLiteral("/help/nuvik.chm"), pattern(300000));
        ScratchDisk disk(128 * 1024);
        // Where the small disk cannot be mounted the test is skipped with the reason, not failed.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        // Copied before the program folder is switched, so that the settings are found in the new
        // place.
        QVERIFY(QFile::copy(DatabaseSetup::iniPath(), disk.filePath(QStringLiteral("Nuvik.ini"))));
        const QString home = ProgramDir::path();
        ProgramDir::set(disk.path());
        // Puts the program folder back however the test ends, including the early return of a
        // failed check. It is declared after the disk and so runs before the disk goes away; later
        // tests would otherwise look in a folder that is gone.
        const auto back = qScopeGuard([&] { ProgramDir::set(home); });
        // Has to be written before fill(), while there is still room; helpFile() already points to
        // the small disk.
        putFile(helpFile(), "the old help");
        QVERIFY(disk.fill());
        TFrmHelpDown form;
        download(form);
        QCOMPARE(shop.prompter->shown().last().kind, QStringLiteral("error"));
        QVERIFY2(shop.prompter->lastText().startsWith(
                     QStringLiteral(
                         "받은 파일을 저장하지 못했습니다. 전에 있던 파일은 그대로입니다.\r\r디스크가 가득 "
                         "차서 저장하지 못했습니다.\r") +
                     disk.path() + QStringLiteral(" 폴더가 있는 디스크에 빈 공간이 없습니다.")),
                 qPrintable(shop.prompter->lastText()));
        // 300,000 / 1,024 is 292.97, shown as 293 KB.
        QVERIFY2(shop.prompter->lastText().contains(QStringLiteral("\r이 작업에 필요한 공간: 약 293 KB")),
                 qPrintable(shop.prompter->lastText()));
        QCOMPARE(contents(helpFile()), QByteArray("the old help"));
        // The wildcard is open at both ends here, so a temporary file with something in front of
        // the name is found as well.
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
        // With no folder named, the flag starts out true and the handler below never takes a
        // picture.
        bool pictured = shots.isEmpty();
        connect(&form, &DownloadForm::statusShown, &form, [&](const QString& text) {
            if (!pictured && text.contains(QStringLiteral("남은 시간")) && form.ProgressBar1->value() > 700) {
                // Set at the first match, so later status texts do not overwrite the picture.
                pictured = true;
                QDir().mkpath(shots);
                form.grab().save(shots + QStringLiteral("/download-in-progress.png"));
            }
        });
        download(form);
        // Accepts any speed below 1 KB/s and any time left, since the exact figures depend on the
        // machine. The brackets allow for the space that pads one-digit parts.
        static const QRegularExpression slow(
            QStringLiteral("^Download Speed 0\\.\\d\\d KB/s; 남은 시간 : [ \\d]\\d:[ \\d]\\d:[ \\d]\\d$"));
        // One matching text is enough, because the first texts may have no time left yet and the
        // last one is not a speed at all.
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
        const QString utility = TFrmDownload::utilityPath();
        // An old pair is put in place so that the bad row can show both files surviving together;
        // a new utility beside an old signature, or the reverse, would not match.
        putFile(utility, "the old utility");
        putFile(utility + QStringLiteral(".sig"), "its signature");
        QString checked;
        // Stands in for the signature check: it notes which path it was given and answers with the
        // row's verdict. That is why 64 bytes of pattern will do as a signature.
        TFrmDownload form([&](const QString& utility) {
            checked = utility;
            return genuine;
        });
        download(form);
        QCOMPARE(checked, TFrmDownload::stagedPath()); // checked before it takes the old one's place
        // A utility that does not verify is gone, and the one there before stays with its signature.
        QCOMPARE(contents(utility), genuine ? pattern(5000) : QByteArray("the old utility"));
        QCOMPARE(contents(utility + QStringLiteral(".sig")),
                 genuine ? pattern(64) : QByteArray("its signature"));
        // The same two names are expected for either verdict, so neither outcome may leave a
        // further file with this prefix.
        QCOMPARE(leftBeside(utility), QStringList({"Nuvikutil.exe", "Nuvikutil.exe.sig"}));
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
        // An old row that must disappear: the count below is 3,000, where adding to the table
        // would give 3,001.
        ShopFixture::sql(QStringLiteral("INSERT INTO Zipcode (Zipcode, Dong) VALUES ('999-999', '옛동네')"));
        QList<QVariantList> rows;
        // The number is worked into the code, the town and the lot, so a row can be traced: i =
        // 2999 gives 102999, 역삼2999동 and 2999번지.
        for (int i = 0; i < 3000; ++i)
            rows << QVariantList{QString::number(100000 + i),
                                 QStringLiteral("서울"),
                                 QStringLiteral("강남구"),
                                 QStringLiteral("역삼%1동").arg(i),
                                 QString(),
                                 QStringLiteral("%1번지").arg(i)};
        // The process number keeps test programs running at the same time from writing the same
        // file.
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
        // The server has been given the bytes, so the file on disk is no longer needed.
        QFile::remove(file);
        TFrmZipcodeDownload form;
        download(form);
        QCOMPARE(shop.prompter->lastText(),
                 QStringLiteral("받기가 완료 되었습니다.\r\r우편번호 3,000건을 등록했습니다."));
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Zipcode")), QVariant(3000));
        // Ri is empty in every row and is left out of the joined text; if it were stored as NULL,
        // joining it with || would make the whole result NULL.
        QCOMPARE(ShopFixture::column(
                     QStringLiteral("SELECT Zipcode || ' ' || Sido || ' ' || Gugun || ' ' || Bunji "
                                    "FROM Zipcode WHERE Dong = '역삼2999동'")),
                 QStringList{"102999 서울 강남구 2999번지"});
        // The fetched table is only a carrier: once its rows are in the database, it must not stay
        // in the data folder.
        QVERIFY(!QFile::exists(QDir(AliasRegistry::dataDir()).filePath(QStringLiteral("Zipcode.DB"))));

        // The postal directory finds them by town at once.
        TFrmZipcode directory;
        QVERIFY(Typing::showActive(&directory));
        // The answer is supplied before the click because the click opens the question. It lacks
        // the final 동, so the search has to accept part of a town's name.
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
        // The transfer itself succeeds, but 4,096 letters are not a Paradox table, so the failure
        // comes from reading the file.
        server.serve(QStringLiteral("/zipcode/Zipcode.DB"), pattern(4096));
        TFrmZipcodeDownload form;
        download(form);
        QVERIFY(
            shop.prompter->lastText().startsWith(QStringLiteral("받은 우편번호 파일을 읽을 수 없습니다.")));
        // The old row must be the only one left, so the existing codes may not be cleared before
        // the new file has proved readable.
        QCOMPARE(ShopFixture::column(QStringLiteral("SELECT Dong FROM Zipcode")), QStringList{"옛동네"});
    }
};

// The test class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included
// below, after the class definition.
NUVIK_TEST_MAIN_BOTH_ENGINES(TestDownloads)
#include "tst_Downloads.moc"
