// Pets' health records through the real store: due dates from intervals and first series, a treatment
// booked with a care item recording its dose, doses typed for elsewhere, the due list and the warning
// before boarding or grooming.
#include "care/CareCheck.h"
#include "care/CareDue.h"
#include "care/CareItem.h"
#include "care/CareRecords.h"
#include "platform/Refusal.h"
#include "sales/TreatmentBasket.h"
#include "store/Dm.h"
#include "support/SalesFixture.h"

#include <QtTest>

namespace {
using Unit = CareItem::Unit;

// 보리 and 초코 of customer 00012 (김철수), 나비 of 00020 (이영희); treatment 101 "종합백신" is a care item
// (five doses two weeks apart, then yearly), 102 "진찰" is not.
struct CareShop : SalesFixture {
    // Row numbers of the pets, by which the tests attach doses and read them back.
    qint64 bori = 0, choco = 0, nabi = 0;
    CareShop() {
        addCustomer(QStringLiteral("00020"), QStringLiteral("이영희"), {{"Handphone", "010-2222-3333"}});
        select(QLatin1String(Gono));
        // Both numbers are set because a due row carries the mobile and the other phone
        // separately.
        sql(QStringLiteral(
                "UPDATE Gomast SET Handphone = '010-1111-2222', Tel1 = '02-123-4567' WHERE Gono = ?"),
            {QLatin1String(Gono)});
        bori = insert(QStringLiteral("Pet"), {{"Gono", Gono}, {"PetName", "보리"}, {"PetKinds", "말티즈"}});
        choco = insert(QStringLiteral("Pet"), {{"Gono", Gono}, {"PetName", "초코"}});
        nabi = insert(QStringLiteral("Pet"), {{"Gono", "00020"}, {"PetName", "나비"}});
        insert(QStringLiteral("ClinicStyle"), {{"Code", 101}, {"ClinicName", "종합백신"}, {"OutPay", 30000}});
        insert(QStringLiteral("ClinicStyle"), {{"Code", 102}, {"ClinicName", "진찰"}, {"OutPay", 10000}});
        // In order: treatment code, kind, interval and its unit, doses in the first series, days
        // between them, and the amount given.
        CareItem::save({101, QStringLiteral("접종"), 12, Unit::Months, 5, 14, QStringLiteral("1ml")});
        select(QLatin1String(Gono));
    }
    // Stores a dose without going through a treatment and returns the number of the new record,
    // which later calls use to address it. Leaving next empty lets CareRecords::add work out the
    // due date from the care item of that name, if there is one.
    static qint64 dose(qint64 pet, const QString& item, const QString& date, const QString& next = {},
                       const QString& kind = {}) {
        CareRecord r;
        r.petNo = pet;
        r.itemName = item;
        r.date = date;
        r.nextDate = next;
        r.kind = kind;
        return CareRecords::add(r);
    }
};
} // namespace

class TestCareRecords : public QObject {
    Q_OBJECT
private slots:
    // Rows for the date arithmetic alone. While the dose number is below the series length the
    // step in days applies; from the last dose of the series on, the interval does.
    void nextDue_data() {
        QTest::addColumn<int>("every");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("series");
        QTest::addColumn<int>("seriesDays");
        QTest::addColumn<QString>("given");
        QTest::addColumn<int>("doseNumber");
        QTest::addColumn<QString>("expected");
        // The unit travels through the table as a plain int and is turned back into the enum in
        // the test.
        const int days = int(Unit::Days), months = int(Unit::Months);
        QTest::newRow("yearly") << 12 << months << 0 << 0 << "2026-03-15" << 1 << "2027-03-15";
        // There is no 31 February, so the date falls back to the last day of that month and does
        // not run over into March.
        QTest::newRow("monthly from the 31st ends the shorter month")
            << 1 << months << 0 << 0 << "2026-01-31" << 1 << "2026-02-28";
        // 2025 has no 29 February, so the date becomes the 28th. The dose number 3 changes nothing
        // without a series.
        QTest::newRow("leap day a year on") << 12 << months << 0 << 0 << "2024-02-29" << 3 << "2025-02-28";
        // 30 days remain in December, 31 follow in January and 28 in February, which makes 89; the
        // 90th day is 1 March.
        QTest::newRow("every 90 days") << 90 << days << 0 << 0 << "2026-12-01" << 1 << "2027-03-01";
        // Dose 1 is below 5, so 14 days are added to 1 May.
        QTest::newRow("first of a series of five")
            << 12 << months << 5 << 14 << "2026-05-01" << 1 << "2026-05-15";
        QTest::newRow("fourth of five") << 12 << months << 5 << 14 << "2026-06-12" << 4 << "2026-06-26";
        // Dose 5 is no longer below 5, so 12 months are added in place of 14 days.
        QTest::newRow("last of the series takes the interval")
            << 12 << months << 5 << 14 << "2026-06-26" << 5 << "2027-06-26";
        QTest::newRow("booster after the series")
            << 12 << months << 5 << 14 << "2027-06-26" << 6 << "2028-06-26";
        // An interval of 0 means that nothing falls due again, and the result is an empty string.
        QTest::newRow("no interval") << 0 << months << 0 << 0 << "2026-06-26" << 1 << "";
        // A day that does not exist gives an empty result; it is not carried over into March.
        QTest::newRow("no date") << 12 << months << 0 << 0 << "2026-02-30" << 1 << "";
    }
    void nextDue() {
        QFETCH(int, every);
        QFETCH(int, unit);
        QFETCH(int, series);
        QFETCH(int, seriesDays);
        QFETCH(QString, given);
        QFETCH(int, doseNumber);
        QFETCH(QString, expected);
        // Built in memory only: nextDue needs nothing from the store.
        const CareItem item{1, QStringLiteral("접종"), every, Unit(unit), series, seriesDays, QString()};
        QCOMPARE(item.nextDue(given, doseNumber), expected);
    }

    // Reads back each field of the item the fixture saved, then tries one that cannot work and
    // makes sure it leaves no trace.
    void careItemIsStoredAndRefusedWhenImpossible() {
        CareShop shop;
        const std::optional<CareItem> item = CareItem::find(101);
        QVERIFY(item);
        QCOMPARE(item->kind, QStringLiteral("접종"));
        QCOMPARE(item->every, 12);
        QCOMPARE(int(item->unit), int(Unit::Months));
        QCOMPARE(item->series, 5);
        QCOMPARE(item->seriesDays, 14);
        QCOMPARE(item->dose, QStringLiteral("1ml"));
        // A treatment on the price list without a care item is simply not found; this is no error.
        QVERIFY(!CareItem::find(102));
        try {
            // Two doses with 0 days between them. Reaching the QFAIL line means that no Refusal
            // was thrown.
            CareItem::save({102, QStringLiteral("구충"), 3, Unit::Months, 2, 0, QString()});
            QFAIL("a series without its step was stored");
        } catch (const Refusal& refusal) {
            QCOMPARE(refusal.message(), QStringLiteral("기초접종 간격(일)을 입력하세요."));
        }
        // The refusal has to come before anything is written.
        QVERIFY(!CareItem::find(102));
    }

    // A puppy's first series booked as treatments, then the yearly booster.
    void treatmentBookingRecordsTheDose() {
        CareShop shop;
        // Visits 14 days apart, matching the series. No dose number is passed anywhere, so booking
        // has to derive it from the doses this pet already has.
        const QStringList dates{"2024-03-01", "2024-03-15", "2024-03-29", "2024-04-12", "2024-04-26"};
        for (const QString& date : dates) {
            // The basket takes the catalogue's current row, so each item must be located before it
            // is added.
            QVERIFY(Dm->DbClinicStyle->Locate(QStringLiteral("Code"), {101}));
            QVERIFY(TreatmentBasket::addCurrentItem());
            QVERIFY(Dm->DbClinicStyle->Locate(QStringLiteral("Code"), {102}));
            QVERIFY(TreatmentBasket::addCurrentItem());
            QVERIFY(
                TreatmentBasket::book(PayKind::Cash, date, QStringLiteral("보리"), QStringLiteral("박수의")));
        }
        // Five visits with two treatments each.
        QCOMPARE(SalesFixture::count(QStringLiteral("Clinic")), 10);
        const QList<CareRecord> records = CareRecords::ofPet(shop.bori);
        QCOMPARE(records.size(), 5); // the examination is no care item
        // Listed newest first, as ofPet returns them. The fifth dose, on 2024-04-26, ends the
        // series and falls due a year later; the four before it fall due after 14 days each.
        const QStringList nexts{"2025-04-26", "2024-04-26", "2024-04-12", "2024-03-29", "2024-03-15"};
        for (int i = 0; i < records.size(); ++i) {
            // Runs through the visits backwards: for i = 0 it is dates.at(4), 2024-04-26.
            QCOMPARE(records.at(i).date, dates.at(dates.size() - 1 - i));
            QCOMPARE(records.at(i).nextDate, nexts.at(i));
            QCOMPARE(records.at(i).itemName, QStringLiteral("종합백신"));
            QCOMPARE(records.at(i).kind, QStringLiteral("접종"));
            QCOMPARE(records.at(i).dose, QStringLiteral("1ml"));
            QCOMPARE(records.at(i).givenBy, QStringLiteral("박수의"));
            // Only the newest dose of an item is the latest one.
            QCOMPARE(records.at(i).latest, i == 0);
        }
        // The other pet of the same customer gets nothing: the dose goes to the pet named in the
        // booking.
        QVERIFY(CareRecords::ofPet(shop.choco).isEmpty());
    }

    // A care record that cannot be written takes the treatment's booking with it.
    void failedCareRecordBooksNothing() {
        CareShop shop;
        // From here each insert into PetCare fails, while the treatment's own table can still be
        // written. The error therefore strikes inside the booking.
        SalesFixture::failWritesTo(QStringLiteral("PetCare"), QStringLiteral("INSERT"));
        QVERIFY(Dm->DbClinicStyle->Locate(QStringLiteral("Code"), {101}));
        QVERIFY(TreatmentBasket::addCurrentItem());
        bool failed = false;
        try {
            TreatmentBasket::book(PayKind::Cash, QStringLiteral("2024-05-17"), QStringLiteral("보리"),
                                  QString());
        } catch (const std::exception&) {
            failed = true;
        }
        // Writes are allowed again before the first check, because a failing check returns at once
        // and would skip this call.
        SalesFixture::allowWrites();
        QVERIFY(failed);
        // Neither the treatment row nor the change to the customer's amount may remain, so all the
        // writes of a booking have to stand or fall together.
        QCOMPARE(SalesFixture::count(QStringLiteral("Clinic")), 0);
        QCOMPARE(SalesFixture::customer("Outpay").toDouble(), SalesFixture::Outpay);
        QVERIFY(CareRecords::ofPet(shop.bori).isEmpty());
    }

    void typedDoseGivenElsewhere() {
        // Covers doses typed by hand: the due date filled in from the catalogue, the order of the
        // list, and which dose counts as the latest after an addition and a removal.
        CareShop shop;
        CareRecord r;
        r.petNo = shop.choco;
        r.itemName = QStringLiteral("종합백신");
        r.date = QStringLiteral("2024-01-10");
        r.place = QStringLiteral("행복동물병원");
        r.lotNo = QStringLiteral("A1234");
        // The due date is left empty here, so it has to be worked out while storing.
        CareRecords::add(r);
        // An older dose typed afterwards does not become the latest.
        r.date = QStringLiteral("2023-01-10");
        r.nextDate = QStringLiteral("2024-01-10");
        // The same object is stored again, so place and lot number carry over. Its due date is
        // given this time and must be kept as typed.
        CareRecords::add(r);
        // The order follows the date of the dose and not the order of entry.
        const QList<CareRecord> records = CareRecords::ofPet(shop.choco);
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(0).date, QStringLiteral("2024-01-10"));
        QCOMPARE(records.at(0).nextDate, QStringLiteral("2024-01-24")); // the catalogue's series: dose 1
        QCOMPARE(records.at(0).place, QStringLiteral("행복동물병원"));
        QCOMPARE(records.at(0).lotNo, QStringLiteral("A1234"));
        QVERIFY(records.at(0).latest);
        QVERIFY(!records.at(1).latest);
        QCOMPARE(records.at(1).nextDate, QStringLiteral("2024-01-10"));

        // Once the newest dose is gone, the older one has to become the latest, or the pet's
        // remaining due date would no longer count.
        CareRecords::remove(records.at(0).no);
        const QList<CareRecord> left = CareRecords::ofPet(shop.choco);
        QCOMPARE(left.size(), 1);
        QVERIFY(left.at(0).latest);
    }

    // Each row spoils one field and keeps the others usable, so the message shows which check
    // refused the dose.
    void badDoseIsRefused_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("message");
        // A single space: an item made of blanks counts as missing.
        QTest::newRow("no item") << " "
                                 << "2024-05-17"
                                 << ""
                                 << "접종 항목을 입력하세요.";
        // There is no month 13, so the text has the right shape but is no date.
        QTest::newRow("no date") << "광견병"
                                 << "2024-13-01"
                                 << ""
                                 << "접종일을 바르게 입력하세요.";
        QTest::newRow("bad next date") << "광견병"
                                       << "2024-05-17"
                                       << "내년"
                                       << "다음 예정일을 바르게 입력하세요.";
    }
    void badDoseIsRefused() {
        QFETCH(QString, item);
        QFETCH(QString, date);
        QFETCH(QString, next);
        QFETCH(QString, message);
        CareShop shop;
        try {
            // The refusal leaves CareRecords::add and passes through the helper, which does not
            // catch it.
            CareShop::dose(shop.bori, item, date, next);
            QFAIL("the dose was stored");
        } catch (const Refusal& refusal) {
            QCOMPARE(refusal.message(), message);
        }
        // None of the refused doses may leave a row.
        QCOMPARE(SalesFixture::count(QStringLiteral("PetCare")), 0);
    }

    // One dose for each way of being in or out of the list, then the same data under narrower
    // filters.
    void dueList() {
        CareShop shop;
        CareShop::dose(shop.bori, "종합백신", "2023-05-01", "2024-05-01"); // replaced by the next
        CareShop::dose(shop.bori, "종합백신", "2024-05-02", "2025-05-02"); // not due
        CareShop::dose(shop.bori, "심장사상충", "2024-04-20", "2024-05-20", "심장사상충"); // in the period
        CareShop::dose(shop.choco, "광견병", "2023-04-01", "2024-04-01");                  // overdue
        CareShop::dose(shop.nabi, "종합백신", "2023-06-10", "2024-06-10");                 // in the period
        CareShop::dose(shop.nabi, "구충", "2024-03-01", "2024-07-01", "구충");             // after the period

        // Overdue doses included and no limit to one kind; the later steps change this same
        // filter.
        CareDue::Filter f{"2024-05-17", "2024-06-16", true, QString(), "2024-05-17"};
        QList<CareDue::Row> rows = CareDue::list(f);
        QStringList seen;
        // Flattens each row to one string, so that content and order are compared together.
        for (const CareDue::Row& r : rows)
            seen << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(r.petName, r.itemName, r.nextDate, r.ownerName, r.mobile,
                             r.overdue ? "지남" : "예정");
        // Sorted by due date: 초코 comes first although its dose was stored fourth. 보리's dose due on
        // 2024-05-01 is absent because a later dose of the same item took its place, even though
        // overdue doses are asked for.
        QCOMPARE(seen, QStringList({"초코 광견병 2024-04-01 김철수 010-1111-2222 지남",
                                    "보리 심장사상충 2024-05-20 김철수 010-1111-2222 예정",
                                    "나비 종합백신 2024-06-10 이영희 010-2222-3333 예정"}));
        QCOMPARE(rows.at(0).phone, QStringLiteral("02-123-4567"));
        QCOMPARE(rows.at(0).gono, QStringLiteral("00012"));

        // Drops 초코, overdue since 2024-04-01, and leaves the two doses inside the period.
        f.withOverdue = false;
        QCOMPARE(CareDue::list(f).size(), 2);
        // Added to the filter above, so overdue doses stay excluded as well.
        f.kind = QStringLiteral("심장사상충");
        rows = CareDue::list(f);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).petName, QStringLiteral("보리"));

        try {
            // An end of the period that is no date is refused; it does not produce an empty list.
            CareDue::list({"2024-05-17", "다음달", true, QString(), "2024-05-17"});
            QFAIL("a period that is no date was listed");
        } catch (const Refusal& refusal) {
            QCOMPARE(refusal.message(), QStringLiteral("예정 기간을 바르게 입력하세요."));
        }
    }

    void reminderIsRecorded() {
        CareShop shop;
        const qint64 no = CareShop::dose(shop.bori, "광견병", "2023-04-01", "2024-04-01");
        // The record is addressed by its number, and the time of sending is supplied by the
        // caller, so the test does not depend on the clock.
        CareRecords::markReminded(no, QStringLiteral("SMS"), QStringLiteral("2024-05-17 10:30"));
        const CareRecord r = CareRecords::ofPet(shop.bori).at(0);
        QCOMPARE(r.remindDate, QStringLiteral("2024-05-17 10:30"));
        QCOMPARE(r.remindWay, QStringLiteral("SMS"));
    }

    void checkBeforeBoarding_data() {
        QTest::addColumn<QString>("pet");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("current") << "보리"
                                 << "2024-05-17" << QStringList();
        // The due date itself still counts as covered; the dose is overdue from the following day,
        // as the next row shows.
        QTest::newRow("due on the day is current") << "보리"
                                                   << "2025-05-02" << QStringList();
        QTest::newRow("overdue") << "보리"
                                 << "2025-05-03"
                                 << QStringList{"보리: 종합백신 접종일이 지났습니다 (2025-05-02)"};
        // One message for each required item, in the order in which the settings list them.
        QTest::newRow("never given") << "초코"
                                     << "2024-05-17"
                                     << QStringList{"초코: 종합백신 접종 기록이 없습니다",
                                                    "초코: 광견병 접종 기록이 없습니다"};
        // A name that matches none of the customer's pets yields no problems and so cannot hold up
        // a booking.
        QTest::newRow("no registered pet") << "누구"
                                           << "2024-05-17" << QStringList();
    }
    void checkBeforeBoarding() {
        QFETCH(QString, pet);
        QFETCH(QString, date);
        QFETCH(QStringList, expected);
        CareShop shop;
        // The two due dates lie a month apart, so on 2025-05-03 only the combined vaccine is
        // overdue.
        CareShop::dose(shop.bori, "종합백신", "2024-05-02", "2025-05-02");
        CareShop::dose(shop.bori, "광견병", "2024-05-02", "2025-06-02");
        CareCheck::saveSettings({CareCheck::Policy::Refuse, {"종합백신", "광견병"}});
        // Read back to make sure the settings were stored; problems gets no settings passed to it.
        QCOMPARE(int(CareCheck::settings().policy), int(CareCheck::Policy::Refuse));
        QCOMPARE(CareCheck::problems(QLatin1String(SalesFixture::Gono), pet, date), expected);
    }

    void settingsDefaultToNoCheckOfTheCombinedVaccine() {
        CareShop shop;
        // No settings have been saved in this shop, so these are the defaults.
        const CareCheck::Settings s = CareCheck::settings();
        QCOMPARE(int(s.policy), int(CareCheck::Policy::Off));
        // 초코 has no doses at all, yet the booking goes through without a prompt because the policy
        // is off.
        QVERIFY(CareCheck::mayBook(QLatin1String(SalesFixture::Gono), QStringLiteral("초코"),
                                   QStringLiteral("2024-05-17")));
        QVERIFY(shop.prompter->shown().isEmpty());
        // The item is preset even while the check is off, so switching the policy on already has
        // something to require.
        QCOMPARE(s.required, QStringList{"종합백신"});
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestCareRecords)
#include "tst_CareRecords.moc"
