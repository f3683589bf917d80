#pragma once
#include "messaging/BatchPlan.h"

#include <QObject>
#include <QTimer>
#include <functional>

// One sending, batch after batch, driven by a timer so the window keeps painting, its log fills and it can
// be stopped after the current batch. A batch the service did not take because of an authentication,
// data, connection or transfer error is tried again (four tries) after a growing pause; a batch refused
// for good is given up; after "응답 없음" or a status the program does not know the batch is not sent
// again (the service may already have it) and counts as unconfirmed.
class SendingRun : public QObject {
    Q_OBJECT
public:
    // Submits batch number (1-based); returns the call's status.
    using Submit = std::function<int(int batchNumber, const SendList& batch)>;

    static constexpr int Tries = 4;

    SendingRun(QList<SendList> batches, Submit submit, QObject* parent = nullptr);

    // The pause after an accepted batch (2,000 ms) and the first pause before a retry (doubled each time).
    void setPauses(int acceptedMs, int retryMs) {
        m_acceptedPause = acceptedMs;
        m_retryPause = retryMs;
    }
    void start();
    // Ends the run once the batch under way is done; the batches after it are not sent.
    void stop() { m_stopRequested = true; }
    bool running() const { return m_running; }

    // Batch numbers (1-based) by their outcome.
    const QList<int>& accepted() const { return m_accepted; }
    const QList<int>& refused() const { return m_refused; }
    const QList<int>& unconfirmed() const { return m_unconfirmed; }
    const QList<int>& notSent() const { return m_notSent; }
    const QList<SendList>& batches() const { return m_batches; }
    bool stopped() const { return m_stopRequested; }

signals:
    void progress(int batchNumber);
    void logLine(const QString& line);
    void finished();

private:
    void step();
    void next(int pauseMs);
    void finish();

    QList<SendList> m_batches;
    Submit m_submit;
    QTimer m_timer;
    int m_acceptedPause = 2000;
    int m_retryPause = 1000;
    int m_current = 0; // index of the batch to submit
    int m_failures = 0;
    bool m_running = false;
    bool m_stopRequested = false;
    QList<int> m_accepted, m_refused, m_unconfirmed, m_notSent;
};
