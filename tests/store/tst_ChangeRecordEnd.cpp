// The change record's end kept beside this counter finds rows removed from the end, which leave no broken
// link; what a restore appends to an older record keeps every row and a chain that still fits.
#include "platform/IniFile.h"
#include "store/ChangeRecord.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/StoreError.h"
#include "store/TransactionGuard.h"
#include "support/ShopFixture.h"

#include <QtTest>

namespace {
// The number from goes into the key and the amount, not into the row's own No: writeRows(3, 10)
// writes the keys No=10 to No=12 wherever the record stands.
void writeRows(int count, int from = 1) {
    for (int i = from; i < from + count; ++i)
        ChangeRecord::write(QStringLiteral("거래 삭제"), QStringLiteral("SangpumOut"),
                            QStringLiteral("No=%1").arg(i), QStringLiteral("OutPay=%1").arg(i * 1000));
}

// A row without a key keeps the blank after its kind, which is why a login is expected as "로그인 ".
QStringList keys() {
    QStringList all;
    for (const ChangeRecord::Entry& e : ChangeRecord::rows({}))
        all << e.kind + QLatin1Char(' ') + e.key;
    return all;
}
} // namespace

class TestChangeRecordEnd : public QObject {
    Q_OBJECT
private slots:
    void aRemovedEndIsFound_data() {
        QTest::addColumn<QString>("removal");
        QTest::addColumn<QString>("missing");
        // Five rows and last number 5 are fixed, as each case starts from the same five; the open
        // place takes the number of rows still there.
        const QString gone =
            QStringLiteral("변경 기록의 끝이 지워졌습니다: 이 컴퓨터가 마지막으로 본 기록은 5건(마지막 "
                           "5번)이나 지금은 %1건입니다.");
        QTest::newRow("nothing removed") << QString() << QString();
        QTest::newRow("last row") << "DELETE FROM ChangeLog WHERE No = 5" << gone.arg(4);
        QTest::newRow("last two rows") << "DELETE FROM ChangeLog WHERE No >= 4" << gone.arg(3);
        // An emptied record has to be reported as well, with 0 rows, and not be taken for a new
        // one.
        QTest::newRow("every row") << "DELETE FROM ChangeLog" << gone.arg(0);
        // The last row given other values and the hash they make: the chain fits, the kept end does not.
        QTest::newRow("last row hashed anew") << "rehash" << gone.arg(5);
    }
    // Writes five rows, checks what was kept of the end, then tampers with the table past
    // ChangeRecord, so that the kept end stays as it was. An empty message means nothing is
    // missing.
    void aRemovedEndIsFound() {
        QFETCH(QString, removal);
        QFETCH(QString, missing);
        ShopFixture shop;
        writeRows(5);
        const ChangeRecord::End end = ChangeRecord::keptEnd();
        QCOMPARE(end.database, Database::filePath());
        QCOMPARE(end.rows, 5);
        QCOMPARE(end.lastNo, 5);
        QCOMPARE(end.lastHash, ChangeRecord::rows({}).last().hash);
        // A marker, not SQL: the new hash has to be worked out from the rows first.
        if (removal == QLatin1String("rehash")) {
            QList<ChangeRecord::Entry> rows = ChangeRecord::rows({});
            // rows[4] is No 5, the last one. Hashed anew onto row 4 it has no successor to give it
            // away, and the count stays 5, so just the kept hash differs.
            rows[4].before = QStringLiteral("OutPay=1");
            ShopFixture::sql(QStringLiteral("UPDATE ChangeLog SET Before = ?, Hash = ? WHERE No = 5"),
                             {rows[4].before, ChangeRecord::hashOf(rows[3].hash, rows[4])});
        } else if (!removal.isEmpty()) {
            ShopFixture::sql(removal);
        }
        QCOMPARE(ChangeRecord::firstMismatch(), 0); // nothing after the removed rows tells of them
        QCOMPARE(ChangeRecord::missingEnd(), missing);
    }

    // A row rolled back with its change leaves the kept end where the last commit put it.
    void aRolledBackRowLeavesTheEnd() {
        ShopFixture shop;
        writeRows(2);
        {
            // Never committed, so the third row is rolled back at the closing brace.
            TransactionGuard guard;
            writeRows(1, 3);
            QCOMPARE(ChangeRecord::keptEnd().rows, 2); // not before the commit
        }
        QCOMPARE(ChangeRecord::keptEnd().rows, 2);
        QCOMPARE(ChangeRecord::missingEnd(), QString());
        // Takes the key No=4 but is the third row in the record, hence the 3 below. The kept end
        // moves on again after a rollback.
        writeRows(1, 4);
        QCOMPARE(ChangeRecord::keptEnd().rows, 3);
        QCOMPARE(ChangeRecord::missingEnd(), QString());
    }

    // The end kept for another database says nothing of this one.
    void anotherDatabasesEndIsNotThisOnes() {
        ShopFixture shop;
        writeRows(3);
        ShopFixture::sql(QStringLiteral("DELETE FROM ChangeLog"));
        // First shows that the loss is reported, so that the silence at the end can come only from
        // the changed database name.
        QVERIFY(!ChangeRecord::missingEnd().isEmpty());
        // The kept end lives in this ini file, in the section ChangeLog, together with the path of
        // the database it was taken from.
        IniFile ini(DatabaseSetup::iniPath());
        ini.setValue(QStringLiteral("ChangeLog"), QStringLiteral("Database"), QStringLiteral("elsewhere.db"));
        QVERIFY(ini.save());
        QCOMPARE(ChangeRecord::missingEnd(), QString());
    }

    void aRestoreAppendsWhatTheOlderRecordLacks_data() {
        QTest::addColumn<bool>("sameHistory");
        QTest::newRow("the archive is this record's beginning") << true;
        QTest::newRow("the archive has another history") << false;
    }
    // Takes two rows as the older record, lets the current one go on, puts the older one back and
    // appends what it lacks. The result is 2 + 3 rows with a shared history and 2 + 4 without,
    // plus one row for the restore itself.
    void aRestoreAppendsWhatTheOlderRecordLacks() {
        QFETCH(bool, sameHistory);
        ShopFixture shop;
        writeRows(2);
        const QList<ChangeRecord::Entry> older = ChangeRecord::rows({});
        if (!sameHistory) {
            // Starts the current record afresh with a login, so that it shares no row with the
            // older one and all four of its rows have to be carried over.
            ShopFixture::sql(QStringLiteral("DELETE FROM ChangeLog"));
            ChangeRecord::write(QStringLiteral("로그인"));
        }
        // Keys from 10 on keep these rows apart from the older No=1 and No=2 in the expected list.
        writeRows(3, 10);
        const QList<ChangeRecord::Entry> current = ChangeRecord::rows({});
        // As the restore puts the older record back, then appends in the same transaction.
        {
            TransactionGuard guard;
            ShopFixture::sql(QStringLiteral("DELETE FROM ChangeLog"));
            for (const ChangeRecord::Entry& e : older)
                ShopFixture::insert(QStringLiteral("ChangeLog"), {{"No", e.no},
                                                                  {"Stamp", e.stamp},
                                                                  {"Operator", e.operatorName},
                                                                  {"Counter", e.counter},
                                                                  {"Kind", e.kind},
                                                                  {"TableName", e.table},
                                                                  {"RowKey", e.key},
                                                                  {"Before", e.before},
                                                                  {"After", e.after},
                                                                  {"Hash", e.hash}});
            // Reads the record inside the transaction, after the older rows are back, and works
            // out what has to follow them. The archive's name becomes the key of the closing 자료 복구
            // row.
            const QList<ChangeRecord::Entry> carried =
                ChangeRecord::carriedOnto(ChangeRecord::rows({}), current, QStringLiteral("2024-05-10.zip"));
            ChangeRecord::append(carried);
            guard.commit();
        }
        const QList<ChangeRecord::Entry> now = ChangeRecord::rows({});
        QStringList expected = {"거래 삭제 No=1", "거래 삭제 No=2"};
        if (!sameHistory)
            expected << QStringLiteral("로그인 ");
        expected << "거래 삭제 No=10"
                 << "거래 삭제 No=11"
                 << "거래 삭제 No=12"
                 << "자료 복구 2024-05-10.zip";
        QCOMPARE(keys(), expected);
        // The closing row counts both parts, 2 restored and 3 or 4 carried on, and says so when
        // the carried rows had to be linked anew.
        QCOMPARE(now.last().after, sameHistory
                                       ? QStringLiteral("복구한 기록 2건, 이어 쓴 기록 3건")
                                       : QStringLiteral("복구한 기록 2건, 이어 쓴 기록 4건 (다시 연결함)"));
        // Rows that followed the older record's end keep their own hashes.
        QCOMPARE(now.at(2).hash == current.at(2).hash, sameHistory);
        QCOMPARE(ChangeRecord::firstMismatch(), 0);
        QCOMPARE(ChangeRecord::missingEnd(), QString());
        // The kept end has followed the append too: 6 rows with a shared history, 7 without.
        QCOMPARE(ChangeRecord::keptEnd().rows, qint64(now.size()));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestChangeRecordEnd)
#include "tst_ChangeRecordEnd.moc"
