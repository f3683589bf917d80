#pragma once
#include "devices/CardPrinter.h"

// The KB-205S card printer on printer port 3: frames without BCC or handshake; it reports a card by
// itself once asked to wait for one ("C14"). Phases: 0 waiting for a card, 1 issuing, 2 reading the card
// data, 3 card given back, 4 printing a booking.
class Kb205sPrinter : public CardPrinter {
    Q_OBJECT
public:
    static constexpr int LastLine = 26; // a card is accepted while its next line is below it
    static constexpr int Width = 45;    // bytes of a printed heading line

    explicit Kb205sPrinter(CardWorkspace& workspace, QObject* parent = nullptr);

    bool activate(int port);
    void afterBooking();
    void ready();
    void eject();
    void close();

    static QString errorText(const QString& code);
    static QByteArray frame(const QByteArray& command, const QByteArray& data = QByteArray());

protected:
    void reply(const QByteArray& frame) override;

private:
    // shown: the data as the trace shows it (the text before its Johab conversion).
    void send(const QByteArray& command, const QByteArray& data = QByteArray(),
              const QByteArray& shown = QByteArray());
    void giveBack(const QString& why);
    void waiting(const QByteArray& frame);
    void cardData();
    void printLine(int line, char separator, const QByteArray& column, const QString& text);
    void bookingLine();
    void heading(int step);
    void later(const std::function<void()>& action);

    QByteArray m_cardData;
};
