/*
 * Drives the main window and the program's start through menu choices, log-offs and exits, then
 * checks what is left: windows, messages, the stored settings and files on disk. Window tests
 * build a ShopFixture first, then set login and backup settings, make a TFrmMain, activate it and
 * close it. Start tests call StartUp::run on a temporary home and let it make the shop itself.
 * Login, clock, registered screens and login runner are shared by the whole process, so init()
 * resets login and clock, and a test that swaps a screen puts the old one back.
 */
#include "app/AppVersion.h"
#include "app/LoginState.h"
#include "app/UpdateVerifier.h"
#include "app/screens/FrmMain.h"
#include "app/screens/MyMenu.h"
#include "app/screens/StartUp.h"
#include "maintenance/DataBackup.h"
#include "maintenance/screens/FrmAutoBackup.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "store/AliasRegistry.h"
#include "store/Database.h"
#include "store/Dm.h"
#include "support/PgServer.h"
#include "support/ReadOnlyDir.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>
#include <sodium.h>
#include <unistd.h>

using Entry = TMyMenu::Entry;

namespace {
// Shared by the tests that register fakeScreen, so each of them sets it to 0 before counting.
int g_fakeOpened = 0;
void fakeScreen(QWidget*) {
    ++g_fakeOpened;
}

// Writes the process-wide login directly, without a dialog. An open window shows the new operator
// only after it reads the state again, so the tests call this before FormActivate().
void setLogin(bool ok, const QString& level, const QString& name = QStringLiteral("김미용")) {
    LoginState& login = LoginState::current();
    login.LoginOk = ok;
    login.LoginLevel = level;
    login.LoginName = name;
}

// The next login dialog (start or log-off) ends this way.
void nextLogin(bool ok, const QString& level, const QString& name = QStringLiteral("김미용")) {
    // Captured by value, because the runner is called long after this function has returned. It
    // stays installed for later dialogs too, until another runner replaces it.
    TMyMenu::setLoginRunner([ok, level, name](QWidget*) {
        LoginState::current().LoginOk = false; // the dialog starts every run logged out
        if (ok)
            setLogin(true, level, name);
    });
}

// Needs an open Dm and an existing Setup row. The date is a QVariant and is stored as given, so a
// test can also put in an empty text or an impossible date such as 2024-02-30.
void setSettings(const QVariant& backupDate, int backupChk) {
    TTable& setup = *Dm->DbSetup;
    // Rereads the table before editing, since the row may have been changed by SQL or by an
    // earlier exit backup.
    setup.Refresh();
    setup.First();
    setup.Edit();
    setup[QStringLiteral("BackupDate")].SetValue(backupDate);
    setup[QStringLiteral("BackupChk")].SetAsInteger(backupChk);
    setup.Post();
}

// Asks the database with a query instead of reading Dm->DbSetup, so the tests compare what was
// really stored. A NULL comes back as an empty string, which compares equal to an empty QString.
QString storedBackupDate() {
    return ShopFixture::scalar(QStringLiteral("SELECT BackupDate FROM Setup")).toString();
}

// Keeps the menu's order, so comparing the result checks the sequence of the entries as well as
// their texts. Separators are left out.
QStringList captions(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

// Runs the automatic backup screen the way showing it does.
int runAutoBackup(QDialog& dialog) {
    // Installed as shop.onModal. FormActivate() does the backup before it returns, so the archive
    // can be checked as soon as the main window has closed. Any other dialog is answered with
    // Rejected and does nothing.
    if (auto* backup = qobject_cast<TFrmAutoBackup*>(&dialog)) {
        backup->FormActivate();
        return QDialog::Accepted;
    }
    return QDialog::Rejected;
}
} // namespace

// Each test owns its fixture and window, and the fixture is declared first so that it outlives the
// window using its database.
class TestFrmMain : public QObject {
    Q_OBJECT
private:
    // A member rather than a local, so the directory exists until the last test has run; it is
    // deleted together with the test object.
    QTemporaryDir m_trash;

private slots:
    void initTestCase() {
        // The tests close the only visible window again and again. With Qt's default, that would
        // ask the application to quit in the middle of the run.
        QApplication::setQuitOnLastWindowClosed(false);
        qputenv("XDG_DATA_HOME", m_trash.path().toUtf8()); // replaced archives go to a trash of our own
    }
    // Qt Test calls this before each test function and again before each data row. The clock is
    // fixed at 2024-05-10, the day from which the backup intervals below are counted.
    void init() {
        nextLogin(true, LoginState::Unrestricted);
        setLogin(true, LoginState::Unrestricted);
        Clock::setNow(QDateTime(QDate(2024, 5, 10), QTime(18, 0)));
    }
    // Runs after failed tests too. Some tests install a runner that refers to their own local
    // variables, so it must not stay behind once they have returned.
    void cleanup() {
        TMyMenu::setLoginRunner([](QWidget*) {});
    }

    void menuBarCarriesEveryEntryWithItsExactCaption() {
        ShopFixture shop{ShopFixture::KeepClock};
        TFrmMain main;
        const QList<QAction*> top = main.MainMenu->actions();
        // Six are one blank, disabled entry in front and the five titled menus; the loop below
        // therefore starts at 1.
        QCOMPARE(top.size(), 6);
        QCOMPARE(top.at(0)->text(), QStringLiteral(" "));
        QVERIFY(!top.at(0)->isEnabled());
        QStringList titles;
        for (int i = 1; i < top.size(); ++i)
            titles << top.at(i)->text();
        QCOMPARE(titles, QStringList({"관  리", "기초 등록", "기초 설정", "자료 관리", "도움말"}));
        QCOMPARE(captions(top.at(1)->menu()),
                 QStringList({"고객 관리", "상품 관리", "금전 출납부", "분     석", "마감 정산", "로그오프",
                              "종     료"}));
        QCOMPARE(captions(top.at(2)->menu()), QStringList({"상품 등록", "미용 품목 등록", "진료 품목 등록",
                                                           "관리비 등록", "담당자 등록", "우편번호 등록"}));
        QCOMPARE(captions(top.at(3)->menu()),
                 QStringList({"사용자 정보", "기초 설정", "관리자 등록", "영수증 프린터"}));
        QCOMPARE(captions(top.at(4)->menu()), QStringList({"자료 백업", "자료 정리", "금년생일/기념 정리",
                                                           "자료 복구", "기존 자료 가져오기"}));
        QCOMPARE(captions(top.at(5)->menu()), QStringList({"About", "도움말", "프로그램 업데이트",
                                                           "유틸리티 다운로드", "우편번호 다운로드"}));
    }

    // An entry without a screen stays disabled. The unrestricted login from init() matters here,
    // because a restricted one would disable some entries for another reason.
    void entriesAreEnabledExactlyWhenTheirScreenExists() {
        ShopFixture shop{ShopFixture::KeepClock};
        {
            // The block destroys this window before a screen is registered below, so the next
            // window is built with the new registration already in place.
            TFrmMain main;
            main.FormActivate();
            for (Entry e : {Entry::Backup, Entry::DataRebuild, Entry::Restore, Entry::ShopImport,
                            Entry::About, Entry::LogOff, Entry::Quit, Entry::Help, Entry::Update})
                QVERIFY2(main.action(e)->isEnabled(), qPrintable(main.action(e)->text()));
            // Compared with isAvailable() instead of a fixed value, so the test keeps holding when
            // one of these screens is added to the program.
            for (Entry e : {Entry::Customer, Entry::SangpumIO, Entry::Sangpum, Entry::User, Entry::Setup,
                            Entry::UserList, Entry::BirthDayCalcu, Entry::Download, Entry::ZipcodeDownload})
                QCOMPARE(main.action(e)->isEnabled(), TMyMenu::isAvailable(e));
            main.close();
        }
        // A screen that becomes part of the program enables its entry, and the entry opens it.
        const TMyMenu::ScreenOpener previous = TMyMenu::setScreen(Entry::Sangpum, &fakeScreen);
        g_fakeOpened = 0;
        {
            TFrmMain main;
            main.FormActivate();
            QVERIFY(main.action(Entry::Sangpum)->isEnabled());
            // The choice is answered first; the screen opens right after.
            main.action(Entry::Sangpum)->trigger();
            // trigger() returns before the screen opens: the count is still 0 here and becomes 1
            // only once settle() has let the pending events run. Calling menu().run() directly, as
            // other tests do, opens the screen before it returns.
            QCOMPARE(g_fakeOpened, 0);
            Typing::settle();
            QCOMPARE(g_fakeOpened, 1);
            main.close();
        }
        // The registration outlives the window and the fixture, so later tests would otherwise
        // find the fake screen here.
        TMyMenu::setScreen(Entry::Sangpum, previous);
    }

    // The panels come from different places: operator and level from LoginState, the dealer from
    // SaleInfo.ini, the version from AppVersion and the window title from the User table. All of
    // them are written before the first activation.
    void activationShowsShopOperatorDealerAndVersion() {
        ShopFixture shop{ShopFixture::KeepClock};
        ShopFixture::sql(QStringLiteral("INSERT INTO \"User\"(Sangho) VALUES(?)"),
                         {QStringLiteral("행복 펫샵")});
        IniFile sale(shop.home.filePath(QStringLiteral("SaleInfo.ini")));
        sale.setValue(QStringLiteral("SalesInfo"), QStringLiteral("Name"), QStringLiteral("서울 대리점"));
        sale.setValue(QStringLiteral("SalesInfo"), QStringLiteral("Tel"), QStringLiteral("02-123-4567"));
        QVERIFY(sale.save());
        setLogin(true, LoginState::Unrestricted, QStringLiteral("박점장"));

        TFrmMain main;
        main.FormActivate();
        QCOMPARE(main.windowTitle(), QStringLiteral("행복 펫샵"));
        QVERIFY(main.isVisible());
        QCOMPARE(main.panelText(0), QStringLiteral("로그인"));
        QCOMPARE(main.panelText(1), QStringLiteral("박점장"));
        QCOMPARE(main.panelText(2), QStringLiteral("사용권한"));
        QCOMPARE(main.panelText(3), QStringLiteral("제한없음"));
        // Name and telephone are joined with " Tel:", so "서울 대리점" and "02-123-4567" make this one
        // text.
        QCOMPARE(main.panelText(4), QStringLiteral("서울 대리점 Tel:02-123-4567"));
        QCOMPARE(main.panelText(5), QStringLiteral("프로그램 버전 : ") + AppVersion::text());
        QVERIFY(main.showsBuiltInPicture());

        // The shop's own picture and a changed dealer are picked up at the next activation.
        QDir(shop.home.path()).mkpath(QStringLiteral("pic"));
        // A real, if tiny, image, so the file written below can be loaded as a JPG.
        QImage picture(32, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(shop.home.filePath(QStringLiteral("pic/main.jpg")), "JPG"));
        QVERIFY(QFile::remove(shop.home.filePath(QStringLiteral("SaleInfo.ini"))));
        // The same window is activated a second time, which shows that picture and dealer are read
        // at each activation and not only when the window is made. With SaleInfo.ini gone, the
        // panel falls back to a built-in dealer.
        main.FormActivate();
        QVERIFY(!main.showsBuiltInPicture());
        QCOMPARE(main.panelText(4), QStringLiteral("누빅 소프트 Tel:02-000-0000"));
        main.close();
    }

    void restrictedOperatorLosesAnalysisAndCashBookUntilAnUnrestrictedLogOff() {
        ShopFixture shop{ShopFixture::KeepClock};
        // With a fake screen registered, these two entries can only be disabled by the operator's
        // level. Without it, a missing screen would give the same result and the test would prove
        // nothing.
        const auto previousAccount = TMyMenu::setScreen(Entry::Account, &fakeScreen);
        const auto previousAnalyze = TMyMenu::setScreen(Entry::Analyze, &fakeScreen);
        {
            setLogin(true, LoginState::Restricted);
            TFrmMain main;
            main.FormActivate();
            QVERIFY(!main.action(Entry::Account)->isEnabled());
            QVERIFY(!main.action(Entry::Analyze)->isEnabled());
            QVERIFY(!main.action(Entry::DailyClose)->isEnabled()); // the day's takings are money figures
            QVERIFY(main.action(Entry::Backup)->isEnabled());

            nextLogin(true, LoginState::Unrestricted, QStringLiteral("마스터"));
            // Runs the login runner inside the call, so the entries and the operator's panel can
            // be checked right after it.
            main.menu().run(Entry::LogOff);
            QVERIFY(main.action(Entry::Account)->isEnabled());
            QVERIFY(main.action(Entry::Analyze)->isEnabled());
            QVERIFY(main.action(Entry::DailyClose)->isEnabled());
            QCOMPARE(main.panelText(1), QStringLiteral("마스터"));

            // An operator without a level counts as restricted.
            nextLogin(true, QString());
            // Starts from the unrestricted session above, so this log-off has to take the entries
            // away again. QString() is a null level, which equals neither of the two known ones.
            main.menu().run(Entry::LogOff);
            QVERIFY(!main.action(Entry::Account)->isEnabled());
            QVERIFY(!main.action(Entry::Analyze)->isEnabled());
            main.close();
        }
        TMyMenu::setScreen(Entry::Account, previousAccount);
        TMyMenu::setScreen(Entry::Analyze, previousAnalyze);
    }

    void cancelledLogOffEndsWithoutBackup() {
        ShopFixture shop{ShopFixture::KeepClock};
        // Interval 0 makes a backup due at every ordinary exit, and the handler below would carry
        // it out. A missing archive at the end therefore comes from the cancelled login, not from
        // the settings.
        setSettings(QStringLiteral("2024-05-10"), 0);
        shop.onModal = runAutoBackup;
        TFrmMain main;
        main.FormActivate();
        nextLogin(false, QString());
        main.menu().run(Entry::LogOff);
        // Cancelling the log-off dialog closes the main window as well; the test never calls
        // close() itself.
        QVERIFY(!main.isVisible());
        QVERIFY(!LoginState::current().LoginOk);
        QVERIFY(!shop.opened.contains(QLatin1String("TFrmAutoBackup")));
        QVERIFY(!QFileInfo::exists(DataBackup::backupFolder()));
    }

    void cancelledFirstLoginEndsTheProgramWithoutBackup() {
        // A bare home instead of a ShopFixture, because StartUp::run has to make the database and
        // Dm by itself.
        TempHome home;
        if (DatabaseFixture::onPostgres())
            DatabaseFixture::useServerDatabase();
        ScriptedPrompter::Installed prompter;
        nextLogin(false, QString());
        const int code = StartUp::run(static_cast<QApplication&>(*qApp));
        // A cancelled login is a normal end and gives 0. The tests below expect 1 when the start
        // itself fails.
        QCOMPARE(code, 0);
        // The start made the shop on the engine the registry names.
        QCOMPARE(QFileInfo::exists(AliasRegistry::dataDir() + QLatin1Char('/') +
                                   QLatin1String(Database::FileName)),
                 !DatabaseFixture::onPostgres());
        QVERIFY(!LoginState::current().LoginOk);
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("Backup"))));
        QVERIFY(prompter->texts().isEmpty());
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        // The run has to take down its data module and connection before it returns, since the
        // next test opens its own in the same process.
        QVERIFY(!Dm);
        QVERIFY(!Database::isOpen());
    }

    // Both engines are made to fail at the same point, before the login: on the server the named
    // database is dropped, on SQLite a plain file takes the name of the data directory.
    void databaseThatCannotBeMadeStopsTheStartWithItsMessage() {
        TempHome home;
        ScriptedPrompter::Installed prompter;
        QString missing;
        if (DatabaseFixture::onPostgres()) {
            // The program makes its tables in a server database but never the database itself: the
            // registry names one the server no longer has.
            missing = DatabaseFixture::useServerDatabase();
            PgServer::instance().dropDatabase(missing);
        } else {
            QFile blocker(home.filePath(QStringLiteral("Data"))); // a file where the data directory must go
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
        }
        bool loginShown = false;
        // Only notes that it was called. The start must stop before anybody is asked to log in.
        TMyMenu::setLoginRunner([&](QWidget*) { loginShown = true; });
        const int code = StartUp::run(static_cast<QApplication&>(*qApp));
        QCOMPARE(code, 1);
        QVERIFY(!loginShown);
        QCOMPARE(prompter->shown().size(), 1);
        QCOMPARE(prompter->shown().first().kind, QStringLiteral("error"));
        QVERIFY(!prompter->lastText().isEmpty());
        // Set only on the server, where the message must name the database in double quotes. On
        // SQLite it stays empty and there is no name to look for.
        if (!missing.isEmpty())
            QVERIFY2(prompter->lastText().contains(QLatin1Char('"') + missing + QLatin1Char('"')),
                     qPrintable(prompter->lastText()));
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QVERIFY(!Dm);
    }

    void lockThatCannotBeMadeStopsTheStartWithItsMessage() {
        TempHome home;
        if (DatabaseFixture::onPostgres())
            DatabaseFixture::useServerDatabase();
        ScriptedPrompter::Installed prompter;
        // A folder where the lock file must go (the program directory), so the lock cannot be made.
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("Nuvik.lock"))));
        bool loginShown = false;
        TMyMenu::setLoginRunner([&](QWidget*) { loginShown = true; });
        // The folder made above carries the lock file's own name, so the file cannot be created
        // whatever the permissions are.
        const int code = StartUp::run(static_cast<QApplication&>(*qApp));
        QCOMPARE(code, 1);
        QVERIFY(!loginShown);
        QCOMPARE(prompter->shown().size(), 1);
        QCOMPARE(prompter->shown().first().kind, QStringLiteral("error"));
        QVERIFY2(prompter->lastText().startsWith(QStringLiteral(
                     "프로그램 폴더에 잠금 파일을 만들 수 없어 프로그램을 시작하지 않습니다.")),
                 qPrintable(prompter->lastText()));
        // The full path must be in the message, so that the user can find what is in the way.
        QVERIFY(prompter->lastText().contains(home.filePath(QStringLiteral("Nuvik.lock"))));
        QVERIFY(!Dm);
    }

    // Unlike a missing lock or database, settings that cannot be saved do not stop the start: one
    // error is shown, the login still comes up and the old file stays as it was.
    void readOnlyProgramDirectoryStartsAndSaysTheSettingsWereNotStored() {
        ReadOnlyDir home;
        // Not every environment can provide such a directory; the test is then skipped with the
        // reason instead of failing.
        if (!home.isUsable())
            QSKIP(qPrintable(home.why()));
        QTemporaryDir data; // the registry keeps the data elsewhere
        const QByteArray ini = "[Login]\nInitialPassword=1234\n";
        auto write = [](const QString& path, const QByteArray& bytes) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        write(home.filePath(QStringLiteral("Nuvik.ini")), ini);
        // The registry names a data directory outside the sealed home, so the database can still
        // be made while the program directory refuses writes.
        QByteArray registry = "[ZoravelII]\nPATH=" + QFile::encodeName(data.path()) + "\n";
        if (DatabaseFixture::onPostgres()) {
            PgServer& server = PgServer::instance();
            registry += "DRIVER=PGSQL\nHOST=" + QFile::encodeName(server.socketDir()) +
                        "\nPORT=" + server.port().toUtf8() +
                        "\nDATABASE=" + server.createDatabase().toUtf8() +
                        "\nUSER=" + server.user().toUtf8() + "\n";
        } else {
            registry += "DRIVER=SQLITE\n";
        }
        write(home.filePath(QStringLiteral("databases.ini")), registry);
        // Only after both files are written, because nothing can be created in the directory from
        // here on.
        QVERIFY(home.seal());
        const QString previous = ProgramDir::path();
        ProgramDir::set(home.path());
        // Puts the program directory back even when a check below returns early. Declared after
        // home, it is destroyed first, so the path is restored before the temporary directory
        // goes.
        struct Restore {
            QString dir;
            ~Restore() { ProgramDir::set(dir); }
        } restore{previous};

        ScriptedPrompter::Installed prompter;
        bool loginShown = false;
        TMyMenu::setLoginRunner([&](QWidget*) {
            loginShown = true;
            // Makes StartUp::run return instead of opening the main window.
            LoginState::current().LoginOk = false; // cancelled
        });
        const int code = StartUp::run(static_cast<QApplication&>(*qApp));
        QCOMPARE(code, 0);
        QVERIFY(loginShown); // the shop can still work
        QCOMPARE(prompter->shown().size(), 1);
        QCOMPARE(prompter->shown().first().kind, QStringLiteral("error"));
        QVERIFY2(prompter->lastText().startsWith(QStringLiteral(
                     "설정 파일 Nuvik.ini에 설정을 저장하지 못했습니다.\r이전에 저장된 설정은 그대로 "
                     "남아 있습니다.\r\r폴더가 읽기 전용이거나 쓸 권한이 없습니다.")),
                 qPrintable(prompter->lastText()));
        QFile kept(home.filePath(QStringLiteral("Nuvik.ini")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // Compared byte for byte: the failed save must not have shortened or rewritten the file.
        QCOMPARE(kept.readAll(), ini);
    }

    // A backup is due when the days between BackupDate and today, counted without regard to
    // direction, reach BackupChk. Today is 2024-05-10, so 05-07 is 3 days away and due with
    // interval 3, 05-08 is only 2 and not due, and 05-13 is again 3.
    void exitBackupFollowsTheInterval_data() {
        QTest::addColumn<int>("backupChk");
        QTest::addColumn<QString>("backupDate");
        QTest::addColumn<bool>("archived");
        QTest::newRow("interval reached") << 3 << QStringLiteral("2024-05-07") << true;
        QTest::newRow("one day short") << 3 << QStringLiteral("2024-05-08") << false;
        QTest::newRow("future date counts the same") << 3 << QStringLiteral("2024-05-13") << true;
        QTest::newRow("every exit") << 0 << QStringLiteral("2024-05-10") << true;
        QTest::newRow("daily, already today") << 1 << QStringLiteral("2024-05-10") << false;
        // An empty date gives a distance of 0, which is less than 1, so nothing is written and the
        // field stays empty.
        QTest::newRow("empty date is today") << 1 << QString() << false;
    }
    void exitBackupFollowsTheInterval() {
        QFETCH(int, backupChk);
        QFETCH(QString, backupDate);
        QFETCH(bool, archived);
        ShopFixture shop{ShopFixture::KeepClock};
        shop.onModal = runAutoBackup;
        setSettings(backupDate, backupChk);
        TFrmMain main;
        main.FormActivate();
        main.close();
        const QString archive = DataBackup::archivePath(QDate(2024, 5, 10));
        QCOMPARE(QFileInfo::exists(archive), archived);
        // The date moves to today only together with an archive. In the future-date row it even
        // goes back, from 05-13 to 05-10; in the rows without an archive it keeps its old value.
        QCOMPARE(storedBackupDate(), archived ? QStringLiteral("2024-05-10") : backupDate);
        QVERIFY(shop.prompter->texts().isEmpty());
    }

    void closingAgainTheSameDayWritesNothingButEveryExitWithIntervalZeroDoes() {
        ShopFixture shop{ShopFixture::KeepClock};
        shop.onModal = runAutoBackup;
        const QString archive = DataBackup::archivePath(QDate(2024, 5, 10));
        setSettings(QStringLiteral("2024-05-07"), 3);
        // The first exit is 3 days after 05-07 and writes, which sets BackupDate to 05-10. The
        // second then counts 0 days against an interval of 3 and writes nothing.
        for (bool expected : {true, false}) {
            // Removed before each exit, so a file found afterwards can only come from this one.
            QFile::remove(archive);
            TFrmMain main;
            main.FormActivate();
            main.close();
            QCOMPARE(QFileInfo::exists(archive), expected);
        }
        setSettings(QStringLiteral("2024-05-10"), 0);
        // BackupDate is already today, but a distance of 0 reaches an interval of 0, so both exits
        // write.
        for (int run = 0; run < 2; ++run) {
            QFile::remove(archive);
            TFrmMain main;
            main.FormActivate();
            main.close();
            QVERIFY(QFileInfo::exists(archive));
        }
    }

    void failedArchiveLeavesBackupDateAndTellsTheUser() {
        ShopFixture shop{ShopFixture::KeepClock};
        shop.onModal = runAutoBackup;
        // Nine days against an interval of 3, so the backup is certainly due and only the blocked
        // folder can stop it.
        setSettings(QStringLiteral("2024-05-01"), 3);
        QFile blocker(shop.home.filePath(QStringLiteral("Backup"))); // a file where the folder must go
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TFrmMain main;
        main.FormActivate();
        main.close();
        QVERIFY(!main.isVisible());
        // The old date stays, so the backup is still due at the next exit.
        QCOMPARE(storedBackupDate(), QStringLiteral("2024-05-01"));
        QCOMPARE(shop.prompter->shown().size(), 1);
        QCOMPARE(shop.prompter->shown().first().kind, QStringLiteral("error"));
        QVERIFY(
            shop.prompter->lastText().startsWith(QStringLiteral("자동 백업 파일을 만들지 못했습니다.\r\r")));
    }

    void malformedBackupDateShowsTheConversionErrorAndStillEnds() {
        ShopFixture shop{ShopFixture::KeepClock};
        shop.onModal = runAutoBackup;
        // Has the right form but names no real day: February 2024 ends on the 29th. Interval 0
        // would otherwise make this exit write an archive.
        setSettings(QStringLiteral("2024-02-30"), 0);
        TFrmMain main;
        main.FormActivate();
        main.close();
        QVERIFY(!main.isVisible());
        // The only message shown. The backup is given up at the conversion, yet the window has
        // still closed.
        QCOMPARE(shop.prompter->texts(), QStringList({"'2024-02-30'은(는) 올바른 날짜가 아닙니다."}));
        QVERIFY(!QFileInfo::exists(DataBackup::archivePath(QDate(2024, 5, 10))));
    }

    void customerWorkspaceNeedsTheSettingsRow() {
        ShopFixture shop{ShopFixture::KeepClock};
        const auto previous = TMyMenu::setScreen(Entry::Customer, &fakeScreen);
        g_fakeOpened = 0;
        {
            TFrmMain main;
            main.FormActivate();
            main.menu().run(Entry::Customer);
            QCOMPARE(g_fakeOpened, 1);
            QVERIFY(shop.prompter->texts().isEmpty());

            // Deleted while the window is open: the row is looked for at each choice, not once at
            // activation.
            ShopFixture::sql(QStringLiteral("DELETE FROM Setup"));
            main.menu().run(Entry::Customer);
            // Still 1 from the first choice, so the customer screen was not opened again.
            QCOMPARE(g_fakeOpened, 1);
            QCOMPARE(shop.prompter->texts(),
                     QStringList({"기초설정이 되어 있지 않습니다.\r\r기초설정을 먼저 하시고 사용하세요"}));
            // Every other entry still opens.
            main.menu().run(Entry::About);
            main.menu().run(Entry::Backup);
            QCOMPARE(shop.opened, QStringList({"TFrmAbout", "TFrmBackup"}));
            QVERIFY(main.isVisible());
            LoginState::current().LoginOk = false; // no settings row: leave without the exit backup
            main.close();
        }
        TMyMenu::setScreen(Entry::Customer, previous);
    }

    void helpOpensTheHelpFileOrOffersItsDownload() {
        ShopFixture shop{ShopFixture::KeepClock};
        QList<QUrl> openedUrls;
        // The opener is process-wide and this one refers to a local list, so the previous one has
        // to be put back before the test returns.
        const auto previous = TMyMenu::setUrlOpener([&](const QUrl& url) {
            openedUrls << url;
            return true;
        });
        TFrmMain main;
        main.FormActivate();
        // Sets the answer before the question comes, because run() does not return until it has
        // been answered.
        shop.prompter->yes();
        main.menu().run(Entry::Help);
        QCOMPARE(shop.prompter->shown().first().text,
                 QStringLiteral("도움말 파일이 없습니다. \r다운로드 할까요?"));
        // Agreeing to the download does not go through the URL opener; that is used for the help
        // file itself.
        QVERIFY(openedUrls.isEmpty());

        shop.prompter->clear();
        // An empty file is enough, since the program only hands its address to the opener.
        QFile help(shop.home.filePath(QStringLiteral("nuvik.chm")));
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        main.menu().run(Entry::Help);
        QVERIFY(shop.prompter->texts().isEmpty());
        QCOMPARE(openedUrls,
                 QList<QUrl>({QUrl::fromLocalFile(shop.home.filePath(QStringLiteral("nuvik.chm")))}));
        TMyMenu::setUrlOpener(previous);
        // Closing while logged out skips the exit backup, which this test has no use for.
        LoginState::current().LoginOk = false;
        main.close();
    }

    void updateUtilityStartsOnlyWithAValidSignature() {
        // libsodium returns 0 on the first call and 1 when it is already initialised; only a
        // negative result is a failure.
        QVERIFY(sodium_init() >= 0);
        ShopFixture shop{ShopFixture::KeepClock};
        shop.onModal = runAutoBackup;
        setSettings(QStringLiteral("2024-05-10"), 0); // an ordinary exit would write an archive
        TFrmMain main;
        main.FormActivate();

        // No utility: the download is offered.
        main.menu().run(Entry::Update);
        QCOMPARE(shop.prompter->shown().size(), 1);
        QCOMPARE(shop.prompter->shown().first().kind, QStringLiteral("question"));
        QCOMPARE(shop.prompter->lastText(),
                 QStringLiteral("업데이트 유틸리티가 없습니다.\r\r유틸리티를 다운로드 할까요?"));

        unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
        unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
        // A fresh pair for each run, so no key has to be stored with the tests.
        crypto_sign_keypair(publicKey, secretKey);
        // The publisher's key as the system administrator installs it, outside the program directory.
        QTemporaryDir system;
        const QString keyFile = system.filePath(QStringLiteral("update-key"));
        QFile key(keyFile);
        QVERIFY(key.open(QIODevice::WriteOnly));
        // The key file holds text: 32 bytes become 64 hexadecimal characters.
        key.write(QByteArray(reinterpret_cast<char*>(publicKey), 32).toHex());
        key.close();
        // Passes the current user's id, because that user owns the key file just written.
        UpdateVerifier::setKeyFile(keyFile, ::getuid());
        // Runs on early returns too. Declared after the temporary directory, it resets the path
        // before the key file is deleted.
        struct KeyReset {
            ~KeyReset() { UpdateVerifier::resetKeyFile(); }
        } keyReset;

        const QString utility = shop.home.filePath(QStringLiteral("Nuvikutil.exe"));
        const QString marker = shop.home.filePath(QStringLiteral("started.txt"));
        // Writes its marker into the working directory, so finding it in the shop's home proves
        // both that the utility ran and where it was started.
        const QByteArray script = "#!/bin/sh\necho started > \"$PWD/started.txt\"\n";
        QFile file(utility);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();
        // A newly written file is not executable, and even a well signed utility could not be
        // started without these bits.
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
        // Writes a detached signature beside the utility. Its length is fixed, so libsodium need
        // not report it. Opening with WriteOnly empties the file first, so a second call replaces
        // the earlier signature.
        auto sign = [&](const QByteArray& bytes) {
            unsigned char signature[crypto_sign_BYTES];
            crypto_sign_detached(signature, nullptr,
                                 reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                                 secretKey);
            QFile sig(utility + QLatin1String(".sig"));
            QVERIFY(sig.open(QIODevice::WriteOnly));
            sig.write(reinterpret_cast<const char*>(signature), crypto_sign_BYTES);
        };

        // Signed over other bytes: refused, and the program goes on.
        sign(script + "rm -rf \"$HOME\"\n");
        shop.prompter->clear();
        main.menu().run(Entry::Update);
        QCOMPARE(shop.prompter->shown().size(), 1);
        QCOMPARE(shop.prompter->shown().first().kind, QStringLiteral("warning"));
        QVERIFY(shop.prompter->lastText().startsWith(
            QStringLiteral("업데이트 유틸리티의 서명을 확인할 수 없어 실행하지 않습니다.")));
        // A started process would need a moment to write its marker; checking at once could miss
        // it.
        QTest::qWait(300);
        QVERIFY(!QFileInfo::exists(marker));
        QVERIFY(main.isVisible());
        QVERIFY(LoginState::current().LoginOk);

        // Properly signed: started in the program directory, and the program ends without a backup.
        sign(script);
        shop.prompter->clear();
        main.menu().run(Entry::Update);
        QVERIFY(shop.prompter->texts().isEmpty());
        // The utility runs on its own after run() has returned, so the marker is waited for, up to
        // five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 5000);
        // The update logs the operator out before the window closes, which is why interval 0 leads
        // to no archive here.
        QVERIFY(!LoginState::current().LoginOk);
        QVERIFY(!main.isVisible());
        QVERIFY(!shop.opened.contains(QLatin1String("TFrmAutoBackup")));
        QVERIFY(!QFileInfo::exists(DataBackup::backupFolder()));
    }
};

// The include below brings in moc's output for the Q_OBJECT class declared in this source file;
// without it the test would not link.
NUVIK_TEST_MAIN_BOTH_ENGINES(TestFrmMain)
#include "tst_FrmMain.moc"
