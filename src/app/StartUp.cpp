#include "StartUp.h"

#include "FrmMain.h"
#include "FrmSplash.h"
#include "LoginState.h"
#include "MyMenu.h"
#include "platform/Prompter.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QApplication>
#include <memory>

int StartUp::run(QApplication& app) {
    // The connection the creation step opens is shut when the start ends, after the data module.
    struct ConnectionCloser {
        ~ConnectionCloser() { Database::close(); }
    } connectionCloser;

    auto splash = std::make_unique<TFrmSplash>();
    splash->showNow();

    try {
        DatabaseSetup setup;
        setup.create();
        setup.upgrade();
    } catch (const StoreError& error) {
        splash.reset();
        Prompter::current().error(error.message());
        return 1;
    }

    QApplication::setApplicationDisplayName(QStringLiteral("애완동물"));

    std::unique_ptr<TDm> dataModule;
    try {
        dataModule = TDm::create();
    } catch (const StoreError& error) {
        splash.reset();
        Prompter::current().error(error.message());
        return 1;
    }

    TFrmMain main; // destroyed before the data module: its exit backup still reads the settings
    splash.reset();

    // A second copy takes no input: its login counts as cancelled and it ends without a word.
    if (main.ownsInstance())
        TMyMenu::LogIn(nullptr);
    else
        LoginState::current().LoginOk = false;
    if (!LoginState::current().LoginOk)
        return 0;

    main.FormActivate();
    return app.exec();
}
