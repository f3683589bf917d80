/*
 * Converts between a way of paying and its Korean text through one table that serves both
 * directions, so whatever text() gives is read back by fromText() as the same kind.
 */
#include "sales/PaymentKind.h"

#include <array>
#include <utility>

namespace {
const std::array<std::pair<PayKind, const char*>, 6>& kinds() {
    static const std::array<std::pair<PayKind, const char*>, 6> all{{
        {PayKind::Cash, "현금"},
        {PayKind::Credit, "신용카드"},
        {PayKind::Card, "카드"},
        {PayKind::Points, "적립금"},
        {PayKind::Owed, "미수금"},
        {PayKind::Payout, "지급"},
    }};
    return all;
}
} // namespace

QString PaymentKind::text(PayKind kind) {
    for (const auto& [k, text] : kinds())
        if (k == kind)
            return QString::fromUtf8(text);
    return QString();
}

std::optional<PayKind> PaymentKind::fromText(const QString& text) {
    // Only outer blanks are dropped; the rest must match an entry exactly.
    const QString wanted = text.trimmed();
    for (const auto& [k, t] : kinds())
        if (wanted == QString::fromUtf8(t))
            return k;
    return std::nullopt;
}
