#include "app/SingleInstance.h"
#include "support/TempHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

class TestSingleInstance : public QObject {
    Q_OBJECT
private:
    static QString programPath() {
        // Test programs are built in tests/ beside src/ of the same build directory.
        return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../src/nuvik"));
    }
    static QProcessEnvironment offscreen() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }
    static QString lockPath(const TempHome& home) {
        return home.filePath(QLatin1String(SingleInstance::LockFileName));
    }

private slots:
    void secondHolderGivesUpAfterTheWait() {
        TempHome home;
        SingleInstance first(home.path());
        QVERIFY(first.acquire());
        SingleInstance second(home.path());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!second.acquire());
        const qint64 waited = clock.elapsed();
        QVERIFY2(waited >= 200 && waited < 1000, qPrintable(QString::number(waited)));
        first.release();
        QVERIFY(second.acquire(0));
    }

    void lockOfALiveCopyIsNeverStaleHoweverOld() {
        TempHome home;
        SingleInstance first(home.path());
        QVERIFY(first.acquire());
        QFile lock(lockPath(home));
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(
            lock.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
        lock.close();
        SingleInstance second(home.path());
        QVERIFY(!second.acquire());
    }

    void lockLeftByACopyThatDiedIsTakenOver() {
        QVERIFY2(QFileInfo::exists(programPath()), qPrintable(programPath()));
        TempHome home;
        QProcess copy;
        copy.setProcessEnvironment(offscreen());
        copy.start(programPath(), {QStringLiteral("--home"), home.path()});
        QVERIFY(copy.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lockPath(home)), 15000);
        QTest::qWait(300); // past the copy's own wait, so it holds the lock for good
        QCOMPARE(copy.state(), QProcess::Running);
        copy.kill(); // dies without letting go of its lock
        QVERIFY(copy.waitForFinished());
        QVERIFY(QFileInfo::exists(lockPath(home)));
        SingleInstance next(home.path());
        QVERIFY(next.acquire());
    }

    void secondProgramEndsQuietlyWhileTheFirstRuns() {
        QVERIFY2(QFileInfo::exists(programPath()), qPrintable(programPath()));
        TempHome home;
        SingleInstance running(home.path());
        QVERIFY(running.acquire());

        QProcess second;
        second.setProcessEnvironment(offscreen());
        QElapsedTimer clock;
        clock.start();
        second.start(programPath(), {QStringLiteral("--home"), home.path()});
        // A message box or a login would wait for input for ever on the offscreen platform.
        QVERIFY(second.waitForFinished(15000));
        const qint64 took = clock.elapsed();
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(running.isHeld());
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("Backup"))));
        qInfo("second copy ended after %lld ms", took);
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_SingleInstance.moc"
