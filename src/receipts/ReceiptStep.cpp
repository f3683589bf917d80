/*
 * Carries out the counter's receipt actions: it loads the settings afresh, has the document built
 * from stored data, prints it and shows what went wrong. Printer trouble comes back as a result
 * and store trouble as an exception; both end here as a message to the operator.
 */
#include "receipts/ReceiptStep.h"

#include "app/LoginState.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "receipts/ClosingSlip.h"
#include "receipts/ReceiptLayout.h"
#include "receipts/ReceiptPrinter.h"
#include "receipts/ReceiptSource.h"
#include "sales/PostedBooking.h"
#include "store/StoreError.h"

namespace {

QString operatorName() {
    return LoginState::current().LoginName;
}

void print(const ReceiptPrinter& printer, const ReceiptDocument& document) {
    const ReceiptPrinter::Result result = printer.print(document);
    if (!result.printed)
        Prompter::current().warning(result.message);
}

// The receipt is taken by value because the footer and the VAT choice are not in the stored rows;
// they come from the present settings and must be filled in before the layout.
void printReceipt(const ReceiptSettings& settings, Receipt receipt) {
    receipt.footer = settings.footer;
    receipt.vatBusiness = settings.vatBusiness;
    print(ReceiptPrinter(settings), ReceiptLayout::of(receipt, settings.columns, settings.openDrawer));
}

} // namespace

void ReceiptStep::afterBooking(const TPostedBooking& posted) {
    const ReceiptSettings settings = ReceiptSettings::load();
    // Checked before the store is read, so a counter without a printer does no extra work.
    if (!posted.Posted || !settings.isConfigured() || settings.when == ReceiptSettings::When::Never)
        return;
    try {
        const std::optional<Receipt> receipt = ReceiptSource::ofPosted(posted, operatorName());
        // The receipt is built before the question, so the operator is not asked about a booking
        // that has nothing to print.
        if (!receipt)
            return;
        if (settings.when == ReceiptSettings::When::Ask &&
            !Prompter::current().confirm(QStringLiteral("영수증을 인쇄할까요?")))
            return;
        printReceipt(settings, *receipt);
    } catch (const StoreError& e) {
        Prompter::current().warning(QStringLiteral("영수증을 만들지 못했습니다. 판매는 저장되었습니다.\r") +
                                    e.message());
    }
}

bool ReceiptStep::reprint(const QString& table, qint64 no) {
    const ReceiptSettings settings = ReceiptSettings::load();
    if (!settings.isConfigured()) {
        Prompter::current().information(QStringLiteral("영수증 프린터가 설정되어 있지 않습니다. 기초 설정의 "
                                                       "\"영수증 프린터\"에서 설정하세요."));
        return false;
    }
    try {
        const std::optional<Receipt> receipt = ReceiptSource::ofRow(table, no, operatorName());
        if (!receipt) {
            Prompter::current().information(QStringLiteral("영수증을 재발행할 내역을 선택하세요."));
            return false;
        }
        // True means a receipt was made and sent to printing. If the printer refuses, print shows
        // the warning and the result is still true.
        printReceipt(settings, *receipt);
        return true;
    } catch (const StoreError& e) {
        Prompter::current().warning(QStringLiteral("영수증을 만들지 못했습니다.\r") + e.message());
        return false;
    }
}

void ReceiptStep::closingSlip(const QString& date) {
    const ReceiptSettings settings = ReceiptSettings::load();
    try {
        const ClosingSlip::Figures figures = ClosingSlip::of(date);
        // There is no check for a configured printer here: with none set, opening the link fails
        // and its reason is shown.
        print(ReceiptPrinter(settings),
              ClosingSlip::layout(figures, settings.columns, operatorName(),
                                  Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm"))));
    } catch (const StoreError& e) {
        Prompter::current().warning(QStringLiteral("마감 정산을 만들지 못했습니다.\r") + e.message());
    }
}
