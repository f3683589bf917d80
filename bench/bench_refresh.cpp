// What a counter pays when another counter changes the customer table under its open customer grid, on
// 100,000 customers on a server of the benchmark's own: the table object drops its counts and reads its
// row again, and the grid reads back the one window on screen. Against the same statements through raw
// libpq and against reading the whole table, measured in the same run; and the time from the other
// counter's commit until the grid shows the change (mostly the feed's coalescing interval).
#include "BenchTiming.h"
#include "store/ChangeFeed.h"
#include "store/DataSetModel.h"
#include "store/PgConnection.h"
#include "store/Table.h"
#include "support/DatabaseFixture.h"
#include "support/OtherCounter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <libpq-fe.h>
#include <numeric>

namespace {
constexpr int Customers = 100000;
constexpr int ShownRows = 30;

QByteArray rawValue(const char* sql, const std::vector<QByteArray>& binds) {
    std::vector<const char*> values;
    for (const QByteArray& b : binds)
        values.push_back(b.constData());
    PGresult* r = PQexecParams(PgConnection::handle(), sql, int(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0);
    const QByteArray first = PQntuples(r) > 0 ? QByteArray(PQgetvalue(r, 0, 0)) : QByteArray();
    for (int row = 0; row < PQntuples(r); ++row)
        for (int c = 0; c < PQnfields(r); ++c)
            (void)QString::fromUtf8(PQgetvalue(r, row, c));
    PQclear(r);
    return first;
}

// The refresh's statements by hand: the count, the current row by its rowid, its place, its window.
void rawRefresh(const QByteArray& rowid, const QByteArray& gono, int row) {
    rawValue("SELECT count(*) FROM gomast", {});
    rawValue("SELECT rowid, * FROM gomast WHERE rowid = $1", {rowid});
    rawValue("SELECT count(*) FROM gomast WHERE (lower(gono), rowid) < (lower($1), $2)", {gono, rowid});
    const QByteArray offset = QByteArray::number(row / DataSetModel::WindowRows * DataSetModel::WindowRows);
    rawValue("SELECT rowid, * FROM gomast ORDER BY lower(gono) NULLS FIRST, rowid LIMIT 200 OFFSET $1",
             {offset});
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    DatabaseFixture::setEngine(DatabaseFixture::Engine::Postgres);
    DatabaseFixture shop;
    DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name, Nai) SELECT lpad(g::text, 6, '0'), "
                                        "'손님' || g, 0 FROM generate_series(1, ?) g"),
                         {Customers});
    DatabaseFixture::sql(QStringLiteral("ANALYZE Gomast"));
    TTable customers(QStringLiteral("Gomast"));
    customers.SetIndexName(QStringLiteral("IGONO"));
    customers.Open();
    DataSetModel grid(&customers);
    const int name = grid.columnOf(QStringLiteral("Name"));

    std::vector<Figure> figures;
    static const std::pair<const char*, int> places[] = {
        {"refresh on row 1", 1}, {"refresh on row 50,000", 50000}, {"refresh on row 99,990", 99990}};
    for (const auto& [caption, place] : places) {
        customers.SetRecNo(place);
        const QByteArray rowid = QByteArray::number(customers.Bookmark());
        const QByteArray gono = customers.FieldByName(QStringLiteral("Gono")).AsString().toUtf8();
        std::vector<double> ours, raw;
        for (int round = 0; round < 7; ++round) {
            int windows = grid.fetchedWindows();
            ours.push_back(millis([&] {
                customers.changedElsewhere(QStringLiteral("gomast"));
                const int row = customers.RecNo() - 1;
                for (int r = row; r < qMin(row + ShownRows, grid.rowCount()); ++r)
                    (void)grid.index(r, name).data();
            }));
            windows = grid.fetchedWindows() - windows;
            if (windows > 2) {
                std::printf("%s read %d windows\n", caption, windows);
                return 1;
            }
            raw.push_back(millis([&] { rawRefresh(rowid, gono, place - 1); }));
        }
        figures.push_back({caption, best(ours), best(raw), 1.5, 0});
    }
    std::vector<double> whole;
    for (int round = 0; round < 3; ++round)
        whole.push_back(
            millis([] { rawValue("SELECT rowid, * FROM gomast ORDER BY lower(gono), rowid", {}); }));
    figures.push_back({"row 50,000 against the whole table by libpq", figures[1].ours, best(whole), 0, 0});

    // From another counter's commit until the grid has read the change: the coalescing interval and one
    // refresh.
    OtherCounter other;
    customers.SetRecNo(50000);
    bool refreshed = false;
    QObject::connect(&customers, &TDataSet::dataChanged, [&] { refreshed = true; });
    std::vector<double> seen;
    for (int round = 0; round < 5; ++round) {
        const QString value = QStringLiteral("바뀜%1").arg(round);
        refreshed = false;
        QElapsedTimer clock;
        clock.start();
        other.exec(QStringLiteral("UPDATE Gomast SET Name = '%1' WHERE Gono = '050000'").arg(value));
        while (!refreshed && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (grid.index(customers.RecNo() - 1, name).data().toString() != value) {
            std::printf("the grid did not show the change\n");
            return 1;
        }
        seen.push_back(clock.nsecsElapsed() / 1e6);
    }
    const double average = std::accumulate(seen.begin(), seen.end(), 0.0) / double(seen.size());
    figures.push_back(
        {"commit elsewhere until shown (average)", average, double(ChangeFeed::CoalesceMs), 0, 0});
    const bool met = reportFigures(figures, "store (ms)", "raw libpq (ms)");
    return met ? 0 : 1;
}
