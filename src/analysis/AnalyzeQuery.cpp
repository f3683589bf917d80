#include "analysis/AnalyzeQuery.h"

#include "platform/Refusal.h"
#include "store/Catalogue.h"
#include "store/Query.h"
#include "store/ResidentSeal.h"
#include "store/SqlDialect.h"
#include "store/SqlStatement.h"

#include <QStringList>

namespace {
// Every column but the sealed resident number's own: the browser, its exports and prints show the mask.
QString shownColumns(const TableDef& table) {
    QStringList columns;
    bool sealed = false;
    for (const FieldDef& field : table.fields) {
        if (ResidentSeal::isSealColumn(field.name))
            sealed = true;
        else
            columns << SqlStatement::quoted(field.name);
    }
    return sealed ? columns.join(QStringLiteral(", ")) : QStringLiteral("*");
}
} // namespace

namespace {

const FieldDef* fieldDef(const AnalyzeDataSet& set, const QString& name) {
    const TableDef* table = Catalogue::table(set.isDailySummary() ? QStringLiteral("Temp1") : set.table);
    return table && !name.trimmed().isEmpty() ? table->field(name) : nullptr;
}

bool numeric(FieldType type) {
    return type == FieldType::Integer || type == FieldType::Float || type == FieldType::AutoInc ||
           type == FieldType::Boolean;
}

const FieldDef& checkedField(const AnalyzeDataSet& set, const QString& name) {
    const FieldDef* def = fieldDef(set, name);
    if (!def)
        throw Refusal(QStringLiteral("'%1'은(는) 이 자료에 없는 필드입니다.").arg(name));
    return *def;
}

QVariant bound(const FieldDef& def, const QString& text) {
    if (!numeric(def.type))
        return text;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        throw Refusal(QStringLiteral("숫자 필드의 조건은 숫자로 입력하세요. (%1)").arg(text));
    return value;
}

} // namespace

QString AnalyzeQuery::fieldOf(const AnalyzeDataSet& set, const QString& name) {
    const FieldDef* def = fieldDef(set, name);
    return def ? def->name : QString();
}

bool AnalyzeQuery::isNumeric(const AnalyzeDataSet& set, const QString& field) {
    const FieldDef* def = fieldDef(set, field);
    return def && (def->type == FieldType::Integer || def->type == FieldType::Float);
}

AnalyzeCondition AnalyzeQuery::condition(const AnalyzeDataSet& set, const QString& field, const QString& from,
                                         const QString& to) {
    const FieldDef& def = checkedField(set, field);
    if (def.type == FieldType::Blob || def.type == FieldType::Graphic)
        throw Refusal(QStringLiteral("이 필드에는 조건을 지정할 수 없습니다."));
    AnalyzeCondition c{def.name, QString(from).remove(QLatin1Char(',')),
                       QString(to).remove(QLatin1Char(','))};
    bound(def, c.from);
    bound(def, c.to);
    return c;
}

AnalyzeQuery::Statement AnalyzeQuery::build(const AnalyzeDataSet& set, const QString& from, const QString& to,
                                            const QList<AnalyzeCondition>& conditions,
                                            const QString& sortField, bool descending) {
    Statement st;
    if (set.isDailySummary()) {
        st.sql = QStringLiteral("SELECT * FROM \"Temp1\" ORDER BY \"Gdate\"");
        return st;
    }
    QStringList where;
    if (!set.periodField.isEmpty()) {
        where << SqlStatement::quoted(checkedField(set, set.periodField).name) +
                     QStringLiteral(" BETWEEN :PeriodFrom AND :PeriodTo");
        st.binds.append({QStringLiteral("PeriodFrom"), from});
        st.binds.append({QStringLiteral("PeriodTo"), to});
    }
    if (set.lowStock)
        where << QStringLiteral("\"Jaego\" < \"Jukjung\"");
    if (conditions.size() > MaxConditions)
        throw Refusal(QStringLiteral("조건은 %1개까지 지정할 수 있습니다.").arg(MaxConditions));
    for (int i = 0; i < conditions.size(); ++i) {
        const AnalyzeCondition checked =
            condition(set, conditions.at(i).field, conditions.at(i).from, conditions.at(i).to);
        const FieldDef& def = checkedField(set, checked.field);
        const QString lo = QStringLiteral("Low%1").arg(i + 1), hi = QStringLiteral("High%1").arg(i + 1);
        where << QStringLiteral("%1 BETWEEN :%2 AND :%3").arg(SqlStatement::quoted(def.name), lo, hi);
        st.binds.append({lo, bound(def, checked.from)});
        st.binds.append({hi, bound(def, checked.to)});
    }
    const FieldDef& sort = checkedField(set, sortField);
    // Text keys sort as their indexes do (without regard to case), so an indexed order is read off the
    // index; the row id makes the order total, so the grid's windows meet without gaps or repeats.
    const bool text = sort.type == FieldType::Text || sort.type == FieldType::Memo;
    st.sql = QStringLiteral("SELECT %1 FROM %2")
                 .arg(shownColumns(*Catalogue::table(set.table)),
                      SqlStatement::quoted(Catalogue::table(set.table)->name));
    if (!where.isEmpty())
        st.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    st.countSql = st.sql;
    st.sql += QStringLiteral(" ORDER BY %1, %2%3")
                  .arg(SqlDialect::textOrder(SqlStatement::quoted(sort.name), text, descending),
                       SqlDialect::storedOrder(), descending ? QStringLiteral(" DESC") : QString());
    return st;
}

void AnalyzeQuery::open(TQuery* query, const Statement& statement) {
    query->SetSQL(statement.sql);
    query->SetWindowed(true);
    query->SetCountSQL(statement.countSql);
    for (const auto& [name, value] : statement.binds)
        query->ParamByName(name).SetValue(value);
    query->Open();
}
