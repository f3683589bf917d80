/*
 * Builds a large SQLite shop once, keeps it on disk and hands later runs the finished copy.
 * Control goes from open() to ensure(), which lets the program create the tables, closes the
 * program's connection, fills the file in generate() over a separate sqlite3 handle and then
 * reopens it through the program. A marker file written last tells a finished shop from a
 * broken-off one. The random values come from one seeded generator, so the order of the draws
 * decides the contents. checkPaymentKinds() reads the result back and needs an open handle, so it
 * comes after open().
 */
#pragma once
// A shop after years of trading, for the store benchmark: 100,000 customers, 300,000 pets and 1,000,000
// booking rows over the booking tables, made once by the program's own creation step and raw SQLite
// inserts, and kept in a cache folder of the build for the next run.

#include "platform/ProgramDir.h"
#include "sales/PaymentKind.h"
#include "store/AliasRegistry.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <random>
#include <sqlite3.h>
#include <stdexcept>

// Holds no objects: what lasts from run to run is the cache folder and its marker. A change to the
// generated rows shows up only once the marker's name changes too, because a cache with the
// current marker is used as it is.
class DataSetGenerator {
public:
    // The shares per customer depend on c % 2 and c % 4, so the total comes out even only for a
    // multiple of 4: 400,000 grooming + 300,000 sales + 150,000 treatments + 75,000 matings +
    // 75,000 stays = 1,000,000.
    static constexpr int Customers = 100000;
    // Pets are not bookings: changing this leaves the Bookings total and its check in generate()
    // untouched.
    static constexpr int PetsPerCustomer = 3;
    // Bookings per customer: grooming 4, sales 3, treatment 1 or 2, mating and hotel 3 of 4 customers.
    static constexpr int Bookings = 1000000;

    // The benchmark's own shop in cache/<folder> beside the program, made when missing and opened; the
    // benchmark's title and the shop's size are printed first (the first generation takes minutes).
    static void open(const char* folder, const char* title) {
        // applicationDirPath() needs a QCoreApplication, so the caller makes its application
        // object first. A different folder name gives a shop of its own.
        const QString cache =
            QCoreApplication::applicationDirPath() + QStringLiteral("/cache/") + QLatin1String(folder);
        std::printf("%s: %d customers, %d pets, %d booking rows (cache %s)\n", title, Customers,
                    Customers * PetsPerCustomer, Bookings, qPrintable(cache));
        // Flushed before the long step, since output to a pipe or file is buffered and the line
        // would otherwise appear only after the generation.
        std::fflush(stdout);
        const double generated = ensure(cache);
        if (generated > 0)
            std::printf("generated the shop in %.1f s\n", generated);
    }

    // Makes (or finds) the shop in `home`, points the program directory at it and opens the database.
    // Returns how many seconds the generation took (0 when the cache was used).
    static double ensure(const QString& home) {
        // v2: the booking rows' texts written as UTF-8 (v1 had them garbled); an older cache is made anew.
        const QString marker = QDir(home).filePath(QStringLiteral("complete-v2"));
        // Stays 0 when the marker is found, which open() takes as "nothing to report".
        double seconds = 0;
        // The marker alone decides. A folder with a database but no marker is deleted and made
        // again from nothing.
        if (!QFile::exists(marker)) {
            // A database still open is closed before the folder that may hold its file is deleted.
            Database::close();
            QDir(home).removeRecursively();
            QDir().mkpath(home);
            ProgramDir::set(home);
            DatabaseSetup setup;
            setup.create();
            setup.upgrade();
            // The program's connection has created the tables and is closed here, so generate()
            // has the file to itself: switching the journal mode into or out of WAL needs that.
            const QString path = Database::filePath();
            Database::close();
            // Started after the tables exist, so the reported time covers the row inserts alone.
            QElapsedTimer timer;
            timer.start();
            generate(path);
            seconds = timer.elapsed() / 1000.0;
            // Reached only when generate() returned without throwing, so an interrupted or failed
            // filling leaves no marker and the next run starts over.
            QFile f(marker);
            f.open(QIODevice::WriteOnly);
        }
        // Runs for a new and for a cached shop alike: generation ended with the program's
        // connection closed, and the cached path has not opened this shop yet.
        ProgramDir::set(home);
        DatabaseSetup setup;
        setup.create();
        return seconds;
    }

    // Prints the rows of each payment kind in every table that books a payment; false when a table has no
    // row or a row whose kind the program does not know (a garbled text counts nowhere in the summaries).
    static bool checkPaymentKinds(sqlite3* h) {
        // Gathers the result instead of returning at the first bad table, so the report covers all
        // six.
        bool ok = true;
        // CROSS is an SQL keyword, so that name carries its own double quotes into the statement.
        for (const char* table : {"Pet", "SangpumOut", "Inout", "Clinic", "\"Cross\"", "InoutChk"}) {
            const QByteArray sql = QByteArray("SELECT PayGubun, count(*) FROM ") + table +
                                   " GROUP BY PayGubun ORDER BY PayGubun";
            sqlite3_stmt* st = nullptr;
            // The result code is not looked at: if the statement does not prepare, st stays null,
            // the loop below gets no row, and the table counts as failed because known stays 0.
            sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
            // Each group adds its row count to one side. The generator writes only 현금, so
            // SangpumOut arrives as a single group of 300,000 rows.
            long long known = 0, unknown = 0;
            QStringList counts;
            while (sqlite3_step(st) == SQLITE_ROW) {
                const QString kind =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                const long long rows = sqlite3_column_int64(st, 1);
                (PaymentKind::fromText(kind) ? known : unknown) += rows;
                counts << QStringLiteral("%1 %2").arg(kind).arg(rows);
            }
            sqlite3_finalize(st);
            // An empty table has no unknown rows either, so known > 0 is asked for as well.
            const bool tableOk = known > 0 && unknown == 0;
            std::printf("  payment kinds of %-10s %s%s\n", table,
                        qPrintable(counts.join(QStringLiteral(", "))),
                        tableOk ? "" : "  (rows of no known kind)");
            ok = ok && tableOk;
        }
        return ok;
    }

private:
    // A thin wrapper that turns SQLite errors into std::runtime_error, which leaves generate()
    // before the marker can be written. generate() opens and closes the handle.
    struct Db {
        sqlite3* h = nullptr;
        void exec(const char* sql) {
            char* err = nullptr;
            if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
                // The message belongs to SQLite, so it is copied before it is freed; it can be
                // null.
                const std::string m = err ? err : "?";
                sqlite3_free(err);
                throw std::runtime_error(m);
            }
        }
        // The caller owns the statement and has to finalize it before the handle is closed.
        sqlite3_stmt* prepare(const char* sql) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(h));
            return st;
        }
    };

    // Parameters count from 1. The length is in UTF-8 bytes, not characters: a name of three
    // Hangul syllables is 9 bytes. SQLITE_TRANSIENT makes SQLite copy them, which is needed
    // because b is gone on return.
    static void text(sqlite3_stmt* st, int i, const QString& s) {
        const QByteArray b = s.toUtf8();
        sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    // Runs one insert and readies the statement for the next. sqlite3_reset keeps the old
    // bindings, so a parameter that is not bound again would carry the previous row's value.
    static void step(Db& db, sqlite3_stmt* st) {
        if (sqlite3_step(st) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db.h));
        sqlite3_reset(st);
    }

    // Prepares seven inserts, then walks the customers once and writes each one with its pets and
    // bookings, all in one transaction. Any SQLite error, or a wrong total at the end, throws.
    static void generate(const QString& path) {
        Db db;
        if (sqlite3_open(QFile::encodeName(path).constData(), &db.h) != SQLITE_OK)
            throw std::runtime_error("cannot open the benchmark database");
        // Bulk loading: no journal while the cache is filled, back to WAL afterwards.
        db.exec("PRAGMA journal_mode=OFF");
        // No waiting for the disk. A crash may damage the file, which costs only a new generation
        // because the marker is still missing.
        db.exec("PRAGMA synchronous=OFF");
        // A negative size is in KiB, so this is about 195 MiB of page cache.
        db.exec("PRAGMA cache_size=-200000");
        // One transaction for about 1.4 million inserts; without it each insert would be a
        // transaction of its own.
        db.exec("BEGIN");
        // A fixed seed repeats the same sequence in each generation. Adding, removing or moving a
        // pick() shifts all values drawn after it.
        std::mt19937 rnd(20240601);
        const QString syllables =
            QStringLiteral("김이박최정강조윤장임한오서신권황안송류홍전고문양손배백허유남심노하곽성차주우구민"
                           "진지엄채원천방공현함변염여추도소석선설마길연위표명기반왕금옥육인맹제모탁국어은편"
                           "용예경봉사부가복태목형피두감음빈동온호범좌팽승간상갈시");
        // Gives 0 to n - 1; n must be above 0, as it is the divisor.
        auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
        // Each Hangul syllable is a single QChar, so at() cannot cut one in half.
        auto name = [&](int syl) {
            QString s;
            for (int i = 0; i < syl; ++i)
                s += syllables.at(pick(int(syllables.size())));
            return s;
        };
        // Years 2015 to 2024 and days 1 to 28, so each date exists in its month. The zero padding
        // makes text order equal date order, which BETWEEN on these columns relies on. About a
        // tenth of the dates fall in any one year.
        auto date = [&] {
            return QStringLiteral("%1-%2-%3")
                .arg(2015 + pick(10))
                .arg(1 + pick(12), 2, 10, QLatin1Char('0'))
                .arg(1 + pick(28), 2, 10, QLatin1Char('0'));
        };
        // Bound by position: 31 columns, five of them filled by literals, leave 26 parameters. The
        // text() and bind calls in the loop follow this column order, so a column added here needs
        // its binding at the same place.
        sqlite3_stmt* customer = db.prepare("INSERT INTO Gomast (Gono, Name, NameEng, Juno, BirthDay, bEm, "
                                            "ybirthDay, Sex, Nai, Post1, Juso11, Juso12, "
                                            "Tel1, Tel11, Tel12, Tel13, Handphone, Jikup, Company, Incount, "
                                            "IssueCnt, Outpay, MiPay, BonusJanPay, "
                                            "FirstDate, LastDate, Dmyn, Dmto, Damdang, Email, Memo) VALUES "
                                            "(?, ?, ?, ?, ?, '양', ?, ?, ?, ?, ?, ?, ?, '02', ?, ?, ?, ?, ?, "
                                            "?, 0, ?, ?, ?, ?, ?, '발송함', '자택', ?, ?, ?)");
        sqlite3_stmt* pet = db.prepare("INSERT INTO Pet (Gono, Name, PetKinds, PetName, Feed, Mcolor, "
                                       "BirthDay, SalesDay, SalesPay, PayGubun, InPay, "
                                       "MiPay, BonusPoint, Sex, Nai, Memo) VALUES (?, ?, ?, ?, '사료', "
                                       "'흰색', ?, ?, ?, '현금', ?, 0, 0, ?, ?, '')");
        // Shared by three tables that differ in the column put in for %1. Nine parameters remain,
        // in the order the booking lambda binds them.
        const char* bookingColumns =
            "(Gono, Name, PetName, GDate, GTime, GWeek, GMonth, %1, PayGubun, OutPay, InPay, MiPay, "
            "BonusPoint, Damdang, Bigo) VALUES (?, ?, ?, ?, '10:30', '월', ?, ?, '현금', ?, ?, 0, ?, "
            "'미용사', '')";
        // Table and column names cannot be bound, so they go into the text. The bytes need to live
        // only until prepare() has compiled them.
        auto bookingInsert = [&](const char* table, const char* what) {
            const QByteArray sql = QStringLiteral("INSERT INTO %1 ").arg(QLatin1String(table)).toUtf8() +
                                   QString::fromUtf8(bookingColumns).arg(QLatin1String(what)).toUtf8();
            return db.prepare(sql.constData());
        };
        sqlite3_stmt* inout = bookingInsert("Inout", "SiSulName");
        sqlite3_stmt* clinic = bookingInsert("Clinic", "ClinicName");
        sqlite3_stmt* cross = bookingInsert("\"Cross\"", "Damdang");
        sqlite3_stmt* sale = db.prepare("INSERT INTO SangpumOut (Gono, Name, Ggubun, GDate, GMonth, "
                                        "SangpumCode, Barcode, SangpumName, Su, Danga, "
                                        "PayGubun, OutPay, InPay, MiPay, BonusPoint, Damdang, Bigo) VALUES "
                                        "(?, ?, '판매', ?, ?, ?, ?, ?, ?, ?, '현금', ?, ?, "
                                        "0, ?, '직원', '')");
        // The amounts are literals that agree with each other: 2 × 30,000 = 60,000, and a tenth of
        // that, 6,000, as points.
        sqlite3_stmt* stay = db.prepare(
            "INSERT INTO InoutChk (Gono, Name, PetKinds, PetName, InTime, OutTime, Term, PayGubun, Danga, "
            "OutPay, InPay, "
            "MiPay, BonusPoint) VALUES (?, ?, '푸들', ?, ?, ?, 2, '현금', 30000, 60000, 60000, 0, 6000)");
        // Counts rows really inserted into the five booking tables, for the check at the end; pets
        // are left out.
        int bookings = 0;
        for (int c = 1; c <= Customers; ++c) {
            // Padded to eight digits, so 42 becomes 00000042 and text order equals number order. A
            // range such as 00000001 to 00010000 then selects exactly 10,000 customers.
            const QString gono = QStringLiteral("%1").arg(c, 8, 10, QLatin1Char('0'));
            // Drawn once and repeated in the customer's pets and bookings, which store the name
            // beside the number.
            const QString who = name(3);
            const QString born = date();
            int i = 1;
            text(customer, i++, gono);
            text(customer, i++, who);
            text(customer, i++, QStringLiteral("Customer %1").arg(c));
            text(customer, i++,
                 QStringLiteral("%1-%2").arg(700101 + pick(300000)).arg(1000000 + pick(8999999)));
            text(customer, i++, born);
            // Keeps month and day and swaps the year: 2017-03-09 becomes 2024-03-09.
            text(customer, i++, QStringLiteral("2024") + born.mid(4));
            text(customer, i++, pick(2) ? QStringLiteral("남") : QStringLiteral("여"));
            sqlite3_bind_int(customer, i++, 20 + pick(50));
            text(customer, i++, QStringLiteral("%1").arg(100000 + pick(899999)));
            text(customer, i++, QStringLiteral("서울시 %1구 %2동").arg(name(2), name(2)));
            text(customer, i++, QStringLiteral("%1번지").arg(pick(999)));
            // Kept in variables because the whole number and its separate parts must agree: 345
            // and 0042 give 02)345-0042 as well as the two single columns.
            const QString t2 = QString::number(200 + pick(799)),
                          t3 = QStringLiteral("%1").arg(pick(10000), 4, 10, QLatin1Char('0'));
            text(customer, i++, QStringLiteral("02)%1-%2").arg(t2, t3));
            text(customer, i++, t2);
            text(customer, i++, t3);
            text(customer, i++, QStringLiteral("010-%1-%2").arg(1000 + pick(8999)).arg(1000 + pick(8999)));
            text(customer, i++, QStringLiteral("회사원"));
            text(customer, i++, name(2) + QStringLiteral("상사"));
            sqlite3_bind_double(customer, i++, 1 + pick(40));
            sqlite3_bind_double(customer, i++, 10000.0 * pick(300));
            // Zero for about four customers in five; the others draw 0 to 99,000.
            sqlite3_bind_double(customer, i++, pick(5) ? 0.0 : 1000.0 * pick(100));
            sqlite3_bind_double(customer, i++, 100.0 * pick(500));
            text(customer, i++, date());
            text(customer, i++, date());
            text(customer, i++, name(3));
            text(customer, i++, QStringLiteral("c%1@example.com").arg(c));
            // A null QString is bound as empty text, not as SQL NULL, because toUtf8() still
            // yields a valid pointer.
            text(customer, i++, QString());
            step(db, customer);
            for (int p = 0; p < PetsPerCustomer; ++p) {
                int j = 1;
                text(pet, j++, gono);
                text(pet, j++, who);
                text(pet, j++, QStringLiteral("푸들"));
                text(pet, j++, name(2));
                text(pet, j++, date());
                text(pet, j++, date());
                sqlite3_bind_double(pet, j++, 100000.0 * pick(20));
                sqlite3_bind_double(pet, j++, 100000.0 * pick(20));
                text(pet, j++, pick(2) ? QStringLiteral("암") : QStringLiteral("수"));
                sqlite3_bind_int(pet, j++, pick(15));
                step(db, pet);
            }
            // Fits only statements made by bookingInsert. The amount is 10,000 to 99,000, paid in
            // full, with a tenth as points; 45,000 gives 4,500. The month is the first seven
            // characters of the date, as in 2024-03.
            auto booking = [&](sqlite3_stmt* st) {
                const QString d = date();
                const double pay = 1000.0 * (10 + pick(90));
                int j = 1;
                text(st, j++, gono);
                text(st, j++, who);
                text(st, j++, name(2));
                text(st, j++, d);
                text(st, j++, d.left(7));
                text(st, j++, name(2));
                sqlite3_bind_double(st, j++, pay);
                sqlite3_bind_double(st, j++, pay);
                sqlite3_bind_double(st, j++, pay / 10);
                step(db, st);
                ++bookings;
            };
            for (int k = 0; k < 4; ++k)
                booking(inout);
            // Odd customer numbers get two treatments, even ones get one, an average of 1.5.
            for (int k = 0; k < 1 + (c % 2); ++k)
                booking(clinic);
            // Skips each fourth customer, leaving 75,000 rows; the stays below use the same test.
            if (c % 4 != 0)
                booking(cross);
            // The total is quantity times unit price and counts as fully paid: 3 × 20,000 gives
            // 60,000 and 6,000 points.
            for (int k = 0; k < 3; ++k) {
                const QString d = date();
                const int su = 1 + pick(3);
                const double price = 1000.0 * (1 + pick(50));
                int j = 1;
                text(sale, j++, gono);
                text(sale, j++, who);
                text(sale, j++, d);
                text(sale, j++, d.left(7));
                sqlite3_bind_int(sale, j++, 1 + pick(2000));
                // 880 and ten padded digits make a text of 13 characters.
                text(sale, j++, QStringLiteral("880%1").arg(pick(1000000000), 10, 10, QLatin1Char('0')));
                text(sale, j++, name(4));
                sqlite3_bind_int(sale, j++, su);
                sqlite3_bind_double(sale, j++, price);
                sqlite3_bind_double(sale, j++, su * price);
                sqlite3_bind_double(sale, j++, su * price);
                sqlite3_bind_double(sale, j++, su * price / 10);
                step(db, sale);
                ++bookings;
            }
            if (c % 4 != 0) {
                const QString d = date();
                int j = 1;
                text(stay, j++, gono);
                text(stay, j++, who);
                text(stay, j++, name(2));
                text(stay, j++, d);
                text(stay, j++, d);
                step(db, stay);
                ++bookings;
            }
        }
        // All statements must be finalized before sqlite3_close, which otherwise refuses with
        // SQLITE_BUSY and leaves the file open.
        for (sqlite3_stmt* st : {customer, pet, inout, clinic, cross, sale, stay})
            sqlite3_finalize(st);
        db.exec("COMMIT");
        // The mode cannot change inside a transaction, so this follows the COMMIT. WAL is recorded
        // in the file and holds for later connections.
        db.exec("PRAGMA journal_mode=WAL");
        sqlite3_close(db.h);
        // Guards the constant against changes in the loops above. Throwing here keeps ensure()
        // from writing the marker, so a shop of the wrong size is not reused.
        if (bookings != Bookings)
            throw std::runtime_error("the booking count is off");
    }
};
