/*
 * Turns name and number records into recipients and packs them into batches of "name:number;"
 * entries, for SMS and for voice. Records pass through Recipient, which cleans the name and
 * numbers and drops a record without a usable number, and BatchPlan then cuts the resulting list
 * by recipient count and by CP949 byte size. The tables give records as short texts, while the
 * last test reads the same kind of data from database queries. Batch texts are decoded from CP949
 * before they are compared, but their size is checked on the encoded bytes.
 */
#include "messaging/BatchPlan.h"
#include "messaging/Recipient.h"
#include "platform/CodePage.h"
#include "store/Dm.h"
#include "support/ShopFixture.h"

#include <QtTest>

namespace {
// Records "name|phone|mobile" as they are read, turned into the listed recipients.
QList<Recipient> listed(const QStringList& records) {
    // A record without a usable number gives no recipient and is skipped, so the list can be
    // shorter than the records. value() yields an empty text for a field that is left out, so a
    // short record does not fail on the index.
    QList<Recipient> list;
    for (const QString& record : records) {
        const QStringList f = record.split(u'|');
        if (auto r = Recipient::fromRecord(f.value(0), f.value(1), f.value(2)))
            list << *r;
    }
    return list;
}

// The mobile comes before the phone here, the reverse of the records handed to listed(). An
// expected row copied from a record without swapping the two would not match.
QStringList shown(const QList<Recipient>& list) {
    QStringList rows;
    for (const Recipient& r : list)
        rows << r.name + u'|' + r.mobile + u'|' + r.phone;
    return rows;
}

// The phone field stays empty and the mobile is 010 plus eight padded digits, as in 01000000000
// and 01000000001. Every number thus has 11 digits and every entry the same byte length, which
// makes the byte limits exact. With a mobile only, SMS and voice give the same batches.
QStringList many(int count, const QString& name) {
    QStringList records;
    for (int i = 0; i < count; ++i)
        records << name + u'|' + u'|' + QStringLiteral("010%1").arg(i, 8, 10, QLatin1Char('0'));
    return records;
}
} // namespace

class TestBatchRules : public QObject {
    Q_OBJECT
private slots:
    // The numbers and names as the list shows them, and the batches an SMS and a voice sending make.
    void rules_data() {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QStringList>("rows");         // name|mobile|phone as listed (empty: not checked)
        QTest::addColumn<QStringList>("smsBatches");   // batch texts, or "count:N" per batch
        QTest::addColumn<QStringList>("voiceBatches"); // voice, phone first
        QTest::addColumn<bool>("overflow");
        // 010123456 starts correctly but has only nine digits, so it is dropped as a mobile, while
        // the nine digits of 025551234 are enough for a phone. Without a mobile the recipient
        // stays listed, gets no SMS batch and is still reached by voice.
        QTest::newRow("9-digit mobile, phone kept")
            << QStringList{QStringLiteral("홍길동|02-555-1234|010123456")}
            << QStringList{QStringLiteral("홍길동||025551234")} << QStringList()
            << QStringList{QStringLiteral("홍길동:025551234;")} << false;
        // The second number has ten digits, enough in length, but starts with 02, so it is not
        // taken as a mobile, nor does it replace the phone.
        QTest::newRow("mobile not 01") << QStringList{QStringLiteral("가|031 777 8888|0291234567")}
                                       << QStringList{QStringLiteral("가||0317778888")} << QStringList()
                                       << QStringList{QStringLiteral("가:0317778888;")} << false;
        QTest::newRow("hyphens and blanks") << QStringList{QStringLiteral("나|(02) 555-1234|010-1234 5678")}
                                            << QStringList{QStringLiteral("나|01012345678|025551234")}
                                            << QStringList{QStringLiteral("나:01012345678;")}
                                            << QStringList{QStringLiteral("나:025551234;")} << false;
        // The first record has no other number and disappears from the list. The second loses its
        // short phone but keeps its mobile, which the voice batch then uses although it looks for
        // a phone first.
        QTest::newRow("8-digit phone dropped")
            << QStringList{QStringLiteral("다|0255512|"), QStringLiteral("라|25551234|01099998888")}
            << QStringList{QStringLiteral("라|01099998888|")}
            << QStringList{QStringLiteral("라:01099998888;")}
            << QStringList{QStringLiteral("라:01099998888;")} << false;
        // Colons, semicolons and blanks are removed from the name; here nothing remains, so the
        // substitute name is used rather than an entry starting with a colon.
        QTest::newRow("성명없음") << QStringList{QStringLiteral(" : ; |0212345678|")}
                                  << QStringList{QStringLiteral("성명없음||0212345678")} << QStringList()
                                  << QStringList{QStringLiteral("성명없음:0212345678;")} << false;
        // A colon separates name from number and a semicolon ends an entry, so either one left in
        // a name would split the batch text in the wrong place.
        QTest::newRow("colons in name") << QStringList{QStringLiteral("김:철;수 씨||01011112222")}
                                        << QStringList{QStringLiteral("김철수씨|01011112222|")}
                                        << QStringList{QStringLiteral("김철수씨:01011112222;")}
                                        << QStringList{QStringLiteral("김철수씨:01011112222;")} << false;
        // The name takes 4 bytes in CP949, so an entry is 4 + 1 + 11 + 1 = 17 bytes and 100
        // entries only 1,700. The recipient limit, not the byte limit, makes the cut here.
        QTest::newRow("101st recipient")
            << many(101, QStringLiteral("손님")) << QStringList()
            << QStringList{QStringLiteral("count:100"), QStringLiteral("count:1")}
            << QStringList{QStringLiteral("count:100"), QStringLiteral("count:1")} << false;
        // "가나다라마바사아자차" + ":" + 11 digits + ";" = 33 bytes: 100 of them fill 3,300 bytes exactly.
        QTest::newRow("3,300 bytes exactly")
            << many(100, QStringLiteral("가나다라마바사아자차")) << QStringList()
            << QStringList{QStringLiteral("count:100")} << QStringList{QStringLiteral("count:100")} << false;
        // 37-byte entries: the 90th would take the batch to 3,330 bytes and opens the next one.
        QTest::newRow("3,300-byte cut")
            << many(95, QStringLiteral("가나다라마바사아자차카타")) << QStringList()
            << QStringList{QStringLiteral("count:89"), QStringLiteral("count:6")}
            << QStringList{QStringLiteral("count:89"), QStringLiteral("count:6")} << false;
        // 10,001 recipients at 100 each fill 100 batches with one left over. That one is not put
        // into a further batch; the plan reports it through overflow, and its total stays at
        // 10,000.
        QStringList hundred;
        for (int i = 0; i < 100; ++i)
            hundred << QStringLiteral("count:100");
        QTest::newRow("100-batch limit")
            << many(10001, QStringLiteral("손님")) << QStringList() << hundred << hundred << true;
    }
    void rules() {
        QFETCH(QStringList, records);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, smsBatches);
        QFETCH(QStringList, voiceBatches);
        QFETCH(bool, overflow);
        const QList<Recipient> list = listed(records);
        // An empty column means the listing is not checked, which spares the large rows from
        // spelling out every recipient.
        if (!rows.isEmpty())
            QCOMPARE(shown(list), rows);
        // Both kinds are built from the same list, so building one plan must not alter what the
        // other sees.
        for (const bool sms : {true, false}) {
            const BatchPlan plan =
                BatchPlan::build(list, sms ? BatchPlan::Kind::Sms : BatchPlan::Kind::Voice);
            const QStringList& expected = sms ? smsBatches : voiceBatches;
            QStringList got;
            int total = 0;
            for (const SendList& b : plan.batches()) {
                QVERIFY(b.count <= BatchPlan::MaxRecipients);
                QVERIFY(b.text.size() <= BatchPlan::MaxBytes);
                // One semicolon per recipient shows that no cleaned name brought in a separator
                // and that no entry was cut in half at a batch limit.
                QCOMPARE(int(b.text.count(';')), int(b.count));
                total += b.count;
                // The form of the first expected value chooses the comparison: "count:" compares
                // numbers of recipients, anything else the decoded text. With no batch expected,
                // value(0) is empty and the text form applies, so an unwanted batch still shows
                // up.
                got << (expected.value(0).startsWith(QLatin1String("count:"))
                            ? QStringLiteral("count:%1").arg(b.count)
                            : CodePage::fromCp949(b.text));
            }
            QCOMPARE(got, expected);
            // The total covers recipients placed in batches, not the length of the list: those
            // without a suitable number and those past the batch limit are not in it.
            QCOMPARE(plan.total(), total);
            QCOMPARE(plan.overflow(), overflow);
        }
    }

    // Unticked rows stay out; a voice sending preferring the mobile falls back on the phone.
    void tickedAndPreference() {
        QList<Recipient> list = listed({QStringLiteral("가|0212345678|01011112222"),
                                        QStringLiteral("나|0298765432|"), QStringLiteral("다||01033334444")});
        // This is the only recipient without a phone, but its mobile would qualify it for every
        // plan below, so its absence can come only from the tick.
        list[2].ticked = false;
        const BatchPlan mobile = BatchPlan::build(list, BatchPlan::Kind::Voice, BatchPlan::Prefer::Mobile);
        QCOMPARE(CodePage::fromCp949(mobile.batches().value(0).text),
                 QStringLiteral("가:01011112222;나:0298765432;"));
        QCOMPARE(mobile.batches().value(0).rows, QList<int>({0, 1}));
        const BatchPlan phone = BatchPlan::build(list, BatchPlan::Kind::Voice, BatchPlan::Prefer::Phone);
        QCOMPARE(CodePage::fromCp949(phone.batches().value(0).text),
                 QStringLiteral("가:0212345678;나:0298765432;"));
        // Only the first recipient counts: the second has no mobile and the third is unticked.
        QCOMPARE(BatchPlan::build(list, BatchPlan::Kind::Sms).total(), 1);
        list[0].ticked = false;
        // With nobody left to send to there is no batch at all, rather than one empty batch that
        // could be submitted.
        QVERIFY(BatchPlan::build(list, BatchPlan::Kind::Sms).batches().isEmpty());
    }

    // Both sources read through the data module's queries, first row to last.
    void readFromQueries() {
        // The fixture comes first because its data module runs the queries below. The records go
        // in before each query is opened, so that its result holds them.
        ShopFixture f;
        ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", "001"},
                                                       {"Name", QStringLiteral("김 손님")},
                                                       {"Tel11", "02"},
                                                       {"Tel12", "555"},
                                                       {"Tel13", "1234"},
                                                       {"Handphone", "010-2222-3333"}});
        // The parts join to 0255 and the mobile is 1234, both too short, so this customer is read
        // but not listed.
        ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", "002"},
                                                       {"Name", QStringLiteral("번호없음")},
                                                       {"Tel11", "02"},
                                                       {"Tel12", "55"},
                                                       {"Handphone", "1234"}});
        // A null name gets the same substitute as a name that is empty after cleaning.
        ShopFixture::insert(QStringLiteral("Gomast"),
                            {{"Gono", "003"}, {"Name", QString()}, {"Handphone", "01077778888"}});
        // The order is fixed in the query because the expected list and the progress numbers
        // depend on it.
        f.dm->QrAnalyze->SetSQL(QStringLiteral("SELECT * FROM Gomast ORDER BY Gono"));
        f.dm->QrAnalyze->Open();
        QList<int> progress;
        QCOMPARE(shown(Recipient::readAll(*f.dm->QrAnalyze, Recipient::Source::Customers,
                                          [&](int row) { progress << row; })),
                 QStringList({QStringLiteral("김손님|01022223333|025551234"),
                              QStringLiteral("성명없음|01077778888|")}));
        // Progress counts rows read from 1, including the customer that was dropped: three calls
        // for two recipients.
        QCOMPARE(progress, QList<int>({1, 2, 3}));

        ShopFixture::insert(QStringLiteral("Yeyak"), {{"gono", "001"},
                                                      {"gName", QStringLiteral("예약:손님")},
                                                      {"Tel", "031-222-3333"},
                                                      {"HandPhone", "016 123 4567"},
                                                      {"YDate", "2024-05-17"}});
        f.dm->QrYeyak->SetSQL(QStringLiteral("SELECT * FROM Yeyak"));
        f.dm->QrYeyak->Open();
        // Reservations hold the phone in one column where customers have three parts. A mobile
        // starting with 016 and having ten digits is accepted too. The progress callback may be
        // left out.
        QCOMPARE(shown(Recipient::readAll(*f.dm->QrYeyak, Recipient::Source::Reservations)),
                 QStringList({QStringLiteral("예약손님|0161234567|0312223333")}));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestBatchRules)
#include "tst_BatchRules.moc"
