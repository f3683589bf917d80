#pragma once
#include "platform/ProgramDir.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <cstdio>
#include <functional>
#include <memory>

// The test program started again as a second copy of the shop's program on the same home, working at the
// same time as the test. The copy sees the home in HomeVariable (its main() then runs the second
// program's part instead of the tests) and says "ready" on its output once it has opened the shop.
struct SecondProgram {
    static constexpr const char* HomeVariable = "NUVIK_TEST_SECOND_PROGRAM_HOME";

    QProcess process;

    // The home the running copy works on; empty in the test itself.
    static QString home() { return qEnvironmentVariable(HomeVariable); }

    // The copy's part: opens the shop on the home the way the start-up does, gets ready, says so and works;
    // its exit code, 1 with the store's message on the error output when the store refused a step.
    static int run(const QString& shopHome, const std::function<void()>& getReady,
                   const std::function<void()>& work) {
        ProgramDir::set(shopHome);
        try {
            DatabaseSetup setup;
            setup.create();
            setup.upgrade();
            std::unique_ptr<TDm> dm = TDm::create();
            getReady();
            std::puts("ready");
            std::fflush(stdout);
            work();
            dm.reset();
            Database::close();
        } catch (const StoreError& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
        return 0;
    }

    // Starts the copy and waits until it is ready.
    bool start(const QString& shopHome) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(HomeVariable), shopHome);
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(), {});
        return process.waitForStarted() && process.waitForReadyRead(30000) &&
               process.readLine().trimmed() == QByteArray("ready");
    }
    // Waits until the copy ends; false with what it wrote on its error output unless it ended well.
    bool finish(QByteArray* errors) {
        const bool ended = process.waitForFinished(120000) && process.exitCode() == 0;
        *errors = process.readAllStandardError();
        return ended;
    }
};
