#pragma once
#include "devices/DumyClass.h"
#include "devices/TerminalRecords.h"
#include "sales/LastBooking.h"

#include <QObject>

class CardWorkspace;

// The customer workspace with a TP-3700 terminal: set-up on activation, the reactions to every
// notification of the terminal (card inserted, issued, printed, errors), the card step after a booking
// (issue a blank card, print the booking line on the member's card), the two terminal buttons and the
// closing. Every operation is traced with its result text.
//
// The issue count is posted when the terminal reports the card issued, not before: an issue that fails
// leaves the customer's count, and so his old card, as they were.
class Tp3700Workflow : public QObject {
    Q_OBJECT
public:
    explicit Tp3700Workflow(CardWorkspace& workspace, QObject* parent = nullptr);
    ~Tp3700Workflow() override;

    // Returns whether the terminal buttons work (a port is set).
    bool activate();
    void afterBooking();
    void ready();
    void eject();
    void close();

    TDumyClass& engine() { return m_engine; }
    bool cardPresent() const { return m_cardPresent; }
    bool blankCard() const { return m_blankCard; }

protected:
    bool event(QEvent* event) override;

private:
    void trace(const QString& operation, int result);
    bool identityOk();
    // A message of the terminal, one box at a time (DeviceNotices).
    static void tell(const QString& text, const QString& kind = QString());
    void identity(int number);
    void issuedCard(const CardInfo& card);
    void issue();
    void issueComplete(const IssueRequest& issue);
    void printBooking();
    void clearCard();
    void traceCard(const CardInfo& card, const QStringList& labels);

    CardWorkspace& m_workspace;
    TDumyClass m_engine;
    bool m_cardPresent = false;
    bool m_blankCard = false;
    QString m_cardCustomer;
    int m_downloadId = 0;
    double m_balance = 0;
    CardInfo m_card;
    TLastBooking m_booking; // the booking the card step prints, kept until the card reports its issue
    QString m_issuedTo;     // the customer whose card is being issued
    bool m_toldNoPort = false;
    bool m_toldNoRights = false;
};
