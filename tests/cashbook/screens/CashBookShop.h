#pragma once
// A shop with two accounts for the cash book's tests: "0001" 매출 (income) and "0002" 사료 구입 (expense).
// Today is 2024-05-17.
#include "support/ShopFixture.h"

struct CashBookShop : ShopFixture {
    CashBookShop() {
        insert(QStringLiteral("GAEJUNG"),
               {{"GaejungCode", "0001"}, {"GaejungName", "매출"}, {"InorOut", "수입"}});
        insert(QStringLiteral("GAEJUNG"),
               {{"GaejungCode", "0002"}, {"GaejungName", "사료 구입"}, {"InorOut", "지출"}});
    }
};
