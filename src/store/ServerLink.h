#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Keeps a server shop's counter connected through a lost connection (the server stopped or restarted, the
// network broke). The first statement that finds the connection broken, or the idle socket closing, starts
// it; it then tries libpq's reset without blocking the windows: a few tries spaced FirstTriesMs apart, then
// every AwayRetryMs while the server stays away, never in a busy loop. Once the server answers it makes
// the counter's scratch tables again, listens again for the other counters' changes and has every open
// table object read its rows again, so the screens show what the server kept: a booking the loss cut off
// was rolled back whole by the server, or committed whole before it. On SQLite it has nothing to do.
class ServerLink : public QObject {
    Q_OBJECT
public:
    static constexpr int FirstTries = 4;
    static constexpr int FirstTriesMs = 500;
    static constexpr int AwayRetryMs = 3000;
    // How long one reset may take before it counts as failed (the server host does not answer).
    static constexpr int ResetTimeoutMs = 3000;
    static constexpr int PollMs = 20;

    static ServerLink& instance();

    // The connection broke and has not come back yet.
    bool away() const { return m_away; }
    // How many times the connection came back since the program started.
    int restorations() const { return m_restorations; }

signals:
    // Once per loss, when the first tries failed: the server stays away for now.
    void stillAway();
    // The connection is back; lostScratch names the scratch tables (baskets) whose rows went with the old
    // session, awayMs how long the counter was without its server.
    void restored(const QStringList& lostScratch, qint64 awayMs);

private:
    explicit ServerLink(QObject* parent);
    void broke();
    void tryNow();
    void poll();
    void failedTry();
    void comeBack();

    QTimer m_timer;
    QElapsedTimer m_since;
    QElapsedTimer m_attempt;
    bool m_away = false;
    bool m_resetting = false;
    bool m_toldAway = false;
    int m_tries = 0;
    int m_restorations = 0;
};
