#pragma once
#include "platform/ReportDocument.h"

#include <QString>
#include <QStringList>
#include <optional>

// The five printed reports over the supplier ledger, chosen on the print choice screen. Each is read
// through the shared query QrAnalyze with the dates (and the kind of row) as parameters, and laid out
// as a ReportDocument for the preview.
class PurchaseReports {
public:
    enum class Choice { Period, PeriodPurchase, PeriodReturn, SupplierSummary, SupplierLedger };

    // The captions of the choices, in order.
    static QStringList choiceCaptions();
    // The title printed on the report.
    static QString title(Choice choice);

    // The report for the period from..to ("YYYY-MM-DD", both included). Nothing, with the message for
    // the user in error, when the supplier summary cannot make its scratch table. StoreError for other
    // failures of the store.
    static std::optional<ReportDocument> build(Choice choice, const QString& from, const QString& to,
                                               QString* error = nullptr);

    static constexpr const char* TempTableError = "Table 생성도중 Error 발생!!!";
    static constexpr const char* TempTableErrorTitle = "알림";

private:
    static ReportDocument periodReport(Choice choice, const QString& from, const QString& to);
    static std::optional<ReportDocument> supplierSummary(const QString& from, const QString& to,
                                                         QString* error);
    static ReportDocument supplierLedger();
};
