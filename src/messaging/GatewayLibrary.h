#pragma once
#include <QByteArray>
#include <QLibrary>
#include <QObject>
#include <QString>
#include <array>

// Result reports of the gateway, handed to the user-interface thread. The library calls its result
// callback on a thread of its own; the report is queued to this object, which lives in the thread that
// first asked for it (the user-interface thread), and arrives there as the signal.
class GatewayResults : public QObject {
    Q_OBJECT
public:
    static GatewayResults* instance();
signals:
    void arrived(int resultCode, int sequence, int charge);
};

// The messaging service's client library, loaded at run time from the path in Nuvik.ini. Its five
// functions are resolved by name; texts are handed over as zero-terminated CP949 bytes. A library or a
// function that is missing leaves the loader unloaded with a Korean reason, never a crash.
class GatewayLibrary {
public:
    struct UserInfo {
        int status = 0;
        int resultCode = -1;
        QString account;
        QString senderName;
        QString mobile;
        bool valid() const { return status == 1 && resultCode == 0; }
    };
    struct MoneyStatus {
        int status = 0;
        int resultCode = -1;
        std::array<int, 11> values{};
        int accountState() const { return values[0]; }
        int paymentMethod() const { return values[1]; }
        int balance() const { return values[3]; }
        bool valid() const { return status == 1 && resultCode == 0; }
    };
    // One batch for fn_x_submit_2, in its argument order.
    struct Submission {
        int kind = 1; // 1 SMS, 2 voice
        QString userId;
        QString domain;
        QString serviceNumber;
        QString clientAddress;
        int batchNumber = 1;
        QString subject;
        QString sendingTime; // YYYYMMDDhhmmss
        QString replyNumber;
        int answerCount = 0;
        int recipientCount = 0;
        QByteArray batchText; // CP949 already
        QString smsText;
        QString voiceText;
    };

    // Nuvik.ini, section "Xroshot": "Library" (default libx_msggate_r.so; a relative name is looked for in
    // the program directory first, then where the system finds libraries), "Domain", "ServiceNumber".
    static QString configuredPath();
    static QString configuredDomain();
    static QString configuredServiceNumber();
    static constexpr const char* ClientAddress = "127.0.0.1";

    GatewayLibrary() = default;
    ~GatewayLibrary();
    GatewayLibrary(const GatewayLibrary&) = delete;
    GatewayLibrary& operator=(const GatewayLibrary&) = delete;

    // Loads the library and resolves the five functions; false with errorText() when it cannot.
    bool load(const QString& path);
    bool isLoaded() const { return m_submit != nullptr; }
    QString errorText() const { return m_error; }

    int bind(const QString& userId, const QString& password, const QString& domain, int* resultCode);
    UserInfo userInfo(const QString& userId, const QString& domain, const QString& serviceNumber,
                      const QString& clientAddress);
    MoneyStatus moneyStatus(const QString& userId, const QString& domain, const QString& account,
                            const QString& clientAddress);
    int submit(const Submission& s);
    int unbind(const QString& userId, const QString& password);

private:
    using ResultCallback = int (*)(int, int, int, int, int, int, int, int);
    using BindFn = int (*)(int, const char*, const char*, const char*, int, ResultCallback, int, int, int*);
    using UserInfoFn = int (*)(const char*, const char*, const char*, const char*, char*, char*, char*, char*,
                               int*);
    using MoneyFn = int (*)(const char*, const char*, const char*, const char*, int*, int*, int*, int*, int*,
                            int*, int*, int*, int*, int*, int*, int*);
    using SubmitFn = int (*)(int, int, int, const char*, const char*, const char*, const char*, int,
                             const char*, const char*, const char*, int, int, const char*, const char*,
                             const char*, int, const char*);
    using UnbindFn = int (*)(const char*, const char*);

    static int onResult(int, int, int, int resultCode, int sequence, int, int charge, int);

    QLibrary m_library;
    QString m_error;
    BindFn m_bind = nullptr;
    UserInfoFn m_userInfo = nullptr;
    MoneyFn m_money = nullptr;
    SubmitFn m_submit = nullptr;
    UnbindFn m_unbind = nullptr;
};
