/*
 * Checks the table definitions and the SQL text built from them, from field order and keys down to
 * index names and column types. The cases ask Catalogue for a definition by name, or walk its full
 * list, and compare it with literals written here, so a changed name, order or size fails a case
 * until its literal is changed too. SchemaBuilder turns the same definitions into SQL strings,
 * which are compared as text and not run. The cases share no state and need no order among
 * themselves.
 */
#include "platform/CodePage.h"
#include "store/Catalogue.h"
#include "store/DatabaseSetup.h"
#include "store/SchemaBuilder.h"

#include <QSet>
#include <QtTest>

namespace {
// Keeps the declared order of the fields, so comparing the result checks their positions as well
// as their names.
QStringList fieldNames(const TableDef& t) {
    QStringList names;
    for (const FieldDef& f : t.fields)
        names << f.name;
    return names;
}
} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    // Splits the one list by addedLater without sorting, so each half keeps the order in which
    // Catalogue gives it and is compared in that order.
    void tablesComeInCreationOrder() {
        QStringList files, added;
        for (const TableDef& t : Catalogue::tables())
            (t.addedLater ? added : files) << t.fileName;
        // The pets' health care tables and the change record, which older shops lack, come after the others.
        QCOMPARE(added, QStringList({"PetCare.DB", "CareItem.DB", "AdConsent.DB", "ChangeLog.DB"}));
        QCOMPARE(Catalogue::tables().mid(files.size()).size(), added.size());
        // The comparison is exact in order and letter case, including the lower-case extension of
        // Temp1.db.
        QCOMPARE(files, QStringList(
                            {"Account.DB",    "Barcode.DB",  "CarePay.DB",  "Clinic.DB",    "ClinicStyle.DB",
                             "Clinictmp.DB",  "Company.DB",  "Contract.DB", "Cross.DB",     "Damdang.DB",
                             "GAEJUNG.DB",    "Gomast.DB",   "Hotel.DB",    "Inout.DB",     "InoutChk.DB",
                             "Label.DB",      "Pet.DB",      "Sangpum.DB",  "SangpumIn.DB", "SangpumInTmp.DB",
                             "SangpumOut.DB", "UserList.DB", "Yeyak.DB",    "Setup.DB",     "Style.DB",
                             "Temp1.db",      "Emoticon.DB", "User.DB",     "Zipcode.DB"}));
        // A table's name must be its file name up to the dot, in the same letter case: for
        // Temp1.db the first six characters have to be "Temp1.". The extension itself is not
        // looked at here.
        for (const TableDef& t : Catalogue::tables())
            QCOMPARE(t.name + QLatin1Char('.'), t.fileName.left(t.name.size() + 1));
    }

    // Lookups return the definition with its own spelling, whatever spelling was asked for, and a
    // null pointer when nothing matches.
    void lookupsIgnoreCaseAndExtension() {
        QCOMPARE(Catalogue::table("gomast")->fileName, QStringLiteral("Gomast.DB"));
        // Surrounding blanks are dropped as well as the extension.
        QCOMPARE(Catalogue::table(" TEMP1.DB ")->name, QStringLiteral("Temp1"));
        QCOMPARE(Catalogue::table("Gaejung.db")->name, QStringLiteral("GAEJUNG"));
        // The name must match whole: "Temp" does not find Temp1. Nor does it find the scratch
        // table of that name, which is reached through Catalogue::tempTable().
        QVERIFY(!Catalogue::table("Temp"));
        const TableDef* inout = Catalogue::table("Inout");
        // Positions count from zero, so 4 is the fifth field.
        QCOMPARE(inout->fieldIndex("gdate"), 4);
        QCOMPARE(inout->field("SISULNAME")->name, QStringLiteral("SiSulName"));
        QCOMPARE(inout->index("igono_gdate")->fields, QStringList({"Gono", "GDate"}));
        QVERIFY(!inout->field("Gdat"));
    }

    // Pins the whole field order of Gomast, then samples of its labels, types and sizes.
    void customerLayout() {
        const TableDef* g = Catalogue::table("Gomast");
        QCOMPARE(fieldNames(*g),
                 QStringList({"No",       "Gono",      "Name",     "NameEng",     "Juno",      "BirthDay",
                              "bEm",      "ybirthDay", "Sex",      "Nai",         "Post1",     "Juso11",
                              "Juso12",   "Tel1",      "Tel11",    "Tel12",       "Tel13",     "Handphone",
                              "Post2",    "Juso21",    "Juso22",   "Jikup",       "Company",   "Jikwi",
                              "Buseo",    "Tel2",      "Fax",      "VisitMotive", "Chuimi",    "Incount",
                              "IssueCnt", "Outpay",    "MiPay",    "BonusJanPay", "FirstDate", "LastDate",
                              "Dmyn",     "Dmto",      "MarryDay", "mEm",         "yMarryday", "Damdang",
                              "Email",    "Memo",      "JunoSeal", "JunoHash"}));
        // The sealed number and its hash came after the older layouts: the start adds them.
        QVERIFY(g->field("JunoSeal")->addedLater);
        QVERIFY(g->field("JunoHash")->addedLater);
        QVERIFY(!g->field("Juno")->addedLater);
        QCOMPARE(g->autoIncField(), QStringLiteral("No"));
        QCOMPARE(g->primary, QStringList({"No"}));
        QCOMPARE(g->field("Juno")->label, QStringLiteral("주민등록번호"));
        QCOMPARE(g->field("bEm")->label, QStringLiteral("생일"));
        // A field without a label of its own gives an empty string, not its name.
        QCOMPARE(g->field("Tel11")->label, QString());
        QCOMPARE(g->field("IssueCnt")->type, FieldType::Integer);
        // Incount is a Float although IssueCnt beside it is an Integer; the two must not be
        // assumed alike.
        QCOMPARE(g->field("Incount")->type, FieldType::Float);
        QCOMPARE(g->field("Memo")->type, FieldType::Memo);
        // For Text fields Catalogue::fit takes the size as bytes, not characters. At two bytes a
        // Korean syllable, a size of 60 would hold 30 syllables.
        QCOMPARE(g->field("Juso11")->size, 60);
        QCOMPARE(g->field("Handphone")->size, 14);
    }

    // Each row names a table, its key fields and its indexes in declared order; an empty key list
    // means a table without a primary key.
    void keysAndIndexes_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("primary");
        QTest::addColumn<QStringList>("indexes"); // "Name(Field,Field)"
        auto row = [](const char* t, QStringList p, QStringList i) {
            QTest::newRow(t) << QString(t) << p << i;
        };
        row("Account", {"No"}, {"iGDate(GDate)", "iNo2(No2)", "iGaejungcode(GaejungCode)"});
        row("CarePay", {"No"}, {"ICareName(CareName)", "ICode(Code)"});
        // The booking dates are indexed as well, for the period sums of the home and the daily summary.
        row("Cross", {"No"}, {"IGONO_GDATE(Gono,GDate)", "IGDATE(GDate)"});
        row("Damdang", {"No"}, {"ICode(code)"});
        row("Emoticon", {"Num"}, {});
        row("Gomast", {"No"},
            {"IGONO(Gono)", "INAME(Name)", "ITEL13(Tel13)", "IYBIRTHDAY(ybirthDay)", "IYMARRYDAY(yMarryday)",
             "IMIPAY(MiPay)", "IJUNOHASH(JunoHash)"});
        row("InoutChk", {"No"}, {"IGono(Gono)", "IOUTTIME(OutTime)"});
        row("Sangpum", {"SangpumCode"}, {"ISANGPUMNAME(SangPumName)", "IBarcode(BarCode)"});
        row("SangpumIn", {"No"}, {"ICOMPANYCODE_GDATE(Companycode,GDate)"});
        row("SangpumOut", {"No"}, {"IGono_GDate(Gono,GDate)", "IGDATE(GDate)"});
        row("Setup", {}, {});
        row("Temp1", {"Gdate"}, {});
        row("User", {}, {});
        row("UserList", {"Num"}, {});
        row("Zipcode", {"Num"}, {"Idong(Dong)"});
    }
    // Writes each index of the table in the notation of the rows, such as
    // "IGONO_GDATE(Gono,GDate)", and compares the lists as text, so index order, field order and
    // letter case all count.
    void keysAndIndexes() {
        QFETCH(QString, table);
        QFETCH(QStringList, primary);
        QFETCH(QStringList, indexes);
        const TableDef* t = Catalogue::table(table);
        // Catalogue::table gives null for an unknown name; stopping here keeps the lines below
        // from following it.
        QVERIFY(t);
        QCOMPARE(t->primary, primary);
        QStringList actual;
        // Each indexed field must also exist in the table. That lookup ignores letter case, so it
        // is the text comparison below that pins the spelling.
        for (const IndexDef& i : t->indexes) {
            actual << i.name + "(" + i.fields.join(',') + ")";
            for (const QString& f : i.fields)
                QVERIFY2(t->field(f), qPrintable(i.name + ": " + f));
        }
        QCOMPARE(actual, indexes);
        for (const QString& f : t->primary)
            QVERIFY(t->field(f));
    }

    // A key that is not an auto-increment field gets a separate index, named after the table with
    // _Primary. Gomast, whose key No counts up by itself, and Setup, which has no key, both give
    // an empty name.
    void sangpumKeyIsItsCodeNotAnAutoInc() {
        const TableDef* s = Catalogue::table("Sangpum.DB");
        QCOMPARE(s->autoIncField(), QString());
        QCOMPARE(s->fields.first().name, QStringLiteral("SangpumCode"));
        QCOMPARE(s->field("SangpumCode")->label, QStringLiteral("코드"));
        QCOMPARE(s->field("prnstatus")->type, FieldType::Boolean);
        QCOMPARE(SchemaBuilder::primaryIndexName(*s), QStringLiteral("Sangpum_Primary"));
        QCOMPARE(SchemaBuilder::primaryIndexName(*Catalogue::table("Gomast")), QString());
        QCOMPARE(SchemaBuilder::primaryIndexName(*Catalogue::table("Setup")), QString());
    }

    // The column must take the whole string, since a hash that was cut can no longer be matched
    // against a password.
    void passwordColumnHoldsAHash() {
        // "$argon2id$v=19$m=...,t=...,p=...$<salt>$<hash>" is about 100 characters.
        QVERIFY(Catalogue::table("UserList")->field("Passwd")->size >= 127);
    }

    void sqlIndexNamesAreUniqueInTheDatabase() {
        // ICode and IGONO_GDATE name indexes of several tables; SQLite wants one name per database.
        QSet<QString> seen;
        // Names are compared in lower case because SQLite ignores case in index names: two that
        // differ only in case would collide.
        for (const TableDef& t : Catalogue::tables())
            for (const SchemaBuilder::SqlIndex& i : SchemaBuilder::indexes(t)) {
                QVERIFY2(!seen.contains(i.name.toLower()), qPrintable(i.name));
                seen.insert(i.name.toLower());
            }
        // The table's name in front is what keeps the ICode indexes of CarePay, Company and others
        // apart.
        QCOMPARE(DatabaseSetup::sqlIndexName("Company", "ICode"), QStringLiteral("Company_ICode"));
        QVERIFY(seen.contains("style_icode"));
        QVERIFY(seen.contains("temp1_primary"));
    }

    // Pins the exact SQL text. The auto-increment key is declared inside the column, so CarePay
    // has only its two named indexes and no _Primary one.
    void sqlOfATable() {
        const TableDef* c = Catalogue::table("CarePay");
        QCOMPARE(SchemaBuilder::createTableSql(*c),
                 QStringLiteral("CREATE TABLE \"CarePay\" (\"No\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "\"Code\" INTEGER, \"CareName\" TEXT, \"OutPay\" REAL)"));
        const QList<SchemaBuilder::SqlIndex> idx = SchemaBuilder::indexes(*c);
        QCOMPARE(idx.size(), 2);
        // The text column is indexed with COLLATE NOCASE, while the integer column Code below gets
        // a plain index.
        QCOMPARE(idx.at(0).sql, QStringLiteral("CREATE INDEX \"CarePay_ICareName\" ON \"CarePay\" "
                                               "(\"CareName\" COLLATE NOCASE)"));
        QCOMPARE(idx.at(1).sql, QStringLiteral("CREATE INDEX \"CarePay_ICode\" ON \"CarePay\" (\"Code\")"));
        const QList<SchemaBuilder::SqlIndex> sangpum = SchemaBuilder::indexes(*Catalogue::table("Sangpum"));
        // The key's index comes first in the list and is UNIQUE, as the table's column does not
        // enforce the key here.
        QCOMPARE(sangpum.first().sql,
                 QStringLiteral("CREATE UNIQUE INDEX \"Sangpum_Primary\" ON \"Sangpum\" (\"SangpumCode\")"));
        QCOMPARE(SchemaBuilder::sqlType(FieldType::Graphic), QStringLiteral("BLOB"));
        QCOMPARE(SchemaBuilder::sqlType(FieldType::Boolean), QStringLiteral("INTEGER"));
        // A double quote inside a name is doubled, so it cannot end the quoted name early.
        QCOMPARE(SchemaBuilder::quoted("a\"b"), QStringLiteral("\"a\"\"b\""));
    }

    // The limit counts code page bytes, two for a syllable and one for a Latin letter. Eleven
    // syllables are 22 bytes and are cut to ten, exactly 20. With an "a" in front, ten syllables
    // make 21 bytes; the cut falls back to nine, 19 bytes, as the 20th byte would be half a
    // syllable.
    void fitCutsTextToItsBytes_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::newRow("11 syllables into 20 bytes") << "Gomast"
                                                    << "Name"
                                                    << "가나다라마바사아자차카"
                                                    << "가나다라마바사아자차";
        QTest::newRow("never half a syllable") << "Gomast"
                                               << "Name"
                                               << "a가나다라마바사아자차"
                                               << "a가나다라마바사아자";
        QTest::newRow("fits") << "Gomast"
                              << "Sex"
                              << "남"
                              << "남";
        QTest::newRow("latin") << "Yeyak"
                               << "YTime"
                               << "10:30:00"
                               << "10:30";
        QTest::newRow("memo uncut") << "Gomast"
                                    << "Memo" << QString(300, 'x') << QString(300, 'x');
    }
    void fitCutsTextToItsBytes() {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        const FieldDef* f = Catalogue::table(table)->field(field);
        QCOMPARE(Catalogue::fit(*f, value), stored);
        // Only Text fields are held to their size; the Memo row keeps its 300 characters.
        if (f->type == FieldType::Text)
            QVERIFY(CodePage::byteLength(Catalogue::fit(*f, value)) <= f->size);
    }

    // This table is kept apart from Catalogue::tables(), whose list has no Temp.
    void supplierSummaryScratchTable() {
        const TableDef& temp = Catalogue::tempTable();
        QCOMPARE(temp.name, QStringLiteral("Temp"));
        QCOMPARE(fieldNames(temp), QStringList({"Code", "Sangho", "Ip", "bp"}));
        QCOMPARE(temp.primary, QStringList({"Code"}));
    }
};

QTEST_MAIN(TestCatalogue)
#include "tst_Catalogue.moc"
