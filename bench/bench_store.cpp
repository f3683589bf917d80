// The table store against raw SQLite on a shop of 100,000 customers and 1,000,000 booking rows: opening the
// customer grid, moving the customer with its six booking lists following, searching, and posting a booking.
// Each figure is measured beside a raw sqlite3 baseline doing the same reads and writes in the same run.

#include "BenchTiming.h"
#include "DataSetGenerator.h"
#include "sales/CustomerChange.h"
#include "store/DataSetModel.h"
#include "store/Dm.h"
#include "store/TransactionGuard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace {

// Asked for at each use and not kept, so nothing touches the connection before main has opened the
// shop.
sqlite3* db() {
    return Database::handle();
}

// One prepared statement, finalized with the object. Pass it by reference or pointer: a copy would
// finalize the same statement a second time.
struct Raw {
    sqlite3_stmt* st = nullptr;
    explicit Raw(const char* sql) {
        // A statement that cannot be prepared ends the run, so a mistyped query is never timed as
        // a fast one.
        if (sqlite3_prepare_v2(db(), sql, -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n%s\n", sql, sqlite3_errmsg(db()));
            std::exit(1);
        }
    }
    ~Raw() { sqlite3_finalize(st); }
    void text(int i, const QByteArray& s) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so callers may pass a temporary such as
        // gono(4242). Parameters count from 1.
        sqlite3_bind_text(st, i, s.constData(), int(s.size()), SQLITE_TRANSIENT);
    }
    // Steps through the rows reading every column the way a Qt program must: numbers as numbers, texts
    // decoded into QString (the table objects do the same).
    long long readAll() {
        long long sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // The type is asked before the value is read, because a conversion by SQLite can
                // change it. NULL matches no case and adds nothing.
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    sum += sqlite3_column_int64(st, c);
                    break;
                case SQLITE_FLOAT:
                    sum += (long long)sqlite3_column_double(st, c);
                    break;
                case SQLITE_TEXT:
                    sum += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                             sqlite3_column_bytes(st, c))
                               .size();
                    break;
                case SQLITE_BLOB:
                    sum += sqlite3_column_bytes(st, c);
                    break;
                }
            }
        }
        // Ends the read and makes the statement ready for new bindings; the old bindings stay
        // until they are replaced.
        sqlite3_reset(st);
        return sum;
    }
    // Steps through the rows turning every column into the text a grid cell shows.
    long long readAsText() {
        long long sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // SQLite itself turns numbers into text here, unlike in readAll. NULL comes back
                // as a null pointer with 0 bytes and becomes an empty string.
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                sum += QString::fromUtf8(p, sqlite3_column_bytes(st, c)).size();
            }
        }
        sqlite3_reset(st);
        return sum;
    }
    // For statements that return no rows: a row counts as a failure just as an error does.
    void run() {
        if (sqlite3_step(st) != SQLITE_DONE) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db()));
            std::exit(1);
        }
        sqlite3_reset(st);
    }
};

void exec(const char* sql) {
    sqlite3_exec(db(), sql, nullptr, nullptr, nullptr);
}

// Needs at least one value, since the sum is divided by the count. It serves the booking figure,
// which has 81 per side.
double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v)
        sum += x;
    return sum / double(v.size());
}

// Pads to eight digits, 4242 to "00004242". With one width for all numbers, text order is number
// order.
QByteArray gono(int n) {
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')).toUtf8();
}

long long sink = 0; // printed at the end so the reads are not optimised away

} // namespace

// Each section times the raw statements and the table objects in turn within a round, so a slow
// spell of the machine touches both. The sections share the Dm tables and their positions:
// sections 2 and 4 first look up the customer they start from.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Comes before the data module and the Raw objects, which need the open database.
    DataSetGenerator::open("store-shop", "Store benchmark");
    std::vector<Figure> figures;
    // The fixed seed keeps the searched keys and names the same from run to run.
    std::mt19937 rnd(7);

    auto dm = TDm::create();
    // Puts the customers in the order of Gono, which the raw statements ask for with ORDER BY and
    // which FindKey searches by.
    Dm->DbGomast->SetIndexName(QStringLiteral("IGONO"));

    // 1. Open the customer table and fetch the first page of its grid.
    {
        std::vector<double> ours, raw;
        for (int round = 0; round < 21; ++round) {
            raw.push_back(millis([] {
                Raw count("SELECT count(*) FROM Gomast");
                sink += count.readAll();
                // The rowid as last sort key gives customers with equal Gono a fixed order.
                Raw page("SELECT rowid, * FROM Gomast ORDER BY Gono COLLATE NOCASE, rowid LIMIT 200");
                sink += page.readAsText();
            }));
            // Closed outside the timing, so each round measures a full opening and not a table
            // that is open already.
            Dm->DbGomast->Close();
            ours.push_back(millis([] {
                Dm->DbGomast->Open();
                // A new model per round starts without rows from the round before.
                DataSetModel model(Dm->DbGomast);
                for (int r = 0; r < DataSetModel::WindowRows; ++r)
                    for (int c = 0; c < model.columnCount(); ++c)
                        sink += model.index(r, c).data().toString().size();
            }));
        }
        figures.push_back({"open customers + first grid page", best(ours), best(raw), 2.0, 100.0});
    }

    // 2. Move the customer 1,000 times; the six booking lists follow each move.
    {
        std::vector<double> ours, raw;
        // Compares the pair, not Gono alone. With the rows (A, 1), (A, 2) and (B, 3), the step
        // from (A, 1) goes to (A, 2); a comparison of Gono alone would jump to B.
        Raw next("SELECT rowid, * FROM Gomast WHERE (Gono, rowid) > (? COLLATE NOCASE, ?) "
                 "ORDER BY Gono COLLATE NOCASE, rowid LIMIT 1");
        Raw pet("SELECT rowid, * FROM Pet WHERE Gono = ? COLLATE NOCASE ORDER BY Gono COLLATE NOCASE, rowid "
                "LIMIT 1");
        std::vector<Raw*> details;
        // Cross is a keyword of SQL and needs its quotes. These four lists are also sorted by
        // GDate, while Pet and InoutChk go by Gono and rowid.
        for (const char* t : {"Inout", "SangpumOut", "Clinic", "\"Cross\""})
            details.push_back(
                new Raw(QStringLiteral("SELECT rowid, * FROM %1 WHERE Gono = ? COLLATE NOCASE ORDER BY Gono "
                                       "COLLATE NOCASE, GDate COLLATE NOCASE, rowid LIMIT 1")
                            .arg(QLatin1String(t))
                            .toUtf8()
                            .constData()));
        // The address of a local, like that of chk below; only the four statements before it were
        // made with new.
        details.push_back(&pet);
        Raw chk("SELECT rowid, * FROM InoutChk WHERE Gono = ? COLLATE NOCASE ORDER BY Gono COLLATE NOCASE, "
                "rowid LIMIT 1");
        details.push_back(&chk);
        Raw current("SELECT Gono, rowid FROM Gomast WHERE Gono = ?");
        for (int round = 0; round < 3; ++round) {
            // The rounds start at customers 20000, 40000 and 60000, so none repeats the rows of
            // the one before.
            const int start = 20000 + round * 20000;
            raw.push_back(millis([&] {
                current.text(1, gono(start));
                sqlite3_step(current.st);
                // The key is copied before the reset, which makes the pointer from SQLite invalid.
                QByteArray key =
                    QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(current.st, 0)));
                long long rowid = sqlite3_column_int64(current.st, 1);
                sqlite3_reset(current.st);
                for (int i = 0; i < 1000; ++i) {
                    next.text(1, key);
                    sqlite3_bind_int64(next.st, 2, rowid);
                    // The end of the table ends the walk early.
                    if (sqlite3_step(next.st) != SQLITE_ROW)
                        break;
                    // The selected rowid is column 0 and the table's own columns follow from 1,
                    // which puts Gono at 2.
                    key = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(next.st, 2)));
                    rowid = sqlite3_column_int64(next.st, 0);
                    for (int c = 0; c < sqlite3_column_count(next.st); ++c)
                        if (sqlite3_column_type(next.st, c) == SQLITE_TEXT)
                            sink += QString::fromUtf8(
                                        reinterpret_cast<const char*>(sqlite3_column_text(next.st, c)),
                                        sqlite3_column_bytes(next.st, c))
                                        .size();
                        else
                            sink += sqlite3_column_int64(next.st, c);
                    sqlite3_reset(next.st);
                    for (Raw* d : details) {
                        // Binds the key of the customer just reached, so each move costs one query
                        // for the customer and six for the lists.
                        d->text(1, key);
                        sink += d->readAll();
                    }
                }
            }));
            // Starts 5,000 customers further on: in the first round raw walks 20001 to 21000 and
            // the table 25001 to 26000, so neither profits from pages the other has just read. The
            // search itself is not timed.
            Dm->DbGomast->FindKey({QString::fromLatin1(gono(start + 5000))});
            ours.push_back(millis([&] {
                for (int i = 0; i < 1000; ++i)
                    Dm->DbGomast->Next();
            }));
            sink += Dm->DbInout->FieldByName(QStringLiteral("OutPay")).AsInteger();
        }
        // Deletes only the four from new; pet and chk end with the block.
        for (int i = 0; i < 4; ++i)
            delete details[size_t(i)];
        figures.push_back({"1,000 customer moves, 6 details follow", best(ours), best(raw), 3.0, 0});
    }

    // 3. Searches: FindKey on the customer number, FindNearest on the name.
    {
        // A table object of its own, apart from the one in Dm that the booking lists follow, so
        // only the search is measured.
        TTable gomast(QStringLiteral("Gomast"));
        gomast.SetIndexName(QStringLiteral("IGONO"));
        gomast.Open();
        std::vector<QByteArray> keys;
        // The numbers run from 1 to Customers; 0 is left out by the added 1.
        for (int i = 0; i < 1000; ++i)
            keys.push_back(gono(1 + int(rnd() % DataSetGenerator::Customers)));
        Raw exact("SELECT rowid, * FROM Gomast WHERE Gono = ? COLLATE NOCASE ORDER BY Gono COLLATE NOCASE, "
                  "rowid LIMIT 1");
        std::vector<double> ours, raw;
        for (int round = 0; round < 7; ++round) {
            raw.push_back(millis([&] {
                for (const QByteArray& k : keys) {
                    exact.text(1, k);
                    sink += exact.readAll();
                }
            }));
            ours.push_back(millis([&] {
                for (const QByteArray& k : keys)
                    sink += gomast.FindKey({QString::fromLatin1(k)});
            }));
        }
        figures.push_back({"1,000 FindKey on Gono", best(ours), best(raw), 2.0, 0});

        // FindNearest searches by the active index, so the order changes from number to name
        // first.
        gomast.SetIndexName(QStringLiteral("INAME"));
        const QString syllables = QStringLiteral("김이박최정강조윤장임한오서신권황안송류홍전");
        std::vector<QString> prefixes;
        // Two syllables make the start of a name, which need not exist: the search takes the first
        // name at or after it. The modulus must not exceed the length of the string.
        for (int i = 0; i < 1000; ++i)
            prefixes.push_back(QString(syllables.at(int(rnd() % 20))) + syllables.at(int(rnd() % 20)));
        Raw nearest("SELECT rowid, * FROM Gomast WHERE (Name) >= (? COLLATE NOCASE) ORDER BY Name COLLATE "
                    "NOCASE, rowid "
                    "LIMIT 1");
        // The vectors still hold the FindKey times, which would mix into the next figure.
        ours.clear();
        raw.clear();
        for (int round = 0; round < 7; ++round) {
            raw.push_back(millis([&] {
                for (const QString& p : prefixes) {
                    nearest.text(1, p.toUtf8());
                    sink += nearest.readAll();
                }
            }));
            ours.push_back(millis([&] {
                for (const QString& p : prefixes)
                    gomast.FindNearest({p});
            }));
        }
        figures.push_back({"1,000 FindNearest on Name", best(ours), best(raw), 2.0, 0});
    }

    // 4. A booking: five grooming rows and the customer's totals, one durable transaction.
    {
        Dm->DbGomast->FindKey({QString::fromLatin1(gono(4242))});
        // The bookmark is used as the rowid of the raw update, so both sides change the same
        // customer.
        const qint64 customer = Dm->DbGomast->Bookmark();
        Raw insert("INSERT INTO Inout (Gono, Name, PetName, GDate, GTime, GWeek, GMonth, Code, SiSulName, "
                   "PayGubun, OutPay, "
                   "InPay, MiPay, BonusPoint, Damdang, Bigo) VALUES (?, ?, ?, '2024-06-03', '10:30', '월', "
                   "'2024-06', 1, "
                   "'목욕', '현금', 20000, 20000, 0, 2000, '미용사', '')");
        // The amounts are those of five rows: 5 * 20000 = 100000 and 5 * 2000 = 10000. SQLite
        // computes the right-hand sides from the old row, so Incount still sees the old LastDate.
        // A second booking on the same day therefore adds no visit.
        Raw update("UPDATE Gomast SET Outpay = Outpay + 100000, BonusJanPay = BonusJanPay + 10000, Incount = "
                   "Incount + CASE WHEN LastDate < '2024-06-03' THEN 1 ELSE 0 END, LastDate = CASE WHEN "
                   "LastDate < '2024-06-03' THEN '2024-06-03' ELSE LastDate END WHERE rowid = ?");
        std::vector<double> ours, raw;
        for (int round = 0; round < 81; ++round) {
            raw.push_back(millis([&] {
                // IMMEDIATE takes the write lock at once instead of at the first insert.
                exec("BEGIN IMMEDIATE");
                for (int i = 0; i < 5; ++i) {
                    insert.text(1, gono(4242));
                    insert.text(2, QByteArray("홍길동"));
                    insert.text(3, QByteArray("초코"));
                    insert.run();
                }
                sqlite3_bind_int64(update.st, 1, customer);
                update.run();
                exec("COMMIT");
            }));
            ours.push_back(millis([&] {
                // Spans the five posts and the change of the customer. The commit below lies
                // inside the timing, as COMMIT does on the raw side, so both pay for the disk.
                TransactionGuard guard;
                TTable* inout = Dm->DbInout;
                double total = 0;
                for (int i = 0; i < 5; ++i) {
                    // Each row goes from Append over its fields to Post. Gono is not set here:
                    // DbInout follows DbGomast, which stands on customer 4242.
                    inout->Append();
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
                // The customer's totals and visit as every booking changes them: in the database itself.
                CustomerChange change;
                change.outpay = total;
                // A tenth of 100000 is 10000, the same points as in the raw update.
                change.points = total / 10;
                change.visitDate = QStringLiteral("2024-06-03");
                // Takes the table for its current customer, so nothing may move DbGomast between
                // the search above and this call.
                change.applyTo(*Dm->DbGomast);
                guard.commit();
            }));
        }
        // A commit waits for the disk, whose flushes come in steps of the kernel's clock: the mean over many
        // interleaved bookings compares like with like where a median would land on either step.
        figures.push_back({"booking: 5 rows + customer, 1 transaction", mean(ours), mean(raw), 1.3, 0});
        // Leave the cached shop as it was made.
        exec("DELETE FROM Inout WHERE GDate = '2024-06-03'");
        // Brings the write-ahead log into the database file and cuts the log to zero length.
        exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }

    const bool allMet = reportFigures(figures);
    std::printf("%s (checksum %lld)\n", allMet ? "all targets met" : "some targets missed", sink);
    // The tables of the data module work on this connection, so they go before it is closed.
    dm.reset();
    Database::close();
    return allMet ? 0 : 1;
}
