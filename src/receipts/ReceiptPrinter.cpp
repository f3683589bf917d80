/*
 * Sends a finished document to the printer and judges from its status answers whether it came out.
 * Printing opens a link, asks the status, writes the encoded bytes and asks once more; the link
 * lives only for that one call. Each failure ends the run at once with a message for the operator.
 */
#include "receipts/ReceiptPrinter.h"

#include "platform/Clock.h"
#include "receipts/EscPos.h"
#include "receipts/ReceiptColumns.h"
#include "receipts/ReceiptLink.h"

#include <optional>

namespace {
const QString again = QStringLiteral("\r확인한 뒤 고객 관리의 내역에서 \"영수증 재발행\"으로 다시 인쇄할 수 "
                                     "있습니다.");

ReceiptPrinter::Result failed(const QString& text) {
    return {false, text};
}

// Why the printer cannot print now, from its answers; nothing when it can (or does not answer).
std::optional<QString> refusal(ReceiptLink& link, bool* answers) {
    const std::optional<char> status = link.ask(EscPos::PrinterStatus);
    *answers = status.has_value();
    if (!status)
        return std::nullopt;
    if (EscPos::isOffline(*status)) {
        const std::optional<char> paper = link.ask(EscPos::PaperStatus);
        if (paper && EscPos::isPaperOut(*paper))
            return QStringLiteral("영수증 프린터에 용지가 없습니다. 용지를 넣으세요.");
        return QStringLiteral(
            "영수증 프린터가 오프라인입니다. 덮개가 닫혀 있는지, 용지가 있는지 확인하세요.");
    }
    return std::nullopt;
}
} // namespace

ReceiptPrinter::Result ReceiptPrinter::print(const ReceiptDocument& document) const {
    QString error;
    const std::unique_ptr<ReceiptLink> link = ReceiptLink::open(m_settings, &error);
    if (!link)
        return failed(QStringLiteral("영수증을 인쇄하지 못했습니다.\r") + error);
    bool answers = false;
    // Nothing has been sent yet, so the receipt can be printed again without a half-printed copy.
    if (const std::optional<QString> why = refusal(*link, &answers))
        return failed(QStringLiteral("영수증을 인쇄하지 못했습니다. ") + *why + again);
    if (!link->write(EscPos::encode(document), &error))
        return failed(QStringLiteral("영수증을 인쇄하는 중에 영수증 프린터(%1)와의 연결이 끊어졌습니다.")
                          .arg(m_settings.target()) +
                      again + QStringLiteral("\r") + error);
    // Only a printer that answered before is expected to answer now. On a link that carries no
    // answers, a completed write counts as printed.
    if (answers) {
        bool stillAnswers = false;
        const std::optional<QString> why = refusal(*link, &stillAnswers);
        if (!stillAnswers)
            return failed(
                QStringLiteral("영수증을 인쇄하는 중에 영수증 프린터(%1)가 응답하지 않습니다. 영수증이 "
                               "인쇄되지 않았을 수 있습니다.")
                    .arg(m_settings.target()) +
                again);
        if (why)
            return failed(QStringLiteral("영수증이 끝까지 인쇄되지 않았을 수 있습니다. ") + *why + again);
    }
    return {true, {}};
}

ReceiptDocument ReceiptPrinter::testPage(const ReceiptSettings& settings) {
    ReceiptDocument doc(settings.columns);
    // The lines are laid out to the document's own width.
    const int w = doc.columns();
    doc.bold(ReceiptColumns::center(QStringLiteral("영수증 프린터 시험 인쇄"), w));
    doc.text(ReceiptColumns::rule(w));
    doc.text(ReceiptColumns::leftRight(QStringLiteral("연결"), settings.target(), w));
    doc.text(ReceiptColumns::leftRight(QStringLiteral("용지"),
                                       QStringLiteral("%1mm %2자").arg(settings.paperMm).arg(w), w));
    doc.text(ReceiptColumns::leftRight(
        QStringLiteral("일시"),
        Clock::todayText() + QLatin1Char(' ') + Clock::now().toString(QStringLiteral("hh:mm")), w));
    doc.text(ReceiptColumns::left(QStringLiteral("가나다라마바사아자차카타파하"), w));
    doc.text(ReceiptColumns::rule(w));
    // One character per column, so a column count that does not suit the paper shows at a glance.
    doc.text(QString(w, QLatin1Char('=')));
    doc.barcode(QStringLiteral("NUVIK"));
    doc.cut();
    return doc;
}
