#include "app/SingleInstance.h"
#include "support/ReadOnlyDir.h"
#include "support/TempHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QtTest>
#include <cstdio>

using Outcome = SingleInstance::Outcome;

// The one-copy guard: a lock in the counter's own program directory.
class TestSingleInstance : public QObject {
    Q_OBJECT
private:
    static QString programPath() {
        // Test programs are built in tests/ beside src/ of the same build directory.
        return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../src/nuvik"));
    }
    // The data directory of a program directory that keeps its data in the default place.
    static QString dataDir(const TempHome& home) {
        const QString dir = home.filePath(QStringLiteral("Data"));
        QDir().mkpath(dir);
        return dir;
    }
    static QString lockPath(const QString& dir) {
        return QDir(dir).filePath(QLatin1String(SingleInstance::LockFileName));
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A running program on that program directory, stopped with the test.
    struct Copy {
        QProcess process;
        explicit Copy(const QString& home) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            process.setProcessEnvironment(env);
            process.start(programPath(), {QStringLiteral("--home"), home});
        }
        ~Copy() {
            if (process.state() != QProcess::NotRunning) {
                process.kill();
                process.waitForFinished();
            }
        }
    };
    // True once some copy holds the lock of that directory.
    static bool heldElsewhere(const QString& dir) {
        SingleInstance probe(dir);
        return probe.acquire(0) == Outcome::Busy;
    }

private slots:
    void initTestCase() { QVERIFY2(QFileInfo::exists(programPath()), qPrintable(programPath())); }

    void secondHolderGivesUpAfterTheWait() {
        TempHome home;
        SingleInstance first(dataDir(home));
        QCOMPARE(first.acquire(), Outcome::Held);
        SingleInstance second(dataDir(home));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(second.acquire(), Outcome::Busy);
        const qint64 waited = clock.elapsed();
        QVERIFY2(waited >= 200 && waited < 1000, qPrintable(QString::number(waited)));
        first.release();
        QCOMPARE(second.acquire(0), Outcome::Held);
    }

    void lockOfALiveCopyIsNeverStaleHoweverOld() {
        TempHome home;
        SingleInstance first(dataDir(home));
        QCOMPARE(first.acquire(), Outcome::Held);
        QFile lock(lockPath(dataDir(home)));
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(
            lock.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
        lock.close();
        SingleInstance second(dataDir(home));
        QCOMPARE(second.acquire(), Outcome::Busy);
    }

    void lockFileReplacedWhileHeldLetsNoSecondCopyIn() {
        TempHome home;
        SingleInstance first(dataDir(home));
        QCOMPARE(first.acquire(), Outcome::Held);
        // A restore puts back the files of the data directory, an old lock file among them.
        const QString restored = home.filePath(QStringLiteral("Nuvik.lock.restored"));
        writeFile(restored, "4242\nnuvik\nshop-pc\n");
        QVERIFY(::rename(QFile::encodeName(restored).constData(),
                         QFile::encodeName(lockPath(dataDir(home))).constData()) == 0);
        SingleInstance second(dataDir(home));
        QCOMPARE(second.acquire(0), Outcome::Busy);
        first.release();
        QCOMPARE(second.acquire(0), Outcome::Held);
    }

    void lockFileLeftByAnotherHostIsTakenOver() {
        TempHome home;
        // As a copy on another computer sharing the folder leaves it when it dies: its process number,
        // its name, its host.
        writeFile(lockPath(dataDir(home)), "4242\nnuvik\nthe-counter-pc\n");
        SingleInstance guard(dataDir(home));
        QCOMPARE(guard.acquire(0), Outcome::Held);
        QFile lock(lockPath(dataDir(home)));
        QVERIFY(lock.open(QIODevice::ReadOnly));
        const QList<QByteArray> holder = lock.readAll().split('\n');
        QCOMPARE(holder.value(0), QByteArray::number(QCoreApplication::applicationPid()));
        QCOMPARE(holder.value(2), QSysInfo::machineHostName().toUtf8());
    }

    void lockThatCannotBeMadeIsTold() {
        TempHome home;
        // A folder where the lock file must go.
        QVERIFY(QDir().mkpath(lockPath(home.path())));
        SingleInstance guard(home.path());
        QCOMPARE(guard.acquire(0), Outcome::Impossible);
        QVERIFY(!guard.isHeld());
        QVERIFY(!guard.errorString().isEmpty());
        QCOMPARE(guard.failureMessage(),
                 QStringLiteral("프로그램 폴더에 잠금 파일을 만들 수 없어 프로그램을 시작하지 않습니다.\r\r"
                                "폴더가 읽기 전용이거나 쓸 권한이 없는지 확인하세요.\r\r") +
                     lockPath(home.path()) + QStringLiteral("\r") + guard.errorString());
    }

    // A program directory kept read-only still runs once: its lock lies in the runtime folder.
    void readOnlyProgramDirectoryRunsOnceAllTheSame() {
        ReadOnlyDir dir;
        if (!dir.isUsable())
            QSKIP(qPrintable(dir.why()));
        QVERIFY(dir.seal());
        SingleInstance guard(dir.path());
        QCOMPARE(guard.acquire(0), Outcome::Held);
        QCOMPARE(guard.lockPath(), SingleInstance::runtimeLockPath(dir.path()));
        QVERIFY(!guard.lockPath().startsWith(dir.path()));
        SingleInstance second(dir.path());
        QCOMPARE(second.acquire(0), Outcome::Busy);
        TempHome other;
        SingleInstance otherCounter(other.path());
        QCOMPARE(otherCounter.acquire(0), Outcome::Held);
        guard.release();
        QCOMPARE(second.acquire(0), Outcome::Held);
    }

    void lockLeftByACopyThatDiedIsTakenOver() {
        TempHome home;
        Copy copy(home.path());
        QVERIFY(copy.process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(heldElsewhere(home.path()), 15000);
        copy.process.kill(); // dies without letting go of anything
        QVERIFY(copy.process.waitForFinished());
        QVERIFY(QFileInfo::exists(lockPath(home.path())));
        SingleInstance next(home.path());
        QCOMPARE(next.acquire(), Outcome::Held);
    }

    void programStartsOverALockFileLeftByAnotherHost() {
        TempHome home;
        writeFile(lockPath(home.path()), "4242\nnuvik\nthe-counter-pc\n");
        Copy copy(home.path());
        QVERIFY(copy.process.waitForStarted());
        // It gets past the guard and waits at the login, holding the lock.
        QTRY_VERIFY_WITH_TIMEOUT(heldElsewhere(home.path()), 15000);
        QCOMPARE(copy.process.state(), QProcess::Running);
    }

    void secondProgramEndsQuietlyWhileTheFirstRuns() {
        TempHome home;
        SingleInstance running(home.path());
        QCOMPARE(running.acquire(), Outcome::Held);

        Copy second(home.path());
        QElapsedTimer clock;
        clock.start();
        // A message box or a login would wait for input for ever on the offscreen platform.
        QVERIFY(second.process.waitForFinished(15000));
        const qint64 took = clock.elapsed();
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 0);
        QVERIFY(running.isHeld());
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("Backup"))));
        qInfo("second copy ended after %lld ms", took);
    }

    void twoCountersOnOneDataDirectoryRunTogether() {
        TempHome first;
        QTemporaryDir second;
        // The second counter's registry names the first one's data.
        writeFile(QDir(second.path()).filePath(QStringLiteral("databases.ini")),
                  "[ZoravelII]\nDRIVER=SQLITE\nPATH=" + QFile::encodeName(dataDir(first)) + "\n");
        Copy running(first.path());
        QVERIFY(running.process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(heldElsewhere(first.path()), 15000);

        Copy other(second.path());
        QVERIFY(other.process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(heldElsewhere(second.path()), 15000);
        QCOMPARE(running.process.state(), QProcess::Running);
        QCOMPARE(other.process.state(), QProcess::Running);
        // The shared data directory holds no lock of either counter.
        QVERIFY(!QFileInfo::exists(lockPath(dataDir(first))));
        QVERIFY(!QFileInfo::exists(QDir(second.path()).filePath(QStringLiteral("Data"))));
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_SingleInstance.moc"
