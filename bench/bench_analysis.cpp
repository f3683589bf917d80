// The analysis browser against raw SQLite on a shop of 100,000 customers and 1,000,000 booking rows:
// opening a year of product sales (the count and the first grid page), the same after a sort on a column
// without an index, the daily sales summary of a year, and the text and .xlsx exports of every customer
// with their peak memory. Each figure is measured beside a raw sqlite3 baseline in the same run.

#include "BenchTiming.h"
#include "DataSetGenerator.h"
#include "GridPage.h"
#include "RawSqlite.h"
#include "analysis/AnalyzeQuery.h"
#include "analysis/AnalyzeRows.h"
#include "analysis/DailySummary.h"
#include "analysis/TextExport.h"
#include "analysis/XlsxExport.h"
#include "analysis/screens/AnalyzeColumns.h"
#include "analysis/screens/FrmAnalyze.h"
#include "forms/DateEdit.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "store/DataSetModel.h"
#include "store/Dm.h"
#include "store/Query.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTableView>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

long long sink = 0; // printed at the end so the reads are not optimised away

// Answers in place of dialogs, so that no message or question can stop an unattended run. Each
// answer declines: No, no input, an empty file name.
class SilentPrompter : public Prompter {
public:
    void message(Icon, const QString&, const QString&) override {}
    Answer ask(Icon, const QString&, const QString&, bool) override { return Answer::No; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFileName(const QString&, const QString&, const QString&) override { return QString(); }
};

// Resident memory now and its peak since the last reset, in MB (Linux).
long statusMb(const char* key) {
    // The wanted line reads like "VmRSS:   184320 kB". The key, with its colon, is cut off, the
    // rest trimmed and its first word divided by 1024, here 180. Without the file or the key the
    // result is -1.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong() / 1024;
    return -1;
}
// Writing 5 to clear_refs makes Linux set the peak (VmHWM) back to the present resident size.
// Where the file cannot be opened nothing happens, and the peak stays that of the whole process so
// far.
void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace

// Opens the shop and checks its payment kinds, sets up clock, prompter and data module, then
// measures three parts: opening sales, the daily summary and the exports. Each part adds to
// figures, and the table printed at the end decides the exit code. The parts share Dm->QrAnalyze,
// so each one opens the query it needs itself.
int main(int argc, char** argv) {
    // Has to be set before QApplication is constructed, because that is when Qt loads its platform
    // plugin.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DataSetGenerator::open("analysis-shop", "Analysis benchmark");
    // The daily summary sums by payment kind: rows of a kind it does not know would drop out of it unseen.
    if (!DataSetGenerator::checkPaymentKinds(Database::handle())) {
        // Stops before anything is timed, since a summary that skips rows would be compared with
        // the wrong amount of work.
        std::fprintf(stderr, "the shop's bookings carry payment kinds the program does not know\n");
        return 1;
    }
    // Set to the evening of the last day in the measured range, so that what the program reads
    // from its clock does not depend on the day of the run.
    Clock::setNow(QDateTime(QDate(2024, 12, 31), QTime(18, 0)));
    // Installed before the first form is made, so no form can reach a real dialog.
    Prompter::install(std::make_unique<SilentPrompter>());
    std::vector<Figure> figures;
    auto dm = TDm::create();
    // Compared as text and inclusive at both ends; this works because the stored dates are
    // zero-padded in the same form.
    const QString from = QStringLiteral("2024-01-01"), to = QStringLiteral("2024-12-31");
    // The position must be that of the product sales, since the baselines read SangpumOut. The
    // same 7 is chosen in the browser's combo box below, so a changed list order affects both
    // places.
    const AnalyzeDataSet& sales = *AnalyzeDataSet::at(7);

    // 1. A year of product sales: record count and first page, in the default order and sorted on an
    // amount (no index), against the raw count and LIMIT queries of the same order.
    const struct {
        const char* name;
        // sort and descending steer the program's query and rawOrder the baseline. They must
        // describe the same order, including rowid for equal values, or the two sides would do
        // different work.
        const char* sort;
        bool descending;
        const char* rawOrder;
    } opens[] = {
        {"open a year of sales: count and first page", "GDate", false, "GDate COLLATE NOCASE, rowid"},
        {"the same sorted on the amount (no index)", "OutPay", true, "OutPay DESC, rowid DESC"}};
    for (const auto& o : opens) {
        std::vector<double> ours, raw;
        int rows = 0;
        // Baseline and program alternate within each round, so a slow spell of the machine hits
        // both; the fastest round of each is then compared. The first round also warms the caches.
        for (int round = 0; round < 7; ++round) {
            raw.push_back(millis([&] {
                sink += Raw(QStringLiteral("SELECT count(*) FROM SangpumOut WHERE GDate BETWEEN ? AND ?"))
                            .text(1, from)
                            .text(2, to)
                            .readAsText();
                // One row more than a query window. Only the order and the limit are put into the
                // text; the dates are bound.
                sink += Raw(QStringLiteral("SELECT * FROM SangpumOut WHERE GDate BETWEEN ? AND ? ORDER BY %1 "
                                           "LIMIT %2")
                                .arg(QLatin1String(o.rawOrder))
                                .arg(TQuery::WindowSize + 1))
                            .text(1, from)
                            .text(2, to)
                            .readAsText();
            }));
            // Building the statement, opening it and reading the cells of the first 40 rows all
            // fall within the time.
            ours.push_back(millis([&] {
                AnalyzeQuery::open(
                    Dm->QrAnalyze,
                    AnalyzeQuery::build(sales, from, to, {}, QString::fromLatin1(o.sort), o.descending));
                sink += firstGridPage();
            }));
            // Asked for outside the timed part; it serves only the line printed below.
            rows = Dm->QrAnalyze->RecordCount();
        }
        std::printf("  %s: %d rows\n", o.name, rows);
        // The program may take at most twice the baseline at the default scale: 10 ms raw allows
        // 20 ms.
        figures.push_back({o.name, best(ours), best(raw), 2.0});
    }
    // The same through the screen: the browser made and shown once, the data set run and its grid painted.
    {
        // Made and shown before the timing, so the rounds measure only running and painting. The
        // enclosing block destroys the form before the summary part begins.
        TFrmAnalyze form(nullptr, false);
        form.resize(1366, 768);
        form.show();
        // Dates and data set are filled in first because btnOpenClick() is called directly, as a
        // user's press would follow the entries.
        form.Edit1->setText(from);
        form.Edit2->setText(to);
        form.ComboBox1->setCurrentIndex(7);
        std::vector<double> screen, raw;
        for (int round = 0; round < 5; ++round) {
            raw.push_back(millis([&] {
                sink += Raw(QStringLiteral("SELECT count(*) FROM SangpumOut WHERE GDate BETWEEN ? AND ?"))
                            .text(1, from)
                            .text(2, to)
                            .readAsText();
                sink += Raw(QStringLiteral("SELECT * FROM SangpumOut WHERE GDate BETWEEN ? AND ? ORDER BY "
                                           "GDate COLLATE NOCASE, rowid LIMIT 257"))
                            .text(1, from)
                            .text(2, to)
                            .readAsText();
            }));
            // grab() paints the grid into a pixmap at once, so the painting falls within the
            // measured time without an event loop turning.
            screen.push_back(millis([&] {
                form.btnOpenClick();
                sink += form.Grid_analyze->grab().width();
            }));
        }
        // A target of 0 has the ratio printed but not judged, so this figure cannot fail the run.
        figures.push_back({"browser: run and grid painted (screen)", best(screen), best(raw), 0});
    }

    // 2. The daily summary of a year against the sixteen raw grouped queries.
    {
        // Each kind gets a query of its own for each of the six tables: 2 × 6 = 12 of the sixteen
        // steps.
        const char* const kinds[] = {"현금", "신용카드"};
        std::vector<double> ours, raw;
        for (int round = 0; round < 5; ++round) {
            raw.push_back(millis([&] {
                // The date and amount columns differ by table: pets count by the day of sale,
                // stays by OutTime, the others by GDate.
                const struct {
                    const char* table;
                    const char* date;
                    const char* amount;
                } sources[] = {{"Pet", "SalesDay", "SalesPay"},  {"SangpumOut", "GDate", "OutPay"},
                               {"Inout", "GDate", "OutPay"},     {"Clinic", "GDate", "OutPay"},
                               {"\"Cross\"", "GDate", "OutPay"}, {"InoutChk", "OutTime", "OutPay"}};
                int steps = 0;
                for (const auto& s : sources)
                    for (const char* kind : kinds) {
                        // Names are put into the text while dates and kind are bound. The
                        // generator writes no 신용카드 rows, so on this shop those six queries cost
                        // their search but return nothing.
                        sink +=
                            Raw(QStringLiteral("SELECT %2, sum(%3), sum(InPay), sum(MiPay) FROM %1 WHERE %2 "
                                               "BETWEEN ? AND ? AND PayGubun = ? GROUP BY %2")
                                    .arg(QLatin1String(s.table), QLatin1String(s.date),
                                         QLatin1String(s.amount)))
                                .text(1, from)
                                .text(2, to)
                                .text(3, QString::fromUtf8(kind))
                                .readAsText();
                        ++steps;
                    }
                // Two more steps, for rows with negative points. The generated points are zero or
                // more, so these too measure the search alone.
                for (const char* t : {"SangpumOut", "Inout"}) {
                    sink +=
                        Raw(QStringLiteral("SELECT GDate, sum(OutPay), sum(BonusPoint) FROM %1 WHERE GDate "
                                           "BETWEEN ? AND ? AND BonusPoint < 0 GROUP BY GDate")
                                .arg(QLatin1String(t)))
                            .text(1, from)
                            .text(2, to)
                            .readAsText();
                    ++steps;
                }
                // The last two steps bring the count to 12 + 2 + 2 = 16. The generator writes no
                // rows of this kind either.
                for (const char* t : {"SangpumOut", "Clinic"}) {
                    sink += Raw(QStringLiteral("SELECT GDate, sum(OutPay), sum(MiPay) FROM %1 WHERE GDate "
                                               "BETWEEN ? AND ? AND PayGubun = '미수금' GROUP BY GDate")
                                    .arg(QLatin1String(t)))
                                .text(1, from)
                                .text(2, to)
                                .readAsText();
                    ++steps;
                }
                sink += steps;
            }));
            // The summary is worked out first; then data set 11 is opened and its first page read,
            // so the figure covers calculation and display together.
            ours.push_back(millis([&] {
                DailySummary::run(from, to);
                AnalyzeQuery::open(Dm->QrAnalyze, AnalyzeQuery::build(*AnalyzeDataSet::at(11), from, to, {},
                                                                      "Gdate", false));
                sink += firstGridPage();
            }));
        }
        // QrAnalyze still holds the query opened in the last round, so its count is the number of
        // summary rows.
        std::printf("  daily summary: %d dates\n", Dm->QrAnalyze->RecordCount());
        figures.push_back({"daily summary of a year (16 grouped steps)", best(ours), best(raw), 2.0});
    }

    // 3. The exports of every customer (and of a tenth of them, to see whether memory grows with rows),
    // through the browser's columns; baseline: every customer read as text.
    {
        // The form serves only to get the columns: choosing data set 0 and opening it fills them
        // in, and the exports then write what the browser would show.
        TFrmAnalyze form(nullptr, false);
        form.ComboBox1->setCurrentIndex(0);
        form.btnOpenClick();
        const QList<AnalyzeColumn> columns = form.columns()->columns();
        // The folder exists already, because the generated shop lies in a subfolder of it.
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/cache");
        // Runs one export to the end. The writer reports its progress through the callback, and
        // the last number it gives stays in *rows for the printed line.
        auto exportAll = [&](bool xlsx, const AnalyzeQuery::Statement& st, int* rows) {
            const QString path =
                dir + (xlsx ? QStringLiteral("/customers.xlsx") : QStringLiteral("/customers.txt"));
            QString error;
            // The writer asks for rows by passing in a function, and forEach calls it for each row
            // of the statement. No list of rows is built here, which matters for the memory
            // figures.
            const TextExport::RowSource source = [&](const AnalyzeRows::Row& row) {
                AnalyzeRows::forEach(st, *Dm->QrAnalyze, row);
            };
            const bool ok =
                xlsx ? XlsxExport::write(
                           path, columns, *Dm->QrAnalyze, source, [&](int n) { *rows = n; }, &error)
                     : TextExport::write(
                           path, columns, *Dm->QrAnalyze, source, [&](int n) { *rows = n; }, &error);
            if (!ok)
                std::fprintf(stderr, "export failed: %s\n", qPrintable(error));
            sink += QFile(path).size();
        };
        const AnalyzeDataSet& customers = *AnalyzeDataSet::at(0);
        const AnalyzeQuery::Statement all = AnalyzeQuery::build(customers, from, to, {}, "Gono", false);
        // The padded numbers make this range exactly the first 10,000 customers, a tenth of the
        // shop, with the same columns and order as the full export.
        const AnalyzeQuery::Statement tenth = AnalyzeQuery::build(
            customers, from, to, {AnalyzeQuery::condition(customers, "Gono", "00000001", "00010000")}, "Gono",
            false);
        // Starts above any real time, so the first round replaces it.
        double rawMs = 1e9;
        for (int round = 0; round < 3; ++round)
            rawMs = std::min(
                rawMs, millis([&] {
                    sink += Raw(QStringLiteral("SELECT * FROM Gomast ORDER BY Gono COLLATE NOCASE, rowid"))
                                .readAsText();
                }));
        for (bool xlsx : {false, true}) {
            // The tenth runs before the whole. If memory does not grow with the rows, both lines
            // show a similar increase although the second handles ten times as many.
            for (const auto* st : {&tenth, &all}) {
                int rows = 0;
                const long before = statusMb("VmRSS:");
                // Without this the peak would include earlier parts and exports. It comes just
                // before the run, after the resident size is noted.
                resetPeak();
                // Timed once, not as the best of several rounds as the baseline is; the figure has
                // no target and is only reported.
                const double ms = millis([&] { exportAll(xlsx, *st, &rows); });
                const long peak = statusMb("VmHWM:");
                // The increase is peak minus the size before: 180 MB before and a peak of 195 MB
                // print as +15 MB.
                std::printf(
                    "  %s export of %d customers: %.0f ms, resident %ld MB before, peak %ld MB (+%ld MB)\n",
                    xlsx ? ".xlsx" : "text", rows, ms, before, peak, peak - before);
                // Comparing pointers picks out the full export. The tenth has no baseline of its
                // own size and appears only in the printed line.
                if (st == &all)
                    figures.push_back(
                        {xlsx ? ".xlsx export of 100,000 customers" : "text export of 100,000 customers", ms,
                         rawMs, 0});
            }
        }
    }

    const bool met = reportFigures(figures);
    std::printf("(%lld)\n", sink % 10);
    // A missed target gives exit code 1, so a script can tell it from the code alone.
    return met ? 0 : 1;
}
