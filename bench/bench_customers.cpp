// The customer workspace against raw SQLite on a shop of 100,000 customers and 1,000,000 booking rows:
// opening the workspace, the name, pet name and phone searches, renumbering a customer with 1,000 booking
// rows, and this year's birthdays of every customer. Each figure is measured beside a raw sqlite3
// baseline doing the same reads and writes in the same run.

#include "BenchTiming.h"
#include "DataSetGenerator.h"
#include "RawSqlite.h"
#include "WorkspaceLists.h"
#include "customers/CustomerFile.h"
#include "customers/CustomerRenumber.h"
#include "customers/CustomerSearch.h"
#include "customers/screens/FrmCustomer.h"
#include "maintenance/screens/FrmBirthDayCalcu.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "store/DataSetModel.h"
#include "store/Dm.h"
#include "store/LikePattern.h"
#include "store/Query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

long long sink = 0; // printed at the end so the reads are not optimised away

int scalarInt(const QString& sql) {
    Raw q(sql);
    const int n = sqlite3_step(q.st) == SQLITE_ROW ? sqlite3_column_int(q.st, 0) : 0;
    sqlite3_reset(q.st);
    return n;
}

// The screens' messages are noted, not shown: nobody is there to close a message box.
class SilentPrompter : public Prompter {
public:
    static inline QString last;
    void message(Icon, const QString& text, const QString&) override { last = text; }
    Answer ask(Icon, const QString& text, const QString&, bool) override {
        last = text;
        return Answer::No;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFileName(const QString&, const QString&, const QString&) override { return QString(); }
};

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A shop of its own: the renumbering and the yearly birthdays write into it.
    DataSetGenerator::open("customers-shop", "Customer benchmark");
    // A third of the birthdays and a third of the anniversaries kept in the lunar calendar, as in a real
    // shop; every other customer has an anniversary, 25 years after the birthday. (|| binds tighter than
    // +: without the brackets the anniversary would be a year alone.)
    exec("UPDATE Gomast SET bEm = CASE WHEN No % 3 = 0 THEN '음' ELSE '양' END, "
         "MarryDay = CASE WHEN No % 2 = 0 THEN (substr(BirthDay, 1, 4) + 25) || substr(BirthDay, 5) ELSE '' "
         "END, "
         "mEm = CASE WHEN No % 6 = 0 THEN '음' ELSE '양' END");
    if (scalarInt(QStringLiteral(
            "SELECT count(*) FROM Gomast WHERE MarryDay <> '' AND length(MarryDay) <> 10")) > 0) {
        std::printf("the anniversaries are not whole dates\n");
        return 1;
    }
    Clock::setNow(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
    Prompter::install(std::make_unique<SilentPrompter>());
    std::vector<Figure> figures;
    auto dm = TDm::create();

    // 1. Open the workspace. Its data: the eight lists' counts and first pages through the grid models, as
    // the workspace's grids read them. The whole window: widgets made, shown and painted.
    {
        std::vector<double> data, window, raw;
        Dm->DbGomast->First();
        const QString first = Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString();
        for (int round = 0; round < 9; ++round) {
            raw.push_back(millis([&] { sink += WorkspaceLists::rawSqliteReads(first); }));
            WorkspaceLists::forgetCounts();
            data.push_back(millis([&] { sink += WorkspaceLists::storeReads(); }));
            for (TTable* t : Dm->tables())
                t->Refresh();
            window.push_back(millis([&] {
                TFrmCustomer form;
                form.resize(1366, 768);
                form.show();
                sink += form.grab().width();
            }));
        }
        figures.push_back({"workspace lists: counts and first pages", best(data), best(raw), 2.0});
        figures.push_back({"workspace window made, shown and painted", best(window), best(raw), 0});
    }

    // 2. The searches: the same condition, all matching rows read.
    {
        const struct {
            const char* name;
            int mode;
            const char* typed;
            const char* sql;
        } searches[] = {
            {"name search", CustomerSearch::Name, "김이",
             "SELECT Gono, Name, Tel1 FROM Gomast WHERE Name LIKE ? ESCAPE '\\' ORDER BY No"},
            {"pet name search", CustomerSearch::PetName, "박",
             "SELECT G.Gono, G.Name, G.Tel1, P.PetKinds, P.PetName FROM Pet P JOIN Gomast G ON G.Gono = "
             "P.Gono COLLATE "
             "NOCASE WHERE P.PetName LIKE ? ESCAPE '\\' ORDER BY P.No"},
            {"home phone search", CustomerSearch::Phone, "1234",
             "SELECT Gono, Name, Tel1 FROM Gomast WHERE Tel13 LIKE ? ESCAPE '\\' ORDER BY No"},
            {"mobile search", CustomerSearch::Mobile, "5678",
             "SELECT Gono, Name, Handphone FROM Gomast WHERE Handphone LIKE ? ESCAPE '\\' ORDER BY No"},
        };
        for (const auto& search : searches) {
            const QString typed = QString::fromUtf8(search.typed);
            std::vector<double> ours, raw;
            int rows = 0;
            for (int round = 0; round < 7; ++round) {
                raw.push_back(millis([&] {
                    sink +=
                        Raw(QString::fromUtf8(search.sql)).text(1, LikePattern::contains(typed)).readAsText();
                }));
                ours.push_back(millis([&] {
                    CustomerSearch::run(search.mode, typed);
                    TQuery& q = CustomerSearch::results();
                    rows = q.RecordCount();
                    // The list shows its first page.
                    for (const DataRow& r : q.fetchRows(0, 40, nullptr))
                        sink += r.values.size();
                    CustomerSearch::closeResults();
                }));
            }
            std::printf("  %s \"%s\": %d rows\n", search.name, search.typed, rows);
            figures.push_back({search.name, best(ours), best(raw), 2.0});
        }
    }

    // 3. Renumber a customer with 1,000 booking rows, back and forth.
    {
        const QString a = QStringLiteral("00050000"), b = QStringLiteral("A0050000");
        exec("BEGIN");
        Raw add(QStringLiteral("INSERT INTO SangpumOut (Gono, Name, Ggubun, GDate, GMonth, OutPay) "
                               "VALUES (?, '', '판매', '2023-01-01', '2023-01', 1000)"));
        int have = 0;
        for (const char* table : {"Inout", "Pet", "InoutChk", "SangpumOut", "Hotel", "Clinic", "\"Cross\""})
            have += scalarInt(
                QStringLiteral("SELECT count(*) FROM %1 WHERE Gono = '00050000'").arg(QLatin1String(table)));
        for (int i = have; i < 1000; ++i) {
            add.text(1, a);
            add.run();
        }
        exec("COMMIT");
        std::vector<double> ours, raw;
        for (int round = 0; round < 5; ++round) {
            raw.push_back(millis([&] {
                exec("BEGIN");
                for (const char* table :
                     {"Inout", "Pet", "InoutChk", "SangpumOut", "Hotel", "Clinic", "\"Cross\"", "Gomast"})
                    Raw(QStringLiteral("UPDATE %1 SET Gono = ? WHERE Gono = ? COLLATE NOCASE")
                            .arg(QLatin1String(table)))
                        .text(1, b)
                        .text(2, a)
                        .run();
                exec("COMMIT");
            }));
            raw.push_back(millis([&] {
                exec("BEGIN");
                for (const char* table :
                     {"Inout", "Pet", "InoutChk", "SangpumOut", "Hotel", "Clinic", "\"Cross\"", "Gomast"})
                    Raw(QStringLiteral("UPDATE %1 SET Gono = ? WHERE Gono = ? COLLATE NOCASE")
                            .arg(QLatin1String(table)))
                        .text(1, a)
                        .text(2, b)
                        .run();
                exec("COMMIT");
            }));
            Dm->DbGomast->Refresh();
            CustomerFile::findNumber(a);
            for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
                Dm->DbGomast->Edit();
                ours.push_back(millis([&] { CustomerRenumber::change(from, to); }));
                Dm->DbGomast->Cancel();
            }
        }
        std::printf("  renumbered customer has %d booking rows\n", std::max(have, 1000));
        figures.push_back({"renumber a customer with 1,000 booking rows", best(ours), best(raw), 2.0});
    }

    // 4. This year's birthdays, anniversaries and ages of every customer, against the same row writes in
    // one transaction; interleaved rounds.
    {
        std::vector<double> ours, raws;
        const auto raw = [] {
            // Reading every date and writing the three fields back, without the calendar work.
            exec("BEGIN");
            Raw read(QStringLiteral("SELECT rowid, BirthDay, bEm, MarryDay, mEm FROM Gomast ORDER BY rowid"));
            Raw write(
                QStringLiteral("UPDATE Gomast SET ybirthDay = ?, Nai = ?, yMarryday = ? WHERE rowid = ?"));
            while (sqlite3_step(read.st) == SQLITE_ROW) {
                const QString birth =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read.st, 1)));
                const QString marry =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read.st, 3)));
                write.text(1, QStringLiteral("2024") + birth.mid(4));
                sqlite3_bind_int(write.st, 2, 2024 - birth.left(4).toInt() + 1);
                write.text(3, marry.isEmpty() ? QString() : QStringLiteral("2024") + marry.mid(4));
                sqlite3_bind_int64(write.st, 4, sqlite3_column_int64(read.st, 0));
                write.run();
            }
            sqlite3_reset(read.st);
            exec("COMMIT");
        };
        TFrmBirthDayCalcu form;
        for (int round = 0; round < 3; ++round) {
            raws.push_back(millis(raw));
            ours.push_back(millis([&] { form.suiButton1Click(); }));
        }
        std::printf(
            "  yearly recalculation: %d customers, then \"%s\"; %d lunar birthdays, %d anniversaries\n",
            form.bar1->value(), qPrintable(SilentPrompter::last),
            scalarInt(QStringLiteral("SELECT count(*) FROM Gomast WHERE bEm = '음'")),
            scalarInt(QStringLiteral("SELECT count(*) FROM Gomast WHERE yMarryday LIKE '2024-__-__'")));
        figures.push_back({"this year's birthdays of 100,000 customers", best(ours), best(raws), 1.5});
    }

    const bool met = reportFigures(figures);
    std::printf("(%lld)\n", sink % 10);
    return met ? 0 : 1;
}
