#pragma once
#include "PtyDevice.h"
#include "devices/FrameScanner.h"

#include <QStringList>
#include <optional>

// What the simulated card printers share: the card in the slot with its stripe, the lines printed on it
// (decoded for people and tests), the commands received and a failure to report once.
class PrinterSimulator : public PtyDevice {
    Q_OBJECT
public:
    struct Printed {
        int line = 0;
        QString text; // after the line number, separators and columns shown as [1F], [1E]
    };

    PrinterSimulator(CardFrame::Check check, const QByteArray& singles, QObject* parent = nullptr);

    // An empty stripe, or the stripe data as the printer wrote it ("1001"... or "1"...).
    void insertCard(const QByteArray& stripe = QByteArray());
    bool cardInside() const { return m_stripe.has_value(); }
    QByteArray stripe() const { return m_stripe.value_or(QByteArray()); }
    // The next command that writes or prints fails with this two-digit code.
    void failNext(const QByteArray& code) { m_failNext = code; }

    const QList<Printed>& printed() const { return m_printed; }
    // Commands received, in order ("C14", "C10", "C40", ...).
    const QStringList& commands() const { return m_commands; }

protected:
    void onBytes(const QByteArray& chunk) override;
    virtual void single(char byte) { Q_UNUSED(byte); }
    virtual void command(const QByteArray& name, const QByteArray& data) = 0;
    virtual void cardInserted() {}
    // The failure code to answer now, when one is pending.
    QByteArray takeFailure() { return std::exchange(m_failNext, QByteArray()); }
    void printLine(const QByteArray& data, const char* charset);

    std::optional<QByteArray> m_stripe;
    QList<Printed> m_printed;
    QStringList m_commands;

private:
    FrameScanner m_scanner;
    QByteArray m_failNext;
};
