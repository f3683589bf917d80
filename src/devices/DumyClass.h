#pragma once
#include "devices/FrameScanner.h"
#include "devices/SerialLine.h"
#include "devices/TerminalRecords.h"

#include <QObject>
#include <QPointer>

class TerminalNotification;

// The host side of the TP-3700 card terminal: frames the commands, checks them first, and turns every
// complete reply into a TerminalNotification posted to the owner. The engine knows nothing of customers.
// Operations return 0 on success, -1 when the line fails, or the refusal code of a check (65..76), whose
// log text TerminalTexts::result() gives. One command is outstanding at a time.
class TDumyClass : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxSum = 99999999;

    explicit TDumyClass(QObject* parent = nullptr);
    ~TDumyClass() override;

    int PortOpen(QObject* owner, int port);
    // The same on a device path (the simulators' pseudo-terminals).
    int PortOpenPath(QObject* owner, const QString& path);
    int PortClose();
    int SetInitial(const TerminalSettings& settings);
    int CheckTerminal();
    int Eject();
    int Buzzer(int pattern);
    int IssueCard(const IssueRequest& request);
    // Sends the stored print request (Print()); card type 1 only.
    int PrintCard(int cardType);
    int ShowLCD(const QString& first, const QString& second);
    QString GetInputValue(int length) const;

    PrintRequest& Print() { return m_print; }
    const TerminalSettings& Settings() const { return m_settings; }
    SerialLine& Line() { return m_line; }
    // The text shown by ShowLCD with two empty texts.
    static QString defaultTitle();

    // The bytes of a PrintCard text with a width and mode: cut on a character boundary (">" where a
    // double-byte character would be split), padded, placed in its half of the line. CP949.
    static QByteArray printText(const QString& text, int width);
    // Bytes of the six heading lines, each cut and padded to 50 bytes, in CP949.
    static QByteArray headingBlock(const QStringList& lines);

    // One chunk of received bytes (the line's poll hands them here).
    void receive(const QByteArray& chunk);

signals:
    // A reply was dropped because its BCC did not match (the bytes as received).
    void frameDropped(const QByteArray& frame);

private:
    int command(char letter, const QByteArray& data = QByteArray());
    bool sendRaw(const QByteArray& bytes);
    void dispatch(char letter, const QByteArray& data);
    void cardData(char letter, const QByteArray& data);
    void notify(TerminalNotification* notification);

    SerialLine m_line;
    FrameScanner m_scanner;
    QPointer<QObject> m_owner;
    QString m_lastCommand; // "ISSUE", "NORMALPRINT" or empty: what a "W" status completes
    TerminalSettings m_settings;
    IssueRequest m_issue;
    PrintRequest m_print;
    CardInfo m_card;
    QString m_input;
};
