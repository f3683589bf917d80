/*
 * Seeds the fixture's database with a small fixed set of rows whose amounts and dates sit on the
 * edges the analysis tests probe. The constructor inserts customers, products, sales and stays
 * through the static helpers, which fill the remaining columns with constants, and refreshes once
 * at the end. The tests compare exact counts and orders, so a row added or changed here changes
 * their expected results.
 */
#pragma once
// A shop with a few customers, products, sales and hotel stays, for the analysis tests.
#include "support/ShopFixture.h"

#include <QVariantMap>

struct AnalysisShop : ShopFixture {
    AnalysisShop() {
        customer("001", QStringLiteral("김철수"), 15000, QStringLiteral("kim@example.com"),
                 QStringLiteral("01012345678"));
        customer("002", QStringLiteral("이영희"), 2500, QStringLiteral("  lee@example.com "),
                 QStringLiteral("0212345678"));
        customer("003", QStringLiteral("박민수"), 1200000, QStringLiteral("@nobody"),
                 QStringLiteral("010-9999-0000"));
        // The apostrophe lets a test match a quote inside a typed bound, and the zero amount keeps
        // this customer out of a range that starts at 2,500.
        customer("004", QStringLiteral("O'Brien"), 0, QString(), QString());
        // Stock against proper stock decides the low stock set: 2 of 5 and 0 of 3 fall short, 10
        // of 5 does not.
        product(1, QStringLiteral("사료"), 10000, 2, 5);
        product(2, QStringLiteral("간식"), 2000, 10, 5);
        product(3, QStringLiteral("장난감"), 30000, 0, 3);
        // The browser test expects exactly these five sales. The oldest goes in fourth to last
        // place behind newer ones, so date order differs from insertion order.
        sale("001", QStringLiteral("2024-01-05"), QStringLiteral("사료"), 12000);
        sale("002", QStringLiteral("2024-03-10"), QStringLiteral("간식"), 1500);
        sale("003", QStringLiteral("2024-03-31"), QStringLiteral("장난감"), 30000);
        sale("001", QStringLiteral("2024-04-01"), QStringLiteral("샴푸"), 8000);
        sale("001", QStringLiteral("2023-12-31"), QStringLiteral("목줄"), 5000);
        // This stay begins in February and ends in March, which tells a filter on check-in from
        // one on check-out.
        stay(QStringLiteral("초코"), QStringLiteral("2024-02-28"), QStringLiteral("2024-03-02"));
        stay(QStringLiteral("보리"), QStringLiteral("2024-03-05"), QStringLiteral("2024-03-06"));
        refreshAll();
    }

    static void customer(const char* gono, const QString& name, double outpay, const QString& email,
                         const QString& phone) {
        insert(QStringLiteral("Gomast"), {{"Gono", QString::fromLatin1(gono)},
                                          {"Name", name},
                                          {"Outpay", outpay},
                                          {"Email", email},
                                          {"Handphone", phone},
                                          {"Juso11", QStringLiteral("서울시 강남구, 역삼동")},
                                          {"FirstDate", QStringLiteral("2024-01-02")}});
    }
    static void product(int code, const QString& name, double price, double stock, double proper) {
        insert(QStringLiteral("Sangpum"), {{"SangpumCode", code},
                                           {"SangPumName", name},
                                           {"OutPay", price},
                                           {"Jaego", stock},
                                           {"Jukjung", proper}});
    }
    // The month is cut from the date, so "2024-01-05" gives "2024-01"; the date must be in that
    // form. One piece is sold and paid in full, so price, total and payment are the same amount.
    static void sale(const char* gono, const QString& date, const QString& name, double amount) {
        insert(QStringLiteral("SangpumOut"), {{"Gono", QString::fromLatin1(gono)},
                                              {"GDate", date},
                                              {"GMonth", date.left(7)},
                                              {"SangpumName", name},
                                              {"Su", 1},
                                              {"Danga", amount},
                                              {"OutPay", amount},
                                              {"InPay", amount},
                                              {"MiPay", 0},
                                              {"PayGubun", QStringLiteral("현금")}});
    }
    // Term and price are constants, not worked out from the two dates.
    static void stay(const QString& pet, const QString& in, const QString& out) {
        insert(QStringLiteral("InoutChk"), {{"Gono", QStringLiteral("001")},
                                            {"PetName", pet},
                                            {"InTime", in},
                                            {"OutTime", out},
                                            {"Term", 2},
                                            {"OutPay", 60000},
                                            {"PayGubun", QStringLiteral("현금")}});
    }
};
