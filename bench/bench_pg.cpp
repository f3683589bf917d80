// The table store on PostgreSQL against the same statements through raw libpq, measured in the same run on
// a server of the benchmark's own (a Unix socket, as a counter next to the server): the durable booking of
// five rows and the customer's totals, and a move of the customer grid. The SQLite figure of the same
// booking is printed beside it.
#include "BenchTiming.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "sales/CustomerChange.h"
#include "store/AliasRegistry.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/PgConnection.h"
#include "store/TransactionGuard.h"
#include "support/PgServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <libpq-fe.h>
#include <numeric>

namespace {

double average(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

void rawExec(PGconn* c, const char* sql) {
    PQclear(PQexec(c, sql));
}

// The same INSERT and UPDATE the store sends, prepared once, run with text values.
struct RawBooking {
    PGconn* conn;
    qint64 customer;
    RawBooking(PGconn* c, qint64 rowid) : conn(c), customer(rowid) {
        PQclear(PQprepare(
            conn, "ins",
            "INSERT INTO inout (gono, name, petname, gdate, gtime, gweek, gmonth, code, sisulname, "
            "paygubun, outpay, inpay, mipay, bonuspoint, damdang, bigo) VALUES ($1, $2, $3, $4, $5, "
            "$6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16) RETURNING rowid",
            0, nullptr));
        PQclear(PQprepare(conn, "upd",
                          "UPDATE gomast SET outpay = coalesce(outpay, 0) + $1, bonusjanpay = "
                          "coalesce(bonusjanpay, 0) + $2 WHERE rowid = $3",
                          0, nullptr));
    }
    void run() {
        rawExec(conn, "BEGIN");
        for (int i = 0; i < 5; ++i) {
            const char* v[16] = {"04242", "홍길동", "초코",  "2024-06-03", "10:30", "월",   "2024-06", "1",
                                 "목욕",  "현금",   "20000", "20000",      "0",     "2000", "미용사",  ""};
            PGresult* inserted = PQexecPrepared(conn, "ins", 16, v, nullptr, nullptr, 0);
            // The store reads the new row back to stand on it.
            const QByteArray row = PQgetvalue(inserted, 0, 0);
            PQclear(inserted);
            const char* r[1] = {row.constData()};
            PQclear(PQexecParams(conn, "SELECT * FROM inout WHERE rowid = $1", 1, nullptr, r, nullptr,
                                 nullptr, 0));
        }
        const QByteArray id = QByteArray::number(customer);
        const char* u[3] = {"100000", "10000", id.constData()};
        PQclear(PQexecPrepared(conn, "upd", 3, u, nullptr, nullptr, 0));
        rawExec(conn, "COMMIT");
    }
};

void storeBooking() {
    TransactionGuard guard;
    TTable* inout = Dm->DbInout;
    double total = 0;
    for (int i = 0; i < 5; ++i) {
        inout->Append();
        inout->FieldByName(QStringLiteral("Gono")).SetAsString(QStringLiteral("04242"));
        inout->FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("홍길동"));
        inout->FieldByName(QStringLiteral("PetName")).SetAsString(QStringLiteral("초코"));
        inout->FieldByName(QStringLiteral("GDate")).SetAsString(QStringLiteral("2024-06-03"));
        inout->FieldByName(QStringLiteral("GTime")).SetAsString(QStringLiteral("10:30"));
        inout->FieldByName(QStringLiteral("GWeek")).SetAsString(QStringLiteral("월"));
        inout->FieldByName(QStringLiteral("GMonth")).SetAsString(QStringLiteral("2024-06"));
        inout->FieldByName(QStringLiteral("Code")).SetAsInteger(1);
        inout->FieldByName(QStringLiteral("SiSulName")).SetAsString(QStringLiteral("목욕"));
        inout->FieldByName(QStringLiteral("PayGubun")).SetAsString(QStringLiteral("현금"));
        inout->FieldByName(QStringLiteral("OutPay")).SetAsFloat(20000);
        inout->FieldByName(QStringLiteral("InPay")).SetAsFloat(20000);
        inout->FieldByName(QStringLiteral("MiPay")).SetAsFloat(0);
        inout->FieldByName(QStringLiteral("BonusPoint")).SetAsFloat(2000);
        inout->FieldByName(QStringLiteral("Damdang")).SetAsString(QStringLiteral("미용사"));
        inout->Post();
        total += 20000;
    }
    CustomerChange change;
    change.outpay = total;
    change.points = total / 10;
    change.applyTo(*Dm->DbGomast);
    guard.commit();
}

void addCustomers(int count) {
    SqlStatement st;
    st.prepare(QStringLiteral("INSERT INTO Gomast (Gono, Name, Outpay, BonusJanPay) VALUES (?, ?, 0, 0)"));
    TransactionGuard guard;
    for (int i = 1; i <= count; ++i) {
        st.bindAll({QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("손님%1").arg(i)});
        st.run();
    }
    guard.commit();
}

// A shop in a fresh program directory on the named engine.
void openShop(bool server) {
    if (server) {
        PgServer& pg = PgServer::instance();
        const QString section = QLatin1String(AliasRegistry::ProgramAlias);
        IniFile registry(AliasRegistry::path());
        registry.setValue(section, QStringLiteral("DRIVER"), QStringLiteral("PGSQL"));
        registry.setValue(section, QStringLiteral("PATH"), ProgramDir::filePath(QStringLiteral("Data")));
        registry.setValue(section, QStringLiteral("HOST"), pg.socketDir());
        registry.setValue(section, QStringLiteral("PORT"), pg.port());
        registry.setValue(section, QStringLiteral("DATABASE"), pg.createDatabase());
        registry.setValue(section, QStringLiteral("USER"), pg.user());
        registry.save();
    }
    DatabaseSetup setup;
    setup.create();
    setup.upgrade();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<Figure> figures;
    double sqliteBooking = 0;
    {
        QTemporaryDir home;
        ProgramDir::set(home.path());
        openShop(false);
        auto dm = TDm::create();
        addCustomers(5000);
        Dm->DbGomast->SetIndexName(QStringLiteral("IGONO"));
        Dm->DbGomast->FindKey({QStringLiteral("04242")});
        std::vector<double> ours;
        for (int round = 0; round < 41; ++round)
            ours.push_back(millis(storeBooking));
        sqliteBooking = average(ours);
        dm.reset();
        Database::close();
    }
    QTemporaryDir home;
    ProgramDir::set(home.path());
    openShop(true);
    auto dm = TDm::create();
    addCustomers(5000);
    Dm->DbGomast->SetIndexName(QStringLiteral("IGONO"));
    Dm->DbGomast->FindKey({QStringLiteral("04242")});
    RawBooking raw(PgConnection::handle(), Dm->DbGomast->Bookmark());
    std::vector<double> ours, rawTimes;
    for (int round = 0; round < 41; ++round) {
        rawTimes.push_back(millis([&] { raw.run(); }));
        ours.push_back(millis(storeBooking));
    }
    figures.push_back({"booking: 5 rows + customer (PostgreSQL)", average(ours), average(rawTimes), 1.3, 0});
    figures.push_back({"booking: the same store work on SQLite", sqliteBooking, average(rawTimes), 0, 0});

    // Moving through the customers by name: the store's keyset move against the same query by hand.
    // A table of its own: the shop's customer table carries the six booking lists that follow it.
    TTable customers(QStringLiteral("Gomast"));
    customers.SetIndexName(QStringLiteral("INAME"));
    customers.Open();
    PQclear(PQprepare(PgConnection::handle(), "next",
                      "SELECT rowid, * FROM gomast WHERE (lower(name), rowid) > (lower($1), $2) ORDER BY "
                      "lower(name) NULLS FIRST, rowid LIMIT 1 OFFSET 0",
                      0, nullptr));
    std::vector<double> moves, rawMoves;
    for (int round = 0; round < 5; ++round) {
        moves.push_back(millis([&] {
            customers.First();
            for (int i = 0; i < 1000; ++i)
                customers.Next();
        }));
        rawMoves.push_back(millis([] {
            QByteArray name = "", rowid = "0";
            for (int i = 0; i < 1000; ++i) {
                const char* v[2] = {name.constData(), rowid.constData()};
                PGresult* r = PQexecPrepared(PgConnection::handle(), "next", 2, v, nullptr, nullptr, 0);
                rowid = PQgetvalue(r, 0, 0);
                name = PQgetvalue(r, 0, PQfnumber(r, "name"));
                for (int c = 0; c < PQnfields(r); ++c)
                    (void)QString::fromUtf8(PQgetvalue(r, 0, c));
                PQclear(r);
            }
        }));
    }
    figures.push_back({"1,000 Next on Name (PostgreSQL)", best(moves), best(rawMoves), 2.0, 0});
    const bool met = reportFigures(figures, "store (ms)", "raw libpq (ms)");
    customers.Close();
    dm.reset();
    Database::close();
    return met ? 0 : 1;
}
