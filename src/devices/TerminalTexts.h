#pragma once
#include <QString>

// The texts of the TP-3700 terminal: the log text of an operation's result code and the message of a
// terminal error letter.
class TerminalTexts {
public:
    // "-> OK!!" for 0, "-> FAILED!!" for -1, "-> NOT INITIALIZE" for 65 ("A"), ...
    static QString result(int code);
    // "ERROR: 카드없음" for "m", ...; "ERROR: " and the letter for one the terminal does not define.
    static QString error(char letter);
    // Whether the terminal defines the error letter (the engine notifies only those).
    static bool knownError(char letter);
};
