#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>

// Up to five SMTP deliveries at once through libcurl's multi interface, driven by a timer in the calling
// thread, so every event reaches the window on its own thread. The login is only made over TLS (STARTTLS
// on smtp://, or smtps://) with the server's certificate checked; a server without TLS is refused. An extra
// trusted CA file may be named (a shop's own mail server, the tests' server).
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

    struct Account {
        QString server; // "host", "host:port", "smtp://host:port" or "smtps://host:port"
        QString user;
        QString password;
        QString caFile; // extra trusted CA certificates (PEM), optional
    };

    explicit SmtpSlots(QObject* parent = nullptr);
    ~SmtpSlots() override;

    void setAccount(const Account& account) { m_account = account; }
    void setSender(const QString& address) { m_sender = address; }
    // Starts a delivery of the message to the address on an idle slot.
    void sendOn(int slot, const QString& address, const QByteArray& message);
    bool busy(int slot) const;
    bool anyBusy() const;
    // Seconds the slot's delivery has been running ("Tick").
    int counter(int slot) const;
    // Ends every delivery at once; no events follow for them.
    void stop();

signals:
    void stateText(int slot, const QString& text);
    void sent(int slot, const QString& address);
    void failed(int slot, const QString& address, int error, const QString& text);
    // The slot is idle again after a delivery ended, sent or failed.
    void released(int slot);
    void protocol(const QString& line);

private:
    struct Slot {
        void* handle = nullptr;
        struct curl_slist* recipients = nullptr;
        QString address;
        QByteArray message;
        qsizetype readAt = 0;
        QByteArray lastCommand;
        bool authing = false;
        int retries = 0;
        QElapsedTimer started;
        char errorText[256] = {};
    };

    void begin(int slot);
    void poll();
    void finish(int slot, int curlCode);
    void release(int slot);
    void traffic(int slot, bool out, const QByteArray& data);
    static size_t onRead(char* buffer, size_t size, size_t count, void* slot);
    static int onDebug(void* handle, int type, char* data, size_t size, void* self);

    Account m_account;
    QString m_sender;
    void* m_multi = nullptr;
    std::array<Slot, Slots> m_slots;
    QTimer m_timer;
};
