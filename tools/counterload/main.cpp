// counterload: one counter booking sales as fast as it can, for the tests that run several counters on one
// database at once. It opens the shop of --home as the program does and books --sales product sales on the
// customers given, one unit of --product each, cycling through the customers and the ways of paying.
// Every --new-every sales it also registers a customer, a supplier and a grooming item, so the numbers and
// codes two counters hand out at the same moment can be checked. A line "booked N" goes out every ten
// sales; the exit code is 0 when every sale was booked.
//
//   counterload --home DIR --customers 00001,00002 --product 1 --sales 1000 [--new-every 25] [--tag A]

#include "customers/CustomerFile.h"
#include "customers/CustomerNumbers.h"
#include "platform/ProgramDir.h"
#include "sales/Booking.h"
#include "stock/ItemCatalogue.h"
#include "stock/SupplierAccounts.h"
#include "store/BookingRetry.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

namespace {
QString option(const QStringList& args, const QString& name, const QString& fallback = QString()) {
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
}

void bookSale(const QString& gono, int product, int i) {
    static const PayKind kinds[] = {PayKind::Cash, PayKind::Credit, PayKind::Owed};
    const PayKind kind = kinds[i % 3];
    const double price = 1000 + (i % 10) * 100;
    PostingRules::Amounts amounts{.price = price};
    if (kind == PayKind::Owed)
        amounts.owed = price;
    else
        amounts.received = price;
    Booking booking(PostingRules::Screen::ProductSale, kind, QStringLiteral("2024-05-17"));
    booking.chargeCustomer(gono);
    booking.appendRow(*TDm::current().DbSangpumOut, amounts,
                      {{QStringLiteral("Ggubun"), QStringLiteral("판매")},
                       {QStringLiteral("SangpumCode"), product},
                       {QStringLiteral("SangpumName"), QStringLiteral("사료")},
                       {QStringLiteral("Danga"), price},
                       {QStringLiteral("Su"), 1}});
    booking.lowerStock(product, 1);
    booking.post();
}

// A new customer, supplier and grooming item, each numbered as the screens number them: the number shown
// when the entry begins, stored a moment later.
void registerNewOnes(const QString& tag, int i) {
    TDm& dm = TDm::current();
    const QString name = QStringLiteral("%1-%2").arg(tag).arg(i);
    CustomerFile::appendCustomer(CustomerNumbers::next(), name);
    QThread::msleep(2);
    CustomerNumbers::post(*dm.DbGomast);

    SupplierAccounts::appendSupplier();
    dm.DbCompany->FieldByName(QStringLiteral("Sangho")).SetAsString(name);
    QThread::msleep(2);
    SupplierAccounts::postSupplier();

    ItemCatalogue::appendItem(ItemCatalogue::Kind::Style);
    dm.DbStyle->FieldByName(QStringLiteral("StyleName")).SetAsString(name);
    QThread::msleep(2);
    ItemCatalogue::post(ItemCatalogue::Kind::Style);
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (ProgramDir::init(args).isEmpty()) {
        std::fprintf(stderr, "no program directory\n");
        return 2;
    }
    const QStringList customers = option(args, QStringLiteral("--customers")).split(u',', Qt::SkipEmptyParts);
    const int product = option(args, QStringLiteral("--product"), QStringLiteral("1")).toInt();
    const int sales = option(args, QStringLiteral("--sales"), QStringLiteral("100")).toInt();
    const int newEvery = option(args, QStringLiteral("--new-every"), QStringLiteral("0")).toInt();
    const QString tag = option(args, QStringLiteral("--tag"), QStringLiteral("C"));
    if (customers.isEmpty()) {
        std::fprintf(stderr, "usage: counterload --home DIR --customers A,B --product CODE --sales N\n");
        return 2;
    }
    try {
        DatabaseSetup setup;
        setup.create();
        setup.upgrade();
        const std::unique_ptr<TDm> dm = TDm::create();
        for (int i = 0; i < sales; ++i) {
            bookSale(customers.at(i % customers.size()), product, i);
            if (newEvery > 0 && i % newEvery == 0)
                registerNewOnes(tag, i);
            if ((i + 1) % 10 == 0) {
                std::printf("booked %d\n", i + 1);
                std::fflush(stdout);
            }
        }
        std::printf("done %d retries %d\n", sales, BookingRetry::retries());
        return 0;
    } catch (const StoreError& error) {
        std::fprintf(stderr, "%s\n", error.message().toUtf8().constData());
        return 1;
    }
}
