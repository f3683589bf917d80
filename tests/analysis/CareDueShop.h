#pragma once
// A shop with health records for the analysis browser's "접종 예정": latest doses with and without a next
// date, a replaced dose, owners found whatever the letter case of their number, a pet whose owner is gone.
#include "support/ShopFixture.h"

// Two owners (the second with a letter in his number, written in the other case on the pet), three pets
// and a pet whose owner is gone; doses replaced by later ones are not latest.
struct CareDueShop : ShopFixture {
    CareDueShop() {
        insert(
            QStringLiteral("Gomast"),
            {{"Gono", "00012"}, {"Name", "김철수"}, {"Tel1", "02-123-4567"}, {"Handphone", "010-1111-2222"}});
        insert(QStringLiteral("Gomast"),
               {{"Gono", "A0020"}, {"Name", "이영희"}, {"Handphone", "010-2222-3333"}});
        const qint64 bori = pet("00012", "보리"), choco = pet("00012", "초코"), nabi = pet("a0020", "나비"),
                     lost = pet("09999", "두부");
        dose(bori, "접종", "종합백신", "2023-05-01", "2024-05-01", 0);
        dose(bori, "접종", "종합백신", "2024-05-02", "2025-05-02", 1);
        dose(bori, "심장사상충", "심장사상충", "2024-04-20", "2024-05-20", 1);
        dose(choco, "접종", "광견병", "2023-04-01", "2024-04-01", 1);
        dose(nabi, "접종", "종합백신", "2023-06-10", "2024-06-10", 1);
        dose(nabi, "구충", "구충", "2024-03-01", "", 1); // no next date: never due
        dose(lost, "접종", "종합백신", "2023-06-01", "2024-06-01", 1);
        refreshAll();
    }
    static qint64 pet(const char* gono, const char* name) {
        return insert(QStringLiteral("Pet"), {{"Gono", gono}, {"PetName", QString::fromUtf8(name)}});
    }
    static void dose(qint64 pet, const char* kind, const char* item, const char* given, const char* next,
                     int latest) {
        insert(QStringLiteral("PetCare"), {{"PetNo", pet},
                                           {"Kind", QString::fromUtf8(kind)},
                                           {"ItemName", QString::fromUtf8(item)},
                                           {"GDate", given},
                                           {"NextDate", next},
                                           {"Latest", latest}});
    }
};
