/*
 * Searches a small shop by customer number, name, pet, telephone and resident number, and checks
 * the outcome, the message and the customers found. CustomerSearch::run() either makes one
 * customer current in Dm or leaves a list in the query that results() returns; pick() then turns
 * the current row of that list into the current customer. As the query is shared, its position
 * matters between these calls. The remaining tests cover the index behind the pet search, the
 * headings shown and the search mode kept in Nuvik.ini.
 */
#include "customers/CustomerSearch.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "store/Dm.h"
#include "store/LikePattern.h"
#include "store/ResidentSeal.h"
#include "support/QueryPlan.h"
#include "support/ShopFixture.h"

#include <QtTest>

using Outcome = CustomerSearch::Outcome;
// Needed for the outcome column of the test data, which is passed through QVariant.
Q_DECLARE_METATYPE(Outcome)

namespace {
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Five customers and their pets; ReadEnd is 5.
void addShop() {
    // The values are chosen for the searches below. Two names contain % and _, the wildcards of
    // LIKE, and 1234 is the home line of 00013 but part of the mobile numbers of 00012 and 00020,
    // so a search in the wrong column is noticed.
    const struct {
        const char* gono;
        const char* name;
        const char* tel13;
        const char* handphone;
    } customers[] = {{"00012", "김철수", "5678", "010-1234-5678"},
                     {"00013", "이영희", "1234", "010-9876-5432"},
                     {"00020", "김민지", "9012", "011-555-1234"},
                     {"00021", "박50%할인", "", ""},
                     {"00022", "최_준", "0000", ""}};
    for (const auto& c : customers)
        ShopFixture::insert(QStringLiteral("Gomast"),
                            {{"Gono", QLatin1String(c.gono)},
                             {"Name", s(c.name)},
                             {"Tel13", QLatin1String(c.tel13)},
                             {"Tel1", QStringLiteral("02)555-") + QLatin1String(c.tel13)},
                             {"Handphone", QLatin1String(c.handphone)}});
    // Two resident numbers an older program stored whole, sealed as the start seals them.
    ShopFixture::sql(QStringLiteral("UPDATE Gomast SET Juno = '900101-1234568' WHERE Gono = '00013'"));
    ShopFixture::sql(QStringLiteral("UPDATE Gomast SET Juno = '850315-2123450' WHERE Gono = '00022'"));
    // Has to come after both updates. A number written later would stay unsealed, and a search by
    // its keyed hash would not find it.
    ResidentSeal::sealStoredRows();
    ShopFixture::insert(QStringLiteral("Pet"),
                        {{"Gono", "00013"}, {"PetName", s("초코")}, {"PetKinds", s("푸들")}});
    // The two similar pet names belong to customers in the opposite order, so the pet search is
    // expected to list 00013 before 00012.
    ShopFixture::insert(QStringLiteral("Pet"),
                        {{"Gono", "00012"}, {"PetName", s("초코칩")}, {"PetKinds", s("말티즈")}});
    ShopFixture::insert(QStringLiteral("Pet"),
                        {{"Gono", "00020"}, {"PetName", s("보리")}, {"PetKinds", s("진돗개")}});
}

// Walks the shared query and leaves it past its last row. Calling this before pick() would
// therefore lose the chosen row. A query that is not open counts as an empty list.
QStringList resultColumn(const QString& field) {
    QStringList values;
    TQuery& q = CustomerSearch::results();
    if (!q.Active())
        return values;
    for (q.First(); !q.Eof(); q.Next())
        values << q.FieldByName(field).AsString();
    return values;
}
} // namespace

class TestCustomerSearch : public QObject {
    Q_OBJECT
private slots:
    // The pet search finds each pet's owner through the index of customer numbers, on either engine.
    void petSearchFindsOwnersThroughTheIndex_data() {
        QTest::addColumn<bool>("server");
        QTest::newRow("SQLite") << false;
        QTest::newRow("PostgreSQL") << true;
    }
    void petSearchFindsOwnersThroughTheIndex() {
        QFETCH(bool, server);
        // The engine is chosen before the fixture is created, so the shop is opened on it. Being
        // declared first, it is also destroyed last.
        UsingEngine engine(server ? DatabaseFixture::Engine::Postgres : DatabaseFixture::Engine::Sqlite);
        ShopFixture f;
        addShop();
        // Asks the database how it would run the list query, with the search pattern bound as its
        // parameter.
        const QString plan = QueryPlan::of(CustomerSearch::listSql(CustomerSearch::PetName),
                                           {LikePattern::contains(s("초코"))})
                                 .join(QLatin1Char('\n'));
        // The expected texts are the engines' own wording and include index and alias names, so
        // renaming either in the query or the schema means changing them here. The plan is printed
        // when the check fails.
        QVERIFY2(plan.contains(server ? QStringLiteral("Index Cond: (lower(gono) = lower(p.gono))")
                                      : QStringLiteral("SEARCH G USING INDEX Gomast_IGONO (Gono=?)")),
                 qPrintable(plan));
        QCOMPARE(CustomerSearch::run(CustomerSearch::PetName, s("초코")).outcome, Outcome::Listed);
        QCOMPARE(resultColumn(QStringLiteral("Gono")), QStringList({"00013", "00012"}));
        QCOMPARE(resultColumn(QStringLiteral("PetName")), QStringList({s("초코"), s("초코칩")}));
    }

    void search_data() {
        // 0 is the customer number, 1 the name, 2 the pet name, 3 the home telephone, 4 the mobile
        // and 5 the resident number.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("numbers"); // listed, or the customer made current
        // The typed number is filled up with zeros to five digits before the lookup: 12 becomes
        // 00012.
        QTest::newRow("number 12 is 00012") << 0 << "12" << Outcome::Found << "" << QStringList{"00012"};
        QTest::newRow("number with blanks") << 0 << " 20 " << Outcome::Found << "" << QStringList{"00020"};
        QTest::newRow("unknown number")
            << 0 << "99" << Outcome::NotFound << s("해당고객이 없습니다.") << QStringList();
        // Text that is no number has its own message, distinct from that of a number nobody has.
        QTest::newRow("number not a number")
            << 0 << "1a" << Outcome::NotFound << s("'1a'은(는) 올바른 숫자가 아닙니다.") << QStringList();
        QTest::newRow("number, empty box") << 0 << "" << Outcome::Nothing << "" << QStringList();
        QTest::newRow("name, one syllable")
            << 1 << s("김") << Outcome::Listed << "" << QStringList{"00012", "00020"};
        // Blanks are not the same as an empty box: they list everybody, while the empty box below
        // does nothing.
        QTest::newRow("name, blanks list all")
            << 1 << "  " << Outcome::Listed << "" << QStringList{"00012", "00013", "00020", "00021", "00022"};
        QTest::newRow("name, empty box") << 1 << "" << Outcome::Nothing << "" << QStringList();
        QTest::newRow("name, none") << 1 << s("정") << Outcome::NotFound << s("찾은 고객이 없습니다.")
                                    << QStringList();
        // Typed wildcards and quotes are text to look for, never part of the query.
        QTest::newRow("name, percent is literal")
            << 1 << "%" << Outcome::Listed << "" << QStringList{"00021"};
        QTest::newRow("name, underscore is literal")
            << 1 << "_" << Outcome::Listed << "" << QStringList{"00022"};
        QTest::newRow("name, quote") << 1 << "' OR '1'='1" << Outcome::NotFound << s("찾은 고객이 없습니다.")
                                     << QStringList();
        QTest::newRow("pet name") << 2 << s("초코") << Outcome::Listed << "" << QStringList{"00013", "00012"};
        QTest::newRow("pet name, none")
            << 2 << s("나비") << Outcome::NotFound << s("찾은 동물이 없습니다.") << QStringList();
        // Only the pet search answers an empty box with Close; the other modes tested with one
        // give Nothing.
        QTest::newRow("pet name, empty box closes") << 2 << "" << Outcome::Close << "" << QStringList();
        QTest::newRow("home phone line")
            << 3 << "12" << Outcome::Listed << "" << QStringList{"00013", "00020"};
        QTest::newRow("home phone, blanks")
            << 3 << " " << Outcome::Listed << "" << QStringList{"00012", "00013", "00020", "00021", "00022"};
        // 00013 is absent although 1234 is its home line, because this mode looks at the mobile
        // number alone.
        QTest::newRow("mobile") << 4 << "1234" << Outcome::Listed << "" << QStringList{"00012", "00020"};
        QTest::newRow("mobile, none")
            << 4 << "777" << Outcome::NotFound << s("찾은 고객이 없습니다.") << QStringList();
        // A resident number is found by its keyed hash, whole only: the stored mask finds nothing.
        QTest::newRow("resident number")
            << 5 << "900101-1234568" << Outcome::Listed << "" << QStringList{"00013"};
        // The hyphen makes no difference: these 13 digits find the number stored as
        // 850315-2123450.
        QTest::newRow("resident number without hyphen")
            << 5 << "8503152123450" << Outcome::Listed << "" << QStringList{"00022"};
        QTest::newRow("resident number, none")
            << 5 << "900101-1234569" << Outcome::NotFound << s("찾은 고객이 없습니다.") << QStringList();
        // The mask holds only seven digits, so it is turned down with a request for all 13 instead
        // of being searched for.
        QTest::newRow("resident number, the mask") << 5 << "900101-1******" << Outcome::NotFound
                                                   << s("주민등록번호 13자리를 입력하세요.") << QStringList();
        QTest::newRow("resident number, part")
            << 5 << "900101" << Outcome::NotFound << s("주민등록번호 13자리를 입력하세요.") << QStringList();
        QTest::newRow("resident number, empty box") << 5 << "" << Outcome::Nothing << "" << QStringList();
    }
    void search() {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(Outcome, outcome);
        QFETCH(QString, message);
        QFETCH(QStringList, numbers);
        ShopFixture shop;
        addShop();
        const CustomerSearch::Result r = CustomerSearch::run(mode, typed);
        QCOMPARE(r.outcome, outcome);
        QCOMPARE(r.message, message);
        // A found customer is checked in the customer list itself, which must also be in number
        // order. For the other outcomes the query is read, and numbers is empty unless something
        // was listed.
        if (outcome == Outcome::Found) {
            QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(), numbers.first());
            QCOMPARE(Dm->DbGomast->IndexName(), QStringLiteral("IGONO"));
        } else {
            QCOMPARE(resultColumn(QStringLiteral("Gono")), numbers);
        }
    }

    void resultColumns_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("headings");
        QTest::newRow("name") << 1 << s("김") << QStringList{s("고객번호"), s("고객성명"), s("자택번호")};
        QTest::newRow("pet") << 2 << s("초코")
                             << QStringList{s("고객번호"), s("고객성명"), s("자택번호"), s("동물종류"),
                                            s("동물이름")};
        // The telephone column depends on the mode: a mobile search shows the mobile number in
        // place of the home one.
        QTest::newRow("mobile") << 4 << "010" << QStringList{s("고객번호"), s("고객성명"), s("이동전화")};
    }
    void resultColumns() {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(QStringList, headings);
        ShopFixture shop;
        addShop();
        QCOMPARE(CustomerSearch::run(mode, typed).outcome, Outcome::Listed);
        QStringList shown;
        TQuery& q = CustomerSearch::results();
        // The query may hold fields the list hides, so only visible ones are compared, in their
        // order.
        for (int i = 0; i < q.FieldCount(); ++i)
            if (q.Fields(i).Visible())
                shown << q.Fields(i).DisplayLabel();
        QCOMPARE(shown, headings);
    }

    void pickMakesTheCustomerCurrent() {
        ShopFixture shop;
        addShop();
        // Starts from the name order, so that the change to IGONO checked below can only come from
        // the search or the pick.
        Dm->DbGomast->SetIndexName(QStringLiteral("INAME"));
        QCOMPARE(CustomerSearch::run(CustomerSearch::PetName, s("초코")).outcome, Outcome::Listed);
        // The list opens on 초코 of 00013; one step further makes the second row the one pick()
        // takes.
        CustomerSearch::results().Next(); // 초코칩 of 00012
        QVERIFY(CustomerSearch::pick());
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00012"));
        QCOMPARE(Dm->DbGomast->IndexName(), QStringLiteral("IGONO"));
        // Picking also closes the list.
        QVERIFY(!CustomerSearch::results().Active());
        QCOMPARE(Dm->DbPet->FieldByName(QStringLiteral("PetName")).AsString(), s("초코칩"));
    }

    void modeIsRemembered() {
        ShopFixture shop;
        QCOMPARE(CustomerSearch::storedMode(), 3); // no Nuvik.ini yet
        CustomerSearch::storeMode(1);
        QCOMPARE(IniFile(ProgramDir::filePath(QStringLiteral("Nuvik.ini")))
                     .value(QStringLiteral("FindGo"), QStringLiteral("0")),
                 QStringLiteral("1"));
        QCOMPARE(CustomerSearch::storedMode(), 1);
        // 9 is outside the modes 0 to 5, so storedMode() has to fall back to 3, as it does without
        // a file.
        IniFile::write(ProgramDir::filePath(QStringLiteral("Nuvik.ini")), QStringLiteral("FindGo"),
                       QStringLiteral("0"), QStringLiteral("9"));
        QCOMPARE(CustomerSearch::storedMode(), 3);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestCustomerSearch)
#include "tst_CustomerSearch.moc"
