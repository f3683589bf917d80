/*
 * Turns a data set, a period, conditions and a sort field into SQL with named parameters, and
 * opens a query on it. Field names are looked up in the set's source and the resolved columns
 * enter the SQL, while the values typed in travel as binds. Input that cannot be used raises
 * Refusal with a message for the user. The count statement shares the WHERE clause, so one list of
 * binds fits both.
 */
#include "analysis/AnalyzeQuery.h"

#include "analysis/AnalyzeSource.h"
#include "platform/Refusal.h"
#include "store/Catalogue.h"
#include "store/Query.h"
#include "store/SqlDialect.h"
#include "store/SqlStatement.h"

#include <QStringList>

namespace {

bool numeric(FieldType type) {
    return type == FieldType::Integer || type == FieldType::Float || type == FieldType::AutoInc ||
           type == FieldType::Boolean;
}

AnalyzeSource::Field checkedField(const AnalyzeSource& source, const QString& name) {
    const AnalyzeSource::Field* field = source.field(name);
    if (!field)
        throw Refusal(QStringLiteral("'%1'은(는) 이 자료에 없는 필드입니다.").arg(name));
    return *field;
}

// Numbers are bound as double, so that they are not compared as text. An empty bound does not
// parse and is refused, so a numeric condition needs both ends.
QVariant bound(const FieldDef& def, const QString& text) {
    if (!numeric(def.type))
        return text;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        throw Refusal(QStringLiteral("숫자 필드의 조건은 숫자로 입력하세요. (%1)").arg(text));
    return value;
}

AnalyzeCondition checkedCondition(const AnalyzeSource& source, const QString& field, const QString& from,
                                  const QString& to) {
    const FieldDef def = checkedField(source, field).def;
    if (def.type == FieldType::Blob || def.type == FieldType::Graphic)
        throw Refusal(QStringLiteral("이 필드에는 조건을 지정할 수 없습니다."));
    // Commas are removed for text and numeric fields alike; a typed 1,000 becomes 1000, which
    // parses.
    AnalyzeCondition c{def.name, QString(from).remove(QLatin1Char(',')),
                       QString(to).remove(QLatin1Char(','))};
    // Called for the refusal alone; the values are dropped here and bound later by build.
    bound(def, c.from);
    bound(def, c.to);
    return c;
}

// The period as the index of its field compares it, so that the index serves the range.
QString periodTerm(const AnalyzeSource::Field& field) {
    if (!field.nocase)
        return field.column + QStringLiteral(" BETWEEN :PeriodFrom AND :PeriodTo");
    return SqlDialect::nocaseCompare(field.column, QStringLiteral(">="), QStringLiteral(":PeriodFrom")) +
           QStringLiteral(" AND ") +
           SqlDialect::nocaseCompare(field.column, QStringLiteral("<="), QStringLiteral(":PeriodTo"));
}

} // namespace

QString AnalyzeQuery::fieldOf(const AnalyzeDataSet& set, const QString& name) {
    const AnalyzeSource source(set);
    const AnalyzeSource::Field* field = source.field(name);
    return field ? field->def.name : QString();
}

// Narrower than numeric above: AutoInc and Boolean fields answer false here, although their
// conditions are bound as numbers. An unknown field is false too.
bool AnalyzeQuery::isNumeric(const AnalyzeDataSet& set, const QString& field) {
    const AnalyzeSource source(set);
    const AnalyzeSource::Field* f = source.field(field);
    return f && (f->def.type == FieldType::Integer || f->def.type == FieldType::Float);
}

AnalyzeCondition AnalyzeQuery::condition(const AnalyzeDataSet& set, const QString& field, const QString& from,
                                         const QString& to) {
    return checkedCondition(AnalyzeSource(set), field, from, to);
}

AnalyzeQuery::Statement AnalyzeQuery::build(const AnalyzeDataSet& set, const QString& from, const QString& to,
                                            const QList<AnalyzeCondition>& conditions,
                                            const QString& sortField, bool descending) {
    Statement st;
    // Returns before a source is made, since the summary names no catalogue table; the period,
    // conditions and sort are ignored.
    if (set.isDailySummary()) {
        st.sql = QStringLiteral("SELECT * FROM \"Temp1\" ORDER BY \"Gdate\"");
        return st;
    }
    const AnalyzeSource source(set);
    QStringList where;
    if (!source.condition().isEmpty())
        where << source.condition();
    if (!set.periodField.isEmpty()) {
        where << periodTerm(checkedField(source, set.periodField));
        st.binds.append({QStringLiteral("PeriodFrom"), from});
        st.binds.append({QStringLiteral("PeriodTo"), to});
    }
    if (set.lowStock)
        where << QStringLiteral("\"Jaego\" < \"Jukjung\"");
    if (conditions.size() > MaxConditions)
        throw Refusal(QStringLiteral("조건은 %1개까지 지정할 수 있습니다.").arg(MaxConditions));
    // Conditions are checked again here, so a caller may pass ones that did not come from
    // condition(). The number keeps the parameters apart: the second condition gets :Low2 and
    // :High2, both ends inclusive.
    for (int i = 0; i < conditions.size(); ++i) {
        const AnalyzeCondition checked =
            checkedCondition(source, conditions.at(i).field, conditions.at(i).from, conditions.at(i).to);
        const AnalyzeSource::Field field = checkedField(source, checked.field);
        const QString lo = QStringLiteral("Low%1").arg(i + 1), hi = QStringLiteral("High%1").arg(i + 1);
        where << QStringLiteral("%1 BETWEEN :%2 AND :%3").arg(field.column, lo, hi);
        st.binds.append({lo, bound(field.def, checked.from)});
        st.binds.append({hi, bound(field.def, checked.to)});
    }
    const AnalyzeSource::Field sort = checkedField(source, sortField);
    // Text keys sort as their indexes do (without regard to case), so an indexed order is read off the
    // index; the row id makes the order total, so the grid's windows meet without gaps or repeats.
    const bool text = sort.def.type == FieldType::Text || sort.def.type == FieldType::Memo;
    st.sql = source.selectFrom();
    if (!where.isEmpty())
        st.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // Taken before the ORDER BY is added, which a count does not need.
    st.countSql = st.sql;
    // The row id turns with the sort key, so rows with equal keys are reversed as well.
    st.sql += QStringLiteral(" ORDER BY %1, %2%3")
                  .arg(SqlDialect::textOrder(sort.column, text, descending), source.storedOrder(),
                       descending ? QStringLiteral(" DESC") : QString());
    return st;
}

// Parameters are set once the SQL that names them is in place, and before Open.
void AnalyzeQuery::open(TQuery* query, const Statement& statement) {
    query->SetSQL(statement.sql);
    query->SetWindowed(true);
    query->SetCountSQL(statement.countSql);
    for (const auto& [name, value] : statement.binds)
        query->ParamByName(name).SetValue(value);
    query->Open();
}
