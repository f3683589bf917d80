/*
 * Builds the printable purchase reports from the SangpumIn ledger. The reports run their queries
 * on the one shared QrAnalyze, whose current row value() reads, so opening a query replaces the
 * result before it. The supplier summary therefore copies rows into lists between queries and
 * joins purchases and returns in a temporary table; the other reports go straight from the query
 * to report rows. The order of values in addRow must match the columns set before it, since
 * summary cells refer to columns by number.
 */
#include "stock/PurchaseReports.h"

#include "stock/SupplierAccounts.h"
#include "store/Dm.h"
#include "store/Query.h"
#include "store/SqlDialect.h"
#include "store/StoreError.h"
#include "store/TransactionGuard.h"

namespace {
TQuery& analyze() {
    if (!Dm)
        throw StoreError(QStringLiteral("The data module is not open."));
    return *Dm->QrAnalyze;
}

// Parameters can be bound only after SetSQL, as their names come from the statement's text.
// References from analyze() stay usable across calls because the same query object is reopened.
void openAnalyze(const QString& sql, const QList<std::pair<QString, QVariant>>& params) {
    TQuery& q = analyze();
    q.Close();
    q.SetSQL(sql);
    for (const auto& [name, value] : params)
        q.ParamByName(name).SetValue(value);
    q.Open();
}

// Reads from the row QrAnalyze stands on, so it is meaningful only inside a loop over that query.
QVariant value(const char* field) {
    return analyze().FieldByName(QLatin1String(field)).Value();
}

// One statement through the query layer on a query object of its own, so QrAnalyze keeps its result.
int exec(const QString& sql, const QList<std::pair<QString, QVariant>>& params = {}) {
    TQuery q(QStringLiteral("QrTemp"));
    q.SetSQL(sql);
    for (const auto& [name, value] : params)
        q.ParamByName(name).SetValue(value);
    return q.ExecSQL();
}

// Both ends are included, so equal dates select a single day. A statement using this clause must
// bind d1 and d2.
const QString& periodWhere() {
    static const QString where = QStringLiteral(" WHERE GDate >= :d1 AND GDate <= :d2");
    return where;
}
} // namespace

QStringList PurchaseReports::choiceCaptions() {
    return {QStringLiteral("기간 거래내역 출력"), QStringLiteral("기간 매입 내역 출력"),
            QStringLiteral("기간 반품 내역 출력"), QStringLiteral("거래처별 거래금액 출력"),
            QStringLiteral("거래처 거래 내역 출력")};
}

// The supplier ledger prints a heading that differs from its caption in the choice list. For the
// others the enum value is the position in choiceCaptions(), so both must keep the same order; a
// position outside the list gives an empty title.
QString PurchaseReports::title(Choice choice) {
    if (choice == Choice::SupplierLedger)
        return QStringLiteral("거래처별 거래 내역 출력");
    return choiceCaptions().value(int(choice));
}

// An empty result means there is no report to show. Only the supplier summary fills in error; the
// supplier ledger takes no period and covers all dates.
std::optional<ReportDocument> PurchaseReports::build(Choice choice, const QString& from, const QString& to,
                                                     QString* error) {
    switch (choice) {
    case Choice::Period:
    case Choice::PeriodPurchase:
    case Choice::PeriodReturn:
        return periodReport(choice, from, to);
    case Choice::SupplierSummary:
        return supplierSummary(from, to, error);
    case Choice::SupplierLedger:
        return supplierLedger();
    }
    return std::nullopt;
}

ReportDocument PurchaseReports::periodReport(Choice choice, const QString& from, const QString& to) {
    QString sql = QStringLiteral("SELECT Gdate, Ggubun, CompanyName, SangpumCode, SangpumName, Su, Danga, "
                                 "SumPay FROM SangpumIn") +
                  periodWhere();
    QList<std::pair<QString, QVariant>> params{{QStringLiteral("d1"), from}, {QStringLiteral("d2"), to}};
    if (choice != Choice::Period) {
        // The condition and its parameter are added together, because the unfiltered report has no
        // :kind to bind.
        sql += QStringLiteral(" AND Ggubun = :kind");
        params.append({QStringLiteral("kind"),
                       QString::fromUtf8(choice == Choice::PeriodPurchase ? SupplierAccounts::Purchase
                                                                          : SupplierAccounts::Return)});
    }
    openAnalyze(sql + QStringLiteral(" ORDER BY No"), params);

    ReportDocument report;
    report.setTitle(title(choice));
    report.setColumns(
        {ReportColumn(QStringLiteral("상품코드"), 16, Qt::AlignCenter),
         ReportColumn(QStringLiteral("상품명"), 42), ReportColumn::amount(QStringLiteral("단   가"), 20),
         ReportColumn(QStringLiteral("거래일"), 22, Qt::AlignCenter),
         ReportColumn(QStringLiteral("구 분"), 12, Qt::AlignCenter),
         ReportColumn(QStringLiteral("거래처"), 30), ReportColumn::amount(QStringLiteral("수  량"), 14),
         ReportColumn::amount(QStringLiteral("금  액"), 24)});
    TQuery& q = analyze();
    for (q.First(); !q.Eof(); q.Next())
        report.addRow({value("SangpumCode"), value("SangpumName"), value("Danga"), value("Gdate"),
                       value("Ggubun"), value("CompanyName"), value("Su"), value("SumPay")});
    // Columns count from 0, so {sum:7} totals the amount column. The caption covers columns 0 to
    // 5, and quantity, column 6, stays without a total.
    report.addSummary(ReportLine{ReportCell(QStringLiteral("합계"), 0, 6, Qt::AlignCenter),
                                 ReportCell(QStringLiteral("{sum:7}"), 7, 1, Qt::AlignRight)});
    return report;
}

std::optional<ReportDocument> PurchaseReports::supplierSummary(const QString& from, const QString& to,
                                                               QString* error) {
    const QList<std::pair<QString, QVariant>> period{{QStringLiteral("d1"), from},
                                                     {QStringLiteral("d2"), to}};
    const auto kind = [](const char* k) {
        return std::pair<QString, QVariant>(QStringLiteral("kind"), QString::fromUtf8(k));
    };
    // The purchases come one row per pair of code and name, already summed by the database.
    openAnalyze(
        QStringLiteral("SELECT CompanyCode, CompanyName, SUM(SumPay) AS Ip FROM SangpumIn") + periodWhere() +
            QStringLiteral(" AND Ggubun = :kind GROUP BY CompanyCode, CompanyName ORDER BY CompanyCode"),
        period + QList{kind(SupplierAccounts::Purchase)});
    QList<QVariantList> purchases;
    TQuery& q = analyze();
    // Copied out because the returns query further down reuses QrAnalyze and would discard this
    // result.
    for (q.First(); !q.Eof(); q.Next())
        purchases << QVariantList{value("CompanyCode"), value("CompanyName"), value("Ip")};
    q.Close();

    // The scratch table lives only for this report, on this counter's connection alone (a temporary table,
    // so two counters summing at once do not overwrite each other's); a left-over one goes first.
    TransactionGuard guard;
    // Only a failure to set up the scratch table becomes the message in error; a StoreError from
    // the later statements goes on to the caller. This exit leaves the guard without a commit.
    try {
        exec(QStringLiteral("DROP TABLE IF EXISTS %1\"Temp\"").arg(SqlDialect::tempSchema()));
        exec(QStringLiteral("CREATE TEMP TABLE \"Temp\" (\"Code\" DECIMAL(4,0), \"Sangho\" VARCHAR(20), "
                            "\"Ip\" DECIMAL(7,0) DEFAULT 0, \"bp\" DECIMAL(7,0) DEFAULT 0, "
                            "PRIMARY KEY (\"Code\"))"));
    } catch (const StoreError&) {
        if (error)
            *error = QString::fromUtf8(TempTableError);
        return std::nullopt;
    }
    // A supplier renamed within the period comes twice from the grouping above; its purchases are
    // added into its one row under the first name.
    for (const QVariantList& row : purchases)
        exec(
            QStringLiteral("INSERT INTO \"Temp\" (\"Code\", \"Sangho\", \"Ip\") VALUES (:code, :sangho, :ip) "
                           "ON CONFLICT(\"Code\") DO UPDATE SET \"Ip\" = \"Temp\".\"Ip\" + excluded.\"Ip\""),
            {{QStringLiteral("code"), row.at(0)},
             {QStringLiteral("sangho"), row.at(1)},
             {QStringLiteral("ip"), row.at(2)}});

    // Grouped by code alone, unlike the purchases: the name is already in the scratch table, and a
    // single sum per supplier lets the update below set bp instead of adding to it.
    openAnalyze(QStringLiteral("SELECT CompanyCode, SUM(SumPay) AS Bp FROM SangpumIn") + periodWhere() +
                    QStringLiteral(" AND Ggubun = :kind GROUP BY CompanyCode"),
                period + QList{kind(SupplierAccounts::Return)});
    QList<std::pair<QVariant, QVariant>> returns;
    for (q.First(); !q.Eof(); q.Next())
        returns.append({value("CompanyCode"), value("Bp")});
    // The rows are in the list now, so the query is closed before the updates start writing.
    q.Close();
    for (const auto& [code, bp] : returns)
        exec(QStringLiteral("UPDATE \"Temp\" SET \"bp\" = :bp WHERE \"Code\" = :code"),
             {{QStringLiteral("bp"), bp}, {QStringLiteral("code"), code}});
    guard.commit();

    // A temporary table outlives the commit on its own connection, so it can still be read here.
    // It also remains after the report, which is why the next run begins with a drop.
    openAnalyze(QStringLiteral("SELECT Code, Sangho, Ip, Bp FROM \"Temp\" ORDER BY Code"), {});
    ReportDocument report;
    report.setTitle(title(Choice::SupplierSummary));
    report.addTitleLine(ReportTexts{QStringLiteral("기간: %1 ~ %2").arg(from, to), QString(), QString()});
    report.setColumns({ReportColumn(QStringLiteral("거래처 코드"), 24, Qt::AlignCenter),
                       ReportColumn(QStringLiteral("거래처명"), 70),
                       ReportColumn::amount(QStringLiteral("입고금액"), 40),
                       ReportColumn::amount(QStringLiteral("반품금액"), 40)});
    for (q.First(); !q.Eof(); q.Next())
        report.addRow({value("Code"), value("Sangho"), value("Ip"), value("Bp")});
    // Purchases and returns are totalled separately, in columns 2 and 3; the caption spans the
    // code and name before them.
    report.addSummary(ReportLine{ReportCell(QStringLiteral("합계"), 0, 2, Qt::AlignCenter),
                                 ReportCell(QStringLiteral("{sum:2}"), 2, 1, Qt::AlignRight),
                                 ReportCell(QStringLiteral("{sum:3}"), 3, 1, Qt::AlignRight)});
    return report;
}

// The inner join leaves out suppliers without ledger rows. Sorting by supplier code first is
// essential, because the loop below starts a group whenever the code changes; No then keeps the
// rows of a supplier in ledger order.
ReportDocument PurchaseReports::supplierLedger() {
    openAnalyze(QStringLiteral("SELECT c.Code, c.Sangho, c.Tel, c.Fax, s.Gdate, s.Ggubun, s.SangpumName, "
                               "s.Danga, s.Su, s.SumPay FROM Company c JOIN SangpumIn s "
                               "ON c.Code = s.CompanyCode ORDER BY c.Code, s.No"),
                {});
    const QString reportTitle = title(Choice::SupplierLedger);
    ReportDocument report;
    report.setTitle(reportTitle);
    report.setPageHeader(
        ReportTexts{QStringLiteral("출력일: {date} {time}"), reportTitle, QStringLiteral("Page {page}")});
    report.setPageFooter(ReportTexts{});
    report.setColumns(
        {ReportColumn(QStringLiteral("거래일"), 24, Qt::AlignCenter),
         ReportColumn(QStringLiteral("구분"), 14, Qt::AlignCenter),
         ReportColumn(QStringLiteral("상품명"), 60), ReportColumn::amount(QStringLiteral("단가"), 26),
         ReportColumn::amount(QStringLiteral("수량"), 18), ReportColumn::amount(QStringLiteral("금액"), 30)});
    // Set once, before the rows, and used for the groups: codes 3, 3, 7 give two groups whose
    // footers count 2 and 1.
    report.addGroupFooter(ReportLine{ReportCell(QStringLiteral("총 {count}건 입니다."), 0, -1)});
    TQuery& q = analyze();
    QVariant group;
    bool first = true;
    for (q.First(); !q.Eof(); q.Next()) {
        const QVariant code = value("Code");
        // The flag opens the first group without relying on a comparison with the still unset
        // group value.
        if (first || code != group) {
            first = false;
            group = code;
            // The heading splits the six columns in half: code and name over columns 0 to 2,
            // telephone and fax right-aligned over 3 to 5. It must be added before the supplier's
            // first row.
            report.addGroup(ReportLine{
                ReportCell(QStringLiteral("거래처  %1  %2").arg(code.toString(), value("Sangho").toString()),
                           0, 3),
                ReportCell(QStringLiteral("TEL: %1    FAX: %2")
                               .arg(value("Tel").toString(), value("Fax").toString()),
                           3, 3, Qt::AlignRight)});
        }
        report.addRow({value("Gdate"), value("Ggubun"), value("SangpumName"), value("Danga"), value("Su"),
                       value("SumPay")});
    }
    return report;
}
