// The table store on PostgreSQL against the same statements through raw libpq, measured in the same run on
// a server of the benchmark's own (a Unix socket, as a counter next to the server): the durable booking of
// five rows and the customer's totals, a move of the customer grid, and the customer workspace's first page
// on a shop of 100,000 customers. The SQLite figures of the same work are printed beside them.
#include "BenchShop.h"
#include "BenchTiming.h"
#include "DataSetGenerator.h"
#include "WorkspaceLists.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "sales/CustomerChange.h"
#include "store/AliasRegistry.h"
#include "store/AutoIncNumbers.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/PgConnection.h"
#include "store/Query.h"
#include "store/ServerLink.h"
#include "store/StoreError.h"
#include "store/TransactionGuard.h"
#include "support/PgServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <libpq-fe.h>
#include <numeric>
#include <sqlite3.h>

namespace {

// Expects at least one value; an empty vector would divide zero by zero and give NaN. The bookings
// use the average instead of the best round, so slow commits count as well.
double average(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

// A PGresult belongs to the caller, so it has to be cleared even when nobody looks at it.
void rawExec(PGconn* c, const char* sql) {
    PQclear(PQexec(c, sql));
}

// The same INSERT and UPDATE the store sends, prepared once, run with text values.
struct RawBooking {
    // Borrowed from the store; this struct does not close it.
    PGconn* conn;
    qint64 customer;
    // Prepared statements live in the server session under their names, so a second RawBooking on
    // the same connection would collide with "ins" and "upd". With no parameter types given, the
    // server infers them from the columns.
    RawBooking(PGconn* c, qint64 rowid) : conn(c), customer(rowid) {
        PQclear(PQprepare(
            conn, "ins",
            "INSERT INTO inout (gono, name, petname, gdate, gtime, gweek, gmonth, code, sisulname, "
            "paygubun, outpay, inpay, mipay, bonuspoint, damdang, bigo) VALUES ($1, $2, $3, $4, $5, "
            "$6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16) RETURNING rowid",
            0, nullptr));
        // A total that is still NULL counts as 0; without coalesce the sum would stay NULL.
        PQclear(PQprepare(conn, "upd",
                          "UPDATE gomast SET outpay = coalesce(outpay, 0) + $1, bonusjanpay = "
                          "coalesce(bonusjanpay, 0) + $2 WHERE rowid = $3",
                          0, nullptr));
    }
    // Follows the same course as storeBooking: five rows, each read back, then the customer's
    // totals, all under one commit.
    void run() {
        rawExec(conn, "BEGIN");
        for (int i = 0; i < 5; ++i) {
            // The sixteen values stand in the order of the column list of "ins".
            const char* v[16] = {"04242", "홍길동", "초코",  "2024-06-03", "10:30", "월",   "2024-06", "1",
                                 "목욕",  "현금",   "20000", "20000",      "0",     "2000", "미용사",  ""};
            // RETURNING hands back the new rowid. The value points into the result, so it is
            // copied before PQclear frees it.
            PGresult* inserted = PQexecPrepared(conn, "ins", 16, v, nullptr, nullptr, 0);
            // The store reads the new row back to stand on it.
            const QByteArray row = PQgetvalue(inserted, 0, 0);
            PQclear(inserted);
            const char* r[1] = {row.constData()};
            PQclear(PQexecParams(conn, "SELECT * FROM inout WHERE rowid = $1", 1, nullptr, r, nullptr,
                                 nullptr, 0));
        }
        // Needs a name of its own, because the array below holds just a pointer into it.
        const QByteArray id = QByteArray::number(customer);
        // Five rows of 20,000 make 100,000, and a tenth of that is 10,000 points, the same sums
        // storeBooking works out.
        const char* u[3] = {"100000", "10000", id.constData()};
        PQclear(PQexecPrepared(conn, "upd", 3, u, nullptr, nullptr, 0));
        rawExec(conn, "COMMIT");
    }
};

// Works on the customer on whom Dm->DbGomast stands, so the caller has to find that row first.
// Each call adds five more rows and raises the customer's totals again; nothing is taken back
// between rounds.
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
    // After the loop total is 100,000, so the points come to 10,000. The change goes in before the
    // commit, which puts the rows and the totals into one transaction.
    CustomerChange change;
    change.outpay = total;
    change.points = total / 10;
    change.applyTo(*Dm->DbGomast);
    guard.commit();
}

// Numbers run from 1 and are padded to five digits, so 4242 becomes 04242. The bookings look for
// that number, so count must be at least 4242.
void addCustomers(int count) {
    SqlStatement st;
    st.prepare(QStringLiteral("INSERT INTO Gomast (Gono, Name, Outpay, BonusJanPay) VALUES (?, ?, 0, 0)"));
    // A single transaction around the loop spares a commit per customer.
    TransactionGuard guard;
    for (int i = 1; i <= count; ++i) {
        st.bindAll({QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("손님%1").arg(i)});
        st.run();
    }
    guard.commit();
}

long long sink = 0; // printed at the end so the reads are not optimised away

// The server stops dead (pg_ctl stop -m immediate), stays away awayMs while the program goes on, and
// starts again: the milliseconds from its return to the next booking the store has stored, the program
// reconnecting by itself (ServerLink).
double bookingAfterOutage(int awayMs) {
    PgServer::instance().stopAbruptly();
    QElapsedTimer away;
    away.start();
    while (away.elapsed() < awayMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    PgServer::instance().start();
    QElapsedTimer back;
    back.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (ServerLink::instance().away())
            continue;
        try {
            storeBooking();
            return back.nsecsElapsed() / 1e6;
        } catch (const StoreError&) {
            // not noticed yet that the server went: this failure tells ServerLink
        }
    }
}

// The same by hand: a new connection to the returned server and the raw booking on it.
double rawReconnectAndBooking(qint64 customer) {
    return millis([customer] {
        PgServer& pg = PgServer::instance();
        const QByteArray conninfo =
            QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                .arg(pg.socketDir(), pg.port(), pg.user(),
                     AliasRegistry::Server(QLatin1String(AliasRegistry::ProgramAlias)).database)
                .toUtf8();
        PGconn* conn = PQconnectdb(conninfo.constData());
        RawBooking(conn, customer).run();
        PQfinish(conn);
    });
}

// One value in COPY's text form.
void appendCopyValue(QByteArray& out, sqlite3_stmt* st, int column, FieldType type) {
    // The choice goes by the type stored in this row, not by the column's declaration, because
    // SQLite lets a column hold values of different types.
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_NULL:
        // COPY reads \N as NULL, whereas an empty string is written as nothing at all between two
        // tabs, so the two stay distinct.
        out += "\\N";
        return;
    case SQLITE_BLOB: {
        const QByteArray b(static_cast<const char*>(sqlite3_column_blob(st, column)),
                           sqlite3_column_bytes(st, column));
        // Writes two backslashes and an x; COPY turns the pair into one, which leaves the hex form
        // bytea accepts. The bytes 41 42 are sent as \\x4142.
        out += "\\\\x" + b.toHex();
        return;
    }
    case SQLITE_FLOAT:
        // A float in a whole-number column would go out as 3.0, which integer input on the server
        // refuses. Reading it as int64 gives 3, and 3.7 would be cut to 3 as well.
        if (type == FieldType::Integer || type == FieldType::AutoInc || type == FieldType::Boolean) {
            out += QByteArray::number(sqlite3_column_int64(st, column));
            return;
        }
        break;
    default:
        break;
    }
    // The text is fetched before its length, so that sqlite3_column_bytes counts the bytes of the
    // UTF-8 form.
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    for (int i = 0, n = sqlite3_column_bytes(st, column); i < n; ++i) {
        // Tab separates columns, newline ends a row and backslash starts an escape, so inside a
        // value they must be spelled out. Other bytes, those of multibyte characters included,
        // pass unchanged.
        switch (p[i]) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += p[i];
        }
    }
}

// The workspace's tables of the generated SQLite shop copied onto the open server database with COPY, each
// table's AutoInc numbers kept and its sequence moved past them.
void copyShopToServer(const QString& sqliteFile) {
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(sqliteFile).constData(), &source, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("cannot open the generated shop");
    PGconn* conn = PgConnection::handle();
    rawExec(conn, "BEGIN");
    for (const char* name :
         {"Gomast", "Pet", "Inout", "SangpumOut", "InoutChk", "Clinic", "Cross", "Hotel"}) {
        const TableDef* def = Catalogue::table(QLatin1String(name));
        QStringList from, to;
        for (const FieldDef& f : def->fields) {
            from << SqlStatement::quoted(f.name);
            to << SqlStatement::quoted(f.name.toLower());
        }
        const QByteArray copy = QStringLiteral("COPY %1 (%2) FROM STDIN")
                                    .arg(SqlStatement::quoted(def->name.toLower()), to.join(QLatin1Char(',')))
                                    .toUtf8();
        PGresult* started = PQexec(conn, copy.constData());
        if (PQresultStatus(started) != PGRES_COPY_IN)
            throw std::runtime_error(PQerrorMessage(conn));
        PQclear(started);
        const QByteArray select = QStringLiteral("SELECT %1 FROM %2")
                                      .arg(from.join(QLatin1Char(',')), SqlStatement::quoted(def->name))
                                      .toUtf8();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(source, select.constData(), -1, &st, nullptr);
        QByteArray buffer;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < def->fields.size(); ++c) {
                if (c)
                    buffer += '\t';
                appendCopyValue(buffer, st, c, def->fields.at(c).type);
            }
            buffer += '\n';
            if (buffer.size() > (1 << 20)) {
                PQputCopyData(conn, buffer.constData(), int(buffer.size()));
                buffer.clear();
            }
        }
        sqlite3_finalize(st);
        PQputCopyData(conn, buffer.constData(), int(buffer.size()));
        PQputCopyEnd(conn, nullptr);
        PGresult* done = PQgetResult(conn);
        if (PQresultStatus(done) != PGRES_COMMAND_OK)
            throw std::runtime_error(PQerrorMessage(conn));
        PQclear(done);
        while (PGresult* more = PQgetResult(conn))
            PQclear(more);
        AutoIncNumbers::restore(QLatin1String(name), 0);
    }
    rawExec(conn, "COMMIT");
    rawExec(conn, "ANALYZE");
    sqlite3_close(source);
}

// Every value of every row of a result turned into the text a grid cell shows.
long long readAsText(PGresult* r) {
    // Takes over the result and clears it, so callers can pass a query straight in. The sum counts
    // UTF-16 units; a NULL or a result without rows adds 0.
    long long sum = 0;
    for (int row = 0; row < PQntuples(r); ++row)
        for (int c = 0; c < PQnfields(r); ++c)
            sum += QString::fromUtf8(PQgetvalue(r, row, c), PQgetlength(r, row, c)).size();
    PQclear(r);
    return sum;
}

// The workspace's reads by hand through libpq, spelled as the server's lower() indexes serve them and
// prepared once, as the store keeps its statements.
class RawServerReads {
public:
    // Needs the server connection open, since each statement is prepared here. That also keeps the
    // preparing out of the timed rounds.
    RawServerReads() {
        add("SELECT count(*) FROM gomast");
        add("SELECT * FROM gomast ORDER BY rowid LIMIT 200");
        // Each detail list gives two statements, the count of the customer's rows and their first
        // 200.
        for (const WorkspaceLists::Detail& d : WorkspaceLists::details) {
            const QString table =
                QLatin1Char('"') + QString::fromLatin1(d.table).toLower() + QLatin1Char('"');
            // An empty dateOrder adds no sort term. With GDate, say, the order would become
            // lower(gono), lower(gdate), rowid.
            const QString order = *d.dateOrder ? QStringLiteral(", lower(%1) NULLS FIRST")
                                                     .arg(QString::fromLatin1(d.dateOrder).toLower())
                                               : QString();
            // Qt's arg() fills %1 with the table and leaves $1 alone, which stays the server's
            // parameter for the customer number.
            add(QStringLiteral("SELECT count(*) FROM %1 WHERE lower(gono) = lower($1)").arg(table), true);
            add(QStringLiteral("SELECT * FROM %1 WHERE lower(gono) = lower($1) ORDER BY lower(gono) NULLS "
                               "FIRST%2, rowid LIMIT 200")
                    .arg(table, order),
                true);
        }
        // The hotel list is not narrowed to a customer, so these two take no parameter.
        add("SELECT count(*) FROM hotel");
        add("SELECT * FROM hotel ORDER BY rowid LIMIT 200");
    }
    long long run(const QByteArray& gono) const {
        long long sum = 0;
        const char* values[1] = {gono.constData()};
        // The flag decides how many parameters are sent, because the server refuses a count that
        // differs from what the statement was prepared with.
        for (const auto& [name, customer] : m_statements)
            sum += readAsText(PQexecPrepared(PgConnection::handle(), name.constData(), customer ? 1 : 0,
                                             values, nullptr, nullptr, 0));
        return sum;
    }

private:
    void add(const QString& sql, bool customer = false) {
        // The number of statements so far makes the name: ws0, ws1 and so on. A second object on
        // the same connection would repeat these names.
        const QByteArray name = "ws" + QByteArray::number(m_statements.size());
        PQclear(PQprepare(PgConnection::handle(), name.constData(), sql.toUtf8().constData(), 0, nullptr));
        m_statements.push_back({name, customer});
    }
    // The prepared name, and whether the statement takes the customer number.
    std::vector<std::pair<QByteArray, bool>> m_statements;
};

// The workspace's first page by the store and by hand, best of interleaved rounds: {store, raw}.
std::pair<double, double> measureWorkspace(const std::function<long long(const QString&)>& raw) {
    // Standing on the first customer gives both sides the same customer to read for.
    Dm->DbGomast->First();
    const QString gono = Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString();
    std::vector<double> ours, rawTimes;
    for (int round = 0; round < 9; ++round) {
        rawTimes.push_back(millis([&] { sink += raw(gono); }));
        // The raw side counts anew in every round; dropping the store's kept counts makes it do
        // the same.
        WorkspaceLists::forgetCounts();
        ours.push_back(millis([&] { sink += WorkspaceLists::storeReads(); }));
    }
    return {best(ours), best(rawTimes)};
}

// A query over the 400,000 grooming rows as a grid shows it: opened, counted and its first page read. The
// store keeps the result in a held cursor; by hand, the page is read with a LIMIT and the rows counted. The
// whole result fetched at once, as a server's large query was read before, is printed beside it.
void largeQueryFigures(std::vector<Figure>& figures) {
    const QString sql =
        QStringLiteral("SELECT Gono, Name, PetName, GDate, SiSulName, OutPay FROM Inout WHERE GDate "
                       ">= :d ORDER BY GDate, No");
    const QByteArray text =
        "SELECT gono, name, petname, gdate, sisulname, outpay FROM inout WHERE gdate >= $1 "
        "ORDER BY gdate, no";
    // The same date serves both sides, through :d in the store's text and $1 in libpq's.
    const char* values[1] = {"2015-01-01"};
    PGconn* conn = PgConnection::handle();
    std::vector<double> ours, raw, whole;
    int rows = 0;
    for (int round = 0; round < 5; ++round) {
        ours.push_back(millis([&] {
            // Created inside the timed part, so opening and destroying the query are both
            // measured.
            TQuery q;
            q.SetSQL(sql);
            q.ParamByName(QStringLiteral("d")).SetAsString(QString::fromLatin1(values[0]));
            q.Open();
            rows = q.RecordCount();
            for (const DataRow& r : q.fetchRows(0, 30, nullptr))
                sink += r.values.size();
        }));
        raw.push_back(millis([&] {
            sink += readAsText(PQexecParams(conn, QByteArray(text + " LIMIT 257").constData(), 1, nullptr,
                                            values, nullptr, nullptr, 0));
            sink += readAsText(PQexecParams(conn, "SELECT count(*) FROM inout WHERE gdate >= $1", 1, nullptr,
                                            values, nullptr, nullptr, 0));
        }));
        // Here the whole result is transferred, yet no value is turned into text. The time is
        // printed and stays out of the figures.
        whole.push_back(millis([&] {
            PGresult* r = PQexecParams(conn, text.constData(), 1, nullptr, values, nullptr, nullptr, 0);
            sink += PQntuples(r);
            PQclear(r);
        }));
    }
    std::printf("  large query: %d rows; the whole result fetched at once: %.1f ms\n", rows, best(whole));
    figures.push_back({"400,000-row query: count + first page (PostgreSQL)", best(ours), best(raw), 0, 0});
}

// The workspace's first page on the generated shop of 100,000 customers: on SQLite against raw SQLite,
// then on the server (the same rows copied there) against raw libpq.
void workspaceFigures(std::vector<Figure>& figures) {
    DataSetGenerator::open("pg-shop", "Workspace shop");
    const QString sqliteFile = Database::filePath();
    {
        auto dm = TDm::create();
        const auto [ours, raw] =
            measureWorkspace([](const QString& gono) { return WorkspaceLists::rawSqliteReads(gono); });
        figures.push_back({"workspace first page on SQLite (raw: SQLite)", ours, raw, 2.0, 0});
        dm.reset();
        Database::close();
    }
    QTemporaryDir home;
    BenchShop::create(home.path(), true);
    const double copied = millis([&] { copyShopToServer(sqliteFile); });
    std::printf("copied the shop to the server in %.1f s\n", copied / 1000);
    auto dm = TDm::create();
    const RawServerReads reads;
    const auto [ours, raw] = measureWorkspace([&](const QString& gono) { return reads.run(gono.toUtf8()); });
    figures.push_back({"workspace first page (PostgreSQL)", ours, raw, 2.0, 0});
    largeQueryFigures(figures);
    dm.reset();
    Database::close();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<Figure> figures;
    double sqliteBooking = 0;
    {
        QTemporaryDir home;
        BenchShop::create(home.path());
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
    BenchShop::create(home.path(), true);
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
    customers.Close();

    // Server back to the next stored booking: within the first tries, and after the program settled on
    // trying every AwayRetryMs. The time is the wait for the next try; the ceiling is what counts.
    const qint64 customer = Dm->DbGomast->Bookmark();
    const double shortOutage = bookingAfterOutage(ServerLink::FirstTriesMs / 2);
    const double rawShort = rawReconnectAndBooking(customer);
    const double longOutage = bookingAfterOutage(ServerLink::FirstTries * ServerLink::FirstTriesMs + 1000);
    const double rawLong = rawReconnectAndBooking(customer);
    figures.push_back({"server back -> next booking, short outage", shortOutage, rawShort, 1000,
                       double(ServerLink::FirstTriesMs + 500)});
    figures.push_back({"server back -> next booking, long outage", longOutage, rawLong, 4000,
                       double(ServerLink::AwayRetryMs + 500)});
    dm.reset();
    Database::close();

    workspaceFigures(figures);
    const bool met = reportFigures(figures, "store (ms)", "raw (ms)");
    std::printf("(%lld)\n", sink % 10);
    return met ? 0 : 1;
}
