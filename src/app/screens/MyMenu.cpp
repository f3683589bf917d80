/*
 * Turns a menu entry into an action and reports what goes wrong on the way. run() sends a few
 * entries to methods of their own and the rest to a table that maps an entry to the function
 * opening its screen. That table, the login, the opening of URLs and the starting of programs sit
 * in function-local statics, so all TMyMenu objects share them and the static setters can swap
 * them. LoginOk in the login state ties the parts together: a restore that leaves the data
 * unusable and a started update both clear it, and Exit() then makes no backup.
 */
#include "app/screens/MyMenu.h"

#include "analysis/screens/FrmAnalyze.h"
#include "app/LoginState.h"
#include "app/Operators.h"
#include "app/ShopRecords.h"
#include "app/UpdateVerifier.h"
#include "app/screens/FrmAbout.h"
#include "app/screens/FrmChangeLog.h"
#include "app/screens/FrmLogIn.h"
#include "app/screens/FrmMain.h"
#include "app/screens/FrmSetup.h"
#include "app/screens/FrmUser.h"
#include "app/screens/FrmUserList.h"
#include "cashbook/screens/FrmAccount.h"
#include "customers/screens/FrmCustomer.h"
#include "forms/Modal.h"
#include "maintenance/DataBackup.h"
#include "maintenance/screens/FrmAutoBackup.h"
#include "maintenance/screens/FrmBackup.h"
#include "maintenance/screens/FrmBirthDayCalcu.h"
#include "maintenance/screens/FrmDataRebuild.h"
#include "maintenance/screens/FrmDownload.h"
#include "maintenance/screens/FrmHelpDown.h"
#include "maintenance/screens/FrmRestore.h"
#include "maintenance/screens/FrmShopImport.h"
#include "maintenance/screens/FrmZipcode.h"
#include "maintenance/screens/FrmZipcodeDownload.h"
#include "platform/Clock.h"
#include "platform/ProgramDir.h"
#include "platform/Prompter.h"
#include "receipts/screens/FrmClosingSlip.h"
#include "receipts/screens/FrmReceiptSetup.h"
#include "stock/screens/FrmCarePay.h"
#include "stock/screens/FrmClinicStyle.h"
#include "stock/screens/FrmDamdang.h"
#include "stock/screens/FrmSangpum.h"
#include "stock/screens/FrmSangpumIO.h"
#include "stock/screens/FrmStyle.h"
#include "store/StoreError.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <exception>

namespace {
// Each instance has the plain signature of ScreenOpener, so a form that needs nothing but an owner
// goes into the table without a function of its own. The form is a local and is destroyed when the
// opener returns.
template <class Form> void open(QWidget* owner) {
    Form form(owner);
    showModal(form);
}

// The utility is checked right after it arrives, as before it is ever started.
void openUtilityDownload(QWidget* owner) {
    TFrmDownload form([](const QString& utility) { return UpdateVerifier::verify(utility); }, owner);
    showModal(form);
}

// Only an operator without restriction sets the backup password and which archives it locks.
void openBackup(QWidget* owner) {
    TFrmBackup form(owner);
    form.setLockEditable(!LoginState::current().isRestricted());
    showModal(form);
}

// The daily sales summary is for operators without restriction.
void openAnalyze(QWidget* owner) {
    TFrmAnalyze form(owner, LoginState::current().isRestricted());
    showModal(form);
}

// Not open<TFrmRestore>, because the result is read after the dialog closes and before the form is
// destroyed. Clearing LoginOk also keeps Exit() from archiving the unusable data.
void openRestore(QWidget* owner) {
    TFrmRestore form(owner);
    showModal(form);
    if (form.dataUnusable())
        LoginState::current().LoginOk = false; // the main window's next activation ends the program
}

// The screen each entry opens. A screen not built yet is nullptr and its entry stays disabled; to enable
// one, include its header and put its opener in its row, e.g. {Entry::Sangpum, &open<TFrmSangpum>}.
//   Setup:   TFrmSetup with the settings row in edit mode; "적용" posts (empty BackupDate -> today,
//            empty BackupPath -> program directory + "Backup"), any other close cancels.
QHash<TMyMenu::Entry, TMyMenu::ScreenOpener>& screens() {
    using E = TMyMenu::Entry;
    // Filled on the first call and handed out by reference, so later lookups find what setScreen()
    // changed. LogOff, Quit, Help and Update have no row because run() handles them itself.
    static QHash<E, TMyMenu::ScreenOpener> table = {
        {E::Customer, &open<TFrmCustomer>},
        {E::SangpumIO, &open<TFrmSangpumIO>},
        {E::Account, &open<TFrmAccount>},
        {E::Analyze, &openAnalyze},
        {E::Sangpum, &open<TFrmSangpum>},
        {E::Style, &open<TFrmStyle>},
        {E::ClinicStyle, &open<TFrmClinicStyle>},
        {E::CarePay, &open<TFrmCarePay>},
        {E::Damdang, &open<TFrmDamdang>},
        {E::Zipcode, &open<TFrmZipcode>},
        {E::User, &TFrmUser::Run},
        {E::Setup, &TFrmSetup::Run},
        {E::UserList, &open<TFrmUserList>},
        {E::ReceiptSetup, &TFrmReceiptSetup::Run},
        {E::DailyClose, &TFrmClosingSlip::Run},
        {E::Backup, &openBackup},
        {E::DataRebuild, &open<TFrmDataRebuild>},
        {E::BirthDayCalcu, &open<TFrmBirthDayCalcu>},
        {E::Restore, &openRestore},
        {E::ShopImport, &open<TFrmShopImport>},
        {E::About, &open<TFrmAbout>},
        {E::Download, &openUtilityDownload},
        {E::ZipcodeDownload, &open<TFrmZipcodeDownload>},
        {E::HelpDown, &open<TFrmHelpDown>},
        {E::ChangeLog, &TFrmChangeLog::Run},
    };
    return table;
}

// Held as a std::function, so a replacement may capture state; the openers in screens() are bare
// function pointers and cannot.
TMyMenu::LoginRunner& loginRunner() {
    static TMyMenu::LoginRunner runner = [](QWidget* owner) { TFrmLogIn::Run(owner); };
    return runner;
}

TMyMenu::UrlOpener& urlOpener() {
    static TMyMenu::UrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

// startDetached() lets the started program outlive this one, which Update() needs because it
// closes the main window right afterwards.
TMyMenu::Launcher& launcher() {
    static TMyMenu::Launcher start = [](const QString& program, const QString& workingDir) {
        return QProcess::startDetached(program, {}, workingDir);
    };
    return start;
}
} // namespace

TMyMenu::TMyMenu(TFrmMain* main) : m_main(main) {}

TMyMenu::ScreenOpener TMyMenu::screen(Entry entry) {
    return screens().value(entry, nullptr);
}

// Indexing adds a row holding nullptr when the entry has none, so the caller then gets nullptr
// back. Passing the returned opener in again restores the earlier behaviour; passing nullptr makes
// isAvailable() false for an entry that depends on the table.
TMyMenu::ScreenOpener TMyMenu::setScreen(Entry entry, ScreenOpener opener) {
    return std::exchange(screens()[entry], opener);
}

bool TMyMenu::isAvailable(Entry entry) {
    switch (entry) {
    // These entries work without an opener. Help and Update need one only to download a missing
    // file, and they tell the user when there is none.
    case Entry::LogOff:
    case Entry::Quit:
    case Entry::Help:
    case Entry::Update:
        return true;
    default:
        return screen(entry) != nullptr;
    }
}

TMyMenu::UrlOpener TMyMenu::setUrlOpener(UrlOpener opener) {
    return std::exchange(urlOpener(), std::move(opener));
}

TMyMenu::Launcher TMyMenu::setLauncher(Launcher start) {
    return std::exchange(launcher(), std::move(start));
}

void TMyMenu::run(Entry entry) {
    try {
        switch (entry) {
        case Entry::Customer:
            Customer();
            break;
        case Entry::LogOff:
            LogOff();
            break;
        case Entry::Quit:
            m_main->close();
            return;
        case Entry::Help:
            Help();
            break;
        case Entry::Update:
            Update();
            break;
        default:
            openScreen(entry);
            break;
        }
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    } catch (const std::exception& error) {
        Prompter::current().error(QString::fromLocal8Bit(error.what()));
    }
    // Runs after a reported failure as well as after success; only Quit returns before it, having
    // just asked the window to close.
    m_main->FormActivate();
}

void TMyMenu::openScreen(Entry entry) {
    if (ScreenOpener opener = screen(entry))
        opener(m_main);
}

void TMyMenu::LogIn(QWidget* owner) {
    loginRunner()(owner);
}

TMyMenu::LoginRunner TMyMenu::setLoginRunner(LoginRunner runner) {
    return std::exchange(loginRunner(), std::move(runner));
}

// The order matters: LogIn() sets the new login state, and only then does isRestricted() describe
// the new operator. Asked earlier, it would give the main window the previous operator's level.
void TMyMenu::LogOff() {
    Operators::logOff();
    LogIn(m_main);
    m_main->setRestricted(LoginState::current().isRestricted());
}

void TMyMenu::Customer() {
    // The check sits here and not in the opener, so it still applies when setScreen() has replaced
    // the customer screen.
    if (ShopRecords::SetupCount() == 0) {
        Prompter::current().information(
            QStringLiteral("기초설정이 되어 있지 않습니다.\r\r기초설정을 먼저 하시고 사용하세요"));
        return;
    }
    openScreen(Entry::Customer);
}

void TMyMenu::Help() {
    const QString file = ProgramDir::filePath(QLatin1String(HelpFile));
    if (QFileInfo::exists(file)) {
        urlOpener()(QUrl::fromLocalFile(file));
        return;
    }
    if (!Prompter::current().confirm(QStringLiteral("도움말 파일이 없습니다. \r다운로드 할까요?")))
        return;
    // Looked up here instead of through openScreen(), which does nothing when there is no opener;
    // the user has just agreed to a download and must get an answer.
    if (ScreenOpener opener = screen(Entry::HelpDown))
        opener(m_main);
    else
        Prompter::current().information(QStringLiteral("이 프로그램에서는 도움말을 내려받을 수 없습니다."));
}

void TMyMenu::Update() {
    const QString file = ProgramDir::filePath(QLatin1String(UpdateUtility));
    if (!QFileInfo::exists(file)) {
        if (Prompter::current().ask(
                Prompter::Icon::Information,
                QStringLiteral("업데이트 유틸리티가 없습니다.\r\r유틸리티를 다운로드 할까요?"), QString(),
                false) != Prompter::Answer::Yes)
            return;
        if (ScreenOpener opener = screen(Entry::Download))
            opener(m_main);
        else
            Prompter::current().information(
                QStringLiteral("이 프로그램에서는 유틸리티를 내려받을 수 없습니다."));
        // A download is not followed by a start. The user chooses the entry again, and the new
        // file then goes through the check below.
        return;
    }
    // Checked at each start and not only after a download, because the file may have changed since
    // or come to the folder some other way.
    if (!UpdateVerifier::verify(file)) {
        Prompter::current().warning(QStringLiteral(
            "업데이트 유틸리티의 서명을 확인할 수 없어 실행하지 않습니다.\r\r구입처에 문의하세요."));
        return;
    }
    // LoginOk is cleared only once the utility has started. When the start fails, the program
    // stays open and its exit backup is still possible.
    if (!launcher()(file, ProgramDir::path())) {
        Prompter::current().error(QStringLiteral("업데이트 유틸리티를 실행할 수 없습니다."));
        return;
    }
    LoginState::current().LoginOk = false; // the utility replaces the program: no backup on the way out
    m_main->close();
}

// With backupChk 7 and a last backup on 2024-03-01, the backup is due on 2024-03-08 (7 >= 7) but
// not on 2024-03-07 (6). The absolute value makes a date in the future count by its distance too,
// for instance after the clock was set back. An empty date gives 0 days, so it is due only when
// backupChk is 0 or less.
std::optional<bool> TMyMenu::backupDue(const QString& backupDate, int backupChk, const QDate& today,
                                       QString* error) {
    QDate last = today;
    if (!backupDate.trimmed().isEmpty()) {
        last = QDate::fromString(backupDate.trimmed(), QStringLiteral("yyyy-MM-dd"));
        if (!last.isValid()) {
            if (error)
                *error = QStringLiteral("'%1'은(는) 올바른 날짜가 아닙니다.").arg(backupDate);
            return std::nullopt;
        }
    }
    return std::abs(last.daysTo(today)) >= backupChk;
}

void TMyMenu::Exit() {
    Operators::logOff();
    // With several counters on one database only the backup counter makes the exit backup.
    if (!LoginState::current().LoginOk || !DataBackup::isBackupCounter())
        return;
    // Exit() does not go through run(), so it needs its own handlers to turn a failure into a
    // message.
    try {
        QString error;
        // Read once, so the date tested and the date stored agree even when the backup runs past
        // midnight.
        const QDate today = Clock::today();
        const std::optional<bool> due =
            backupDue(ShopRecords::BackupDate(), ShopRecords::BackupChk(), today, &error);
        // An empty optional means the stored date could not be read, which the user is told; a
        // held false only means it is too early, and the program closes silently.
        if (!due) {
            Prompter::current().error(error);
            return;
        }
        if (!*due)
            return;
        TFrmAutoBackup form(m_main);
        showModal(form);
        // The date moves only with a complete archive, so a failed backup is tried again at the next exit.
        if (form.succeeded())
            ShopRecords::SetBackupDate(today.toString(QStringLiteral("yyyy-MM-dd")));
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    } catch (const std::exception& error) {
        Prompter::current().error(QString::fromLocal8Bit(error.what()));
    }
}
