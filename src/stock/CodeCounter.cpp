#include "CodeCounter.h"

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

qint64 scalar(const QString& sql, const QVariantList& binds = {}) {
    SqlStatement st;
    st.prepare(sql);
    st.bindAll(binds);
    const qint64 value = st.step() && !st.isNull(0) ? st.int64(0) : 0;
    st.reset();
    return value;
}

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
    SqlStatement::exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (\"TableName\" TEXT PRIMARY KEY "
                                      "COLLATE NOCASE, \"LastCode\" INTEGER NOT NULL)")
                           .arg(QLatin1String(TableName)));
}

int CodeCounter::recorded(Catalogue catalogue) {
    ensureTable();
    return int(scalar(QStringLiteral("SELECT \"LastCode\" FROM \"%1\" WHERE \"TableName\" = ?")
                          .arg(QLatin1String(TableName)),
                      {key(catalogue)}));
}

int CodeCounter::highestStored(Catalogue catalogue) {
    qint64 highest =
        scalar(QStringLiteral("SELECT MAX(%1) FROM %2")
                   .arg(SqlStatement::quoted(codeField(catalogue)), SqlStatement::quoted(table(catalogue))));
    for (const Reference& ref : references(catalogue))
        highest = std::max(highest, scalar(QStringLiteral("SELECT MAX(%1) FROM %2")
                                               .arg(SqlStatement::quoted(QLatin1String(ref.field)),
                                                    SqlStatement::quoted(QLatin1String(ref.table)))));
    return int(highest);
}

int CodeCounter::next(Catalogue catalogue) {
    const int counted = recorded(catalogue);
    // Once counted, the counter already covers every code given; before that, the stored rows do.
    const int stored = counted > 0 ? int(scalar(QStringLiteral("SELECT MAX(%1) FROM %2")
                                                    .arg(SqlStatement::quoted(codeField(catalogue)),
                                                         SqlStatement::quoted(table(catalogue)))))
                                   : highestStored(catalogue);
    return std::max(counted, stored) + 1;
}

void CodeCounter::remember(Catalogue catalogue, int code) {
    ensureTable();
    SqlStatement st;
    st.prepare(QStringLiteral("INSERT INTO \"%1\" (\"TableName\", \"LastCode\") VALUES (?, ?) "
                              "ON CONFLICT(\"TableName\") DO UPDATE SET \"LastCode\" = "
                              "MAX(\"LastCode\", excluded.\"LastCode\")")
                   .arg(QLatin1String(TableName)));
    st.bindAll({key(catalogue), code});
    st.run();
}
