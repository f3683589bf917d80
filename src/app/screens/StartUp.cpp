#include "app/screens/StartUp.h"

#include "app/LoginState.h"
#include "app/ParadoxImportCommand.h"
#include "app/ServerNotices.h"
#include "app/screens/FrmMain.h"
#include "app/screens/FrmSplash.h"
#include "app/screens/MyMenu.h"
#include "maintenance/DatabaseCopy.h"
#include "messaging/screens/FrmXroshot.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "reservations/screens/ReservationScreens.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/PgConnection.h"
#include "store/ResidentKeyCheck.h"
#include "store/StoreError.h"

#include <QApplication>
#include <cstdio>
#include <memory>

namespace {
// The upgrade stores the layout version in Nuvik.ini; when that did not reach the disk (full, read-only)
// the shop is told now, while the old file is still whole, instead of finding out at the next start.
void tellWhenTheVersionWasNotStored() {
    IniFile ini(DatabaseSetup::iniPath());
    const QString section = QStringLiteral("VerInfo"), key = QStringLiteral("Ver");
    if (ini.intValue(section, key, DatabaseSetup::UnknownVersion) == DatabaseSetup::CurrentVersion)
        return;
    ini.setValue(section, key, DatabaseSetup::CurrentVersion);
    ini.saveOrTell();
}
// A counter of a server shop: its windows keep painting while a statement waits for another counter's
// lock (input waits, so no second action starts meanwhile), and the operator hears of a lost connection
// once and of its return.
void keepServerTalking() {
    PgConnection::setWaitingHook([] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    });
    ServerNotices::install();
}
} // namespace

int StartUp::run(QApplication& app) {
    // The connection the creation step opens is shut when the start ends, after the data module.
    struct ConnectionCloser {
        ~ConnectionCloser() { Database::close(); }
    } connectionCloser;

    // "--import-paradox DIR" brings an older installation's data in and ends, without any window.
    const QStringList arguments = QApplication::arguments();
    // "--copy-database" moves the shop's tables between a SQLite file and the registry's database and
    // ends; it opens each side itself, one at a time.
    if (DatabaseCopy::requested(arguments))
        return DatabaseCopy::run(arguments, stdout, stderr);
    const std::optional<QString> importFolder = ParadoxImportCommand::requested(arguments);

    std::unique_ptr<TFrmSplash> splash;
    if (!importFolder) {
        splash = std::make_unique<TFrmSplash>();
        splash->showNow();
    }

    try {
        DatabaseSetup setup;
        setup.create();
        setup.upgrade();
        if (!ResidentKeyCheck::atStart([&splash] { splash.reset(); })) {
            splash.reset();
            const QString text = QStringLiteral("복구 키 없이는 이 컴퓨터에서 자료를 사용할 수 없어 "
                                                "프로그램을 마칩니다.");
            if (importFolder)
                std::fprintf(stderr, "%s\n", text.toUtf8().constData());
            else
                Prompter::current().error(text);
            return 1;
        }
    } catch (const StoreError& error) {
        splash.reset();
        if (importFolder)
            std::fprintf(stderr, "%s\n", error.message().toUtf8().constData());
        else
            Prompter::current().error(error.message());
        return 1;
    }
    tellWhenTheVersionWasNotStored();
    if (Database::isPostgres())
        keepServerTalking();
    if (importFolder)
        return ParadoxImportCommand::run(*importFolder, ParadoxImportCommand::confirmed(arguments), stdout,
                                         stderr);

    QApplication::setApplicationDisplayName(QStringLiteral("애완동물"));

    std::unique_ptr<TDm> dataModule;
    try {
        dataModule = TDm::create();
    } catch (const StoreError& error) {
        splash.reset();
        Prompter::current().error(error.message());
        return 1;
    }

    // The reservation screen's "메세지" opens the message window over the listed reservations.
    ReservationScreens::setMessageWindow(&TFrmXroshot::openForReservations);

    TFrmMain main; // destroyed before the data module: its exit backup still reads the settings
    splash.reset();

    // A second copy takes no input: its login counts as cancelled and it ends without a word. A copy that
    // cannot make the lock says why before it ends.
    switch (main.instanceOutcome()) {
    case SingleInstance::Outcome::Held:
        TMyMenu::LogIn(nullptr);
        break;
    case SingleInstance::Outcome::Busy:
        LoginState::current().LoginOk = false;
        break;
    case SingleInstance::Outcome::Impossible:
        LoginState::current().LoginOk = false;
        Prompter::current().error(main.instanceProblem());
        return 1;
    }
    if (!LoginState::current().LoginOk)
        return 0;
    if (!LoginState::current().isRestricted())
        ResidentKeyCheck::showRecoveryOnce();

    main.FormActivate();
    return app.exec();
}
