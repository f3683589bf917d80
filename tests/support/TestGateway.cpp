/*
 * Drives the messaging library through its msggate_test_ functions, looked up by name at each use.
 * The constructor loads the library, clears its state and writes its path to the ini file; tests
 * then script answers and read back the recorded calls. That state belongs to the loaded library,
 * not to this object, so two instances in one process share it.
 */
#include "support/TestGateway.h"

#include "platform/IniFile.h"
#include "store/DatabaseSetup.h"

namespace {
// Fn must match the exported function's real signature, since the cast is unchecked; a missing
// name ends the test process.
template <class Fn> Fn resolved(QLibrary& library, const char* name) {
    auto fn = reinterpret_cast<Fn>(library.resolve(name));
    if (!fn)
        qFatal("test gateway: %s missing (%s)", name, qPrintable(library.errorString()));
    return fn;
}
} // namespace

TestGateway::TestGateway() : m_library(path()) {
    if (!m_library.load())
        qFatal("test gateway: %s", qPrintable(m_library.errorString()));
    resolved<void (*)()>(m_library, "msggate_test_reset")();
    IniFile ini(DatabaseSetup::iniPath());
    ini.setValue(QStringLiteral("Xroshot"), QStringLiteral("Library"), path());
    ini.save();
}

QString TestGateway::path() {
    return QStringLiteral(NUVIK_TEST_GATEWAY);
}

void TestGateway::script(const char* function, int status, int resultCode) {
    resolved<void (*)(const char*, int, int)>(m_library, "msggate_test_script")(function, status, resultCode);
}

void TestGateway::setAccount(const QByteArray& number, const QByteArray& sender, const QByteArray& mobile,
                             int accountState, int method, int balance) {
    resolved<void (*)(const char*, const char*, const char*, int, int, int)>(
        m_library, "msggate_test_set_account")(number.constData(), sender.constData(), mobile.constData(),
                                               accountState, method, balance);
}

void TestGateway::setAutoReport(bool on) {
    resolved<void (*)(int)>(m_library, "msggate_test_set_auto_report")(on ? 1 : 0);
}

void TestGateway::report(int resultCode, int sequence, int charge) {
    resolved<void (*)(int, int, int)>(m_library, "msggate_test_report")(resultCode, sequence, charge);
}

QList<TestGateway::Call> TestGateway::calls() const {
    // QLibrary::resolve is not const, though looking up a symbol leaves the recorded calls alone.
    auto& library = const_cast<QLibrary&>(m_library);
    const int count = resolved<int (*)()>(library, "msggate_test_call_count")();
    auto call = resolved<int (*)(int, char*, int)>(library, "msggate_test_call");
    QList<Call> all;
    for (int i = 0; i < count; ++i) {
        // The first call, without a buffer, only asks for the record's size; the second fills the
        // bytes.
        QByteArray bytes(call(i, nullptr, 0), '\0');
        call(i, bytes.data(), int(bytes.size()));
        Call parts = bytes.split('\0');
        // Every part ends in a zero byte, so "a\0b\0" splits into "a", "b" and an empty piece,
        // which is dropped here.
        parts.removeLast(); // after the last zero byte
        all << parts;
    }
    return all;
}

QList<TestGateway::Call> TestGateway::calls(const char* function) const {
    QList<Call> some;
    for (const Call& c : calls())
        if (c.value(0) == function)
            some << c;
    return some;
}
