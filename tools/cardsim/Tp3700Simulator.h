#pragma once
#include "PtyDevice.h"
#include "devices/FrameScanner.h"

#include <QStringList>
#include <optional>

// The TP-3700 card terminal's side of its protocol: answers "O" with its identity, takes issues and
// booking prints on the card inside, reports every card inserted, and can be told to fail the next
// command with an error letter. What it printed is kept (decoded from Johab) for tests and people.
class Tp3700Simulator : public PtyDevice {
    Q_OBJECT
public:
    struct Card {
        bool blank = true;
        int type = 1;
        int issueDigit = 0;
        quint32 customerId = 0;
        int lineNo = 6; // next free line as the host counts it
        quint32 sum = 0;
    };
    struct Printed {
        int line = 0;
        quint32 sum = 0;
        QString text;
    };
    // Highest line number a card can print on; a card with no line left reports "g".
    static constexpr int LastLine = 30;

    explicit Tp3700Simulator(QObject* parent = nullptr);

    void setIdentity(int terminalId, int downloadId);
    // A terminal that does not answer "O" (its identity is never reported).
    void setSilent(bool silent) { m_silent = silent; }
    // Customer numbers of 9 digits on the card (the host's IdMode 1).
    void setWideIds(bool wide) { m_wide = wide; }
    void insertBlank();
    void insertIssued(quint32 customerId, int issueDigit, int lineNo = 6, quint32 sum = 0);
    // An issued card without a free line.
    void insertFull(quint32 customerId, int issueDigit, quint32 sum = 0);
    void removeCard() { m_card.reset(); }
    // The next issue or print is answered with the error letter instead of being done.
    void failNext(char letter) { m_failNext = letter; }
    // A reply frame with the terminal's BCC (for the noise and corruption cases of tests).
    static QByteArray frame(const QByteArray& body);
    void reply(const QByteArray& body) { send(frame(body)); }

    const std::optional<Card>& card() const { return m_card; }
    bool cardInside() const { return m_card.has_value(); }
    const QStringList& heading() const { return m_heading; }
    const QList<Printed>& printed() const { return m_printed; }
    // Command letters received, in order ("O", "I", "P", "X", ...).
    const QString& commands() const { return m_commands; }
    const QString& display() const { return m_display; }
    const QList<int>& buzzes() const { return m_buzzes; }

protected:
    void onBytes(const QByteArray& chunk) override;

private:
    void command(char letter, const QByteArray& data);
    void report();

    FrameScanner m_scanner{CardFrame::Check::FromStx};
    std::optional<Card> m_card;
    bool m_wide = false;
    bool m_silent = false;
    int m_terminalId = 1;
    int m_downloadId = 1;
    char m_failNext = 0;
    QStringList m_heading;
    QList<Printed> m_printed;
    QString m_commands;
    QString m_display;
    QList<int> m_buzzes;
};
