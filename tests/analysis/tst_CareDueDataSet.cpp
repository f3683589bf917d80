// The analysis browser's "접종 예정": the latest dose of every pet's item with a next date, with the pet
// and its owner, limited by the next date, narrowed, sorted, counted by month, and read through indexes.
#include "CareDueShop.h"
#include "analysis/AnalyzeChartData.h"
#include "analysis/AnalyzeQuery.h"
#include "analysis/AnalyzeRows.h"
#include "analysis/AnalyzeSource.h"
#include "platform/Refusal.h"
#include "store/Dm.h"
#include "store/Query.h"
#include "support/QueryPlan.h"

#include <QtTest>

using Conditions = QList<QStringList>; // field, from, to as typed

namespace {

// The reference comes from dereferencing what at returns, so the CareDue number must name an
// existing data set.
const AnalyzeDataSet& careDue() {
    return *AnalyzeDataSet::at(AnalyzeDataSet::CareDue);
}

// Builds without opening, so the same statement can be listed, charted, summed or examined for its
// plan. Refusals from condition and build pass through to the caller, which the field test relies
// on.
AnalyzeQuery::Statement statement(const QString& from, const QString& to, const Conditions& typed = {},
                                  const QString& sort = QString(), bool descending = false) {
    QList<AnalyzeCondition> conditions;
    for (const QStringList& c : typed)
        conditions << AnalyzeQuery::condition(careDue(), c.at(0), c.at(1), c.at(2));
    return AnalyzeQuery::build(careDue(), from, to, conditions, sort.isEmpty() ? careDue().sortField : sort,
                               descending);
}

// "pet item next owner mobile" per row of the opened result.
QStringList lines(const AnalyzeQuery::Statement& st) {
    // Fields are joined with single spaces. A pet without an owner has empty Name and Handphone,
    // which would leave two spaces at the end; trimming gives "두부 종합백신 2024-06-01".
    TQuery* q = TDm::instance()->QrAnalyze;
    AnalyzeQuery::open(q, st);
    QStringList rows;
    for (q->First(); !q->Eof(); q->Next())
        rows << QStringList{q->FieldByName("PetName").AsString(), q->FieldByName("ItemName").AsString(),
                            q->FieldByName("NextDate").AsString(), q->FieldByName("Name").AsString(),
                            q->FieldByName("Handphone").AsString()}
                    .join(QLatin1Char(' '))
                    .trimmed();
    return rows;
}

} // namespace

class TestCareDueDataSet : public QObject {
    Q_OBJECT
private slots:
    void selectsTheDueRecords_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<Conditions>("conditions");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("expected");
        // The first and last rows fall exactly on the bounds 2024-05-20 and 2024-06-10. The pet in
        // the middle has no owner and must still be listed, so the join to the owner may not drop
        // it.
        QTest::newRow("a month of next dates, both ends inclusive")
            << "2024-05-20"
            << "2024-06-10" << Conditions{} << "" << false
            << QStringList{"보리 심장사상충 2024-05-20 김철수 010-1111-2222", "두부 종합백신 2024-06-01",
                           "나비 종합백신 2024-06-10 이영희 010-2222-3333"};
        QTest::newRow("from long ago: the overdue too, never a replaced dose")
            << "2000-01-01"
            << "2024-05-31" << Conditions{} << "" << false
            << QStringList{"초코 광견병 2024-04-01 김철수 010-1111-2222",
                           "보리 심장사상충 2024-05-20 김철수 010-1111-2222"};
        // Equal bounds make an exact match. The period is open wide here, so the condition alone
        // does the narrowing.
        QTest::newRow("narrowed by the owner's name")
            << "2000-01-01"
            << "2099-12-31" << Conditions{{"Name", "이영희", "이영희"}} << "" << false
            << QStringList{"나비 종합백신 2024-06-10 이영희 010-2222-3333"};
        // Either condition alone would let more through: several pets have this item, and owner
        // 00012 has several due records. Together they leave the one dose due in 2025.
        QTest::newRow("narrowed by the item and the pet's owner number")
            << "2000-01-01"
            << "2099-12-31" << Conditions{{"ItemName", "종합백신", "종합백신"}, {"Gono", "00012", "00012"}}
            << "" << false << QStringList{"보리 종합백신 2025-05-02 김철수 010-1111-2222"};
        // Descending by the pet's name gives 초코, 보리, 두부, 나비. 보리 appears once because its other
        // dose is due in 2025, outside this period.
        QTest::newRow("sorted on the pet, descending")
            << "2024-01-01"
            << "2024-12-31" << Conditions{} << "PetName" << true
            << QStringList{"초코 광견병 2024-04-01 김철수 010-1111-2222",
                           "보리 심장사상충 2024-05-20 김철수 010-1111-2222", "두부 종합백신 2024-06-01",
                           "나비 종합백신 2024-06-10 이영희 010-2222-3333"};
        QTest::newRow("SQL in a bound is only text")
            << "2000-01-01"
            << "2099-12-31" << Conditions{{"Name", "' OR 1=1 --", "' OR 1=1 --"}} << "" << false
            << QStringList{};
    }
    void selectsTheDueRecords() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(Conditions, conditions);
        QFETCH(QString, sort);
        QFETCH(bool, descending);
        QFETCH(QStringList, expected);
        CareDueShop shop;
        QCOMPARE(lines(statement(from, to, conditions, sort, descending)), expected);
    }

    // Pins the column list and its order, since a join could otherwise bring in every column of
    // its tables. "No" is delivered with each row but hidden from the user, so it has to stay in
    // the list.
    void fieldsAreTheJoinedColumnsOnly() {
        CareDueShop shop;
        TQuery* q = TDm::instance()->QrAnalyze;
        AnalyzeQuery::open(q, statement("2024-01-01", "2024-12-31"));
        QStringList names;
        for (int i = 0; i < q->FieldCount(); ++i)
            names << q->Fields(i).FieldName();
        QCOMPARE(names, (QStringList{"No", "PetNo", "NextDate", "Kind", "ItemName", "PetName", "PetKinds",
                                     "Gono", "Name", "Tel1", "Handphone", "Email", "GDate", "Dose", "LotNo",
                                     "GivenBy", "Place", "RemindDate", "RemindWay"}));
        QCOMPARE(q->FieldByName("PetNo").DataType(), FieldType::Integer);
        QCOMPARE(q->RecordCount(), 4);
        QCOMPARE(careDue().captionOf("NextDate"), QStringLiteral("다음예정일"));
        QVERIFY(careDue().hides("No"));
        // A field the joined tables have but the data set does not show is no field of it.
        QVERIFY(AnalyzeQuery::fieldOf(careDue(), "Juso11").isEmpty());
        // Latest decides which doses qualify, yet it is not offered as a field. It therefore
        // yields an empty name from fieldOf and a Refusal when used as the sort.
        QVERIFY(AnalyzeQuery::fieldOf(careDue(), "Latest").isEmpty());
        QVERIFY_THROWS_EXCEPTION(Refusal, AnalyzeQuery::condition(careDue(), "Juso11", "a", "b"));
        QVERIFY_THROWS_EXCEPTION(Refusal, statement("2024-01-01", "2024-12-31", {}, "Latest"));
    }

    void countedByMonthAndSummed() {
        CareDueShop shop;
        // One statement feeds all three figures, so chart and totals describe the same rows. The
        // wide period takes in all five due records.
        const AnalyzeQuery::Statement st = statement("2000-01-01", "2099-12-31");
        QList<std::pair<QString, double>> expected{
            {"2024-04", 1}, {"2024-05", 1}, {"2024-06", 2}, {"2025-05", 1}};
        // No amount field is given, so each figure is a number of rows. The months add up to 1 + 1
        // + 2 + 1 = 5, and a month without due doses gets no entry.
        QCOMPARE(AnalyzeChartData::byPeriod(st, "NextDate", QString(), AnalyzeChartData::Grouping::Month),
                 expected);
        // The names account for 3 + 1 = 4 of the five rows. The fifth belongs to the pet without
        // an owner, which gets no bar of its own.
        QCOMPARE(AnalyzeChartData::top(st, "Name", QString()),
                 (QList<std::pair<QString, double>>{{"김철수", 3}, {"이영희", 1}}));
        QCOMPARE(AnalyzeRows::sumAndCount(st, "PetNo").second, 5);
    }

    // The latest doses come off the index on (Latest, NextDate) in its order, the pet by its number and
    // the owner by the customer number's index, on either engine.
    void readThroughIndexes() {
        CareDueShop shop;
        const AnalyzeQuery::Statement st = statement("2024-05-01", "2024-05-31");
        QVariantList binds;
        QString sql = st.sql;
        // The plan helper takes its values by position, so the named placeholders become question
        // marks. The values must follow the order in which the placeholders stand in the SQL. With
        // no conditions in the statement, these two are the only ones.
        sql.replace(QStringLiteral(":PeriodFrom"), QStringLiteral("?"))
            .replace(QStringLiteral(":PeriodTo"), QStringLiteral("?"));
        const QString plan = QueryPlan::of(sql, {"2024-05-01", "2024-05-31"}).join('\n');
        // Fragments of the index names are searched without regard to case, as the engines may
        // print names differently. On failure the whole plan is shown.
        for (const char* index : {"idue", "igono"})
            QVERIFY2(plan.contains(QLatin1String(index), Qt::CaseInsensitive), qPrintable(plan));
        // These are the engines' own words for reading without a stored index: SQLite prints SCAN
        // for a pass over a table and AUTOMATIC for an index it builds just for the query, and
        // PostgreSQL prints Seq Scan.
        QVERIFY2(!plan.contains(QLatin1String("SCAN c"), Qt::CaseInsensitive) &&
                     !plan.contains(QLatin1String("Seq Scan"), Qt::CaseInsensitive) &&
                     !plan.contains(QLatin1String("AUTOMATIC"), Qt::CaseInsensitive),
                 qPrintable(plan));
        // The order by the next date is the index's own: no sort of the rows.
        QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")) && !plan.contains(QLatin1String("Sort")),
                 qPrintable(plan));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestCareDueDataSet)
#include "tst_CareDueDataSet.moc"
