/*
 * Submits batches one at a time from a single-shot timer. start() and next() only arm the timer;
 * step() makes at most one submission per shot, files the batch as accepted, refused or
 * unconfirmed, and arms the timer again for the next batch or a retry. The end of the list and a
 * stop request both lead to finish().
 */
#include "messaging/SendingRun.h"

#include "messaging/GatewayCodes.h"

SendingRun::SendingRun(QList<SendList> batches, Submit submit, QObject* parent)
    : QObject(parent), m_batches(std::move(batches)), m_submit(std::move(submit)) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SendingRun::step);
}

void SendingRun::start() {
    m_running = true;
    m_current = 0;
    m_failures = 0;
    m_timer.start(0);
}

void SendingRun::next(int pauseMs) {
    ++m_current;
    m_failures = 0;
    m_timer.start(m_current < m_batches.size() ? pauseMs : 0);
}

void SendingRun::step() {
    if (m_current >= m_batches.size() || m_stopRequested) {
        finish();
        return;
    }
    const int number = m_current + 1;
    const int status = m_submit(number, m_batches.at(m_current));
    if (status == 1) {
        m_accepted << number;
        emit progress(number);
        next(m_acceptedPause);
        return;
    }
    emit logLine(QStringLiteral("발송 [%1] : ").arg(number) + GatewayCodes::callStatusText(status));
    switch (GatewayCodes::refusal(status)) {
    case GatewayCodes::Refusal::Retry:
        if (++m_failures < Tries) {
            // With the default 1,000 ms the pauses are 1,000, 2,000 and 4,000 ms; the fourth
            // failure in a row reaches Tries and the batch counts as refused.
            m_timer.start(m_retryPause << (m_failures - 1));
            return;
        }
        m_refused << number;
        break;
    case GatewayCodes::Refusal::Refused:
        m_refused << number;
        break;
    case GatewayCodes::Refusal::Unconfirmed:
        m_unconfirmed << number;
        break;
    }
    next(0);
}

void SendingRun::finish() {
    // After a full run m_current equals the size and nothing is added; a stop before index 2 of 5
    // batches lists 3, 4 and 5.
    for (int i = m_current; i < m_batches.size(); ++i)
        m_notSent << i + 1;
    m_running = false;
    emit finished();
}
