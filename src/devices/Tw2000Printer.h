#pragma once
#include "devices/CardPrinter.h"

#include <QTimer>

// The TW-2000 (and ZP-2000) card printer on printer port 1: every command is answered by ACK, then the
// host asks with ENQ for the response ("P" done, "N" failed with a code). The DSR line tells that a card
// is in the slot. Phases: 0 idle, 2 card read, 4 reading, 5 printing, 6 card full.
class Tw2000Printer : public CardPrinter {
    Q_OBJECT
public:
    static constexpr int LastLine = 27; // a card is accepted while its next line is below it
    static constexpr int Width = 31;    // bytes of a printed heading line

    explicit Tw2000Printer(CardWorkspace& workspace, QObject* parent = nullptr);

    bool activate(int port);
    void afterBooking();
    void ready();
    void eject();
    void close();

    // One second each; tests shorten them.
    QTimer* watchTimer() { return &m_watch; }
    QTimer* removalTimer() { return &m_removal; }
    // The error text of a failure code.
    static QString errorText(const QString& code);
    static QByteArray frame(const QByteArray& command, const QByteArray& data = QByteArray());

protected:
    void reply(const QByteArray& frame) override;

private:
    void send(const QByteArray& command, const QByteArray& data = QByteArray());
    void fail(const QByteArray& frame);
    void cardRead(const QByteArray& frame);
    void printStep();
    void watch();
    void removal();
    QByteArray stripe(const QString& customer, int issue, int lines) const;

    QTimer m_watch;
    QTimer m_removal;
    bool m_awaitAck = false;
    bool m_inFlight = false; // a command sent whose response has not come yet
};
