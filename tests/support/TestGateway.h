#pragma once
#include <QByteArray>
#include <QLibrary>
#include <QList>

// The stand-in messaging library (tools/msggate_test) driven from a test: Nuvik.ini's Xroshot library
// points at it, answers are scripted per function, and every call comes back with its arguments as bytes.
// Make it after the test's home, so the setting lands in that home.
class TestGateway {
public:
    using Call = QList<QByteArray>; // function name, then each argument as passed
    TestGateway();
    static QString path();

    void script(const char* function, int status, int resultCode = 0);
    void setAccount(const QByteArray& number, const QByteArray& sender, const QByteArray& mobile,
                    int accountState, int method, int balance);
    void setAutoReport(bool on);
    // A result report from another thread, now.
    void report(int resultCode, int sequence, int charge);
    QList<Call> calls() const;
    QList<Call> calls(const char* function) const;

private:
    QLibrary m_library;
};
