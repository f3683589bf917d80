/*
 * Delivers mails over SMTP with libcurl on one background thread, several slots side by side.
 * sendOn() and stop() queue commands in Shared; Worker::run() takes them, drives the multi handle
 * and posts the outcome back as queued events on the window's thread. A generation number ties
 * deliveries and events to a run, so stop() voids late events by raising it. The mutex guards the
 * owner pointer, the quit flag and the command queue; the lanes and the socket set belong to the
 * sending thread, m_busy and m_generation to the window's thread.
 */
#include "messaging/SmtpSlots.h"

#include <curl/curl.h>

#include <functional>
#include <mutex>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
void initCurl() {
    // The static makes this run once however many objects are created; the constructor calls it
    // before it starts a thread that uses libcurl.
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(done);
}

QString serverUrl(const QString& server) {
    const QString s = server.trimmed();
    return s.contains(QLatin1String("://")) ? s : QStringLiteral("smtp://") + s;
}

// Faults that may pass: tried again on the same slot.
bool passing(CURLcode code) {
    // A rejected login or certificate is not among these codes. finish() also treats a 4xx reply
    // of the server as passing.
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

// What the window's thread and the sending thread share: the work handed over, and the window to tell
// (null once it is gone: the thread then finishes on its own and tells nobody).
struct SmtpSlots::Shared {
    struct Command {
        bool stopAll = false;
        int slot = 0;
        quint64 generation = 0;
        QString address;
        QByteArray message;
        Account account;
        QString sender;
        Timeouts timeouts;
    };

    std::mutex lock;
    SmtpSlots* owner = nullptr;
    bool quit = false;
    CURLM* multi = nullptr;
    std::vector<Command> commands;

    void hand(Command command) {
        // libcurl allows curl_multi_wakeup() from another thread while the multi handle is in use;
        // without it the command could wait up to a second for the poll in run() to end.
        std::lock_guard<std::mutex> guard(lock);
        commands.push_back(std::move(command));
        curl_multi_wakeup(multi);
    }
    // Runs the event on the window's thread, unless the run it belongs to was stopped meanwhile.
    void post(quint64 generation, std::function<void(SmtpSlots*)> event) {
        // The lock is held until the event is queued: the destructor needs it to clear owner, so
        // the object cannot vanish in between. Qt drops events still queued for an object that is
        // destroyed later.
        std::lock_guard<std::mutex> guard(lock);
        if (!owner)
            return;
        SmtpSlots* o = owner;
        QMetaObject::invokeMethod(
            o,
            [o, generation, event = std::move(event)] {
                // Compared on the window's thread when the event runs, so events queued before a
                // stop are dropped as well.
                if (generation == o->m_generation)
                    event(o);
            },
            Qt::QueuedConnection);
    }
};

// The sending thread's side: the multi handle's deliveries, one per slot.
struct SmtpSlots::Worker {
    struct Slot {
        CURL* handle = nullptr;
        curl_slist* recipients = nullptr;
        Shared::Command work;
        qsizetype readAt = 0;
        QByteArray lastCommand;
        // Set from an AUTH command until a 235 or 5xx reply; traffic() masks the outgoing lines
        // meanwhile.
        bool authing = false;
        int retries = 0;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    std::shared_ptr<Shared> shared;
    // libcurl holds pointers into a lane (the read position, the error buffer), so lanes need a
    // fixed address, which an array inside the Worker gives them.
    std::array<Slot, Slots> lanes;
    std::set<curl_socket_t> sockets; // every connection the library holds open, in use or kept

    void run();
    void stopAll();
    void begin(int slot);
    void finish(int slot, CURLcode code);
    void release(int slot);
    void traffic(int slot, bool out, const QByteArray& data);
    void state(int slot, const QString& text) {
        const QString line = QStringLiteral("[%1] %2").arg(slot + 1).arg(text);
        shared->post(lanes[size_t(slot)].work.generation, [slot, text, line](SmtpSlots* o) {
            emit o->stateText(slot, text);
            emit o->protocol(line); // each state is a line of the log as well
        });
    }
    static size_t onRead(char* buffer, size_t size, size_t count, void* slot);
    static int onDebug(CURL* handle, curl_infotype type, char* data, size_t size, void* self);
    static curl_socket_t onOpen(void* self, curlsocktype, curl_sockaddr* address);
    static int onClose(void* self, curl_socket_t socket);
};

curl_socket_t SmtpSlots::Worker::onOpen(void* self, curlsocktype, curl_sockaddr* address) {
    // Opened here and not by libcurl, so that stopAll() knows the descriptor. SOCK_CLOEXEC closes
    // it in programs started from this one.
    const curl_socket_t s = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (s != CURL_SOCKET_BAD)
        static_cast<Worker*>(self)->sockets.insert(s);
    return s;
}

int SmtpSlots::Worker::onClose(void* self, curl_socket_t socket) {
    // The number is forgotten before close(), since the system may give it to another file
    // straight afterwards.
    static_cast<Worker*>(self)->sockets.erase(socket);
    return ::close(socket);
}

void SmtpSlots::Worker::stopAll() {
    // The library says goodbye (QUIT) to a server before it closes a connection and waits for the answer,
    // which a silent server never gives: with the connections shut first, the goodbye fails at once.
    for (curl_socket_t s : sockets)
        ::shutdown(s, SHUT_RDWR);
    // The shutdown did not close the sockets; they leave the set in onClose(), once the library
    // lets go of them.
    for (int i = 0; i < Slots; ++i)
        release(i);
}

void SmtpSlots::Worker::run() {
    for (;;) {
        std::vector<Shared::Command> work;
        {
            std::lock_guard<std::mutex> guard(shared->lock);
            if (shared->quit)
                break;
            // Taking the whole queue in one swap keeps the lock short, so the window's thread does
            // not wait while deliveries are set up.
            work.swap(shared->commands);
        }
        for (Shared::Command& c : work) {
            if (c.stopAll) {
                stopAll();
                continue;
            }
            const int slot = c.slot;
            // Must come before the new work is moved in, because release() empties the lane's
            // message and password.
            release(slot);
            Slot& s = lanes[size_t(slot)];
            s.work = std::move(c);
            // Reset here and not in begin(), which also starts the retries.
            s.retries = 0;
            begin(slot);
        }
        int running = 0;
        curl_multi_perform(shared->multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(shared->multi, &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            char* slot = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &slot);
            // The result is passed by value: finish() removes the handle, and msg is invalid after
            // that.
            finish(int(qintptr(slot)), msg->data.result);
        }
        // Woken at once by new work, a stop or the end; else by a socket or the library's next timer.
        curl_multi_poll(shared->multi, nullptr, 0, 1000, nullptr);
    }
    // The easy handles have to leave the multi handle before it is cleaned up. The cleanup closes
    // kept connections through onClose(), so the Worker must still exist then.
    stopAll();
    curl_multi_cleanup(shared->multi);
}

void SmtpSlots::Worker::begin(int slot) {
    Slot& s = lanes[size_t(slot)];
    const Shared::Command& w = s.work;
    CURL* h = curl_easy_init();
    s.handle = h;
    // A retry sends the message from its first byte again.
    s.readAt = 0;
    s.authing = false;
    s.lastCommand.clear();
    s.errorText[0] = '\0';
    // libcurl copies string options, so the temporaries may end here. It does not copy the
    // recipient list below, which is why the lane keeps that list for the whole transfer.
    curl_easy_setopt(h, CURLOPT_URL, serverUrl(w.account.server).toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL)); // never log in without TLS
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!w.account.caFile.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, w.account.caFile.toLocal8Bit().constData());
    curl_easy_setopt(h, CURLOPT_USERNAME, w.account.user.toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, w.account.password.toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, ("<" + w.sender.toUtf8() + ">").constData());
    // A retry arrives with the list of the previous try still in place; for a new delivery this is
    // null and nothing happens.
    curl_slist_free_all(s.recipients);
    s.recipients = curl_slist_append(nullptr, ("<" + w.address.toUtf8() + ">").constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, s.recipients);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(w.message.size()));
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &Worker::onRead);
    curl_easy_setopt(h, CURLOPT_READDATA, &s);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, long(w.timeouts.deliverySeconds));
    // The connection phase takes in the server's greeting, STARTTLS and the login.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(w.timeouts.connectSeconds));
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(w.timeouts.replySeconds));
    // Without this libcurl may use signals for time-outs, which do not suit a program with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    curl_easy_setopt(h, CURLOPT_QUICK_EXIT, 1L); // a stop never waits for a name look-up to end
#endif
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, s.errorText);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &Worker::onDebug);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, &Worker::onOpen);
    curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(h, CURLOPT_CLOSESOCKETFUNCTION, &Worker::onClose);
    curl_easy_setopt(h, CURLOPT_CLOSESOCKETDATA, this);
    // The slot number itself travels in the pointer; run() and onDebug() turn it back into an
    // integer.
    curl_easy_setopt(h, CURLOPT_PRIVATE, reinterpret_cast<char*>(qintptr(slot)));
    curl_multi_add_handle(shared->multi, h);
    state(slot, QStringLiteral("Connecting..."));
}

size_t SmtpSlots::Worker::onRead(char* buffer, size_t size, size_t count, void* slot) {
    auto* s = static_cast<Slot*>(slot);
    const QByteArray& message = s->work.message;
    // Hands over what fits; when nothing is left n is 0, which means the end of the upload to
    // libcurl. For 20,000 bytes and room for 16,384, successive calls give 16,384, 3,616 and then
    // 0.
    const qsizetype n = std::min<qsizetype>(qsizetype(size * count), message.size() - s->readAt);
    memcpy(buffer, message.constData() + s->readAt, size_t(n));
    s->readAt += n;
    return size_t(n);
}

int SmtpSlots::Worker::onDebug(CURL* handle, curl_infotype type, char* data, size_t size, void* self) {
    // Commands and replies pass; other types, such as the transferred mail data and TLS records,
    // are skipped.
    if (type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT)
        return 0;
    char* slot = nullptr;
    curl_easy_getinfo(handle, CURLINFO_PRIVATE, &slot);
    static_cast<Worker*>(self)->traffic(int(qintptr(slot)), type == CURLINFO_HEADER_OUT,
                                        QByteArray(data, qsizetype(size)));
    return 0;
}

void SmtpSlots::Worker::traffic(int slot, bool out, const QByteArray& data) {
    Slot& s = lanes[size_t(slot)];
    for (QByteArray line : data.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        QByteArray shown = line;
        if (out) {
            if (line.toUpper().startsWith("AUTH ")) {
                s.authing = true;
                // "AUTH PLAIN abcd" is shown as "AUTH PLAIN ****"; "AUTH LOGIN" has no further
                // word and is shown as "AUTH LOGIN ****".
                shown = line.left(line.indexOf(' ', 5) > 0 ? line.indexOf(' ', 5) : line.size()) + " ****";
            } else if (s.authing) {
                shown = "****"; // the user name and password of the login never reach the log
            }
            // Kept to tell which command a later reply answers; "MAIL FROM:..." leaves "MAIL".
            s.lastCommand = line.left(4).toUpper();
        }
        if (!out) {
            if (s.authing && (line.startsWith("235") || line.startsWith('5')))
                s.authing = false;
            // A 220 before the first command is the greeting. The 220 that answers STARTTLS finds
            // "STAR" here and is not reported as a new connection.
            if (line.startsWith("220") && s.lastCommand.isEmpty())
                state(slot, QStringLiteral("Connected!!"));
            else if (line.startsWith("250") && s.lastCommand == "MAIL")
                state(slot, QStringLiteral("MailFrom OK!!"));
            else if (line.startsWith("250") && s.lastCommand == "RCPT")
                state(slot, QStringLiteral("Email Valid!!"));
        }
        const QString text = QStringLiteral("[%1] %2 %3")
                                 .arg(slot + 1)
                                 .arg(out ? QLatin1Char('>') : QLatin1Char('<'))
                                 .arg(QString::fromUtf8(shown));
        shared->post(s.work.generation, [text](SmtpSlots* o) { emit o->protocol(text); });
    }
}

void SmtpSlots::Worker::finish(int slot, CURLcode code) {
    Slot& s = lanes[size_t(slot)];
    long reply = 0;
    // Read while the handle still exists; it is the last reply code of the server, or 0 when none
    // came.
    curl_easy_getinfo(s.handle, CURLINFO_RESPONSE_CODE, &reply);
    const QString address = s.work.address;
    const quint64 generation = s.work.generation;
    if (code == CURLE_OK) {
        state(slot, QStringLiteral("Email Send......."));
        release(slot);
        // The slot is still busy while sent() is handled and free when released() is emitted, so a
        // handler of released() can put the next mail on it.
        shared->post(generation, [slot, address](SmtpSlots* o) {
            emit o->sent(slot, address);
            o->m_busy[size_t(slot)] = false;
            emit o->released(slot);
        });
        return;
    }
    int error = int(code);
    // Values above 10000 mark faults worth another try: reply 451 gives 10451, and a time-out
    // without an error reply (libcurl code 28) gives 10028. Reply 550 stays 550 and is final, even
    // when the libcurl code alone would pass.
    if (reply >= 500)
        error = int(reply);
    else if (reply >= 400 || passing(code))
        error = 10000 + (reply >= 400 ? int(reply) : int(code));
    // Copied now, since begin() empties the buffer for a retry. libcurl's general text stands in
    // when the buffer is empty.
    const QString text =
        s.errorText[0] ? QString::fromUtf8(s.errorText) : QString::fromUtf8(curl_easy_strerror(code));
    // Only the handle is dropped here, not the whole lane: release() would also clear the message
    // and the password that a retry still needs.
    curl_multi_remove_handle(shared->multi, s.handle);
    curl_easy_cleanup(s.handle);
    s.handle = nullptr;
    if (error > 10000 && s.retries < Retries) {
        ++s.retries;
        state(slot, QStringLiteral("Normal Resending"));
        begin(slot);
        return;
    }
    release(slot);
    shared->post(generation, [slot, address, error, text](SmtpSlots* o) {
        emit o->failed(slot, address, error, text);
        o->m_busy[size_t(slot)] = false;
        emit o->released(slot);
    });
}

void SmtpSlots::Worker::release(int slot) {
    Slot& s = lanes[size_t(slot)];
    // Null for an idle lane and after finish() has dropped the handle. Removing a handle in
    // mid-transfer abandons the delivery, and no event reports it.
    if (s.handle) {
        curl_multi_remove_handle(shared->multi, s.handle);
        curl_easy_cleanup(s.handle);
        s.handle = nullptr;
    }
    curl_slist_free_all(s.recipients);
    s.recipients = nullptr;
    s.work.message.clear();
    s.work.account.password.fill(u'\0');
}

SmtpSlots::SmtpSlots(QObject* parent) : QObject(parent), m_shared(std::make_shared<Shared>()) {
    initCurl();
    m_shared->owner = this;
    m_shared->multi = curl_multi_init();
    // Finished connections are kept for reuse, up to one per slot, so a later mail to the same
    // server can skip the connection set-up and the login.
    curl_multi_setopt(m_shared->multi, CURLMOPT_MAXCONNECTS, long(Slots));
    auto worker = std::make_shared<Worker>();
    worker->shared = m_shared;
    // Not joined: a window that closes never waits for a server; the thread ends on its own and tells
    // nobody.
    std::thread([worker] { worker->run(); }).detach();
}

SmtpSlots::~SmtpSlots() {
    // Held over the wake-up too: the thread cannot see quit, and so cannot clean up the multi
    // handle, until this call is over.
    std::lock_guard<std::mutex> guard(m_shared->lock);
    m_shared->owner = nullptr;
    m_shared->quit = true;
    curl_multi_wakeup(m_shared->multi);
}

bool SmtpSlots::busy(int slot) const {
    return m_busy.at(size_t(slot));
}

bool SmtpSlots::anyBusy() const {
    for (bool b : m_busy)
        if (b)
            return true;
    return false;
}

int SmtpSlots::counter(int slot) const {
    // Whole seconds since sendOn(), 2,900 ms giving 2; an idle slot gives 0.
    return busy(slot) ? int(m_started.at(size_t(slot)).elapsed() / 1000) : 0;
}

void SmtpSlots::sendOn(int slot, const QString& address, const QByteArray& message) {
    // Set at once and not when the thread begins, so a caller looking for a free slot does not
    // pick this one again.
    m_busy[size_t(slot)] = true;
    m_started[size_t(slot)].start();
    Shared::Command c;
    c.slot = slot;
    c.generation = m_generation;
    c.address = address;
    c.message = message;
    // The command carries its own account, sender and timeouts, so the sending thread reads no
    // members of this object and later changes do not reach a mail already handed over.
    c.account = m_account;
    c.sender = m_sender;
    c.timeouts = m_timeouts;
    m_shared->hand(std::move(c));
}

void SmtpSlots::stop() {
    ++m_generation; // whatever the stopped deliveries still report is dropped
    // Cleared here because the events that would free the slots are now void. Commands are worked
    // off in order, so a sendOn() right after this one starts behind the stop.
    m_busy.fill(false);
    Shared::Command c;
    c.stopAll = true;
    m_shared->hand(std::move(c));
}
