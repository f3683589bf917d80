#pragma once
#include "platform/ReportDocument.h"

#include <QString>
#include <QStringList>

// The three printouts of the cash book for a period, each read through a query of its own (the cash
// book screen's list keeps the shared QrAnalyze) with the dates as parameters: the cash book with its
// balances, the totals per account, and the ledger per account (which leaves out entries whose code is no
// account, such as carried entries).
class CashBookReports {
public:
    enum class Choice { CashBook, AccountTotals, AccountLedger };

    static ReportDocument build(Choice choice, const QString& from, const QString& to);

private:
    static ReportDocument cashBook(const QString& from, const QString& to);
    static ReportDocument accountTotals(const QString& from, const QString& to);
    static ReportDocument accountLedger(const QString& from, const QString& to);
};
