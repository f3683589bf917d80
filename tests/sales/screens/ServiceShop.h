/*
 * Fills a ShopFixture store with known rows and gives the booking tests short ways to read results
 * back and to operate a combo box. Building a ServiceShop inserts the rows, makes 00001 the
 * current customer in Dm and clears the global LastBooking, so it has to exist before a form that
 * works on them. After a booking, a test compares CustomerTotals, row counts and single fields
 * with the seeded figures. Changing a seeded price or total therefore changes the sums the tests
 * expect.
 */
#pragma once
// A shop with two customers, their pets, staff and the grooming, treatment and care price lists, for
// the tests of the service bookings. Today is 2024-05-17 10:30 (a Friday).
#include "sales/LastBooking.h"
#include "store/Dm.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// A copy of one customer's figures at the moment of() runs. It does not follow later bookings, so
// take it after the booking to be checked.
struct CustomerTotals {
    double outpay = 0;
    double owed = 0;
    double points = 0;
    int visits = 0;
    QString lastDate;

    // Queries the table by number instead of reading through Dm->DbGomast, so the current customer
    // stays where the test or the screen left it.
    static CustomerTotals of(const QString& gono) {
        CustomerTotals t;
        // The column name has to be put into the SQL text, since a placeholder can only stand for
        // a value; the customer number is bound to the placeholder.
        const auto value = [&gono](const char* field) {
            return ShopFixture::scalar(
                QStringLiteral("SELECT \"%1\" FROM \"Gomast\" WHERE \"Gono\" = ?").arg(QLatin1String(field)),
                {gono});
        };
        t.outpay = value("Outpay").toDouble();
        t.owed = value("MiPay").toDouble();
        t.points = value("BonusJanPay").toDouble();
        t.visits = value("Incount").toInt();
        t.lastDate = value("LastDate").toString();
        return t;
    }
};

struct ServiceShop : ShopFixture {
    ServiceShop() {
        // Bookings are added to these figures: after a treatment of 65,000 the tests expect Outpay
        // 165,000 and Incount 4.
        insert(QStringLiteral("Gomast"), {{"Gono", "00001"},
                                          {"Name", "김철수"},
                                          {"Tel1", "02-123-4567"},
                                          {"Handphone", "010-1111-2222"},
                                          {"Juno", "800101-1234567"},
                                          {"Juso11", "서울시 중구 명동"},
                                          {"Juso12", "12-3"},
                                          {"FirstDate", "2024-01-02"},
                                          {"LastDate", "2024-05-01"},
                                          {"Incount", 3},
                                          {"Outpay", 100000.0},
                                          {"MiPay", 0.0},
                                          {"BonusJanPay", 5000.0}});
        insert(QStringLiteral("Gomast"), {{"Gono", "00002"},
                                          {"Name", "이영희"},
                                          {"Tel1", "031-222-3333"},
                                          {"Handphone", "010-3333-4444"},
                                          {"FirstDate", "2024-02-02"},
                                          {"LastDate", "2024-05-10"},
                                          {"Incount", 5},
                                          {"Outpay", 0.0},
                                          {"MiPay", 0.0},
                                          {"BonusJanPay", 0.0}});
        // 00001 has two pets, so a booking for this customer shows whether the pet chosen on the
        // screen is the one stored.
        insert(QStringLiteral("Pet"), {{"Gono", "00001"},
                                       {"Name", "김철수"},
                                       {"PetKinds", "푸들"},
                                       {"PetName", "초코"},
                                       {"Sex", "수"},
                                       {"BirthDay", "2023-02-01"},
                                       {"SalesPay", 300000.0}});
        insert(QStringLiteral("Pet"), {{"Gono", "00001"},
                                       {"Name", "김철수"},
                                       {"PetKinds", "시츄"},
                                       {"PetName", "몽이"},
                                       {"Sex", "암"}});
        insert(QStringLiteral("Pet"), {{"Gono", "00002"},
                                       {"Name", "이영희"},
                                       {"PetKinds", "말티즈"},
                                       {"PetName", "보리"},
                                       {"Sex", "암"}});
        insert(QStringLiteral("Damdang"), {{"code", "01"}, {"Name", "박미용"}});
        insert(QStringLiteral("Damdang"), {{"code", "02"}, {"Name", "최수의"}});
        insert(QStringLiteral("Style"), {{"Code", 1}, {"StyleName", "전체미용"}, {"OutPay", 50000.0}});
        insert(QStringLiteral("Style"), {{"Code", 2}, {"StyleName", "목욕"}, {"OutPay", 40000.0}});
        // Each combination of the three treatment prices has its own sum (35,000, 45,000, 50,000,
        // 65,000), so a basket total tells which lines are in it.
        insert(QStringLiteral("ClinicStyle"), {{"Code", 1}, {"ClinicName", "예방접종"}, {"OutPay", 20000.0}});
        insert(QStringLiteral("ClinicStyle"),
               {{"Code", 2}, {"ClinicName", "심장사상충"}, {"OutPay", 15000.0}});
        insert(QStringLiteral("ClinicStyle"), {{"Code", 3}, {"ClinicName", "피부치료"}, {"OutPay", 30000.0}});
        insert(QStringLiteral("CarePay"), {{"Code", 1}, {"CareName", "소형견"}, {"OutPay", 20000.0}});
        insert(QStringLiteral("CarePay"), {{"Code", 2}, {"CareName", "대형견"}, {"OutPay", 35000.0}});
        // Comes after the inserts because Locate needs the customer's row to be there.
        goTo(QStringLiteral("00001"));
        // LastBooking is global and outlives the shop; without this a test could see the booking
        // of the test before it.
        LastBooking = TLastBooking{};
    }

    // Moves the shared customer cursor. Pass a number that exists, as the result of Locate is not
    // handed on to the caller.
    static void goTo(const QString& gono) { Dm->DbGomast->Locate(QStringLiteral("Gono"), {gono}); }
    static int rows(const QString& table) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInt();
    }
    // One field of the last row of a table.
    static QVariant last(const QString& table, const QString& field) {
        // Takes the row with the highest rowid. When a basket of several lines is booked this
        // gives one line only, so tests of whole baskets read the lines in order of No instead.
        return scalar(
            QStringLiteral("SELECT \"%1\" FROM \"%2\" ORDER BY rowid DESC LIMIT 1").arg(field, table));
    }
    // Chooses an item of a choice as the operator does: a click into the box (its window shown and active
    // first), what it holds selected and erased, the item typed.
    static void choose(QComboBox* box, const QString& text) {
        // A failed QVERIFY or QCOMPARE here returns from choose, not from the test that called it:
        // the test is marked failed but its next lines still run.
        QVERIFY(Typing::click(box->lineEdit()));
        // The focus may be on the box itself or on a widget inside it, such as its line edit; both
        // take the keys that follow.
        QVERIFY(Typing::focused() == box || box->isAncestorOf(Typing::focused()));
        // Select all, then erase: without this the new text would be added to what the box already
        // holds.
        Typing::press(Qt::Key_A, Qt::ControlModifier);
        Typing::press(Qt::Key_Backspace);
        QVERIFY(box->currentText().isEmpty());
        typeText(Typing::focused(), text);
        // Compares the whole text, so an item that the box completed or changed differently while
        // typing is noticed.
        QCOMPARE(box->currentText(), text);
    }
};
