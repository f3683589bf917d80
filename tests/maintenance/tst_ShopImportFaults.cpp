/*
 * Writes small Paradox folders, imports them into a fresh test shop and checks the resulting
 * database against the report. A fault that makes a whole file unusable must end in Failed with
 * the shop unchanged. A fault in a single row or value still ends in Done, and the report counts
 * it. Files are written first and then damaged, either by patching bytes or by writing another
 * file over them, so the damage is the only thing wrong. The patched offsets depend on the field
 * order in gomastFields(), so the two must change together.
 */
#include "app/ParadoxImportCommand.h"
#include "maintenance/ShopImport.h"
#include "store/ChangeRecord.h"
#include "support/ImportCommandRun.h"
#include "support/OldShopFields.h"
#include "support/ParadoxBytes.h"
#include "support/ParadoxWriter.h"
#include "support/ShopFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

using T = ParadoxWriter::Type;
namespace PB = ParadoxBytes;

namespace {
// The bytes start 7, 38, 69. Since 31 is odd, each run of 256 holds every byte value once, zero
// included, so a picture cut at a zero byte or changed as text would not compare equal.
QByteArray picture(int size) {
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 31 + 7) & 0xFF);
    return b;
}

// The sentence is 38 characters with its last space, so five of them give 190 and the cut at 153
// falls one character into the fifth. The note thus ends in a letter, and trimming of blanks
// cannot change it. It is far longer than the 20 of the Memo field, so it has to go to the memo
// file.
QString note153() {
    return QStringLiteral("발톱이 약하니 조심해서 깎아 주시고 귀 청소는 솜으로만 해 주세요. ")
        .repeated(5)
        .left(153);
}

// The order here is relied on elsewhere: rows list their values by position, the damage cases
// address the second and third field by byte offset, one case removes index 1 (Gono), and the NaN
// test adds up the widths in front of Outpay.
QList<ParadoxWriter::Field> gomastFields() {
    return oldShopFields(QStringLiteral("Gomast"), {{"No", T::AutoInc},
                                                    {"Gono", T::Text, 16},
                                                    {"Name", T::Text, 20},
                                                    {"Nai", T::Long},
                                                    {"IssueCnt", T::Long},
                                                    {"Outpay", T::Number},
                                                    {"MiPay", T::Number},
                                                    {"Memo", T::Memo, 20}});
}

// An older shop's folder as its program wrote it: blank numbers, a long customer note, a pet memo and
// photo in the memo files (named in lower case, as a copy from another system may leave them), payment
// and payout rows without product code and quantity.
bool writeOldShop(const QString& dir, QString* error) {
    // The chain stops at the first table that cannot be written. The rows come to 2 customers, 1
    // pet and 3 payment rows, the 6 that the first test expects to be imported. Changing a row
    // here changes that count and the texts compared there.
    return ParadoxWriter::write(
               QDir(dir).filePath(QStringLiteral("Gomast.DB")), gomastFields(),
               {{1, QStringLiteral("0001"), QStringLiteral("성춘향"), QVariant(), QVariant(), 150000.0,
                 20000.0, note153()},
                {2, QStringLiteral("0002"), QStringLiteral("이몽룡"), 31, 2, 0.0, 0.0, QVariant()}},
               error, QStringLiteral("gomast.mb")) &&
           ParadoxWriter::write(
               QDir(dir).filePath(QStringLiteral("Pet.DB")),
               oldShopFields(QStringLiteral("Pet"), {{"No", T::AutoInc},
                                                     {"Gono", T::Text, 16},
                                                     {"PetName", T::Text, 20},
                                                     {"Nai", T::Long},
                                                     {"Memo", T::Memo, 15},
                                                     {"Pic", T::Graphic, 10}}),
               {{3, QStringLiteral("0001"), QStringLiteral("바둑이"), QVariant(),
                 QStringLiteral("사료를 가립니다. 닭고기 알레르기가 있습니다."), picture(1032)}},
               error, QStringLiteral("pet.mb")) &&
           ParadoxWriter::write(
               QDir(dir).filePath(QStringLiteral("SangpumOut.DB")),
               oldShopFields(QStringLiteral("SangpumOut"), {{"No", T::AutoInc},
                                                            {"Gono", T::Text, 16},
                                                            {"Ggubun", T::Text, 4},
                                                            {"SangpumCode", T::Long},
                                                            {"Su", T::Long},
                                                            {"InPay", T::Number}}),
               {{10, QStringLiteral("0001"), QStringLiteral("입금"), QVariant(), QVariant(), 5000.0},
                {11, QStringLiteral("0001"), QStringLiteral("지급"), QVariant(), QVariant(), 300.0},
                {12, QStringLiteral("0002"), QStringLiteral("판매"), 101, 2, 0.0}},
               error);
}

// Callers join columns with '||' in the SQL so that one text stands for a row. A NULL in any part
// makes the whole joined text NULL, so such a comparison also proves that a blank did not arrive
// as NULL.
QStringList rows(const QString& sql) {
    return ShopFixture::column(sql);
}

// The shop the hostile folders are imported over: three customers that must survive every refusal.
void threeCustomers() {
    // No is not given here, and customers() sorts by it. Gono and Name hold the same text, so a
    // customer reads as, for example, "가|가".
    for (const char* name : {"가", "나", "다"})
        ShopFixture::insert(QStringLiteral("Gomast"),
                            {{"Gono", QString::fromUtf8(name)}, {"Name", QString::fromUtf8(name)}});
}
// Taken before and after an import, this list shows a lost, added, renamed or reordered customer.
QStringList customers() {
    return rows(QStringLiteral("SELECT Gono || '|' || Name FROM Gomast ORDER BY No"));
}

} // namespace

// Each test builds its own ShopFixture and temporary folder, so no rows or files pass from one
// test to the next. The fixture has to exist before the first SQL helper is called.
class TestShopImportFaults : public QObject {
    Q_OBJECT

private slots:
    // The good folder on its own, which also gives the damage cases their meaning: without the
    // damage, the same files import in full.
    void everyValueOfAnOldShopComesOver() {
        ShopFixture shop;
        QTemporaryDir folder;
        QString error;
        QVERIFY2(writeOldShop(folder.path(), &error), qPrintable(error));
        ShopImport import(folder.path());
        ShopImport::Report report;
        // The shop is empty here and false is passed; the tests that start with customers in the
        // shop pass true.
        QCOMPARE(import.run(false, &report), ShopImport::Outcome::Done);
        QCOMPARE(report.refused(), 0);
        QCOMPARE(report.imported(), 6);
        // Blank numbers and a blank memo are ordinary values, so they must not show up as notes,
        // cut texts or unreadable fields.
        for (const ShopImport::TableReport& t : report.tables) {
            QVERIFY2(t.notes.isEmpty(), qPrintable(t.notes.join(QLatin1Char('\n'))));
            QVERIFY(t.cut.isEmpty() && t.unreadable.isEmpty());
        }
        // The first customer's blank Nai and IssueCnt arrive as 0, not NULL. The cast is there
        // because a real number may print as 150000.0, and the expected text has to hold on both
        // engines.
        QCOMPARE(rows("SELECT No || '|' || Gono || '|' || Name || '|' || Nai || '|' || IssueCnt || '|' || "
                      "CAST(Outpay AS INTEGER) "
                      "FROM Gomast ORDER BY No"),
                 QStringList({"1|0001|성춘향|0|0|150000", "2|0002|이몽룡|31|2|0"}));
        // QString compares null and empty as equal, so the second customer's blank memo may be
        // stored either way.
        QCOMPARE(rows("SELECT Memo FROM Gomast ORDER BY No"), QStringList({note153(), QString()}));
        // For binary data, length() counts bytes, so 1032 shows that the picture kept its full
        // size. The blank Nai of the pet becomes 0 as well.
        QCOMPARE(rows("SELECT Nai || '|' || Memo || '|' || length(Pic) FROM Pet"),
                 QStringList{"0|사료를 가립니다. 닭고기 알레르기가 있습니다.|1032"});
        // The length alone would not notice changed bytes, so the content is compared too.
        QCOMPARE(ShopFixture::scalar("SELECT Pic FROM Pet").toByteArray(), picture(1032));
        // Payment and payout rows have no product code or quantity and get 0 for both, while the
        // sale keeps its 101 and 2.
        QCOMPARE(rows("SELECT Ggubun || '|' || SangpumCode || '|' || Su FROM SangpumOut ORDER BY No"),
                 QStringList({"입금|0|0", "지급|0|0", "판매|101|2"}));
    }

    // Each row pairs a function that spoils one file of a good folder with a text the error has to
    // contain. The texts are mostly beginnings, so the rest of a message can change without
    // breaking the test.
    void aHostileFileIsRefusedAndTheShopStaysAsItWas_data() {
        // QtTest checks the type of each value against its column. A bare lambda has a type of its
        // own, so the cases below wrap theirs in Damage.
        QTest::addColumn<std::function<bool(const QString&)>>("damage");
        QTest::addColumn<QString>("fault");
        using Damage = std::function<bool(const QString&)>;
        // Makes a damage that overwrites width bytes of Gomast.DB at offset at. PB::patch puts the
        // low byte of value first, so 255 in two bytes is FF 00.
        auto gomast = [](int at, quint32 value, int width) -> Damage {
            // Captured by value, because the function runs later in the test, when at, value and
            // width of this call are gone.
            return [=](const QString& dir) {
                return PB::patch(QDir(dir).filePath(QStringLiteral("Gomast.DB")), at, value, width);
            };
        };
        // The largest number that the two bytes of the field count can hold.
        QTest::newRow("65,535 fields")
            << gomast(PB::FieldCount, 0xFFFF, 2)
            << "Gomast.DB 파일을 읽을 수 없습니다: 필드 수가 잘못되었습니다 (65535개";
        // The expected text ends after the common beginning, so this case asks only that the file
        // is refused as unreadable, not for which reason.
        QTest::newRow("255 fields") << gomast(PB::FieldCount, 255, 2)
                                    << "Gomast.DB 파일을 읽을 수 없습니다: ";
        // Each field has two bytes here, its type and then its length. Offset 4 is therefore the
        // type of the third field, and 0x33 is the 51 in the message.
        QTest::newRow("a field of unknown type")
            << gomast(PB::FieldInfo + 4, 0x33, 1)
            << "Gomast.DB 파일을 읽을 수 없습니다: 3번째 필드의 종류(51)";
        // Offset 3 is the length byte of the second field, Gono. Its type stays 1, so only the
        // length is wrong.
        QTest::newRow("a field of length 0")
            << gomast(PB::FieldInfo + 3, 0, 1)
            << "Gomast.DB 파일을 읽을 수 없습니다: 2번째 필드의 종류(1)나 길이(0)";
        // All four bytes are FF, which would be -1 if the count were read as a signed number.
        QTest::newRow("4,294,967,295 records")
            << gomast(PB::RecordCount, 0xFFFFFFFF, 4)
            << "Gomast.DB 파일을 읽을 수 없습니다: 레코드 수가 잘못되었습니다";
        // writeOldShop() wrote two customers, so a count of 3 is believable in itself and shows as
        // wrong only against the rows really there.
        QTest::newRow("fewer records than promised")
            << gomast(PB::RecordCount, 3, 4)
            << "Gomast.DB 파일을 읽을 수 없습니다: 머리말은 레코드 3개라는데";
        // Both the table and the header of the memo file stay whole; only the type byte of the
        // first block after the header is changed. The message must name the memo file, not
        // Gomast.DB.
        QTest::newRow("a broken memo file") << Damage([](const QString& dir) {
            return PB::patch(QDir(dir).filePath(QStringLiteral("gomast.mb")), PB::MemoBlock, 7, 1);
        }) << "gomast.mb 파일을 읽을 수 없습니다: 메모 파일의 블록 1의 종류(7)";
        // This file is well formed and can be read. It is refused because its field names do not
        // fit the table its file name stands for.
        QTest::newRow("a Pet.DB of another table's fields") << Damage([](const QString& dir) {
            return ParadoxWriter::write(QDir(dir).filePath(QStringLiteral("Pet.DB")),
                                        oldShopFields(QStringLiteral("Sangpum"), {}),
                                        {{101, QStringLiteral("88012"), QStringLiteral("사료")}});
        }) << "Pet.DB 파일의 필드가 Pet 표와 맞지 않아 가져올 수 없습니다. 없는 필드: No, Gono";
        QTest::newRow("a Gomast.DB without customer numbers") << Damage([](const QString& dir) {
            QList<ParadoxWriter::Field> fields = gomastFields();
            // Index 1 is Gono. With it gone, the second value of the row below belongs to Name.
            fields.removeAt(1);
            return ParadoxWriter::write(QDir(dir).filePath(QStringLiteral("Gomast.DB")), fields,
                                        {{1, QStringLiteral("성춘향")}}, nullptr,
                                        QStringLiteral("gomast.mb"));
        }) << "Gomast.DB 파일의 필드가 Gomast 표와 맞지 않아 가져올 수 없습니다. 없는 필드: Gono";
        // The key, the customer number and the name are all present, yet the file is refused for
        // the other fields it lacks, so having the important fields is not enough.
        QTest::newRow("a Gomast.DB knowing few of its fields") << Damage([](const QString& dir) {
            return ParadoxWriter::write(QDir(dir).filePath(QStringLiteral("Gomast.DB")),
                                        {{"No", T::AutoInc}, {"Gono", T::Text, 16}, {"Name", T::Text, 20}},
                                        {{1, QStringLiteral("0001"), QStringLiteral("성춘향")}});
        }) << "Gomast.DB 파일의 필드가 Gomast 표와 맞지 않아 가져올 수 없습니다. 없는 필드: NameEng, Juno";
    }
    void aHostileFileIsRefusedAndTheShopStaysAsItWas() {
        QFETCH(std::function<bool(const QString&)>, damage);
        QFETCH(QString, fault);
        ShopFixture shop;
        threeCustomers();
        QTemporaryDir folder;
        QString error;
        QVERIFY2(writeOldShop(folder.path(), &error), qPrintable(error));
        // Applied to a folder that was written without error, and checked itself, so a patch that
        // fails cannot pass for a refused import.
        QVERIFY(damage(folder.path()));
        const QStringList before = customers();

        ShopImport import(folder.path());
        ShopImport::Report report;
        // The dry run must find the same fault as the real import, so that a user who tries first
        // is not surprised later.
        QCOMPARE(import.dryRun(&report), ShopImport::Outcome::Failed);
        QVERIFY2(report.error.contains(fault), qPrintable(report.error));
        QCOMPARE(import.run(true, &report), ShopImport::Outcome::Failed);
        QVERIFY2(report.error.contains(fault), qPrintable(report.error));
        // In the cases that spoil Pet.DB, Gomast.DB itself is good, so this also shows that a good
        // table is not taken over when another one fails.
        QCOMPARE(customers(), before);
        // Counts cannot be negative, so a sum of 0 means that both tables are empty, although the
        // folder holds at least one undamaged file for them.
        QCOMPARE(ShopFixture::scalar("SELECT COUNT(*) FROM Pet").toInt() +
                     ShopFixture::scalar("SELECT COUNT(*) FROM SangpumOut").toInt(),
                 0);

        // The command line says the same and changes nothing either.
        QString printed;
        // The exit code 1 is what a calling script sees; the fault has to be in the printed text
        // as well.
        QCOMPARE(runImportCommand(folder.path(), true, &printed), 1);
        QVERIFY2(printed.contains(fault), qPrintable(printed));
        QVERIFY(!printed.contains(QStringLiteral("자료를 가져왔습니다")));
        QCOMPARE(customers(), before);
    }

    // An empty file must not be taken as an order to empty the table: the three customers stay,
    // and the import still counts as Done.
    void aFileWithoutRowsLeavesItsTableAsItWas() {
        ShopFixture shop;
        threeCustomers();
        QTemporaryDir folder;
        QVERIFY(ParadoxWriter::write(QDir(folder.path()).filePath(QStringLiteral("Gomast.DB")),
                                     gomastFields(), QList<QVariantList>()));
        QString error;
        // The pet belongs to customer "가", who is in the shop but not in the folder.
        QVERIFY(ParadoxWriter::write(QDir(folder.path()).filePath(QStringLiteral("Pet.DB")),
                                     oldShopFields(QStringLiteral("Pet"), {}),
                                     {{1, QStringLiteral("가"), QStringLiteral("가")}}, &error));
        const QStringList before = customers();
        ShopImport import(folder.path());
        ShopImport::Report report;
        QCOMPARE(import.run(true, &report), ShopImport::Outcome::Done);
        QCOMPARE(customers(), before);
        QCOMPARE(report.tables.at(0).table, QStringLiteral("Gomast"));
        // The kept flag tells a table left alone from one that was replaced by no rows.
        QVERIFY(report.tables.at(0).kept);
        QVERIFY(report.text().contains(
            QStringLiteral("Gomast.DB: 0행, 가져올 행 0, 제외할 행 0\n    파일에 행이 없어 "
                           "표를 그대로 둡니다.")));
        // Keeping one table does not stop the others: the pet comes in although Gomast was
        // skipped.
        QCOMPARE(ShopFixture::scalar("SELECT COUNT(*) FROM Pet").toInt(), 1);
    }

    // A folder that holds a table named as the change record: the old program had none, so the file is
    // not taken and the record stays as it was.
    void aChangeRecordFileIsNotTaken() {
        ShopFixture shop;
        threeCustomers();
        // A genuine row written beforehand, so that a replaced record would be noticed.
        ChangeRecord::write(QStringLiteral("로그인"));
        QTemporaryDir folder;
        QString error;
        QVERIFY2(ParadoxWriter::write(QDir(folder.path()).filePath(QStringLiteral("ChangeLog.DB")),
                                      {{"No", T::AutoInc}, {"Kind", T::Text, 20}},
                                      {{1, QStringLiteral("가짜")}}, &error),
                 qPrintable(error));
        QVERIFY(ParadoxWriter::write(
            QDir(folder.path()).filePath(QStringLiteral("Gomast.DB")), gomastFields(),
            {{1, QStringLiteral("0001"), QStringLiteral("성춘향"), 1, 0, 0.0, 0.0, QVariant()}}));
        ShopImport import(folder.path());
        // Two files lie in the folder, but only Gomast.DB counts as a source.
        QCOMPARE(import.sources().size(), 1);
        ShopImport::Report report;
        QCOMPARE(import.run(true, &report), ShopImport::Outcome::Done);
        // The earlier row is still first and the import has added its own after it; the "가짜" row
        // of the file is nowhere.
        QCOMPARE(ShopFixture::column("SELECT Kind FROM ChangeLog ORDER BY No"),
                 QStringList({"로그인", "자료 가져오기"}));
        // 0 means that no row breaks the chain, so the import's row was properly joined to the one
        // before it.
        QCOMPARE(ChangeRecord::firstMismatch(), 0);
    }

    // Whole tables replaced at once are one row of the change record, with their counts before and after;
    // a dry run leaves none.
    void anImportIsOneChangeRecordRow() {
        ShopFixture shop;
        threeCustomers();
        QTemporaryDir folder;
        // The second customer has no Gono and will be left out, which gives the "1건 (제외 1건)"
        // checked below.
        QVERIFY(ParadoxWriter::write(QDir(folder.path()).filePath(QStringLiteral("Gomast.DB")),
                                     gomastFields(),
                                     {{1, QStringLiteral("0001"), QStringLiteral("가"), 1, 0, 10.0, 0.0},
                                      {2, QVariant(), QStringLiteral("나"), 1, 0, 10.0, 0.0}}));
        QVERIFY(ParadoxWriter::write(QDir(folder.path()).filePath(QStringLiteral("Pet.DB")),
                                     oldShopFields(QStringLiteral("Pet"), {}), QList<QVariantList>()));
        ShopImport import(folder.path());
        ShopImport::Report report;
        QCOMPARE(import.dryRun(&report), ShopImport::Outcome::Done);
        // Setting up the customers writes no change record either, so any row here would come from
        // the dry run.
        QCOMPARE(ShopFixture::scalar("SELECT COUNT(*) FROM ChangeLog").toInt(), 0);
        QCOMPARE(import.run(true, &report), ShopImport::Outcome::Done);
        QCOMPARE(report.tables.size(), 2);
        // This local list hides the rows() helper for the rest of the test.
        const QList<ChangeRecord::Entry> rows = ChangeRecord::rows({});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().kind, QStringLiteral("자료 가져오기"));
        // The key may be only the front part of the folder's path, so a long path that was
        // shortened still passes.
        QVERIFY2(QDir::toNativeSeparators(folder.path()).startsWith(rows.first().key),
                 qPrintable(rows.first().key));
        // The counts before are those of the shop, not of the files: three customers from
        // threeCustomers() and no pets.
        QCOMPARE(rows.first().before, QStringLiteral("Gomast 3건, Pet 0건"));
        QCOMPARE(rows.first().after, QStringLiteral("Gomast 1건 (제외 1건), Pet 그대로 (파일에 행 없음)"));
        QCOMPARE(ChangeRecord::firstMismatch(), 0);
    }

    // Of six customers only the first may come in. The others fail one by one: Gono blank, Gono of
    // spaces only, No blank, Outpay not a number, MiPay infinite.
    void rowsWithoutKeyOrCustomerNumberOrWithInfiniteNumbersAreLeftOut() {
        ShopFixture shop;
        QTemporaryDir folder;
        const double inf = std::numeric_limits<double>::infinity();
        QVERIFY(
            ParadoxWriter::write(QDir(folder.path()).filePath(QStringLiteral("Gomast.DB")), gomastFields(),
                                 {{1, QStringLiteral("0001"), QStringLiteral("가"), 1, 0, 10.0, 0.0},
                                  {2, QVariant(), QStringLiteral("나"), 1, 0, 10.0, 0.0},
                                  {3, QStringLiteral("   "), QStringLiteral("다"), 1, 0, 10.0, 0.0},
                                  {QVariant(), QStringLiteral("0004"), QStringLiteral("라"), 1, 0, 10.0, 0.0},
                                  {5, QStringLiteral("0005"), QStringLiteral("마"), 1, 0, 10.0, 0.0},
                                  {6, QStringLiteral("0006"), QStringLiteral("바"), 1, 0, 10.0, -inf}}));
        // pxlib writes no NaN, so the fifth customer's Outpay is given one by hand: the format keeps a
        // number big-endian with its sign bit flipped.
        const QString gomast = QDir(folder.path()).filePath(QStringLiteral("Gomast.DB"));
        const QByteArray file = PB::read(gomast);
        // The record size is stored low byte first. The casts matter because char may be signed,
        // and a byte of 0x80 or more would otherwise become negative and spoil the sum.
        const int recordSize = quint8(file.at(PB::RecordSize)) | quint8(file.at(PB::RecordSize + 1)) << 8;
        // Skips the 6 bytes at the head of the data block and four whole records, then No (4),
        // Gono (16), Name (20), Nai (4) and IssueCnt (4), which is 48 bytes into the fifth record.
        // A change to the fields before Outpay must be repeated here.
        const int outpay = PB::DataStart + 6 + 4 * recordSize + 4 + 16 + 20 + 4 + 4;
        // The low byte goes first, so the file gets FF F8 00 00. With the sign bit flipped back
        // this reads 7F F8, the start of a NaN.
        QVERIFY(PB::patch(gomast, outpay, 0x0000F8FF, 4));
        // The lower half of the number is cleared too, so nothing of the old value is left in it.
        QVERIFY(PB::patch(gomast, outpay + 4, 0, 4));
        ShopImport import(folder.path());
        ShopImport::Report report;
        QCOMPARE(import.run(false, &report), ShopImport::Outcome::Done);
        QCOMPARE(rows("SELECT Name FROM Gomast"), QStringList{"가"});
        QCOMPARE(report.refused(), 5);
        // Reasons follow the order of the file and count rows from 1. The fourth has no "(No ...)"
        // because its key is the very field that is blank.
        QCOMPARE(
            report.tables.at(0).reasons,
            QStringList({"2번째 행 (No 2): Gono 필드가 비어 있습니다",
                         "3번째 행 (No 3): Gono 필드가 비어 있습니다", "4번째 행: No 필드가 비어 있습니다",
                         "5번째 행 (No 5): Outpay 필드의 숫자가 올바르지 않습니다 (nan)",
                         "6번째 행 (No 6): MiPay 필드의 숫자가 올바르지 않습니다 (-inf)"}));
    }

    // In Yeyak a blank customer number is allowed, unlike in Gomast, since a first-time visitor
    // may not have one yet. Only a blank key, here Num, keeps a row out.
    void aReservationWithoutACustomerComesIn() {
        ShopFixture shop;
        QTemporaryDir folder;
        QVERIFY(ParadoxWriter::write(QDir(folder.path()).filePath(QStringLiteral("Yeyak.DB")),
                                     oldShopFields(QStringLiteral("Yeyak"), {}),
                                     {{1, QStringLiteral("0001"), QStringLiteral("성춘향")},
                                      {2, QVariant(), QStringLiteral("처음 온 손님")},
                                      {QVariant(), QVariant(), QStringLiteral("번호 없음")}}));
        ShopImport import(folder.path());
        ShopImport::Report report;
        QCOMPARE(import.run(false, &report), ShopImport::Outcome::Done);
        // The second reservation reads "2||...", so its blank gono is stored as empty text; a NULL
        // would have made the joined text NULL.
        QCOMPARE(rows("SELECT Num || '|' || gono || '|' || gName FROM Yeyak ORDER BY Num"),
                 QStringList({"1|0001|성춘향", "2||처음 온 손님"}));
        QCOMPARE(report.tables.at(0).reasons, QStringList{"3번째 행: Num 필드가 비어 있습니다"});
    }

    void valuesThatCannotBeReadAreCountedPerField() {
        ShopFixture shop;
        QTemporaryDir folder;
        QList<QVariantList> data;
        // The customer numbers are padded to four digits, 0001 to 0004. All four rows start with
        // the long note, and the last one is replaced below.
        for (int i = 1; i <= 4; ++i)
            data << QVariantList{i,
                                 QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
                                 QStringLiteral("가"),
                                 1,
                                 0,
                                 10.0,
                                 0.0,
                                 note153()};
        // A text with a zero byte inside (short enough to stay in the record): what follows it is cut.
        data[3][7] = QString(QStringLiteral("가") + QChar(0) + QStringLiteral("나다"));
        const QString gomast = QDir(folder.path()).filePath(QStringLiteral("Gomast.DB"));
        // No memo file name is passed this time, so the notes go to Gomast.MB.
        QVERIFY(ParadoxWriter::write(gomast, gomastFields(), data));
        // The first three notes point into a memo block that is not there.
        const QString memo = QDir(folder.path()).filePath(QStringLiteral("Gomast.MB"));
        // Keeps just the part in front of the first memo block. The table still points to the
        // notes, but their bytes are gone.
        QVERIFY(PB::write(memo, PB::read(memo).left(PB::MemoBlock)));
        ShopImport import(folder.path());
        ShopImport::Report report;
        QCOMPARE(import.run(false, &report), ShopImport::Outcome::Done);
        // A value that cannot be read costs only that value: the customer still comes in, with an
        // empty memo.
        QCOMPARE(report.refused(), 0);
        QCOMPARE(rows("SELECT Memo FROM Gomast ORDER BY No"),
                 QStringList({QString(), QString(), QString(), QStringLiteral("가")}));
        // A reference into the report, so the report must not be filled again while it is in use.
        const ShopImport::TableReport& t = report.tables.at(0);
        QCOMPARE(t.unreadable.value(QStringLiteral("Memo")), 3);
        QCOMPARE(t.cut.value(QStringLiteral("Memo")), 1);
        // One note for each affected value: three unreadable memos and one cut text.
        QCOMPARE(t.notes.size(), 4);
        QVERIFY2(t.notes.at(0).startsWith(QStringLiteral("1번째 행 (No 1): Memo: 메모 파일에서 가리키는 곳")),
                 qPrintable(t.notes.at(0)));
        // The place of the cut is counted in bytes of the file, where "가" takes two, not in
        // characters.
        QCOMPARE(t.notes.at(3), QStringLiteral("4번째 행 (No 4): Memo: 2바이트 뒤가 잘렸습니다"));
        const QString text = report.text();
        // The summary gives one line per field and kind of fault, with cut values before
        // unreadable ones.
        QVERIFY2(text.contains(QStringLiteral("    Memo: 1행 잘림\n    Memo: 3행 읽지 못해 비움\n")),
                 qPrintable(text));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this .cpp and
// not in a header.
NUVIK_TEST_MAIN_BOTH_ENGINES(TestShopImportFaults)
#include "tst_ShopImportFaults.moc"
