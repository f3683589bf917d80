/*
 * Builds the cash book's printed reports as ReportDocument objects. Each report opens its period
 * through openPeriod, copies the rows into columns, closes the query and then adds the closing
 * lines. Texts such as {count} and {sum:4} are placeholders left in the document, where the number
 * is a column's position counted from 0, so moving a column means changing them too. The reports
 * read the entries and write nothing to the book.
 */
#include "cashbook/CashBookReports.h"

#include "store/Dm.h"
#include "store/Query.h"
#include "store/StoreError.h"

namespace {

// Each report reads through a query of its own: the cash book screen's list stays on QrAnalyze.
void openPeriod(TQuery& q, const QString& sql, const QString& from, const QString& to) {
    // Checked before the query is touched, so a caller gets a StoreError it can handle when there
    // is no data module.
    if (!Dm)
        throw StoreError(QStringLiteral("The data module is not open."));
    q.SetSQL(sql);
    // The statement passed in must contain both :d1 and :d2. Both ends of the period are included
    // by the reports' conditions.
    q.ParamByName(QStringLiteral("d1")).SetAsString(from);
    q.ParamByName(QStringLiteral("d2")).SetAsString(to);
    q.Open();
}

// Hands on the field's value as it is, without turning it into text, so that amounts can still be
// summed by the report.
QVariant value(TQuery& q, const char* field) {
    return q.FieldByName(QLatin1String(field)).Value();
}

// Shared by the three reports. The braces are a placeholder, not a date put in at this point.
QString printDate() {
    return QStringLiteral("출력일: {date}");
}

} // namespace

// Picks the report for the user's choice. A new Choice needs its own case here.
ReportDocument CashBookReports::build(Choice choice, const QString& from, const QString& to) {
    switch (choice) {
    case Choice::CashBook:
        return cashBook(from, to);
    case Choice::AccountTotals:
        return accountTotals(from, to);
    case Choice::AccountLedger:
        return accountLedger(from, to);
    }
    // Reached by a value outside the listed choices, which yields an empty document.
    return {};
}

// Every entry of the period in book order, with the balance stored on it. Since No2 equals No,
// sorting by it matches the order in which the balances were computed, so the last column runs on
// from row to row.
ReportDocument CashBookReports::cashBook(const QString& from, const QString& to) {
    TQuery q(QStringLiteral("QrAccountReport"));
    openPeriod(q,
               QStringLiteral("SELECT GDate, GaejungCode, GaejungName, InOutText, Inpay, Outpay, "
                              "Janpay FROM Account WHERE GDate >= :d1 AND GDate <= :d2 "
                              "ORDER BY GDate, No2"),
               from, to);
    ReportDocument report;
    report.setTitle(QStringLiteral("현 금   출 납 부"));
    report.addTitleLine({from + QStringLiteral(" ~ ") + to, QString(), printDate()});
    report.setApprovalBoxes(
        {QStringLiteral("담당"), QStringLiteral("과장"), QStringLiteral("부장"), QStringLiteral("사장")});
    report.setColumns({ReportColumn(QStringLiteral("년월일"), 22, Qt::AlignCenter),
                       ReportColumn(QStringLiteral("계정코드"), 15, Qt::AlignCenter),
                       ReportColumn(QStringLiteral("계정명"), 26), ReportColumn(QStringLiteral("내용"), 40),
                       ReportColumn::amount(QStringLiteral("수입"), 22),
                       ReportColumn::amount(QStringLiteral("지출"), 22),
                       ReportColumn::amount(QStringLiteral("잔금"), 24)});
    // Summed here besides the placeholders, because the closing line needs income less expense and
    // no column holds that difference.
    double income = 0;
    double expense = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        income += q.FieldByName(QStringLiteral("Inpay")).AsFloat();
        expense += q.FieldByName(QStringLiteral("Outpay")).AsFloat();
        report.addRow({value(q, "GDate"), value(q, "GaejungCode"), value(q, "GaejungName"),
                       value(q, "InOutText"), value(q, "Inpay"), value(q, "Outpay"), value(q, "Janpay")});
    }
    q.Close();
    // The cells give a first column and a width in columns: 0 to 2, 3 to 4 and 5 to 6, which
    // covers the seven columns. {sum:4} is the income column and {sum:5} the expense column.
    report.addSummary(ReportLine{ReportCell(QStringLiteral("총 {count} 건"), 0, 3),
                                 ReportCell(QStringLiteral("수입합계: {sum:4}"), 3, 2, Qt::AlignRight),
                                 ReportCell(QStringLiteral("지출합계: {sum:5}"), 5, 2, Qt::AlignRight)});
    // The period's own income less expense, not the balance of its last entry. With 500 in the
    // book before the period, 100 received and 30 paid, this line shows 70 while the last row
    // shows 570.
    report.addSummary(ReportLine{ReportCell(
        QStringLiteral("잔금합계: ") + ReportDocument::amountText(income - expense), 3, -1, Qt::AlignRight)});
    return report;
}

// One row for each pair of code and name as written on the entries. An account whose entries carry
// two different names therefore takes two rows, each with its own sums.
ReportDocument CashBookReports::accountTotals(const QString& from, const QString& to) {
    TQuery q(QStringLiteral("QrAccountReport"));
    openPeriod(q,
               QStringLiteral("SELECT GaejungCode, GaejungName, SUM(Inpay) AS Income, SUM(Outpay) AS Expense "
                              "FROM Account WHERE GDate >= :d1 AND GDate <= :d2 "
                              "GROUP BY GaejungCode, GaejungName ORDER BY GaejungCode, GaejungName"),
               from, to);
    ReportDocument report;
    report.setTitle(QStringLiteral("계정별 합계"));
    report.addTitleLine({from + QStringLiteral(" ~ ") + to, QString(), printDate()});
    report.setColumns({ReportColumn(QStringLiteral("계정코드"), 20, Qt::AlignCenter),
                       ReportColumn(QStringLiteral("계정명"), 50),
                       ReportColumn::amount(QStringLiteral("수입금액"), 35),
                       ReportColumn::amount(QStringLiteral("지출금액"), 35),
                       ReportColumn::amount(QStringLiteral("잔여금액"), 35)});
    for (q.First(); !q.Eof(); q.Next()) {
        const double income = q.FieldByName(QStringLiteral("Income")).AsFloat();
        const double expense = q.FieldByName(QStringLiteral("Expense")).AsFloat();
        // The remainder is worked out per row and passed as a column of its own, so {sum:4} below
        // can total it like the other amounts.
        report.addRow({value(q, "GaejungCode"), value(q, "GaejungName"), income, expense, income - expense});
    }
    q.Close();
    report.addSummary(ReportLine{ReportCell(QStringLiteral("총 {count} 건입니다."), 0, 2),
                                 ReportCell(QStringLiteral("{sum:2}"), 2, 1, Qt::AlignRight),
                                 ReportCell(QStringLiteral("{sum:3}"), 3, 1, Qt::AlignRight),
                                 ReportCell(QStringLiteral("{sum:4}"), 4, 1, Qt::AlignRight)});
    return report;
}

// Entries listed under their account, with a subtotal for each. The account's name comes from
// GAEJUNG, not from the entry, so one code has one heading even if its entries carry differing
// names. The join leaves out entries whose code is not in GAEJUNG, and the totals at the end cover
// the rows listed.
ReportDocument CashBookReports::accountLedger(const QString& from, const QString& to) {
    TQuery q(QStringLiteral("QrAccountReport"));
    openPeriod(
        q,
        QStringLiteral("SELECT g.GaejungCode AS GaejungCode, g.GaejungName AS GaejungName, a.GDate AS GDate, "
                       "a.InOutText AS InOutText, a.Inpay AS Inpay, a.Outpay AS Outpay "
                       "FROM Account a JOIN GAEJUNG g ON g.GaejungCode = a.GaejungCode "
                       "WHERE a.GDate >= :d1 AND a.GDate <= :d2 ORDER BY g.GaejungCode, a.GDate, a.No2"),
        from, to);
    ReportDocument report;
    report.setTitle(QStringLiteral("계정별 원장"));
    report.setPageHeader({QString(), QString(), printDate()});
    report.setColumns({ReportColumn(QStringLiteral("번호"), 14, Qt::AlignCenter),
                       ReportColumn(QStringLiteral("년월일"), 26, Qt::AlignCenter),
                       ReportColumn(QStringLiteral("내용"), 70),
                       ReportColumn::amount(QStringLiteral("수입"), 32),
                       ReportColumn::amount(QStringLiteral("지출"), 32)});
    // The code of the group being filled, and the number of rows it has so far.
    QString group;
    int number = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString code = q.FieldByName(QStringLiteral("GaejungCode")).AsString();
        // A change of code starts a new group, which works because the query sorts by code first.
        // The test for 0 makes the first row open a group even if its code is empty and so equals
        // the initial value of group.
        if (number == 0 || code != group) {
            group = code;
            number = 0;
            report.addGroup(QStringLiteral("계정코드: ") + code + QStringLiteral("    계정명: ") +
                            q.FieldByName(QStringLiteral("GaejungName")).AsString());
        }
        // Numbering starts again at 1 in every group: codes 0001, 0001, 0002 give the numbers 1,
        // 2, 1. The heading must be added before this row, so that the row falls under it.
        report.addRow(
            {++number, value(q, "GDate"), value(q, "InOutText"), value(q, "Inpay"), value(q, "Outpay")});
    }
    q.Close();
    // Set once for the whole report, not per group inside the loop. Its placeholders are the same
    // as in the summary below: as a group footer they stand for the subtotal, and there for the
    // grand total. Columns 3 and 4 are income and expense.
    report.addGroupFooter(ReportLine{ReportCell(QStringLiteral("소계"), 0, 1, Qt::AlignCenter),
                                     ReportCell(QStringLiteral(" 총 {count} 건 입니다."), 1, 2),
                                     ReportCell(QStringLiteral("수입소계 {sum:3}"), 3, 1, Qt::AlignRight),
                                     ReportCell(QStringLiteral("지출소계 {sum:4}"), 4, 1, Qt::AlignRight)});
    report.addSummary(ReportLine{ReportCell(QStringLiteral("총계"), 0, 1, Qt::AlignCenter),
                                 ReportCell(QStringLiteral("총 {count} 건 입니다."), 1, 2),
                                 ReportCell(QStringLiteral("수입합계 {sum:3}"), 3, 1, Qt::AlignRight),
                                 ReportCell(QStringLiteral("지출합계 {sum:4}"), 4, 1, Qt::AlignRight)});
    return report;
}
