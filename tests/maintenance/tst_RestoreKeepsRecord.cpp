// Restoring an older archive keeps the change record written since: the rows the archive lacks are
// appended to the restored record with a row telling of the restore, and the chain and its kept end still
// fit. For a database file put in place and for rows loaded (a dump, or the other engine).
#include "maintenance/DataBackup.h"
#include "store/AliasRegistry.h"
#include "store/ChangeRecord.h"
#include "store/Database.h"
#include "support/DatabaseFixture.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {
void writeRows(const QString& kind, int count) {
    for (int i = 1; i <= count; ++i)
        ChangeRecord::write(kind, QStringLiteral("Account"), QStringLiteral("No=%1").arg(i));
}

QStringList kinds() {
    QStringList all;
    for (const ChangeRecord::Entry& e : ChangeRecord::rows({}))
        all << e.kind + QLatin1Char(' ') + e.key;
    return all;
}
} // namespace

class TestRestoreKeepsRecord : public QObject {
    Q_OBJECT
private slots:
    void init() { qputenv("XDG_DATA_HOME", m_trash.path().toUtf8()); }

    void laterRowsStayAfterARestore_data() {
        QTest::addColumn<bool>("asRows");
        QTest::newRow("the shop's own archive") << false;
        QTest::newRow("loaded as rows") << true;
    }
    void laterRowsStayAfterARestore() {
        QFETCH(bool, asRows);
        DatabaseFixture shop;
        if (asRows)
            DataBackup::setDatabaseIsFile([] { return false; });
        const auto reset = qScopeGuard([] { DataBackup::setDatabaseIsFile({}); });
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00001', '김철수')"));
        writeRows(QStringLiteral("출납 삭제"), 2);
        const QString archive = DataBackup::archivePath(QDate(2024, 5, 10));
        const DataBackup::Result made = DataBackup::makeArchive(archive, AliasRegistry::dataDir());
        QVERIFY2(made.ok, qPrintable(made.error));
        DatabaseFixture::sql(QStringLiteral("DELETE FROM Gomast"));
        writeRows(QStringLiteral("고객 삭제"), 3);

        const DataBackup::RestoreResult restored = DataBackup::restore(
            archive, AliasRegistry::dataDir(), {}, [] { Database::close(); },
            [] { return Database::openConfigured(); });
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Gomast")).toInt(), 1);
        QCOMPARE(kinds(), QStringList({"출납 삭제 No=1", "출납 삭제 No=2", "고객 삭제 No=1", "고객 삭제 No=2",
                                       "고객 삭제 No=3", "자료 복구 2024-05-10.zip"}));
        QCOMPARE(ChangeRecord::rows({}).last().after, QStringLiteral("복구한 기록 2건, 이어 쓴 기록 3건"));
        QCOMPARE(ChangeRecord::firstMismatch(), 0);
        QCOMPARE(ChangeRecord::missingEnd(), QString());
        QCOMPARE(ChangeRecord::keptEnd().rows, 6);
        // The record goes on from the restored end.
        writeRows(QStringLiteral("로그인"), 1);
        QCOMPARE(ChangeRecord::firstMismatch(), 0);
        QCOMPARE(ChangeRecord::rows({}).size(), 7);
    }

private:
    QTemporaryDir m_trash;
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestRestoreKeepsRecord)
#include "tst_RestoreKeepsRecord.moc"
