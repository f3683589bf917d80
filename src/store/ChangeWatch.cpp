/*
 * Decides by a fixed list of rules what a write to a table leaves in the change record, and hands
 * the result to ChangeRecord::write(). updated() compares the row before and after field by field,
 * deleted() and inserted() describe one row, and each turns the fields it may show into
 * "Field=value" text. Customers have no rule and take a path of their own. deleting() reads the
 * rows a condition takes and passes each to deleted(), so it has to run before the SQL that
 * removes them.
 */
#include "store/ChangeWatch.h"

#include "store/ChangeRecord.h"
#include "store/SqlStatement.h"

namespace {

// Only updated() consults fields and ignored; hidden holds for corrections, deletions and
// additions alike.
struct Rule {
    const char* table;
    const char* noun;     // "거래" -> "거래 수정", "거래 삭제"
    QStringList fields;   // the fields whose change is recorded; every field when empty
    QStringList ignored;  // fields only the program derives
    bool inserts = false; // adding a row is recorded too
    QStringList hidden;   // fields whose value never goes into the record
};

const QList<Rule>& rules() {
    // The usual rule: every field counts except the ignored ones, additions are not recorded and
    // nothing is hidden.
    const auto rule = [](const char* table, const char* noun, QStringList ignored = {}) {
        return Rule{table, noun, {}, std::move(ignored), false, {}};
    };
    // Sangpum lists the fields that count, so a product edited only elsewhere leaves no row.
    // UserList alone records additions and hides a field. A noun with its suffix must give a kind
    // that ChangeRecord::kinds() lists, or the filter cannot offer it.
    static const QList<Rule> all{
        rule("SangpumOut", "거래"),
        rule("Inout", "거래"),
        rule("Clinic", "거래"),
        rule("Cross", "거래"),
        rule("Pet", "거래", {QStringLiteral("Pic")}),
        rule("InoutChk", "거래"),
        rule("Account", "출납", {QStringLiteral("No2"), QStringLiteral("Janpay")}),
        rule("SangpumIn", "매입"),
        rule("Company", "거래처",
             {QStringLiteral("InPay"), QStringLiteral("BanPay"), QStringLiteral("JanPay")}),
        Rule{"Sangpum",
             "상품",
             {QStringLiteral("OutPay"), QStringLiteral("LastInPay"), QStringLiteral("Jaego"),
              QStringLiteral("Jukjung")},
             {},
             false,
             {}},
        Rule{"UserList", "작업자", {}, {}, true, {QStringLiteral("Passwd")}},
    };
    return all;
}

// Case is ignored because a server's layout carries lower-case names. The pointer goes into the
// static list and stays valid; nullptr means the table has no rule.
const Rule* ruleOf(const TableLayout& table) {
    for (const Rule& rule : rules())
        if (table.name.compare(QLatin1String(rule.table), Qt::CaseInsensitive) == 0)
            return &rule;
    return nullptr;
}

// What a row of the ledgers is, by its kind field: a customer's payment is booked among the sales, a
// return and a payment to a supplier among the purchases.
QString nounOf(const Rule& rule, const TableLayout& table, const QVariantList& row) {
    static const QList<std::pair<QString, QString>> byKind{{QStringLiteral("입금"), QStringLiteral("입금")},
                                                           {QStringLiteral("반품"), QStringLiteral("반품")},
                                                           {QStringLiteral("결재"), QStringLiteral("지급")}};
    const int kind = table.fieldIndex(QStringLiteral("Ggubun"));
    // A SangpumIn row whose Ggubun is "결재" gives "지급", so its correction is filed as "지급 수정".
    // Another value, or a table without the field, keeps the rule's noun.
    if (kind >= 0) {
        const QString value = row.value(kind).toString().trimmed();
        for (const auto& [stored, noun] : byKind)
            if (value == stored)
                return noun;
    }
    return QString::fromUtf8(rule.noun);
}

bool isCustomers(const TableLayout& table) {
    return table.name.compare(QLatin1String("Gomast"), Qt::CaseInsensitive) == 0;
}

const QStringList CustomerTotals{QStringLiteral("Incount"), QStringLiteral("Outpay"), QStringLiteral("MiPay"),
                                 QStringLiteral("BonusJanPay")};

bool listed(const QStringList& names, const QString& field) {
    return names.contains(field, Qt::CaseInsensitive);
}

bool isBlank(const QVariant& v) {
    if (v.isNull())
        return true;
    // Zero and false count as blank, and so does an empty text but not one of spaces. Other types,
    // such as dates or bytes, are blank only when null.
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isEmpty();
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        return v.toDouble() == 0;
    default:
        return false;
    }
}

// A field left empty and the empty value a post writes into it (0, "") are no change worth recording.
bool same(const QVariant& a, const QVariant& b) {
    // Blankness matters only when a side is null: null to 0 is no change, null to 5 is one, and so
    // is 5 to null.
    if (a.isNull() || b.isNull())
        return isBlank(a) && isBlank(b);
    return a == b;
}

// The catalogue's spelling: a server keeps table names in lower case.
QString nameOf(const TableLayout& table) {
    return table.def ? table.def->name : table.name;
}

QString valueText(const QVariant& value) {
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("(%1 bytes)").arg(value.toByteArray().size());
    return value.toString();
}

QString keyText(const TableLayout& table, const QVariantList& row, qint64 rowid = 0) {
    // A table without a primary key is identified by its rowid alias.
    QStringList key = table.primary;
    if (key.isEmpty() && !table.rowidAlias.isEmpty())
        key << table.rowidAlias;
    QStringList parts;
    for (const QString& name : key) {
        const int i = table.fieldIndex(name);
        const QVariant v = row.value(i);
        // After an insert the row may not hold its new number yet, so the rowid fills the gap: a
        // null No with rowid 57 gives "No=57". Without a rowid it gives "No=".
        parts << name + QLatin1Char('=') + (v.isNull() && rowid > 0 ? QString::number(rowid) : valueText(v));
    }
    return parts.join(QLatin1String("; "));
}

// Keeps the order of the names and passes over those the layout lacks.
QList<int> fieldsOf(const TableLayout& table, const QStringList& names) {
    QList<int> result;
    for (const QString& name : names)
        if (const int i = table.fieldIndex(name); i >= 0)
            result << i;
    return result;
}

// The fields a rule lets into the record, of those given.
QList<int> shown(const TableLayout& table, const Rule& rule, const QList<int>& fields) {
    QList<int> result;
    for (int i : fields)
        if (!listed(rule.hidden, table.fields.at(i).name))
            result << i;
    return result;
}

// Tells that a hidden field changed without its value, as in "Passwd=(바뀜)".
QString hiddenNote(const TableLayout& table, const Rule& rule, const QList<int>& fields) {
    QStringList changed;
    for (int i : fields)
        if (listed(rule.hidden, table.fields.at(i).name))
            changed << table.fields.at(i).name + QStringLiteral("=(바뀜)");
    return changed.join(QLatin1String("; "));
}

QString joined(const QString& a, const QString& b) {
    if (a.isEmpty())
        return b;
    return b.isEmpty() ? a : a + QStringLiteral("; ") + b;
}

void customerUpdated(const TableLayout& table, const QVariantList& before, const QVariantList& after) {
    const int gono = table.fieldIndex(QStringLiteral("Gono"));
    QList<int> changed;
    for (int i : fieldsOf(table, CustomerTotals))
        if (!same(before.value(i), after.value(i)))
            changed << i;
    // If the layout has no Gono, the index is -1, both values are null and this is false.
    const bool renumbered = !same(before.value(gono), after.value(gono));
    if (renumbered)
        changed.prepend(gono);
    if (changed.isEmpty())
        return;
    // One row covers both cases: a renumbering that also alters totals is filed as a renumbering
    // and lists the totals too. The key comes from the old row; going from 12 to 15 shows Gono=12
    // before and Gono=15 after.
    ChangeRecord::write(renumbered ? QStringLiteral("고객번호 변경") : QStringLiteral("고객 합계 수정"),
                        nameOf(table), keyText(table, before),
                        ChangeWatch::valuesText(table, before, changed),
                        ChangeWatch::valuesText(table, after, changed));
}

} // namespace

QString ChangeWatch::valuesText(const TableLayout& table, const QVariantList& values,
                                const QList<int>& fields) {
    QStringList parts;
    QList<int> which = fields;
    // An empty list means every field, hidden ones included, so a caller whose own selection came
    // out empty must not pass it on.
    if (which.isEmpty())
        for (int i = 0; i < table.fields.size(); ++i)
            which << i;
    for (int i : which)
        parts << table.fields.at(i).name + QLatin1Char('=') + valueText(values.value(i));
    return parts.join(QLatin1String("; "));
}

bool ChangeWatch::watches(const TableLayout& table) {
    return isCustomers(table) || ruleOf(table);
}

void ChangeWatch::updated(const TableLayout& table, const QVariantList& before, const QVariantList& after) {
    if (isCustomers(table)) {
        customerUpdated(table, before, after);
        return;
    }
    const Rule* rule = ruleOf(table);
    if (!rule)
        return;
    QList<int> changed;
    for (int i = 0; i < table.fields.size(); ++i) {
        const QString& name = table.fields.at(i).name;
        // A field must not be ignored and, where the rule lists fields, must be listed. An Account
        // row in which just Janpay differs therefore ends with nothing changed and no record.
        if (listed(rule->ignored, name) || (!rule->fields.isEmpty() && !listed(rule->fields, name)))
            continue;
        // Both lists follow the order of table.fields; an index past the end of one reads as null.
        if (!same(before.value(i), after.value(i)))
            changed << i;
    }
    if (changed.isEmpty())
        return;
    const QList<int> visible = shown(table, *rule, changed);
    const QString note = hiddenNote(table, *rule, changed);
    // Noun and key come from the old row, so a payment turned into a sale is still filed as a
    // payment's correction. When only the password changed, visible is empty and valuesText()
    // would write out every field with it; the checks leave the before text empty and the note
    // alone as the after text.
    ChangeRecord::write(nounOf(*rule, table, before) + QStringLiteral(" 수정"), nameOf(table),
                        keyText(table, before),
                        visible.isEmpty() ? QString() : valuesText(table, before, visible),
                        joined(visible.isEmpty() ? QString() : valuesText(table, after, visible), note));
}

void ChangeWatch::deleted(const TableLayout& table, const QVariantList& before) {
    if (isCustomers(table)) {
        // Who the customer was and what he owed, not his personal data.
        const QList<int> fields =
            fieldsOf(table, QStringList{QStringLiteral("Gono"), QStringLiteral("Name")} + CustomerTotals);
        ChangeRecord::write(QStringLiteral("고객 삭제"), nameOf(table), keyText(table, before),
                            valuesText(table, before, fields));
        return;
    }
    const Rule* rule = ruleOf(table);
    if (!rule)
        return;
    // Ignored and unlisted fields are recorded as well, since after a deletion the row can no
    // longer be looked up. The after text stays empty.
    QList<int> all;
    for (int i = 0; i < table.fields.size(); ++i)
        all << i;
    ChangeRecord::write(nounOf(*rule, table, before) + QStringLiteral(" 삭제"), nameOf(table),
                        keyText(table, before), valuesText(table, before, shown(table, *rule, all)));
}

void ChangeWatch::inserted(const TableLayout& table, qint64 rowid, const QVariantList& after) {
    const Rule* rule = ruleOf(table);
    if (!rule || !rule->inserts)
        return;
    QList<int> all;
    // The automatic number is left out of the values; the key carries it, from the rowid if need
    // be.
    for (int i = 0; i < table.fields.size(); ++i)
        if (table.fields.at(i).type != FieldType::AutoInc)
            all << i;
    ChangeRecord::write(QString::fromUtf8(rule->noun) + QStringLiteral(" 추가"), nameOf(table),
                        keyText(table, after, rowid), QString(),
                        valuesText(table, after, shown(table, *rule, all)));
}

void ChangeWatch::deleting(const QString& tableName, const QString& condition, const QVariantList& binds) {
    const std::shared_ptr<const TableLayout> table = TableLayout::of(tableName);
    if (!watches(*table))
        return;
    QStringList columns;
    // Selected in the layout's order, so that result column c belongs to field c below.
    for (const FieldDef& f : table->fields)
        columns << SqlStatement::quoted(f.name);
    SqlStatement st;
    // The condition enters the SQL as it stands, so values belong in binds, in the order of its
    // placeholders.
    st.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid")
                   .arg(columns.join(QLatin1String(", ")), SqlStatement::quoted(table->name), condition));
    st.bindAll(binds);
    QList<QVariantList> rows;
    while (st.step()) {
        QVariantList row;
        for (int c = 0; c < table->fields.size(); ++c)
            row << st.value(c, table->fields.at(c).type);
        rows << row;
    }
    st.reset();
    // Recording starts only once all rows are read and the query is reset, because each deleted()
    // runs its own queries and inserts on the database.
    for (const QVariantList& row : rows)
        deleted(*table, row);
}
