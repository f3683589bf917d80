// The workspace waiting with a TP-3700 attached and the trace box open: the 50 ms poll of the port must
// not keep a core busy.
#include "CardShop.h"
#include "Tp3700Simulator.h"

#include <sys/resource.h>

namespace {
// CPU seconds this process has used (user and system).
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Share of one core the event loop uses while nothing happens, over the given time.
double idleShare(int ms) {
    QElapsedTimer wall;
    const double before = cpuSeconds();
    wall.start();
    QTest::qWait(ms);
    return (cpuSeconds() - before) / (wall.nsecsElapsed() / 1e9);
}
} // namespace

class TestIdleCpu : public QObject {
    Q_OBJECT
private slots:
    void waitingWorkspaceStaysIdle() {
        Tp3700Simulator terminal;
        CardShop shop(QStringLiteral("TP3700"), terminal.path());
        QVERIFY(shop.open());
        QVERIFY(shop.traced(QStringLiteral("ShowLCD")));
        QTest::qWait(200); // the start-up settles
        const QSize size = shop.workspace->size();
        const double withTerminal = idleShare(3000);
        // The open trace box leaves the window as it is (it once grew it, and repainted it, without end).
        QCOMPARE(shop.workspace->size(), size);
        qInfo("idle CPU of the workspace with a TP-3700 attached: %.2f %% of one core", withTerminal * 100);
        QVERIFY2(withTerminal < 0.05, qPrintable(QStringLiteral("%1 % of a core").arg(withTerminal * 100)));
        // The poll still hears the terminal at once.
        terminal.insertBlank();
        QVERIFY(shop.traced(QStringLiteral("NEW CARD IN"), 500));
    }
};

QTEST_MAIN(TestIdleCpu)
#include "tst_IdleCpu.moc"
