#pragma once
#include <QCoreApplication>
#include <QProcess>
#include <QString>

// The test program started again as a second copy of the shop's program on the same home, working at the
// same time as the test. The copy sees the home in HomeVariable (its main() then runs the second
// program's part instead of the tests) and says "ready" on its output once it has opened the shop.
struct SecondProgram {
    static constexpr const char* HomeVariable = "NUVIK_TEST_SECOND_PROGRAM_HOME";

    QProcess process;

    // The home the running copy works on; empty in the test itself.
    static QString home() { return qEnvironmentVariable(HomeVariable); }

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
