#pragma once
#include "devices/TerminalRecords.h"

#include <QEvent>

// A reply of the TP-3700, posted to the engine's owner and taken from its event queue after the serial
// event that parsed it has returned. The records are copies: the next command cannot change them.
class TerminalNotification : public QEvent {
public:
    static constexpr QEvent::Type Kind = QEvent::Type(QEvent::User + 3700);

    enum Code {
        Error = 101,         // value: the error letter
        CardFull = 103,      // card
        Identity = 105,      // value: the five-digit number (terminal ID, download ID)
        BlankCard = 106,     //
        Status = 111,        // value: the status letter
        InputValue = 113,    // value: the input's length
        IssuedCard = 114,    // card
        NeedsDownload = 115, //
        IssueComplete = 116, // issue
        PrintComplete = 117, // print
    };

    explicit TerminalNotification(int code) : QEvent(Kind), code(code) {}

    int code;
    int value = 0;
    CardInfo card;
    IssueRequest issue;
    PrintRequest print;
};
