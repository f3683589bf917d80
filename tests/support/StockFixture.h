/*
 * Enters test products and suppliers through the program's own append and post calls, filling the
 * data module's shared tables in between. The checking helpers read the database by SQL instead,
 * so they see what was stored and not what a table has in its edit buffer. The goTo helpers move
 * the shared tables' current row, which code using those tables then works on.
 */
#pragma once
#include "stock/ItemCatalogue.h"
#include "stock/SupplierAccounts.h"
#include "store/Dm.h"
#include "support/ShopFixture.h"

#include <QString>
#include <QVariant>

// A shop (ShopFixture) with helpers that enter products and suppliers the way the screens do.
struct StockFixture : ShopFixture {
    // A product entered as the product dialog does; returns its code.
    static int addProduct(const QString& name, double lastInPay = 1000, double outPay = 1500,
                          double stock = 0, bool print = true,
                          const QString& barcode = QStringLiteral("auto")) {
        // Must come before the fields are set: it starts the new row, whose code is already filled
        // in when it is read below.
        ItemCatalogue::appendItem(ItemCatalogue::Kind::Sangpum);
        TTable& p = *Dm->DbSangpum;
        const int code = p[QStringLiteral("SangpumCode")].AsInteger();
        p[QStringLiteral("SangPumName")].SetAsString(name);
        // The word "auto" asks for the barcode derived from the new code; any other text, even an
        // empty one, is stored as given.
        p[QStringLiteral("BarCode")].SetAsString(
            barcode == QLatin1String("auto") ? ItemCatalogue::productBarcode(code) : barcode);
        p[QStringLiteral("LastInPay")].SetAsFloat(lastInPay);
        p[QStringLiteral("OutPay")].SetAsFloat(outPay);
        p[QStringLiteral("Jaego")].SetAsFloat(stock);
        p[QStringLiteral("prnstatus")].SetAsBoolean(print);
        // Nothing set above is saved until this call, so a field added to this helper must be set
        // before it.
        ItemCatalogue::post(ItemCatalogue::Kind::Sangpum);
        return code;
    }

    // A supplier entered as the supplier dialog does, left current; returns its code.
    static int addSupplier(const QString& name, double janPay = 0, const QString& tel = QString(),
                           const QString& fax = QString()) {
        SupplierAccounts::appendSupplier();
        TTable& c = *Dm->DbCompany;
        // The code is taken while the new row is surely the current one, and it is what the other
        // helpers look suppliers up by.
        const int code = c[QStringLiteral("Code")].AsInteger();
        c[QStringLiteral("Sangho")].SetAsString(name);
        c[QStringLiteral("Tel")].SetAsString(tel);
        c[QStringLiteral("Fax")].SetAsString(fax);
        c[QStringLiteral("JanPay")].SetAsFloat(janPay);
        SupplierAccounts::postSupplier();
        return code;
    }

    // Returns what Locate reports, so a test can check that the row was found before it relies on
    // the current one.
    static bool goToProduct(int code) { return Dm->DbSangpum->Locate(QStringLiteral("SangpumCode"), {code}); }
    static bool goToSupplier(int code) { return Dm->DbCompany->Locate(QStringLiteral("Code"), {code}); }

    static double stockOf(int code) {
        return scalar(QStringLiteral("SELECT Jaego FROM Sangpum WHERE SangpumCode = ?"), {code}).toDouble();
    }
    static double supplierField(int code, const QString& field) {
        // A column name cannot be bound as a value, so it is placed in the SQL text in quotes;
        // only the code is bound. The result is read as a number, which makes this unfit for text
        // fields such as Sangho.
        return scalar(QStringLiteral("SELECT \"%1\" FROM Company WHERE Code = ?").arg(field), {code})
            .toDouble();
    }
    static int count(const QString& table, const QString& where = QString(), const QVariantList& binds = {}) {
        // With "Code = ?" and one bind this becomes SELECT COUNT(*) FROM "Company" WHERE Code = ?,
        // and without a condition it counts the whole table. Both places are filled by one arg()
        // call, so a %1 inside the condition, as in a LIKE pattern, is left alone.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"%2")
                          .arg(table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                      binds)
            .toInt();
    }
};
