/*
 * Acknowledges each command at once but holds the result until the host asks for it with ENQ.
 * Commands act on the slot kept by the base class, and m_response carries the result between the
 * two steps.
 */
#include "Tw2000Simulator.h"

using namespace CardFrame;

Tw2000Simulator::Tw2000Simulator(QObject* parent)
    : PrinterSimulator(Check::AfterStx, QByteArray(1, ENQ), parent) {}

void Tw2000Simulator::single(char byte) {
    // Taking the response empties it, so a second ENQ without a new command gets nothing.
    if (byte == ENQ && !m_response.isEmpty())
        send(build(std::exchange(m_response, QByteArray()), Check::AfterStx));
}

void Tw2000Simulator::command(const QByteArray& name, const QByteArray& data) {
    send(QByteArray(1, ACK));
    const QByteArray failure = name == "C70" || name == "C90" || name == "C91" ? takeFailure() : QByteArray();
    if (!failure.isEmpty()) {
        // A failed command stops here, leaving the stripe and printed lines as they were.
        m_response = "N00" + failure;
        return;
    }
    // Replaces a response the host has not fetched yet.
    m_response = "P0000";
    if (name == "C61") {
        // the stripe from character 7 on; a blank card has none
        m_response += m_stripe && !m_stripe->isEmpty() ? *m_stripe : QByteArray("0");
    } else if (name == "C70" && m_stripe) {
        m_stripe = data;
    } else if (name == "C90" || name == "C91") {
        printLine(data, "CP949");
    } else if (name == "C00" || name == "C30") {
        if (m_stripe)
            emit note(QStringLiteral("card given back"));
        m_stripe.reset();
    }
}
