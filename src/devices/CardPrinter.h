#pragma once
#include "devices/FrameScanner.h"
#include "devices/SerialLine.h"

#include <QObject>
#include <QString>

class CardWorkspace;

// What the magnetic-stripe card printers (TW-2000, KB-205S) share: the line, the card state, the card's
// customer look-up, the booking amounts and the messages. Each printer adds its own frames and phases.
class CardPrinter : public QObject {
    Q_OBJECT
public:
    CardPrinter(CardWorkspace& workspace, FrameScanner scanner, QObject* parent = nullptr);

    SerialLine& line() { return m_line; }
    bool cardPresent() const { return m_cardPresent; }
    bool blankCard() const { return m_blankCard; }
    int phase() const { return m_phase; }
    // One second between a card given back and the wait for the next (tests shorten it).
    void setPauseMs(int ms) { m_pauseMs = ms; }

protected:
    // Opens the line on the port once; false when it is not open.
    bool openOnce(int port);
    virtual void reply(const QByteArray& frame) = 0;
    void trace(const QString& line);
    void message(const QString& text);
    // Makes the customer of a card current: the number as the card holds it, padded to the shop's width
    // first; false when no customer has it.
    bool findCardCustomer(const QString& number);
    // The text cut to the device's width on a character boundary.
    static QString fit(const QString& text, int width);
    // ",0" right-aligned; a negative balance is printed and stored as 0.
    static QString amount(double value, int width);
    static double printedBalance();

    CardWorkspace& m_workspace;
    SerialLine m_line;
    FrameScanner m_scanner;
    int m_phase = 0;
    int m_step = 0;
    int m_nextLine = 0;
    int m_cardIssue = 0;
    QString m_cardCustomer;
    bool m_cardPresent = false;
    bool m_blankCard = false;
    QString m_issuingTo; // the customer whose new issue count is posted once the stripe is written
    int m_pauseMs = 1000;

private:
    void receive(const QByteArray& chunk);
};
