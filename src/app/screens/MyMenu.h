#pragma once
#include <QDate>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QWidget;
class TFrmMain;

// The main menu's commands: one operation per entry, each opening its screen modally with the main window
// as owner and destroying it when it closes, plus the checks a few entries make first and the automatic
// backup when the main window closes.
class TMyMenu {
public:
    // clang-format off
    enum class Entry {
        Customer, SangpumIO, Account, Analyze, DailyClose, LogOff, Quit, // "관  리"
        Sangpum, Style, ClinicStyle, CarePay, Damdang, Zipcode,          // "기초 등록"
        User, Setup, UserList, ReceiptSetup,                             // "기초 설정"
        Backup, DataRebuild, BirthDayCalcu, Restore, ShopImport,         // "자료 관리"
        About, Help, Update, Download, ZipcodeDownload,                  // "도움말"
        HelpDown // not in the menu: opened by "도움말" when the help file is missing
    };
    // clang-format on
    using ScreenOpener = void (*)(QWidget* owner);

    explicit TMyMenu(TFrmMain* main);

    // The screen an entry opens; nullptr while that screen is not part of the program yet.
    static ScreenOpener screen(Entry entry);
    // Replaces the opener of an entry (tests, and screens that come with their own opening rules);
    // returns the one replaced. Takes effect for main windows created afterwards.
    static ScreenOpener setScreen(Entry entry, ScreenOpener opener);
    // False for an entry whose screen is not built yet; the main window shows it disabled.
    static bool isAvailable(Entry entry);

    // Runs the entry's operation; a failure that leaves the screen is shown as a message.
    void run(Entry entry);

    // The login dialog, at start and at log-off; sets the login state.
    static void LogIn(QWidget* owner);
    using LoginRunner = std::function<void(QWidget* owner)>;
    static LoginRunner setLoginRunner(LoginRunner runner);
    // Log-off: a new login, then the restricted entries follow the new level.
    void LogOff();
    // The automatic backup rule, run when the main window closes.
    void Exit();

    // Whether the automatic backup is due: |days between today and backupDate| >= backupChk; an empty
    // date counts as today. Nothing (and the reason in error) when backupDate is not a "YYYY-MM-DD" date.
    static std::optional<bool> backupDue(const QString& backupDate, int backupChk, const QDate& today,
                                         QString* error = nullptr);

    static constexpr const char* HelpFile = "nuvik.chm";
    static constexpr const char* UpdateUtility = "Nuvikutil.exe";

    // How files and links are handed to the desktop, and how the update utility is started; tests
    // replace them.
    using UrlOpener = std::function<bool(const QUrl& url)>;
    using Launcher = std::function<bool(const QString& program, const QString& workingDir)>;
    static UrlOpener setUrlOpener(UrlOpener opener);
    static Launcher setLauncher(Launcher launcher);

private:
    void Customer();
    void Help();
    void Update();
    void openScreen(Entry entry);

    TFrmMain* m_main;
};
