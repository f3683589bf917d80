/*
 * The tests here fill Style and Sangpum, delete most of the rows, press the rebuild button and
 * check that storage shrinks while rows, numbering and look-ups stay as they were. A click runs
 * the form's pass over the tables, and its outcome is read from the progress bar and from the
 * messages the fixture's prompter collects. The data is reached both by direct SQL and through the
 * shared Dm tables, so the checks after a run also need Dm to have its tables open again.
 * Expectations branch where SQLite and PostgreSQL differ.
 */
#include "maintenance/TableRepair.h"
#include "maintenance/screens/FrmDataRebuild.h"
#include "store/AliasRegistry.h"
#include "store/Catalogue.h"
#include "store/Dm.h"
#include "store/SqlStatement.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {
// What the repair can give back: SQLite's whole file, the server's indexes of the two tables thinned.
qint64 databaseSize() {
    if (DatabaseFixture::onPostgres())
        return ShopFixture::scalar(
                   QStringLiteral("SELECT pg_indexes_size('style') + pg_indexes_size('sangpum')"))
            .toLongLong();
    return QFileInfo(AliasRegistry::dataDir() + QLatin1String("/nuvik.db")).size();
}

// Clicked as the operator does, into the shown, active screen.
void clickRebuild(TFrmDataRebuild& form) {
    QVERIFY(Typing::showActive(&form));
    QVERIFY(Typing::click(form.btnRebuild));
    Typing::settle();
}

// Ordered by No, so that the lists taken before and after a repair can be compared whole, whatever
// order the engine stores the rows in.
QList<qint64> styleNumbers() {
    QList<qint64> numbers;
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT No FROM Style ORDER BY No"));
    while (st.step())
        numbers << st.int64(0);
    st.reset();
    return numbers;
}
} // namespace

class TestTableRepair : public QObject {
    Q_OBJECT
private slots:
    void repairsTheModulesTablesInOrder() {
        const QStringList files = TableRepair::tableFiles();
        // The progress total of 24 and the 23 report lines expected below both follow from this
        // length.
        QCOMPARE(files.size(), 23);
        QCOMPARE(files.first(), QStringLiteral("User.DB"));
        QCOMPARE(files.last(), QStringLiteral("Cross.db"));
        for (const QString& left :
             {"Temp1.db", "Contract.DB", "UserList.DB", "Yeyak.DB", "Emoticon.DB", "Zipcode.DB"})
            QVERIFY2(!files.contains(left, Qt::CaseInsensitive), qPrintable(left));
        // A name the catalogue cannot resolve fails here by itself, not halfway through a rebuild.
        for (const QString& file : files)
            QVERIFY2(Catalogue::table(file), qPrintable(file));
    }

    void repairShrinksTheFileAndKeepsRowsKeysAndLookUps() {
        ShopFixture shop{ShopFixture::KeepClock};
        const QString filler(18, QChar(0xAC00)); // 36 bytes in CP949: the whole StyleName
        // One transaction around all 4300 inserts spares a commit for each row.
        SqlStatement::exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < 4000; ++i)
            ShopFixture::sql(QStringLiteral("INSERT INTO Style(Code, StyleName, OutPay) VALUES(?, ?, ?)"),
                             {i, filler + QString::number(i), 1000 + i});
        // The number is padded to ten digits behind 880, so i = 42 gives 8800000000042, the
        // barcode looked up at the end.
        for (int i = 0; i < 300; ++i)
            ShopFixture::sql(
                QStringLiteral("INSERT INTO Sangpum(SangpumCode, BarCode, SangPumName) VALUES(?, ?, ?)"),
                {i, QStringLiteral("880%1").arg(i, 10, 10, QLatin1Char('0')),
                 QStringLiteral("사료 %1").arg(i)});
        SqlStatement::exec(QStringLiteral("COMMIT"));
        // Numbers run from 1 to 4000, so 10, 20 and so on up to 4000 survive: 400 rows. Of
        // Sangpum, codes 0 to 99 remain. The deleted rows leave the free space that the repair has
        // to give back.
        ShopFixture::sql(QStringLiteral("DELETE FROM Style WHERE No % 10 <> 0"));
        ShopFixture::sql(QStringLiteral("DELETE FROM Sangpum WHERE SangpumCode >= 100"));
        // In WAL mode recent changes may still sit in the side file, while databaseSize() measures
        // nuvik.db alone. The checkpoint moves them over first; otherwise the size before the
        // repair could come out too small.
        if (!DatabaseFixture::onPostgres())
            SqlStatement::exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        const QList<qint64> kept = styleNumbers();
        QCOMPARE(kept.size(), 400);
        const qint64 sizeBefore = databaseSize();
        // Moves the cursor off the first row, so that RecNo 1 after the repair can only come from
        // the tables having been repositioned.
        Dm->DbStyle->Last();

        TFrmDataRebuild form;
        QCOMPARE(form.windowTitle(), QStringLiteral("데이터 정리"));
        // One step more than the 23 tables, because SangpumOut counts twice.
        QCOMPARE(form.ProgressBar1->maximum(), 24);
        clickRebuild(form);
        QCOMPARE(form.ProgressBar1->value(), 24);
        // The second run on the same form must work like the first and add its own message, which
        // makes two in all.
        clickRebuild(form);
        const QStringList texts = shop.prompter->texts();
        QCOMPARE(texts.size(), 2);
        if (DatabaseFixture::onPostgres()) {
            // The server tells table by table what it rebuilt and read back.
            const QStringList lines = texts.last().split(QLatin1Char('\r'));
            QCOMPARE(lines.first(), QStringLiteral("완료되었습니다."));
            QCOMPARE(lines.size(), 2 + 23);
            QVERIFY2(lines.contains(QStringLiteral("Style.DB: 자료 400건, 색인 4개 다시 만듦, 4개 확인")),
                     qPrintable(texts.last()));
            QVERIFY2(lines.contains(QStringLiteral("Sangpum.DB: 자료 100건, 색인 4개 다시 만듦, 4개 확인")),
                     qPrintable(texts.last()));
        } else {
            QCOMPARE(texts, QStringList({"완료되었습니다.", "완료되었습니다."}));
        }

        QVERIFY2(databaseSize() < sizeBefore / 2,
                 qPrintable(QStringLiteral("%1 -> %2").arg(sizeBefore).arg(databaseSize())));
        QCOMPARE(styleNumbers(), kept);
        // AutoInc numbers are never handed out twice, repair or not.
        ShopFixture::sql(QStringLiteral("INSERT INTO Style(Code, StyleName) VALUES(9999, '새 품목')"));
        // The highest surviving number is 4000, so the new row must get 4001 and not fill a gap
        // such as 11.
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT MAX(No) FROM Style")).toLongLong(), 4001);

        // The reopened tables stand on their first row, and keyed look-ups still find their rows.
        QVERIFY(Dm->DbStyle->Active());
        QCOMPARE(Dm->DbStyle->RecNo(), 1);
        QCOMPARE(Dm->DbSangpum->RecordCount(), 100);
        // SQLite refuses a statement whose INDEXED BY index is missing, so this query also proves
        // that Sangpum_IBarcode survived. PostgreSQL has no such clause and compares the lowered
        // barcodes instead.
        const QString byBarcode =
            DatabaseFixture::onPostgres()
                ? QStringLiteral("SELECT SangPumName FROM Sangpum WHERE lower(BarCode) = lower(?)")
                : QStringLiteral(
                      "SELECT SangPumName FROM Sangpum INDEXED BY Sangpum_IBarcode WHERE BarCode = ?");
        QCOMPARE(ShopFixture::scalar(byBarcode, {QStringLiteral("8800000000042")}).toString(),
                 QStringLiteral("사료 42"));
    }

    void aTableThatCannotBeRepairedStopsTheRunWithItsMessage() {
        ShopFixture shop{ShopFixture::KeepClock};
        // The tables are closed first, so that none of them is still reading Hotel when it is
        // dropped.
        Dm->CloseAll();
        SqlStatement::exec(QStringLiteral("DROP TABLE Hotel"));
        TFrmDataRebuild form;
        clickRebuild(form);
        QCOMPARE(shop.prompter->shown().size(), 1);
        QCOMPARE(shop.prompter->shown().first().kind, QStringLiteral("error"));
        QVERIFY2(shop.prompter->lastText().startsWith(QStringLiteral("Hotel.db: ")),
                 qPrintable(shop.prompter->lastText()));
        // User .. InoutChk were done (SangpumOut counting twice) before Hotel stopped the run.
        QCOMPARE(form.ProgressBar1->value(), 16);
        // A run that stopped early must still let the operator leave the screen.
        QVERIFY(form.btnClose->isEnabled());
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestTableRepair)
#include "tst_TableRepair.moc"
