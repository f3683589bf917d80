#pragma once
// The customer workspace's first page, as the workspace reads it when it opens: the customer list's count
// and first window in its order, the current customer's six booking lists (pets, grooming, sales, stays,
// treatments, matings) and the boarded animals, each counted and its first window read. The store's side
// goes through the grid models; the raw SQLite side runs the same reads by hand.
#include "RawSqlite.h"
#include "store/DataSetModel.h"
#include "store/Dm.h"

#include <QString>

namespace WorkspaceLists {

inline QList<TDataSet*> lists() {
    return {Dm->DbGomast,   Dm->DbPet,    Dm->DbInout, Dm->DbSangpumOut,
            Dm->DbInoutChk, Dm->DbClinic, Dm->DbCross, Dm->DbHotel};
}

// Every table forgets the counts a previous round cached.
inline void forgetCounts() {
    for (TTable* t : Dm->tables())
        t->Refresh();
}

// The lists' counts and the cells of the rows a grid shows first, through the grid models.
inline long long storeReads() {
    long long sum = 0;
    for (TDataSet* list : lists()) {
        DataSetModel model(list);
        for (int r = 0; r < qMin(model.rowCount(), 30); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                sum += model.index(r, c).data().toString().size();
    }
    return sum;
}

// The lists that follow the customer: table and the order after the customer number.
struct Detail {
    const char* table;
    const char* dateOrder; // "" or the date that orders a customer's rows
};
inline const Detail details[] = {{"Pet", ""},      {"Inout", "GDate"},  {"SangpumOut", "GDate"},
                                 {"InoutChk", ""}, {"Clinic", "GDate"}, {"Cross", "GDate"}};

// The same reads by hand on SQLite: counts and first windows of 200 rows, every value as text.
inline long long rawSqliteReads(const QString& gono) {
    long long sum = 0;
    sum += Raw(QStringLiteral("SELECT count(*) FROM Gomast")).readAsText();
    sum += Raw(QStringLiteral("SELECT rowid, * FROM Gomast ORDER BY rowid LIMIT 200")).readAsText();
    for (const Detail& d : details) {
        const QString table = QLatin1Char('"') + QLatin1String(d.table) + QLatin1Char('"');
        const QString order =
            *d.dateOrder ? QStringLiteral(", %1 COLLATE NOCASE").arg(QLatin1String(d.dateOrder)) : QString();
        sum += Raw(QStringLiteral("SELECT count(*) FROM %1 WHERE Gono = ? COLLATE NOCASE").arg(table))
                   .text(1, gono)
                   .readAsText();
        sum +=
            Raw(QStringLiteral("SELECT rowid, * FROM %1 WHERE Gono = ? COLLATE NOCASE ORDER BY Gono COLLATE "
                               "NOCASE%2, rowid LIMIT 200")
                    .arg(table, order))
                .text(1, gono)
                .readAsText();
    }
    sum += Raw(QStringLiteral("SELECT count(*) FROM Hotel")).readAsText();
    sum += Raw(QStringLiteral("SELECT rowid, * FROM Hotel ORDER BY rowid LIMIT 200")).readAsText();
    return sum;
}

} // namespace WorkspaceLists
