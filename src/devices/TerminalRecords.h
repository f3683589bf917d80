#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

// The records the TP-3700 terminal engine exchanges with its owner.

struct TerminalSettings {
    uint8_t IdMode = 0;      // 0: 7-digit customer numbers on the card; 1: 9 digits
    uint8_t PrintMode = 1;   // 1: whole-width booking lines; 2: half-width lines, two per printed row
    uint16_t DownloadId = 1; // 1 to 999, sent with every issue
};

struct IssueRequest {
    uint8_t CardType = 1; // 1 normal card; 3 mark card
    uint8_t IssueDigit = 0;
    uint32_t CustomerId = 0;
    uint32_t Sum = 0;
    QStringList Lines; // the six heading lines
};

struct PrintRequest {
    uint8_t LineNo = 0; // the card's next free line; PrintCard stores the printed line number here
    uint32_t Sum = 0;
    QString Text;
};

struct CardInfo {
    uint8_t CardType = 0;
    uint8_t IssueDigit = 0;
    uint32_t CustomerId = 0;
    uint8_t LineNo = 0;
    uint32_t Sum = 0;
};
