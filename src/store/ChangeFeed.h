#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QSocketNotifier;

// What other counters commit to the shop's tables on a PostgreSQL server. Every shop table has a
// statement trigger that notifies Channel with the table's name; the server delivers it when the writing
// transaction commits, so a half-done booking is never seen. The feed listens on the program's
// connection and emits tableChanged() once per changed table, at most once per CoalesceMs: a counter
// booking a hundred lines makes the other counters refresh once, not a hundred times. Its own writes are
// not reported (the table objects know them already). On SQLite there is one counter and nothing to hear.
class ChangeFeed : public QObject {
    Q_OBJECT
public:
    static constexpr const char* Channel = "nuvik_changes";
    static constexpr int CoalesceMs = 150;

    static ChangeFeed& instance();
    ~ChangeFeed() override;

    // Tables whose rows belong to one counter's work in progress (baskets, report scratch): not announced.
    static bool announces(const QString& table);

    // Starts listening on the open server connection; does nothing on SQLite or without an event loop.
    void start();
    void stop();
    bool listening() const { return m_notifier != nullptr; }

signals:
    void tableChanged(const QString& table);
    // The idle connection's socket told that the server went away (ServerLink reconnects).
    void connectionBroken();

private:
    explicit ChangeFeed(QObject* parent);
    void readSocket();
    void collected();
    void deliver();

    QSocketNotifier* m_notifier = nullptr; // a child of the feed while it listens
    QTimer m_timer;
};
