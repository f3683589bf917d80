#include "analysis/DailySummary.h"

#include "store/Dm.h"
#include "store/Query.h"
#include "store/Table.h"
#include "store/TransactionGuard.h"

#include <QStringList>

namespace {

// One step: the rows of `table` whose `date` lies in the period and that pass `filter`, grouped by date;
// each listed Temp1 column receives the sum of its expression.
struct Step {
    const char* table;
    const char* date;
    const char* filter;
    QList<QPair<const char*, const char*>> sums; // Temp1 column, summed expression
};

QList<QPair<const char*, const char*>> paid(const char* business, const char* amount, const char* received) {
    return {{business, amount}, {"TotalPay", amount}, {received, "InPay"}, {"MisuPay", "MiPay"}};
}

QList<QPair<const char*, const char*>> owing(const char* business) {
    return {{business, "OutPay"}, {"TotalPay", "OutPay"}, {"MisuPay", "MiPay"}};
}

QList<QPair<const char*, const char*>> points(const char* business) {
    return {{business, "OutPay"}, {"TotalPay", "OutPay"}, {"PointPay", "-BonusPoint"}};
}

const char* const Cash = "\"PayGubun\" = '현금'";
const char* const Card = "\"PayGubun\" = '신용카드'";
const char* const Owing = "\"PayGubun\" = '미수금'";
const char* const UsesPoints = "\"BonusPoint\" < 0 AND \"PayGubun\" IN ('적립금', '지급')";

// The sixteen steps, in the gauge's order; a step may run more than one statement.
QList<QList<Step>> steps() {
    return {
        {{"Pet", "SalesDay", Cash, paid("PetPay", "SalesPay", "CashPay")}},
        {{"Pet", "SalesDay", Card, paid("PetPay", "SalesPay", "CreditPay")}},
        {{"SangpumOut", "GDate", Cash, paid("SangpumPay", "OutPay", "CashPay")}},
        {{"SangpumOut", "GDate", Card, paid("SangpumPay", "OutPay", "CreditPay")},
         // payments of amounts owed made by card
         {"SangpumOut", "GDate", "\"PayGubun\" = '카드'", {{"CreditPay", "InPay"}}}},
        {{"SangpumOut", "GDate", UsesPoints, points("SangpumPay")}},
        {{"SangpumOut", "GDate", Owing, owing("SangpumPay")}},
        {{"Inout", "GDate", Cash, paid("SisulPay", "OutPay", "CashPay")}},
        {{"Inout", "GDate", Card, paid("SisulPay", "OutPay", "CreditPay")}},
        {{"Inout", "GDate", UsesPoints, points("SisulPay")}},
        {{"Clinic", "GDate", Cash, paid("ClinicPay", "OutPay", "CashPay")}},
        {{"Clinic", "GDate", Card, paid("ClinicPay", "OutPay", "CreditPay")}},
        {{"Clinic", "GDate", Owing, owing("ClinicPay")}},
        {{"Cross", "GDate", Cash, paid("CrossPay", "OutPay", "CashPay")}},
        {{"Cross", "GDate", Card, paid("CrossPay", "OutPay", "CreditPay")}},
        {{"InoutChk", "OutTime", Cash, paid("HotelPay", "OutPay", "CashPay")}},
        {{"InoutChk", "OutTime", Card, paid("HotelPay", "OutPay", "CreditPay")}},
    };
}

// The group sums added into Temp1's row of their date, or a new row for a date not there yet. A sum of 0
// leaves an empty column empty, so a day shows only what happened on it.
QString statement(const Step& step) {
    QStringList columns, values, updates;
    QMap<QString, QStringList> summed; // TotalPay takes the amount once per step
    for (const auto& [column, expression] : step.sums)
        summed[QString::fromLatin1(column)] << QStringLiteral("sum(%1)").arg(QString::fromUtf8(expression));
    for (auto it = summed.cbegin(); it != summed.cend(); ++it) {
        const QString column = QLatin1Char('"') + it.key() + QLatin1Char('"');
        columns << column;
        values << QStringLiteral("nullif(coalesce(%1, 0), 0)").arg(it.value().join(QLatin1String(" + ")));
        // The stored row's value named with its table: a bare name is ambiguous to PostgreSQL here.
        updates << QStringLiteral("%1 = CASE WHEN excluded.%1 IS NULL THEN \"Temp1\".%1 "
                                  "ELSE coalesce(\"Temp1\".%1, 0) + excluded.%1 END")
                       .arg(column);
    }
    const QString date = QLatin1Char('"') + QString::fromLatin1(step.date) + QLatin1Char('"');
    return QStringLiteral("INSERT INTO \"Temp1\" (\"Gdate\", %1) SELECT %2, %3 FROM \"%4\" "
                          "WHERE %2 BETWEEN :PeriodFrom AND :PeriodTo AND %2 <> '' AND %5 GROUP BY %2 "
                          "ON CONFLICT (\"Gdate\") DO UPDATE SET %6")
        .arg(columns.join(QLatin1String(", ")), date, values.join(QLatin1String(", ")),
             QString::fromLatin1(step.table), QString::fromUtf8(step.filter),
             updates.join(QLatin1String(", ")));
}

// The steps of one source table read back as group sums in one statement: each step's filter picks the
// rows its expressions add up, so a column is the sum over the steps that fill it. The key of a group is
// the start of its date (the day, or the month with keyLength 7).
struct SourceSums {
    QString sql;
    QStringList columns; // the Temp1 columns, in the order the statement returns them after the key
};

QList<SourceSums> sourceStatements(int keyLength) {
    QMap<QString, QList<Step>> bySource; // "table|date" -> its steps, in order
    QStringList order;
    for (const QList<Step>& stepStatements : steps())
        for (const Step& step : stepStatements) {
            const QString key =
                QString::fromLatin1(step.table) + QLatin1Char('|') + QString::fromLatin1(step.date);
            if (!bySource.contains(key))
                order << key;
            bySource[key] << step;
        }
    QList<SourceSums> result;
    for (const QString& key : order) {
        const QList<Step>& source = bySource.value(key);
        QMap<QString, QStringList> summed;
        QStringList filters;
        for (const Step& step : source) {
            const QString filter = QString::fromUtf8(step.filter);
            filters << QLatin1Char('(') + filter + QLatin1Char(')');
            for (const auto& [column, expression] : step.sums)
                summed[QString::fromLatin1(column)]
                    << QStringLiteral("coalesce(sum(CASE WHEN %1 THEN %2 END), 0)")
                           .arg(filter, QString::fromUtf8(expression));
        }
        SourceSums s;
        QStringList values;
        for (auto it = summed.cbegin(); it != summed.cend(); ++it) {
            s.columns << it.key();
            values << it.value().join(QLatin1String(" + "));
        }
        const QString date = QLatin1Char('"') + QString::fromLatin1(source.first().date) + QLatin1Char('"');
        s.sql =
            QStringLiteral("SELECT substr(%1, 1, %2) AS Period, %3 FROM \"%4\" WHERE %1 BETWEEN :PeriodFrom "
                           "AND :PeriodTo AND %1 <> '' AND (%5) GROUP BY substr(%1, 1, %2)")
                .arg(date)
                .arg(keyLength)
                .arg(values.join(QLatin1String(", ")), QString::fromLatin1(source.first().table),
                     filters.join(QLatin1String(" OR ")));
        result << s;
    }
    return result;
}

} // namespace

QMap<QString, DailySummary::Sums> DailySummary::sums(const QString& from, const QString& to, int keyLength) {
    QMap<QString, Sums> result;
    TQuery q(QStringLiteral("QrSummary"));
    for (const SourceSums& source : sourceStatements(keyLength)) {
        q.SetSQL(source.sql);
        q.ParamByName(QStringLiteral("PeriodFrom")).SetAsString(from);
        q.ParamByName(QStringLiteral("PeriodTo")).SetAsString(to);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            Sums& sums = result[q.Fields(0).AsString()];
            for (int i = 0; i < source.columns.size(); ++i)
                sums[source.columns.at(i)] += q.Fields(i + 1).AsFloat();
        }
        q.Close();
    }
    return result;
}

void DailySummary::run(const QString& from, const QString& to, const Progress& progress) {
    TDm* dm = TDm::instance();
    TQuery* total = dm->QrTotal;
    const bool temp1Open = dm->DbTemp1->Active();
    dm->DbTemp1->Close();
    if (progress)
        progress(0);
    {
        TransactionGuard guard;
        total->Close();
        total->SetSQL(QStringLiteral("DELETE FROM \"Temp1\""));
        total->ExecSQL();
        const QList<QList<Step>> all = steps();
        for (int k = 0; k < all.size(); ++k) {
            for (const Step& step : all.at(k)) {
                total->SetSQL(statement(step));
                total->ParamByName(QStringLiteral("PeriodFrom")).SetAsString(from);
                total->ParamByName(QStringLiteral("PeriodTo")).SetAsString(to);
                total->ExecSQL();
            }
            if (progress)
                progress(k + 1);
        }
        guard.commit();
    }
    if (temp1Open)
        dm->DbTemp1->Open();
}
