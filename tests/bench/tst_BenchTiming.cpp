/*
 * Checks the verdict that reportFigures returns for one figure or a table of several. Each data
 * row supplies our time, the raw time, a ratio target, a ceiling and optionally a scale, which
 * reaches the code under test through an environment variable, not an argument. That variable is
 * state shared by the whole process, so it has to be cleared between rows.
 */
#include "bench/BenchTiming.h"

#include <QtTest>

// The one table every benchmark's exit follows: a figure passes on its ratio to the raw time and on its
// ceiling, each only when given, both scaled by NUVIK_BENCH_TARGET_SCALE.
class TestBenchTiming : public QObject {
    Q_OBJECT
private slots:
    // Runs after each data row, so a scale set by one row cannot change the verdict of the next.
    void cleanup() { qunsetenv("NUVIK_BENCH_TARGET_SCALE"); }

    void figureMeetsItsTargets_data() {
        QTest::addColumn<double>("ours");
        QTest::addColumn<double>("raw");
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("ceiling");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<bool>("met");
        QTest::newRow("within the ratio") << 19.0 << 10.0 << 2.0 << 0.0 << "" << true;
        QTest::newRow("on the ratio") << 20.0 << 10.0 << 2.0 << 0.0 << "" << true;
        QTest::newRow("over the ratio") << 21.0 << 10.0 << 2.0 << 0.0 << "" << false;
        QTest::newRow("ratio met, ceiling missed") << 15.0 << 10.0 << 2.0 << 12.0 << "" << false;
        QTest::newRow("ceiling alone, met") << 0.4 << 0.0 << 0.0 << 1.0 << "" << true;
        QTest::newRow("ceiling alone, missed") << 1.2 << 0.0 << 0.0 << 1.0 << "" << false;
        // With a raw time of 0 no ratio can be formed, so a figure that has a ratio target counts
        // as missed.
        QTest::newRow("a ratio against no raw time") << 1.0 << 0.0 << 2.0 << 0.0 << "" << false;
        QTest::newRow("only reported, no raw time") << 5.0 << 0.0 << 0.0 << 0.0 << "" << true;
        QTest::newRow("only reported") << 500.0 << 1.0 << 0.0 << 0.0 << "" << true;
        // The scaled target is 2.0 * 0.5 = 1.0, and 15 / 10 = 1.5 exceeds it.
        QTest::newRow("halved targets") << 15.0 << 10.0 << 2.0 << 0.0 << "0.5" << false;
        // A scale of 0 brings both limits down to 0, so even 0.01 misses.
        QTest::newRow("out of reach") << 0.01 << 10.0 << 2.0 << 100.0 << "0" << false;
        QTest::newRow("loosened") << 300.0 << 10.0 << 2.0 << 100.0 << "1000" << true;
        QTest::newRow("not a number: unscaled") << 19.0 << 10.0 << 2.0 << 0.0 << "fast" << true;
        QTest::newRow("negative: unscaled") << 19.0 << 10.0 << 2.0 << 0.0 << "-1" << true;
    }
    void figureMeetsItsTargets() {
        QFETCH(double, ours);
        QFETCH(double, raw);
        QFETCH(double, target);
        QFETCH(double, ceiling);
        QFETCH(QString, scale);
        QFETCH(bool, met);
        if (!scale.isEmpty())
            qputenv("NUVIK_BENCH_TARGET_SCALE", scale.toUtf8());
        QCOMPARE(reportFigures({{"figure", ours, raw, target, ceiling}}), met);
    }

    void oneMissedFigureFailsTheTable() {
        QVERIFY(reportFigures({{"a", 1, 1, 2}, {"b", 1, 1, 0}}));
        // The miss, 3 / 1 against 2, sits in the middle, so a verdict taken from the first or last
        // figure alone would be caught.
        QVERIFY(!reportFigures({{"a", 1, 1, 2}, {"b", 3, 1, 2}, {"c", 1, 1, 2}}));
    }
};

QTEST_GUILESS_MAIN(TestBenchTiming)
#include "tst_BenchTiming.moc"
