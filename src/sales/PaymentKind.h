#pragma once
#include <QString>
#include <optional>

// How a booking was paid, stored in the booking row's PayGubun as its Korean text. Cash takes a shop's
// cash rate; a credit card and the payment screen's "카드" take the card rate; the other kinds earn no
// points by a rate.
enum class PayKind {
    Cash,   // "현금"
    Credit, // "신용카드": every booking screen but the payment screen
    Card,   // "카드": the payment of an amount owed
    Points, // "적립금": paid from the customer's points
    Owed,   // "미수금": left owing
    Payout, // "지급": points paid out
};

class PaymentKind {
public:
    static QString text(PayKind kind);
    // The kind whose text this is, blanks around it ignored; nothing for any other text.
    static std::optional<PayKind> fromText(const QString& text);
    // Whether the cash rate (false: the card rate) applies; only meaningful where earnsByRate().
    static bool isCash(PayKind kind) { return kind == PayKind::Cash; }
    static bool earnsByRate(PayKind kind) {
        return kind == PayKind::Cash || kind == PayKind::Credit || kind == PayKind::Card;
    }
};
