/*
 * Builds a complete shop for one test and takes it down again: home directory, database, data
 * module, fixed clock and intercepted dialogs. Its helpers reach the data in two ways. Those that
 * add or find a row work through the shared Dm tables and move their current row, while the
 * reading helpers ask the database by SQL and leave the tables alone. The static helpers need a
 * living StockFixture, and there can be just one at a time, because clock, interceptor and Dm are
 * shared by the whole program.
 */
#pragma once
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "stock/ItemCatalogue.h"
#include "stock/SupplierAccounts.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/SqlStatement.h"
#include "support/ScriptedPrompter.h"
#include "support/TempHome.h"

#include <QDialog>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

// A fresh shop with the real database and data module, prompts answered by a script, nested screens
// intercepted (closed unless onModal says otherwise), and helpers that enter products and suppliers the
// way the screens do.
struct StockFixture {
    // The first member, so it exists before the database is created and goes away after everything
    // else.
    TempHome home;
    // Held by pointer so that a test can drop the data module and create another, as if the
    // program had been started again.
    std::unique_ptr<TDm> dm;
    ScriptedPrompter::Installed prompter;
    QStringList opened; // class names of the screens opened through showModal, in order
    // The value it returns becomes the result of the dialog. While it is empty, dialogs end as
    // Rejected.
    std::function<int(QDialog&)> onModal;

    StockFixture() {
        // The tables have to be created and upgraded before the data module, which works on them,
        // is made.
        DatabaseSetup setup;
        setup.create();
        setup.upgrade();
        dm = TDm::create();
        // A fixed moment keeps dates in the results the same on whatever day the tests run.
        Clock::setNow(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
        setModalInterceptor([this](QDialog& dialog) {
            // Recorded before onModal runs, so a screen opened from within another is listed after
            // it.
            opened << QString::fromLatin1(dialog.metaObject()->className());
            return onModal ? onModal(dialog) : int(QDialog::Rejected);
        });
    }
    ~StockFixture() {
        // The interceptor captured this fixture and must go first. The data module follows, while
        // its database is still open, and only then is the database closed.
        setModalInterceptor({});
        dm.reset();
        Database::close();
        Clock::reset();
    }

    static QVariant scalar(const QString& text, const QVariantList& binds = {}) {
        SqlStatement st;
        st.prepare(text);
        st.bindAll(binds);
        QVariant v = st.step() ? st.storedValue(0) : QVariant();
        st.reset();
        return v;
    }
    static void sql(const QString& text, const QVariantList& binds = {}) {
        SqlStatement st;
        st.prepare(text);
        st.bindAll(binds);
        st.run();
    }

    // A product entered as the product dialog does; returns its code.
    static int addProduct(const QString& name, double lastInPay = 1000, double outPay = 1500,
                          double stock = 0, bool print = true,
                          const QString& barcode = QStringLiteral("auto")) {
        ItemCatalogue::appendItem(ItemCatalogue::Kind::Sangpum);
        TTable& p = *Dm->DbSangpum;
        // appendItem has already filled in the code, so it can be read before the row is posted.
        const int code = p[QStringLiteral("SangpumCode")].AsInteger();
        p[QStringLiteral("SangPumName")].SetAsString(name);
        // "auto" asks for the number derived from the code, which the caller cannot know yet. Any
        // other text is stored as given, so an empty one makes a product without a barcode.
        p[QStringLiteral("BarCode")].SetAsString(
            barcode == QLatin1String("auto") ? ItemCatalogue::productBarcode(code) : barcode);
        p[QStringLiteral("LastInPay")].SetAsFloat(lastInPay);
        p[QStringLiteral("OutPay")].SetAsFloat(outPay);
        p[QStringLiteral("Jaego")].SetAsFloat(stock);
        p[QStringLiteral("prnstatus")].SetAsBoolean(print);
        ItemCatalogue::post(ItemCatalogue::Kind::Sangpum);
        return code;
    }

    // A supplier entered as the supplier dialog does, left current; returns its code.
    static int addSupplier(const QString& name, double janPay = 0, const QString& tel = QString(),
                           const QString& fax = QString()) {
        SupplierAccounts::appendSupplier();
        TTable& c = *Dm->DbCompany;
        const int code = c[QStringLiteral("Code")].AsInteger();
        c[QStringLiteral("Sangho")].SetAsString(name);
        c[QStringLiteral("Tel")].SetAsString(tel);
        c[QStringLiteral("Fax")].SetAsString(fax);
        c[QStringLiteral("JanPay")].SetAsFloat(janPay);
        SupplierAccounts::postSupplier();
        return code;
    }

    // Makes the row current in the shared table, which later calls on the current product or
    // supplier rely on; false when there is no such code.
    static bool goToProduct(int code) { return Dm->DbSangpum->Locate(QStringLiteral("SangpumCode"), {code}); }
    static bool goToSupplier(int code) { return Dm->DbCompany->Locate(QStringLiteral("Code"), {code}); }

    static double stockOf(int code) {
        // Reads the stored value, so an edit not yet posted does not count. An unknown code gives
        // 0.
        return scalar(QStringLiteral("SELECT Jaego FROM Sangpum WHERE SangpumCode = ?"), {code}).toDouble();
    }
    static double supplierField(int code, const QString& field) {
        // A column name cannot be bound as a parameter, so it goes into the text; the quotes keep
        // its case on PostgreSQL.
        return scalar(QStringLiteral("SELECT \"%1\" FROM Company WHERE Code = ?").arg(field), {code})
            .toDouble();
    }
    static int count(const QString& table, const QString& where = QString(), const QVariantList& binds = {}) {
        // The condition is given without the word WHERE, and its placeholders are filled from
        // binds in order.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"%2")
                          .arg(table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                      binds)
            .toInt();
    }
};
