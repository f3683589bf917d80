#include "messaging/SmtpSlots.h"

#include <curl/curl.h>

namespace {
void initCurl() {
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(done);
}

QString serverUrl(const QString& server) {
    const QString s = server.trimmed();
    return s.contains(QLatin1String("://")) ? s : QStringLiteral("smtp://") + s;
}

// Faults that may pass: tried again on the same slot.
bool passing(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return true;
    default:
        return false;
    }
}
} // namespace

SmtpSlots::SmtpSlots(QObject* parent) : QObject(parent) {
    // Each slot's state is a line of the log as well, between the protocol lines it follows.
    connect(this, &SmtpSlots::stateText, this, [this](int slot, const QString& text) {
        emit protocol(QStringLiteral("[%1] %2").arg(slot + 1).arg(text));
    });
    initCurl();
    m_multi = curl_multi_init();
    curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS, long(Slots));
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &SmtpSlots::poll);
}

SmtpSlots::~SmtpSlots() {
    for (int i = 0; i < Slots; ++i)
        release(i);
    curl_multi_cleanup(m_multi);
}

bool SmtpSlots::busy(int slot) const {
    return m_slots.at(size_t(slot)).handle != nullptr;
}

bool SmtpSlots::anyBusy() const {
    for (int i = 0; i < Slots; ++i)
        if (busy(i))
            return true;
    return false;
}

int SmtpSlots::counter(int slot) const {
    const Slot& s = m_slots.at(size_t(slot));
    return s.handle ? int(s.started.elapsed() / 1000) : 0;
}

void SmtpSlots::sendOn(int slot, const QString& address, const QByteArray& message) {
    release(slot);
    Slot& s = m_slots[size_t(slot)];
    s.address = address;
    s.message = message;
    s.retries = 0;
    begin(slot);
}

void SmtpSlots::begin(int slot) {
    Slot& s = m_slots[size_t(slot)];
    CURL* h = curl_easy_init();
    s.handle = h;
    s.readAt = 0;
    s.authing = false;
    s.lastCommand.clear();
    s.errorText[0] = '\0';
    s.started.start();
    const QByteArray url = serverUrl(m_account.server).toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL)); // never log in without TLS
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_account.caFile.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, m_account.caFile.toLocal8Bit().constData());
    curl_easy_setopt(h, CURLOPT_USERNAME, m_account.user.toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, m_account.password.toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, ("<" + m_sender.toUtf8() + ">").constData());
    curl_slist_free_all(s.recipients);
    s.recipients = curl_slist_append(nullptr, ("<" + s.address.toUtf8() + ">").constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, s.recipients);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(s.message.size()));
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &SmtpSlots::onRead);
    curl_easy_setopt(h, CURLOPT_READDATA, &s);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, long(TimeoutSeconds));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, s.errorText);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &SmtpSlots::onDebug);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(h, CURLOPT_PRIVATE, reinterpret_cast<char*>(qintptr(slot)));
    curl_multi_add_handle(m_multi, h);
    emit stateText(slot, QStringLiteral("Connecting..."));
    if (!m_timer.isActive())
        m_timer.start();
}

size_t SmtpSlots::onRead(char* buffer, size_t size, size_t count, void* slot) {
    auto* s = static_cast<Slot*>(slot);
    const qsizetype n = std::min<qsizetype>(qsizetype(size * count), s->message.size() - s->readAt);
    memcpy(buffer, s->message.constData() + s->readAt, size_t(n));
    s->readAt += n;
    return size_t(n);
}

int SmtpSlots::onDebug(void* handle, int type, char* data, size_t size, void* self) {
    if (type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT)
        return 0;
    char* slot = nullptr;
    curl_easy_getinfo(static_cast<CURL*>(handle), CURLINFO_PRIVATE, &slot);
    static_cast<SmtpSlots*>(self)->traffic(int(qintptr(slot)), type == CURLINFO_HEADER_OUT,
                                           QByteArray(data, qsizetype(size)));
    return 0;
}

void SmtpSlots::traffic(int slot, bool out, const QByteArray& data) {
    Slot& s = m_slots[size_t(slot)];
    for (QByteArray line : data.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        QByteArray shown = line;
        if (out) {
            if (line.toUpper().startsWith("AUTH ")) {
                s.authing = true;
                shown = line.left(line.indexOf(' ', 5) > 0 ? line.indexOf(' ', 5) : line.size()) + " ****";
            } else if (s.authing) {
                shown = "****"; // the user name and password of the login never reach the log
            }
            s.lastCommand = line.left(4).toUpper();
        } else {
            if (s.authing && (line.startsWith("235") || line.startsWith('5')))
                s.authing = false;
            if (line.startsWith("220") && s.lastCommand.isEmpty())
                emit stateText(slot, QStringLiteral("Connected!!"));
            else if (line.startsWith("250") && s.lastCommand == "MAIL")
                emit stateText(slot, QStringLiteral("MailFrom OK!!"));
            else if (line.startsWith("250") && s.lastCommand == "RCPT")
                emit stateText(slot, QStringLiteral("Email Valid!!"));
        }
        emit protocol(QStringLiteral("[%1] %2 %3")
                          .arg(slot + 1)
                          .arg(out ? QLatin1Char('>') : QLatin1Char('<'))
                          .arg(QString::fromUtf8(shown)));
    }
}

void SmtpSlots::poll() {
    int running = 0;
    curl_multi_perform(m_multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        char* slot = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &slot);
        finish(int(qintptr(slot)), int(msg->data.result));
    }
    if (!anyBusy())
        m_timer.stop();
}

void SmtpSlots::finish(int slot, int curlCode) {
    Slot& s = m_slots[size_t(slot)];
    const auto code = CURLcode(curlCode);
    long reply = 0;
    curl_easy_getinfo(static_cast<CURL*>(s.handle), CURLINFO_RESPONSE_CODE, &reply);
    const QString address = s.address;
    if (code == CURLE_OK) {
        emit stateText(slot, QStringLiteral("Email Send......."));
        release(slot);
        emit sent(slot, address);
        emit released(slot);
        return;
    }
    int error = curlCode;
    if (reply >= 500)
        error = int(reply);
    else if (reply >= 400 || passing(code))
        error = 10000 + (reply >= 400 ? int(reply) : curlCode);
    QString text = QString::fromUtf8(curl_easy_strerror(code));
    if (s.errorText[0])
        text = QString::fromUtf8(s.errorText);
    curl_multi_remove_handle(m_multi, static_cast<CURL*>(s.handle));
    curl_easy_cleanup(static_cast<CURL*>(s.handle));
    s.handle = nullptr;
    if (error > 10000 && s.retries < Retries) {
        ++s.retries;
        emit stateText(slot, QStringLiteral("Normal Resending"));
        begin(slot);
        return;
    }
    release(slot);
    emit failed(slot, address, error, text);
    emit released(slot);
}

void SmtpSlots::release(int slot) {
    Slot& s = m_slots[size_t(slot)];
    if (s.handle) {
        curl_multi_remove_handle(m_multi, static_cast<CURL*>(s.handle));
        curl_easy_cleanup(static_cast<CURL*>(s.handle));
        s.handle = nullptr;
    }
    curl_slist_free_all(s.recipients);
    s.recipients = nullptr;
    s.message.clear();
}

void SmtpSlots::stop() {
    for (int i = 0; i < Slots; ++i)
        release(i);
    m_timer.stop();
}
