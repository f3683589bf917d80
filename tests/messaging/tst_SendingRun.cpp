/*
 * Runs batches one after another through a submit function and sorts them by the status it
 * returns: taken, refused, or unconfirmed. The run works from the event loop, so start() returns
 * while batches are still open and the tests wait for finished before reading the results. Short
 * pauses replace the real ones, and the submit functions record their calls or times in local
 * variables. The last tests cover the time texts that accompany a sending, which are calculated
 * from a clock value passed in and so do not depend on the day of the test.
 */
#include "messaging/SendingRun.h"
#include "messaging/SendingTime.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {
// The row index starts at 0 while the run numbers its batches from 1, so batch 1 carries row 0.
// outcomes() uses this to check that number and batch belong together.
QList<SendList> batches(int count) {
    QList<SendList> list;
    for (int i = 0; i < count; ++i)
        list << SendList{QByteArray("a:0101234567") + QByteArray::number(i) + ';', 1, {i}};
    return list;
}
} // namespace

class TestSendingRun : public QObject {
    Q_OBJECT
private slots:
    // Statuses answered in order of the calls; which batches end accepted, refused or unconfirmed, and how
    // often each batch was submitted.
    void outcomes_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("statuses");  // answers in call order, then 1
        QTest::addColumn<QList<int>>("submitted"); // batch numbers in call order
        QTest::addColumn<QList<int>>("accepted");
        QTest::addColumn<QList<int>>("refused");
        QTest::addColumn<QList<int>>("unconfirmed");
        QTest::newRow("all taken") << 3 << QList<int>{} << QList<int>{1, 2, 3} << QList<int>{1, 2, 3}
                                   << QList<int>{} << QList<int>{};
        // Status 5 is tried again at once on the same batch, and batch 2 waits until batch 1 is
        // settled: the calls are 1, 1, 2.
        QTest::newRow("connection error, then taken") << 2 << QList<int>{5, 1} << QList<int>{1, 1, 2}
                                                      << QList<int>{1, 2} << QList<int>{} << QList<int>{};
        // The four statuses all permit another try, but a batch gets one submission and three
        // repeats. After the fourth it is given up as refused, and the run goes on to batch 2,
        // which the default status 1 accepts.
        QTest::newRow("refused four times") << 2 << QList<int>{3, 2, 7, 5} << QList<int>{1, 1, 1, 1, 2}
                                            << QList<int>{2} << QList<int>{1} << QList<int>{};
        QTest::newRow("too many recipients, not tried again")
            << 2 << QList<int>{8} << QList<int>{1, 2} << QList<int>{2} << QList<int>{1} << QList<int>{};
        // Status 6 leaves open whether the service took batch 2. Sending it again could deliver it
        // twice, so it is set apart and batch 3 follows.
        QTest::newRow("no answer: unconfirmed, not resent")
            << 3 << QList<int>{1, 6} << QList<int>{1, 2, 3} << QList<int>{1, 3} << QList<int>{}
            << QList<int>{2};
        // Each answer is judged anew: 2 permits a retry, but the unknown 99 on the second call
        // ends the batch as unconfirmed with tries still left.
        QTest::newRow("unknown status after a retry")
            << 1 << QList<int>{2, 99} << QList<int>{1, 1} << QList<int>{} << QList<int>{} << QList<int>{1};
    }
    void outcomes() {
        QFETCH(int, count);
        QFETCH(QList<int>, statuses);
        QFETCH(QList<int>, submitted);
        QFETCH(QList<int>, accepted);
        QFETCH(QList<int>, refused);
        QFETCH(QList<int>, unconfirmed);
        QList<int> calls;
        SendingRun run(batches(count), [&](int number, const SendList& batch) {
            // QCOMPARE leaves its function with a plain return, which a lambda returning int does
            // not allow, so it sits in an inner one that returns nothing. A mismatch is recorded
            // as a failure, but the submission goes on.
            [&] { QCOMPARE(batch.rows.value(0), number - 1); }();
            calls << number;
            return statuses.isEmpty() ? 1 : statuses.takeFirst();
        });
        // The first value is the pause in milliseconds after a taken batch, the second the first
        // pause before a retry.
        run.setPauses(1, 1);
        QStringList log;
        QList<int> progress;
        connect(&run, &SendingRun::logLine, [&](const QString& line) { log << line; });
        connect(&run, &SendingRun::progress, [&](int b) { progress << b; });
        // The spy has to exist before the start, and wait() works only because finished is emitted
        // later from the event loop, not inside start().
        QSignalSpy finished(&run, &SendingRun::finished);
        run.start();
        QVERIFY(run.running());
        QVERIFY(finished.wait(5000));
        QCOMPARE(calls, submitted);
        QCOMPARE(run.accepted(), accepted);
        QCOMPARE(progress, accepted);
        QCOMPARE(run.refused(), refused);
        QCOMPARE(run.unconfirmed(), unconfirmed);
        // Each submission that was not accepted writes one line, repeats included. In the row
        // refused four times, 5 calls less 1 accepted batch give 4 lines.
        QCOMPARE(log.size(), submitted.size() - accepted.size());
        QVERIFY(!run.running());
    }

    // The pause after a taken batch lets the event loop run (the window repaints); a stop ends the run
    // after the batch under way and leaves the rest unsent.
    void pausesAndStop() {
        int calls = 0;
        // The comma expression counts the call and then returns 1, so every batch is taken at the
        // first try.
        SendingRun run(batches(5), [&](int, const SendList&) { return ++calls, 1; });
        run.setPauses(60, 1);
        int ticks = 0;
        QTimer other;
        connect(&other, &QTimer::timeout, [&] { ++ticks; });
        other.start(5);
        QSignalSpy finished(&run, &SendingRun::finished);
        QElapsedTimer clock;
        clock.start();
        run.start();
        // The second call comes only after the full pause of 60 ms that follows the first, which
        // the elapsed time below relies on. The stop then falls after batch 2 was submitted and
        // before batch 3.
        QTRY_COMPARE(calls, 2);
        run.stop();
        QVERIFY(finished.wait(2000));
        QVERIFY(clock.elapsed() >= 60);
        // A timer of 5 ms could fire about twelve times in that pause. Asking for more than three
        // leaves room for a slow machine, while a blocking pause would give none.
        QVERIFY(ticks > 3);
        QCOMPARE(run.accepted(), QList<int>({1, 2}));
        QCOMPARE(run.notSent(), QList<int>({3, 4, 5}));
        QVERIFY(run.stopped());
    }

    // Retries wait longer each time: 1, 2 and 4 times the first pause.
    void growingRetryPause() {
        QList<qint64> at;
        QElapsedTimer clock;
        // The time of the call is noted first and 5 is returned, a status that permits a retry, so
        // the batch uses up all its tries.
        SendingRun run(batches(1), [&](int, const SendList&) { return at << clock.elapsed(), 5; });
        run.setPauses(0, 40);
        QSignalSpy finished(&run, &SendingRun::finished);
        clock.start();
        run.start();
        QVERIFY(finished.wait(3000));
        // Four submissions have three pauses between them: 40, 80 and 160 ms. Only lower bounds
        // are checked, since a busy machine can lengthen a pause.
        QCOMPARE(at.size(), 4);
        QVERIFY(at[1] - at[0] >= 40);
        QVERIFY(at[2] - at[1] >= 80);
        QVERIFY(at[3] - at[2] >= 160);
        QCOMPARE(run.refused(), QList<int>({1}));
    }

    // The time handed to the service, and the moment proposed for a scheduled sending.
    void sendingTimes_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("immediate");
        QTest::addColumn<QDateTime>("proposal");
        // The immediate time lies 4 minutes 19 seconds ahead, 10:30:00 giving 10:34:19, and the
        // proposal 72 minutes ahead, giving 11:42.
        QTest::newRow("morning") << QDateTime(QDate(2024, 5, 17), QTime(10, 30))
                                 << QStringLiteral("20240517103419")
                                 << QDateTime(QDate(2024, 5, 17), QTime(11, 42));
        // 22:47 plus 72 minutes is 23:59, still the same date. In the next row 22:50 gives 00:02,
        // which has to carry the day, the month and the year.
        QTest::newRow("22:48 stays today")
            << QDateTime(QDate(2024, 5, 17), QTime(22, 47)) << QStringLiteral("20240517225119")
            << QDateTime(QDate(2024, 5, 17), QTime(23, 59));
        QTest::newRow("22:50 proposes tomorrow")
            << QDateTime(QDate(2024, 12, 31), QTime(22, 50)) << QStringLiteral("20241231225419")
            << QDateTime(QDate(2025, 1, 1), QTime(0, 2));
    }
    void sendingTimes() {
        QFETCH(QDateTime, now);
        QFETCH(QString, immediate);
        QFETCH(QDateTime, proposal);
        QCOMPARE(SendingTime::immediate(now), immediate);
        QCOMPARE(SendingTime::proposal(now), proposal);
        // Both sides are cut to the full hour: for 10:30 the proposal 11:42 becomes 11:00 and is
        // held against 10:00.
        QVERIFY(SendingTime::usable(SendingTime::scheduled(proposal.date(), proposal.time().hour(), 0),
                                    now.addSecs(-now.time().minute() * 60)));
        QCOMPARE(SendingTime::scheduled(QDate(2024, 5, 18), 9, 30), QStringLiteral("20240518093000"));
        QVERIFY(!SendingTime::usable(QStringLiteral("20240517102900"),
                                     QDateTime(QDate(2024, 5, 17), QTime(10, 30))));
    }

    // Only a real moment of 14 digits, not before the clock, is handed to the gateway.
    void usableTimes_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("usable");
        QTest::newRow("a minute ahead") << "20240517103100" << true;
        // The bound is inclusive: a time equal to the clock is still accepted.
        QTest::newRow("this very second") << "20240517103000" << true;
        QTest::newRow("a minute ago") << "20240517102900" << false;
        // Compared as text, "213000" would sort after the clock's "2024..." and pass, so the
        // length has to be checked too.
        QTest::newRow("hour and minute without a date") << "213000" << false;
        QTest::newRow("no date at all") << SendingTime::scheduled(QDate(), 21, 30) << false;
        // This date and the hour 24 below both lie after the clock by their digits, so only the
        // check for a real date and time can refuse them.
        QTest::newRow("30 February") << "20250230093000" << false;
        QTest::newRow("hour 24") << "20250517240000" << false;
        // This text has the full 14 characters, so its length alone does not give it away.
        QTest::newRow("letters") << "2025051709300x" << false;
    }
    void usableTimes() {
        QFETCH(QString, time);
        QFETCH(bool, usable);
        QCOMPARE(SendingTime::usable(time, QDateTime(QDate(2024, 5, 17), QTime(10, 30))), usable);
    }
};

QTEST_MAIN(TestSendingRun)
#include "tst_SendingRun.moc"
