#include "messaging/GatewayLibrary.h"

#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
const QString Section = QStringLiteral("Xroshot");

// A value that is empty after trimming gives the fallback, so a key left blank in Nuvik.ini does
// not blank out the setting.
QString setting(const char* key, const char* fallback) {
    const QString value =
        IniFile::read(ProgramDir::filePath(QStringLiteral("Nuvik.ini")), Section, QLatin1String(key))
            .trimmed();
    return value.isEmpty() ? QString::fromUtf8(fallback) : value;
}

// Zero-terminated CP949 bytes that live as long as the call.
struct Cp949 {
    // Used as a temporary in an argument list, it is destroyed only after the whole call
    // expression, so c() stays valid during the call and no longer.
    explicit Cp949(const QString& text) : bytes(CodePage::toCp949(text)) {}
    const char* c() const { return bytes.constData(); }
    QByteArray bytes;
};

// A 32-byte buffer the library writes a zero-terminated text into; read up to the first zero byte.
struct OutText {
    std::array<char, 32> buffer{};
    char* data() { return buffer.data(); }
    // The length is capped at 32, so a text that fills the buffer without a zero byte is not read
    // beyond its end.
    QString text() const {
        return CodePage::fromCp949(QByteArray(buffer.data(), int(qstrnlen(buffer.data(), 32))));
    }
};
} // namespace

// Built once, on first use, and not deleted, so a late report still finds it. moveToThread() puts
// it in the application's thread even if another thread asks first; without an application object
// it stays where it was made.
GatewayResults* GatewayResults::instance() {
    static GatewayResults* results = [] {
        auto* r = new GatewayResults;
        r->moveToThread(QCoreApplication::instance() ? QCoreApplication::instance()->thread() : r->thread());
        return r;
    }();
    return results;
}

QString GatewayLibrary::configuredPath() {
    return setting("Library", "libx_msggate_r.so");
}

QString GatewayLibrary::configuredDomain() {
    return setting("Domain", "xroshot.com");
}

QString GatewayLibrary::configuredServiceNumber() {
    return setting("ServiceNumber", "088829160572");
}

GatewayLibrary::~GatewayLibrary() {
    // The library stays mapped: a result report still under way on its thread must find its code.
}

bool GatewayLibrary::load(const QString& path) {
    GatewayResults::instance(); // made now, in this (the user-interface) thread
    QString file = path;
    if (QFileInfo(path).isRelative() && QFileInfo::exists(ProgramDir::filePath(path)))
        file = ProgramDir::filePath(path);
    m_library.setFileName(file);
    if (!m_library.load()) {
        m_error =
            QStringLiteral("메세지 전송 모듈(%1)을 읽을 수 없습니다.\r메세지를 보낼 수 없습니다.").arg(path);
        return false;
    }
    m_bind = reinterpret_cast<BindFn>(m_library.resolve("fn_x_bind"));
    m_userInfo = reinterpret_cast<UserInfoFn>(m_library.resolve("fn_x_user_info"));
    m_money = reinterpret_cast<MoneyFn>(m_library.resolve("fn_x_money_status"));
    m_unbind = reinterpret_cast<UnbindFn>(m_library.resolve("fn_x_unbind"));
    // Held in a local until the other functions are known to be there: isLoaded() looks at
    // m_submit alone, so setting it early would let a wrapper call through a null pointer.
    auto* submit = reinterpret_cast<SubmitFn>(m_library.resolve("fn_x_submit_2"));
    const char* missing = !m_bind       ? "fn_x_bind"
                          : !m_userInfo ? "fn_x_user_info"
                          : !m_money    ? "fn_x_money_status"
                          : !submit     ? "fn_x_submit_2"
                          : !m_unbind   ? "fn_x_unbind"
                                        : nullptr;
    if (missing) {
        m_error = QStringLiteral("메세지 전송 모듈(%1)에 %2 기능이 없습니다.\r메세지를 보낼 수 없습니다.")
                      .arg(path, QLatin1String(missing));
        m_bind = nullptr;
        return false;
    }
    m_submit = submit;
    return true;
}

// Static because the library takes a plain function pointer. The eight integers carry no object
// pointer, which is why the report goes through the GatewayResults singleton.
int GatewayLibrary::onResult(int, int, int, int resultCode, int sequence, int, int charge, int) {
    // Any thread: a queued signal carries the report to the user-interface thread.
    emit GatewayResults::instance()->arrived(resultCode, sequence, charge);
    return 1;
}

// resultCode must not be null: it is set to -1 before anything else, so a caller can tell that no
// code came back. Without a loaded library the return value is 0, not the success status 1.
int GatewayLibrary::bind(const QString& userId, const QString& password, const QString& domain,
                         int* resultCode) {
    *resultCode = -1;
    if (!isLoaded())
        return 0;
    return m_bind(1, Cp949(userId).c(), Cp949(password).c(), Cp949(domain).c(), 1, &GatewayLibrary::onResult,
                  0, 0, resultCode);
}

GatewayLibrary::UserInfo GatewayLibrary::userInfo(const QString& userId, const QString& domain,
                                                  const QString& serviceNumber,
                                                  const QString& clientAddress) {
    UserInfo info;
    if (!isLoaded())
        return info;
    // Zeroed buffers read as empty texts if the call writes nothing. The second one is there
    // because the function takes four; its text is not kept.
    OutText account, second, sender, mobile;
    info.status =
        m_userInfo(Cp949(userId).c(), Cp949(domain).c(), Cp949(serviceNumber).c(), Cp949(clientAddress).c(),
                   account.data(), second.data(), sender.data(), mobile.data(), &info.resultCode);
    info.account = account.text();
    info.senderName = sender.text();
    info.mobile = mobile.text();
    return info;
}

GatewayLibrary::MoneyStatus GatewayLibrary::moneyStatus(const QString& userId, const QString& domain,
                                                        const QString& account,
                                                        const QString& clientAddress) {
    MoneyStatus money;
    if (!isLoaded())
        return money;
    // The integers are filled in argument order, and the accessors' indexes 0, 1 and 3 depend on
    // it.
    auto& v = money.values;
    money.status =
        m_money(Cp949(userId).c(), Cp949(domain).c(), Cp949(account).c(), Cp949(clientAddress).c(), &v[0],
                &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &money.resultCode);
    return money;
}

int GatewayLibrary::submit(const Submission& s) {
    if (!isLoaded())
        return 0;
    const QByteArray batch = s.batchText; // a copy that stays zero-terminated for the call
    // The SMS and the voice text are both passed whatever the kind. Arguments are matched by
    // position alone, so two swapped ones of the same type would compile unnoticed.
    return m_submit(s.kind, 1, 1, Cp949(s.userId).c(), Cp949(s.domain).c(), Cp949(s.serviceNumber).c(),
                    Cp949(s.clientAddress).c(), s.batchNumber, Cp949(s.subject).c(), Cp949(s.sendingTime).c(),
                    Cp949(s.replyNumber).c(), s.answerCount, s.recipientCount, batch.constData(),
                    Cp949(s.smsText).c(), Cp949(s.voiceText).c(), 0, "");
}

int GatewayLibrary::unbind(const QString& userId, const QString& password) {
    if (!isLoaded())
        return 0;
    return m_unbind(Cp949(userId).c(), Cp949(password).c());
}
