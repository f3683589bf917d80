/*
 * Tests the import of an older shop's Paradox tables into the current database, through
 * ShopImport, the TFrmShopImport screen and the command line. writeShop creates a folder of four
 * tables, optionally with one row that has to be refused; the import reads that folder, and rows()
 * and count() read the database afterwards. checkImportedShop holds the full expected result and
 * is shared by the tests that import the faultless folder. Throughout, a check comes first and
 * writes nothing, and existing customers are replaced only after a confirmation.
 */
#include "app/ParadoxImportCommand.h"
#include "maintenance/ShopImport.h"
#include "maintenance/screens/FrmShopImport.h"
#include "store/SqlStatement.h"
#include "support/ImportCommandRun.h"
#include "support/OldShopFields.h"
#include "support/ParadoxWriter.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using T = ParadoxWriter::Type;

namespace {
// An older shop's data folder: four tables as the old program wrote them (file and field names in
// whatever case it used, fields it did not have left out).
bool writeShop(const QString& dir, QString* error, const QString& longName = QString(),
               bool repeatCode = false) {
    // An empty longName gives the ordinary second customer; any other text takes the place of that
    // customer's name, so a test can make it too long.
    const QString name2 = longName.isEmpty() ? QStringLiteral("이몽룡") : longName;
    QList<QVariantList> products{{101, QStringLiteral("사료 1kg"), 15000.0, 7.0, true},
                                 {102, QStringLiteral("목줄"), 8000.0, 0.0, false}};
    // The third product reuses code 101 of the first with a different name, so it clashes by key
    // and not as an identical row.
    if (repeatCode)
        products << QVariantList{101, QStringLiteral("간식"), 3000.0, 2.0, false};
    // The tables are written one after another and the chain stops at the first that fails,
    // leaving its reason in error. Empty QVariants stand for fields without a value.
    return ParadoxWriter::write(
               QDir(dir).filePath(QStringLiteral("gomast.db")),
               oldShopFields(QStringLiteral("Gomast"), {{"No", T::AutoInc},
                                                        {"GONO", T::Text, 16},
                                                        {"Name", T::Text, 40},
                                                        {"Juso11", T::Text, 60},
                                                        {"Outpay", T::Number},
                                                        {"MiPay", T::Number},
                                                        {"FirstDate", T::Date}}),
               {{5, QStringLiteral("0001"), QStringLiteral("성춘향"), QStringLiteral("서울시 종로구"),
                 150000.0, 20000.0, QStringLiteral("2003-04-05")},
                {9, QStringLiteral("0002"), name2, QVariant(), 0.0, 0.0, QVariant()}},
               error) &&
           ParadoxWriter::write(
               QDir(dir).filePath(QStringLiteral("PET.DB")),
               oldShopFields(QStringLiteral("Pet"), {{"No", T::AutoInc},
                                                     {"Gono", T::Text, 16},
                                                     {"PetName", T::Text, 20},
                                                     {"BirthDay", T::Date},
                                                     {"SalesPay", T::Number}}),
               {{3, QStringLiteral("0001"), QStringLiteral("바둑이"), QStringLiteral("2002-01-31"), 300000.0},
                {4, QStringLiteral("0002"), QStringLiteral("나비"), QVariant(), QVariant()}},
               error) &&
           ParadoxWriter::write(QDir(dir).filePath(QStringLiteral("Inout.DB")),
                                oldShopFields(QStringLiteral("Inout"), {{"No", T::AutoInc},
                                                                        {"Gono", T::Text, 16},
                                                                        {"GDate", T::Date},
                                                                        {"SiSulName", T::Text, 20},
                                                                        {"OutPay", T::Number},
                                                                        {"InPay", T::Number}}),
                                {{40, QStringLiteral("0001"), QStringLiteral("2004-02-29"),
                                  QStringLiteral("목욕"), 25000.0, 5000.0}},
                                error) &&
           ParadoxWriter::write(QDir(dir).filePath(QStringLiteral("Sangpum.DB")),
                                oldShopFields(QStringLiteral("Sangpum"), {{"SangpumCode", T::Long},
                                                                          {"SangPumName", T::Text, 40},
                                                                          {"OutPay", T::Number},
                                                                          {"Jaego", T::Number},
                                                                          {"prnstatus", T::Logical}}),
                                products, error);
}

// Each row's columns joined by "|", numbers as the fields keep them (reals with their decimal point):
// the same text on either engine.
QStringList rows(const QString& sql) {
    // Returns one string per row, in the order the query gives, so a query that may return several
    // rows needs its own ORDER BY.
    QStringList all;
    SqlStatement st;
    st.prepare(sql);
    while (st.step()) {
        QStringList cells;
        for (int c = 0; c < st.columnCount(); ++c) {
            const QVariant v = st.storedValue(c);
            // Reals are fixed to one decimal, so 150000 reads "150000.0" and never turns into
            // exponent form. An absent value would look like empty text here, which is why
            // checkImportedShop tests for NULL separately.
            cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 1) : v.toString());
        }
        all << cells.join(QLatin1Char('|'));
    }
    st.reset();
    return all;
}

// The rows of the shop folder above, as they must stand in the database after the import.
void checkImportedShop() {
    // The numbers 5 and 9 from the old file are kept, not assigned anew. NameEng, IssueCnt and
    // Memo are not in the old file and come out as empty text, 0 and empty text.
    QCOMPARE(rows("SELECT No, Gono, Name, Juso11, Outpay, MiPay, "
                  "FirstDate, NameEng, IssueCnt, Memo FROM Gomast ORDER BY No"),
             QStringList({"5|0001|성춘향|서울시 종로구|150000.0|20000.0|2003-04-05||0|",
                          "9|0002|이몽룡||0.0|0.0|||0|"}));
    // The second pet has neither birth date nor SalesPay in the file, and they arrive as empty
    // text and 0.0.
    QCOMPARE(rows("SELECT No, Gono, PetName, BirthDay, SalesPay, "
                  "Name, Nai FROM Pet ORDER BY No"),
             QStringList({"3|0001|바둑이|2002-01-31|300000.0||0", "4|0002|나비||0.0||0"}));
    QCOMPARE(rows("SELECT No, Gono, GDate, SiSulName, OutPay, "
                  "InPay, MiPay, Bigo FROM Inout"),
             QStringList({"40|0001|2004-02-29|목욕|25000.0|5000.0|0.0|"}));
    // The logical field prnstatus arrives as 1 or 0. BarCode and LastInPay are missing from the
    // old file and take their empty values.
    QCOMPARE(rows("SELECT SangpumCode, SangPumName, OutPay, Jaego, prnstatus, "
                  "BarCode, LastInPay FROM Sangpum ORDER BY SangpumCode"),
             QStringList({"101|사료 1kg|15000.0|7.0|1||0.0", "102|목줄|8000.0|0.0|0||0.0"}));
    // The store keeps no NULLs: absent fields hold their empty values.
    QCOMPARE(ShopFixture::scalar("SELECT COUNT(*) FROM Gomast WHERE NameEng IS NULL OR Memo IS NULL OR "
                                 "IssueCnt IS NULL OR Juso11 IS NULL OR FirstDate IS NULL"),
             QVariant(0));
}

int count(const QString& table) {
    // A table name cannot be bound as a parameter, so it is put into the SQL text; pass nothing
    // but fixed names.
    return ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}
} // namespace

class TestShopImport : public QObject {
    Q_OBJECT

private slots:
    void aShopFolderComesInTableByTable() {
        ShopFixture shop;
        QTemporaryDir folder;
        QString error;
        QVERIFY2(writeShop(folder.path(), &error), qPrintable(error));
        ShopImport import(folder.path());
        QCOMPARE(import.sources().size(), 4);
        // The callback reports while a table is being read. Keeping just the calls where done
        // equals total leaves one entry per table and shows the order in which they were
        // completed.
        QStringList progress;
        import.setProgress([&](const QString& table, int done, int total) {
            if (done == total)
                progress << QStringLiteral("%1 %2").arg(table).arg(total);
    });
    ShopImport::Report report;
    // false means that replacing customers has not been confirmed; the database is empty, so the
    // import goes ahead without it.
    QCOMPARE(import.run(false, &report), ShopImport::Outcome::Done);
    // The tables come in by name, not in the order writeShop created them: Inout is loaded before
    // Pet. The test of a failure half-way depends on this.
    QCOMPARE(progress, QStringList({"Gomast 2", "Inout 1", "Pet 2", "Sangpum 2"}));
    // Two customers, one Inout row, two pets and two products make 7.
    QCOMPARE(report.imported(), 7);
    QCOMPARE(report.refused(), 0);
    checkImportedShop();
    // The next customer is numbered after the ones that came in.
    ShopFixture::sql("INSERT INTO Gomast (Gono, Name) VALUES ('0003', '향단')");
    // The highest imported No is 9 and the new row names none, so the automatic numbering must
    // have been moved past the imported rows to give 10.
    QCOMPARE(ShopFixture::scalar("SELECT No FROM Gomast WHERE Gono = '0003'"), QVariant(10));
}

    void theCheckReportsRowsThatWouldBeLeftOut_data() {
    QTest::addColumn<QString>("longName");
    QTest::addColumn<bool>("repeatCode");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("reason");
    // Eleven Korean syllables count as two bytes each, 22 in all against a limit of 20. The field
    // in the old file is wider, so the row can be written there and is refused by the import.
    QTest::newRow("text too long")
        << QStringLiteral("가나다라마바사아자차카") << false << QStringLiteral("Gomast")
        << QStringLiteral("2번째 행 (No 9): Name 필드의 글자가 너무 깁니다 (22바이트, 최대 20바이트)");
    // The third row is the one refused; the first to use code 101 stays.
    QTest::newRow("repeated key") << QString() << true << QStringLiteral("Sangpum")
                                  << QStringLiteral("3번째 행 (SangpumCode 101): 키가 앞의 행과 겹칩니다");
}
void theCheckReportsRowsThatWouldBeLeftOut() {
    QFETCH(QString, longName);
    QFETCH(bool, repeatCode);
    QFETCH(QString, table);
    QFETCH(QString, reason);
    ShopFixture shop;
    QTemporaryDir folder;
    QString error;
    QVERIFY2(writeShop(folder.path(), &error, longName, repeatCode), qPrintable(error));
    ShopImport import(folder.path());
    ShopImport::Report report;
    QCOMPARE(import.dryRun(&report), ShopImport::Outcome::Done);
    QCOMPARE(report.tables.size(), 4);
    // Besides finding the bad row, the check must not blame the other tables: the named one has
    // one refusal with exactly this reason, the rest have none.
    for (const ShopImport::TableReport& t : report.tables) {
        QCOMPARE(t.refused, t.table == table ? 1 : 0);
        QCOMPARE(t.reasons, t.table == table ? QStringList{reason} : QStringList());
    }
    QVERIFY(report.text().contains(QStringLiteral("    ") + reason));
    // The check writes nothing.
    QCOMPARE(count("Gomast") + count("Pet") + count("Inout") + count("Sangpum"), 0);

    // The import leaves the same row out and takes the others.
    QCOMPARE(import.run(false, &report), ShopImport::Outcome::Done);
    // The report is passed in again after the check has filled it; a count of 1 and not 2 shows
    // that the import starts it afresh.
    QCOMPARE(report.refused(), 1);
    // Gomast keeps one of its two customers, Sangpum two of its three products.
    QCOMPARE(count(table), table == QStringLiteral("Gomast") ? 1 : 2);
    // In the case of the long name, customer 0002 is left out, but the pet belonging to 0002 still
    // comes in: rows are judged one by one, not by the customer they refer to.
    QCOMPARE(count("Pet"), 2);
}

void existingCustomersAreReplacedOnlyWhenConfirmed() {
    ShopFixture shop;
    ShopFixture::insert("Gomast", {{"Gono", "7777"}, {"Name", "기존고객"}});
    QTemporaryDir folder;
    QString error;
    QVERIFY2(writeShop(folder.path(), &error), qPrintable(error));
    ShopImport import(folder.path());
    ShopImport::Report report;
    // Without confirmation the import stops at the customer it finds. The checks below make sure
    // it has neither touched that customer nor begun on another table.
    QCOMPARE(import.run(false, &report), ShopImport::Outcome::CustomersExist);
    QCOMPARE(rows("SELECT Name FROM Gomast"), QStringList{"기존고객"});
    QCOMPARE(count("Pet"), 0);

    QCOMPARE(import.run(true, &report), ShopImport::Outcome::Done);
    // The whole Gomast table is compared in here, so customer 7777 must be gone and not merely
    // joined by the new ones.
    checkImportedShop();
}

void aFailureHalfWayLeavesTheDatabaseAsItWas() {
    ShopFixture shop;
    ShopFixture::insert("Gomast", {{"Gono", "7777"}, {"Name", "기존고객"}});
    // Refuses the second pet. Gomast, Inout and the first pet come before it, so there is already
    // work to undone when the error strikes.
    ShopFixture::failWritesTo("Pet", "INSERT", "NEW.No = 4");
    QTemporaryDir folder;
    QString error;
    QVERIFY2(writeShop(folder.path(), &error), qPrintable(error));
    ShopImport import(folder.path());
    ShopImport::Report report;
    QCOMPARE(import.run(true, &report), ShopImport::Outcome::Failed);
    QVERIFY2(report.error.contains(QStringLiteral("disk is full")), qPrintable(report.error));
    ShopFixture::allowWrites();
    // The old customer is back and the other tables are empty, so clearing the old rows and
    // loading the new ones must succeed or fail together.
    QCOMPARE(rows("SELECT Name FROM Gomast"), QStringList{"기존고객"});
    QCOMPARE(count("Inout") + count("Pet") + count("Sangpum"), 0);
}

void theScreenChecksThenImports() {
    ShopFixture shop;
    QTemporaryDir folder;
    QString error;
    // The name that is too long gives the report something to refuse, so the screen has to show
    // both counts and the reason.
    QVERIFY2(writeShop(folder.path(), &error, QStringLiteral("가나다라마바사아자차카")), qPrintable(error));
    TFrmShopImport form;
    QVERIFY(Typing::showActive(&form));
    Typing::clickAndType(form.edtFolder, folder.path());
    QCOMPARE(form.edtFolder->text(), folder.path());
    QVERIFY(Typing::click(form.btnPreview, Qt::LeftButton));
    const QString shown = form.memReport->toPlainText();
    QVERIFY2(shown.contains(QStringLiteral("gomast.db: 2행, 가져올 행 1, 제외할 행 1")), qPrintable(shown));
    QVERIFY(shown.contains(QStringLiteral("Name 필드의 글자가 너무 깁니다")));
    QVERIFY(form.memReport->isReadOnly());
    // The preview has reported one row to be imported, yet nothing may be stored before btnImport
    // is clicked.
    QCOMPARE(count("Gomast"), 0);
    // A picture of the dry-run report for a person to look at, when NUVIK_SHOTS names a folder.
    if (const QString shots = qEnvironmentVariable("NUVIK_SHOTS"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        form.grab().save(shots + QStringLiteral("/shop-import-dry-run.png"));
    }

    QVERIFY(Typing::click(form.btnImport, Qt::LeftButton));
    Typing::settle();
    // Of the folder's seven rows, the customer with the long name is left out, which makes 6 and
    // 1.
    QCOMPARE(shop.prompter->lastText(),
             QStringLiteral("자료를 가져왔습니다.\r\r6행을 가져오고 1행은 제외했습니다."));
    QCOMPARE(rows("SELECT Name FROM Gomast"), QStringList{"성춘향"});
    QCOMPARE(count("Sangpum"), 2);

    // Now customers exist: "No" to the question changes nothing.
    ShopFixture::sql("UPDATE Gomast SET Name = '바뀐이름'");
    // The name was changed just before so that the two answers can be told apart: after "No" the
    // changed name is still there, after "Yes" the one from the folder returns.
    shop.prompter->no();
    QVERIFY(Typing::click(form.btnImport, Qt::LeftButton));
    Typing::settle();
    QVERIFY(shop.prompter->lastText().startsWith(QStringLiteral("이미 고객 자료가 있습니다.")));
    QCOMPARE(rows("SELECT Name FROM Gomast"), QStringList{"바뀐이름"});
    shop.prompter->yes();
    QVERIFY(Typing::click(form.btnImport, Qt::LeftButton));
    Typing::settle();
    QCOMPARE(rows("SELECT Name FROM Gomast"), QStringList{"성춘향"});
}

void theScreenTellsWhenTheFolderHasNoTables() {
    ShopFixture shop;
    QTemporaryDir folder;
    TFrmShopImport form;
    QVERIFY(Typing::showActive(&form));
    // The folder exists but is empty. The screen has to say so in a message instead of showing a
    // report with no tables.
    Typing::clickAndType(form.edtFolder, folder.path());
    QVERIFY(Typing::click(form.btnPreview, Qt::LeftButton));
    QCOMPARE(shop.prompter->lastText(),
             QStringLiteral("이 폴더에는 가져올 자료 파일(Gomast.DB 등)이 없습니다."));
}

void theCommandLineNeedsYesOverCustomers() {
    ShopFixture shop;
    ShopFixture::insert("Gomast", {{"Gono", "7777"}, {"Name", "기존고객"}});
    QTemporaryDir folder;
    QString error;
    QVERIFY2(writeShop(folder.path(), &error), qPrintable(error));
    // requested() gives the folder only when the option is present; value_or turns a missing one
    // into "none", so a failure prints something readable.
    QCOMPARE(ParadoxImportCommand::requested({"nuvik", "--import-paradox", folder.path(), "--yes"})
                 .value_or(QStringLiteral("none")),
             folder.path());
    QVERIFY(ParadoxImportCommand::confirmed({"nuvik", "--import-paradox", folder.path(), "--yes"}));
    QVERIFY(!ParadoxImportCommand::requested({"nuvik"}));

    // Ties the command to this folder, leaving the confirmation as the one thing that differs
    // between the two runs.
    auto runCommand = [&](bool yes, QString* printed) {
        return runImportCommand(folder.path(), yes, printed);
    };
    QString printed;
    // Without --yes over an existing customer the command ends with 1. It still prints what would
    // come in and names the option that is needed, and customer 7777 stays.
    QCOMPARE(runCommand(false, &printed), 1);
    QVERIFY2(printed.contains(QStringLiteral("gomast.db: 2행, 가져올 행 2, 제외할 행 0")),
             qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("--yes")));
    QCOMPARE(rows("SELECT Name FROM Gomast"), QStringList{"기존고객"});

    // The same folder with --yes ends with 0, prints its progress for the tables and replaces the
    // customer with the full shop.
    QCOMPARE(runCommand(true, &printed), 0);
    QVERIFY2(printed.contains(QStringLiteral("Pet: 2 / 2")), qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("자료를 가져왔습니다: 7행, 제외 0행")));
    checkImportedShop();
}
}
;

NUVIK_TEST_MAIN_BOTH_ENGINES(TestShopImport)
#include "tst_ShopImport.moc"
