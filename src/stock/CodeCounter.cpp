/*
 * Numbers new catalogue items from a counter row per catalogue, checked against the codes really
 * stored. next only suggests a code and reserves nothing; claim settles it inside the writing
 * transaction by seeding the counter, locking its row, rereading and recording. The counter only
 * moves up, and the rows that refer to items are searched just while a catalogue has no count yet.
 */
#include "stock/CodeCounter.h"

#include "store/CodeCounterTable.h"
#include "store/SqlStatement.h"

#include <QList>
#include <algorithm>

namespace {
struct Reference {
    const char* table;
    const char* field;
};

// Rows that keep a catalogue's code after the item is gone.
QList<Reference> references(CodeCounter::Catalogue catalogue) {
    using C = CodeCounter::Catalogue;
    // CarePay has no referring rows to search, so its first count rests on the catalogue alone.
    switch (catalogue) {
    case C::Sangpum:
        return {{"SangpumIn", "SangpumCode"}, {"SangpumOut", "SangpumCode"}, {"SangpumInTmp", "SangpumCode"}};
    case C::Style:
        return {{"Inout", "Code"}};
    case C::ClinicStyle:
        return {{"Clinic", "Code"}, {"Clinictmp", "Code"}};
    case C::CarePay:
        return {};
    case C::Company:
        return {{"SangpumIn", "Companycode"}};
    }
    return {};
}

// The catalogue's table name is also its key in the counter table, so changing the name would
// start a new count.
QString key(CodeCounter::Catalogue catalogue) {
    return CodeCounter::table(catalogue);
}
} // namespace

QString CodeCounter::table(Catalogue catalogue) {
    switch (catalogue) {
    case Catalogue::Sangpum:
        return QStringLiteral("Sangpum");
    case Catalogue::Style:
        return QStringLiteral("Style");
    case Catalogue::ClinicStyle:
        return QStringLiteral("ClinicStyle");
    case Catalogue::CarePay:
        return QStringLiteral("CarePay");
    case Catalogue::Company:
        return QStringLiteral("Company");
    }
    return {};
}

QString CodeCounter::codeField(Catalogue catalogue) {
    return catalogue == Catalogue::Sangpum ? QStringLiteral("SangpumCode") : QStringLiteral("Code");
}

void CodeCounter::ensureTable() {
    CodeCounterTable::ensure();
}

int CodeCounter::recorded(Catalogue catalogue) {
    ensureTable();
    return int(SqlStatement::integer(QStringLiteral("SELECT \"LastCode\" FROM \"%1\" WHERE \"TableName\" = ?")
                                         .arg(QLatin1String(TableName)),
                                     {key(catalogue)}));
}

int CodeCounter::highestInCatalogue(Catalogue catalogue) {
    return int(SqlStatement::integer(
        QStringLiteral("SELECT MAX(%1) FROM %2")
            .arg(SqlStatement::quoted(codeField(catalogue)), SqlStatement::quoted(table(catalogue)))));
}

// If the products end at 12 but a sale row still holds 15, the result is 15, and the deleted
// item's code is not given again.
int CodeCounter::highestStored(Catalogue catalogue) {
    qint64 highest = highestInCatalogue(catalogue);
    for (const Reference& ref : references(catalogue))
        highest = std::max(highest,
                           SqlStatement::integer(QStringLiteral("SELECT MAX(%1) FROM %2")
                                                     .arg(SqlStatement::quoted(QLatin1String(ref.field)),
                                                          SqlStatement::quoted(QLatin1String(ref.table)))));
    return int(highest);
}

int CodeCounter::next(Catalogue catalogue) {
    const int counted = recorded(catalogue);
    // Once counted, the counter already covers every code given; before that, the stored rows do.
    const int stored = counted > 0 ? highestInCatalogue(catalogue) : highestStored(catalogue);
    // A count of 20 with 18 in the catalogue gives 21; a catalogue reaching 25 gives 26; with
    // nothing stored the result is 1.
    return std::max(counted, stored) + 1;
}

int CodeCounter::claim(Catalogue catalogue, int proposed) {
    ensureTable();
    SqlStatement insert;
    insert.prepare(QStringLiteral("INSERT INTO \"%1\" (\"TableName\", \"LastCode\") VALUES (?, ?) "
                                  "ON CONFLICT (\"TableName\") DO NOTHING")
                       .arg(QLatin1String(TableName)));
    // The seed must go in before lock(), which would create a missing row with 0. After the lock
    // only the catalogue is searched, so codes surviving in referring rows would be missed. When a
    // count exists, the 0 is discarded by the conflict clause.
    insert.bindAll({key(catalogue), recorded(catalogue) > 0 ? 0 : highestStored(catalogue)});
    insert.run();
    // Writing the row first makes it this transaction's: a second counter waits here (or loses the race
    // and runs its whole transaction again), and reads the codes stored after this one commits.
    lock(key(catalogue));
    // Read again after the lock, as earlier values may be out of date. If another counter took 21,
    // a proposed 21 becomes 22; a proposed 30 is kept and leaves a gap.
    const int highest = std::max(recorded(catalogue), highestInCatalogue(catalogue));
    const int code = proposed > highest ? proposed : highest + 1;
    remember(catalogue, code);
    return code;
}

void CodeCounter::lock(const QString& counter) {
    ensureTable();
    SqlStatement insert;
    // An update that matches no row holds nothing, so the row is created first; an existing one
    // keeps its value.
    insert.prepare(QStringLiteral("INSERT INTO \"%1\" (\"TableName\", \"LastCode\") VALUES (?, 0) "
                                  "ON CONFLICT (\"TableName\") DO NOTHING")
                       .arg(QLatin1String(TableName)));
    insert.bindAll({counter});
    insert.run();
    SqlStatement st;
    // Setting LastCode to itself changes no number, but it is a write and so takes hold of the
    // row.
    st.prepare(QStringLiteral("UPDATE \"%1\" SET \"LastCode\" = \"LastCode\" WHERE \"TableName\" = ?")
                   .arg(QLatin1String(TableName)));
    st.bindAll({counter});
    st.run();
}

void CodeCounter::remember(Catalogue catalogue, int code) {
    ensureTable();
    SqlStatement st;
    // Inserts the first count or raises the present one, never lowering it: with 20 stored, 15
    // leaves 20 and 25 makes it 25. Here "excluded" is the row that was offered for insertion.
    st.prepare(QStringLiteral("INSERT INTO \"%1\" (\"TableName\", \"LastCode\") VALUES (?, ?) "
                              "ON CONFLICT (\"TableName\") DO UPDATE SET \"LastCode\" = CASE WHEN "
                              "\"%1\".\"LastCode\" < excluded.\"LastCode\" THEN excluded.\"LastCode\" "
                              "ELSE \"%1\".\"LastCode\" END")
                   .arg(QLatin1String(TableName)));
    st.bindAll({key(catalogue), code});
    st.run();
}
