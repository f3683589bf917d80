/*
 * Answers each command with one reply frame as it arrives, except that C70 gets none and C14 is
 * answered once a card is in the slot. The slot, the pending failure and the printed lines are
 * kept by the base class.
 */
#include "Kb205sSimulator.h"

using namespace CardFrame;

Kb205sSimulator::Kb205sSimulator(QObject* parent) : PrinterSimulator(Check::None, QByteArray(), parent) {}

void Kb205sSimulator::reply(const QByteArray& body) {
    send(build(body, Check::None));
}

// Reached from both C14 and a card's arrival, so either may come first; clearing the flag gives
// one report per wait.
void Kb205sSimulator::cardInserted() {
    if (!m_waiting || !m_stripe)
        return;
    m_waiting = false;
    reply(m_stripe->isEmpty() ? QByteArray("P6002") : "P3000" + m_stripe->left(10));
}

void Kb205sSimulator::command(const QByteArray& name, const QByteArray& data) {
    if (name == "C14") {
        m_waiting = true;
        cardInserted();
        return;
    }
    if (name == "C70")
        return;
    // Other commands leave a pending failure in place for the next C40 or C50.
    const QByteArray failure = name == "C40" || name == "C50" ? takeFailure() : QByteArray();
    if (!failure.isEmpty()) {
        reply("N00" + failure);
        return;
    }
    if (name == "C40" && m_stripe)
        m_stripe = data;
    else if (name == "C50")
        printLine(data, "JOHAB");
    else if (name == "C20") {
        if (m_stripe)
            emit note(QStringLiteral("card given back"));
        m_stripe.reset();
    }
    reply("P0000");
}
