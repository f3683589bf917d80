#pragma once
#include "customers/screens/WorkspaceScreens.h"

#include <QString>
#include <optional>

class TDataSet;

// What each booking button of the customer workspace checks and prepares before its screen opens, and
// what runs around it: the greeting before, the card step after.
class BookingButtons {
public:
    enum class Button { Pet, Sales, Sisul, Clinic, Cross, Care, Checkout, Inpay, Service };

    static QString noPetMessage() {
        return QStringLiteral("등록된 애완동물이 없습니다.\r\r애완동물을 먼저 등록하세요");
    }
    static QString noBoarderMessage() { return QStringLiteral("입실한 애완동물이 없습니다."); }

    static WorkspaceScreen screenOf(Button button);
    // Whether the greeting check runs before the screen, and the card step after it.
    static bool greets(Button button);
    static bool printsOnCard(Button button);

    // The refusal of the checks made before the greeting: nothing when the button may go on, an empty
    // text for a silent refusal, else the message to show.
    static std::optional<QString> refusalBeforeGreeting(Button button);
    // The check made after the greeting (the pet check of the check-in).
    static std::optional<QString> refusalAfterGreeting(Button button);

    // Appends the row the screen fills, with the values it starts from; returns its data set (nullptr
    // when the screen starts from nothing). The caller cancels it if the screen leaves it unposted.
    static TDataSet* prepare(Button button);
};
