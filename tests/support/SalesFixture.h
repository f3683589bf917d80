#pragma once
#include "sales/LastBooking.h"
#include "store/Dm.h"
#include "store/SqlStatement.h"
#include "support/ShopFixture.h"

#include <QVariantMap>

// A shop with a customer to book for: each point rate different, so a booking that takes the wrong
// rate shows it, and today 2024-05-17 10:30 (a Friday).
struct SalesFixture : ShopFixture {
    // The customer every test starts from.
    static constexpr const char* Gono = "00012";
    static constexpr double Outpay = 100000;
    static constexpr double Owed = 50000;
    static constexpr double Points = 8000;
    static constexpr double Visits = 3;
    static constexpr const char* LastDate = "2024-05-10";

    SalesFixture() {
        const std::pair<const char*, double> rates[] = {
            {"CashSale", 10},  {"CreditSale", 5},   {"CashSisul", 8}, {"CreditSisul", 4},
            {"CashClinic", 6}, {"CreditClinic", 3}, {"CashHotel", 7}, {"CreditHotel", 2},
            {"CashCross", 9},  {"CreditCross", 1}};
        for (const auto& [field, rate] : rates)
            setSetting(QLatin1String(field), rate);
        addCustomer();
        LastBooking = TLastBooking{};
        LastBooking.KindText = QStringLiteral("untouched");
    }

    // A customer with running totals, made the current one.
    static void addCustomer(const QString& gono = QLatin1String(Gono),
                            const QString& name = QStringLiteral("김철수"),
                            const QVariantMap& overrides = {}) {
        QVariantMap values{{"Gono", gono},          {"Name", name},
                           {"Outpay", Outpay},      {"MiPay", Owed},
                           {"BonusJanPay", Points}, {"Incount", Visits},
                           {"LastDate", LastDate},  {"FirstDate", "2023-01-05"}};
        for (auto it = overrides.begin(); it != overrides.end(); ++it)
            values[it.key()] = it.value();
        insert(QStringLiteral("Gomast"), values);
        select(gono);
    }
    static void select(const QString& gono) { Dm->DbGomast->Locate(QStringLiteral("Gono"), {gono}); }

    // The customer's stored value of a field.
    static QVariant customer(const QString& field, const QString& gono = QLatin1String(Gono)) {
        return scalar(QStringLiteral("SELECT \"%1\" FROM Gomast WHERE Gono = ?").arg(field), {gono});
    }

    // Every stored row of a table for the customer, oldest first, as field -> value.
    static QList<QVariantMap> rows(const QString& table, const QString& gono = QLatin1String(Gono)) {
        QList<QVariantMap> all;
        SqlStatement st;
        st.prepare(QStringLiteral("SELECT * FROM %1 WHERE Gono = ? ORDER BY rowid")
                       .arg(SqlStatement::quoted(table)));
        st.bindAll({gono});
        // Named as the catalogue spells them: PostgreSQL hands names back in lower case.
        const TableDef* def = Catalogue::table(table);
        while (st.step()) {
            QVariantMap row;
            for (int c = 0; c < st.columnCount(); ++c) {
                const FieldDef* field = def ? def->field(st.columnName(c)) : nullptr;
                if (def && !field)
                    continue; // the server's own rowid column
                row[field ? field->name : st.columnName(c)] = st.storedValue(c);
            }
            all << row;
        }
        st.reset();
        return all;
    }
    static int count(const QString& table) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(SqlStatement::quoted(table))).toInt();
    }

    static void addProduct(int code, const QString& barcode, const QString& name, double price,
                           double stock) {
        insert(QStringLiteral("Sangpum"), {{"SangpumCode", code},
                                           {"BarCode", barcode},
                                           {"SangPumName", name},
                                           {"OutPay", price},
                                           {"Jaego", stock}});
    }
    static double stock(int code) {
        return scalar(QStringLiteral("SELECT Jaego FROM Sangpum WHERE SangpumCode = ?"), {code}).toDouble();
    }
};
