#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <array>
#include <memory>

// Up to five SMTP deliveries at once through libcurl's multi interface, on a thread of their own: the
// window's thread only hands over work and takes the events, which arrive on it as signals, so a server
// that never greets or never answers cannot hold the window. The login is only made over TLS (STARTTLS
// on smtp://, or smtps://) with the server's certificate checked; a server without TLS is refused. An extra
// trusted CA file may be named (a shop's own mail server, the tests' server).
//
// Time-outs: a connection (with the server's greeting, TLS and login) within ConnectSeconds, every reply
// within ReplySeconds, a whole delivery within TimeoutSeconds.
//
// Error numbers: an SMTP reply of 500 and above is its code; a passing fault (4xx reply, no connection, a
// cut transfer, a time-out) is above 10000 and is tried again up to three times on the same slot; other
// faults (TLS missing, certificate, login refused) are libcurl's code and are not tried again.
class SmtpSlots : public QObject {
    Q_OBJECT
public:
    static constexpr int Slots = 5;
    static constexpr int Retries = 3;
    static constexpr int TimeoutSeconds = 200;
    static constexpr int ConnectSeconds = 30;
    static constexpr int ReplySeconds = 60;

    struct Account {
        QString server; // "host", "host:port", "smtp://host:port" or "smtps://host:port"
        QString user;
        QString password;
        QString caFile; // extra trusted CA certificates (PEM), optional
    };
    struct Timeouts {
        int connectSeconds = ConnectSeconds;
        int replySeconds = ReplySeconds;
        int deliverySeconds = TimeoutSeconds;
    };

    explicit SmtpSlots(QObject* parent = nullptr);
    ~SmtpSlots() override; // returns at once; deliveries under way are dropped

    void setAccount(const Account& account) { m_account = account; }
    void setSender(const QString& address) { m_sender = address; }
    void setTimeouts(const Timeouts& timeouts) { m_timeouts = timeouts; }
    // Starts a delivery of the message to the address on an idle slot.
    void sendOn(int slot, const QString& address, const QByteArray& message);
    bool busy(int slot) const;
    bool anyBusy() const;
    // Seconds the slot's delivery has been running ("Tick").
    int counter(int slot) const;
    // Ends every delivery at once, without waiting for any server; no events follow for them.
    void stop();

signals:
    void stateText(int slot, const QString& text);
    void sent(int slot, const QString& address);
    void failed(int slot, const QString& address, int error, const QString& text);
    // The slot is idle again after a delivery ended, sent or failed.
    void released(int slot);
    void protocol(const QString& line);

private:
    struct Worker;
    struct Shared;

    Account m_account;
    QString m_sender;
    Timeouts m_timeouts;
    std::shared_ptr<Shared> m_shared;
    quint64 m_generation = 1;
    std::array<bool, Slots> m_busy{};
    std::array<QElapsedTimer, Slots> m_started;
};
