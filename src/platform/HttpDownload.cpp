/*
 * Downloads one file at a time on a worker thread and reports to the thread that owns the object.
 * start() fills a Job and launches its thread; the Job drives libcurl, whose callbacks check the
 * answer, write the body and post events. Events pass through deliver(), which queues them to the
 * owner and drops those whose generation number is out of date. A transfer ends either through
 * finish(), queued by the worker, or through cancel(), which stops the worker and waits for it;
 * both join the thread before they read the outcome, free the Job and emit finished().
 */
#include "platform/HttpDownload.h"

#include <QElapsedTimer>
#include <QSaveFile>

#include <atomic>
#include <curl/curl.h>
#include <mutex>
#include <thread>

namespace {
void initialiseOnce() {
    // A local static is initialised once, even when several threads get here together, so
    // libcurl's global set-up is not repeated for each object.
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(done);
}

constexpr qint64 ProgressEveryMs = 100; // the window is told often enough to move, not on every packet

bool certificateFault(CURLcode code) {
    return code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_ISSUER_ERROR ||
           code == CURLE_SSL_PINNEDPUBKEYNOTMATCH || code == CURLE_SSL_INVALIDCERTSTATUS;
}
} // namespace

// What the transfer's thread owns; the window's side reads the outcome only after joining it.
struct HttpDownload::Job {
    HttpDownload* owner = nullptr;
    // The owner's counter value when this job started; deliver() compares it with the current one.
    quint64 generation = 0;
    QString url;
    QString target;
    QString caFile;
    qint64 maxBytes = 0;
    int connectSeconds = 0;
    int silenceSeconds = 0;

    std::thread thread;
    std::mutex lock; // guards multi and cancelled between the two threads
    CURLM* multi = nullptr;
    // Atomic because the transfer loop and the callbacks read it without the lock. It is set under
    // the lock, so that run() can settle a cancel against the commit.
    std::atomic<bool> cancelled{false};

    // Points to the QSaveFile on run()'s stack, and is set only while perform() runs.
    QSaveFile* file = nullptr;
    int status = 0;
    QString statusLine;
    qint64 received = 0;
    qint64 expected = 0;
    bool begun = false;
    bool tooLarge = false;
    bool writeFailed = false;
    QElapsedTimer sinceProgress;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The outcome, set by the thread as its last act.
    Result result = Result::Cancelled;
    QString error;

    void post(const std::function<void()>& event) { owner->deliver(generation, event); }
    void run();
    Result perform();
    Result classify(CURLcode code);

    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t);
    static int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* self);
};

size_t HttpDownload::Job::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* job = static_cast<Job*>(self);
    // Trimming drops the line end and any blank after the code, so "HTTP/2 302" splits into two
    // parts and becomes "HTTP/2 302 Found". "HTTP/1.1 404 Not Found" has more parts and stays as
    // sent. When several status lines arrive, such as an interim answer before the real one, the
    // last one counts.
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        const QList<QByteArray> parts = line.split(' ');
        job->status = parts.size() > 1 ? parts.at(1).toInt() : 0;
        job->statusLine = QString::fromLatin1(line);
        // HTTP/2 and later carry no reason phrase: the code alone decides, the phrase is only for people.
        if (parts.size() < 3 && !HttpDownload::reasonPhrase(job->status).isEmpty())
            job->statusLine += u' ' + HttpDownload::reasonPhrase(job->status);
    }
    // Any other count would make libcurl abort the transfer.
    return size * count;
}

size_t HttpDownload::Job::onBody(char* data, size_t size, size_t count, void* self) {
    auto* job = static_cast<Job*>(self);
    // Taking fewer bytes than offered makes libcurl stop with a write error. classify() looks at
    // the status before that code, so the result is still Redirect or HttpStatus.
    if (job->status != 200)
        return 0; // an error page is not the file
    const qint64 bytes = qint64(size * count);
    // Tested before writing, so the temporary file does not grow past maxBytes even when the
    // server names no size. A body of exactly maxBytes is accepted.
    if (job->received + bytes > job->maxBytes) {
        job->tooLarge = true;
        return 0;
    }
    if (job->file->write(data, bytes) != bytes) {
        job->writeFailed = true;
        return 0;
    }
    job->received += bytes;
    return size * count;
}

int HttpDownload::Job::onProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* job = static_cast<Job*>(self);
    // A non-zero return aborts the transfer.
    if (job->cancelled)
        return 1;
    // Until a 200 has come there is no file to report on, so an error answer causes neither
    // begun() nor progressed().
    if (job->status != 200)
        return 0;
    if (!job->begun) {
        job->begun = true;
        job->expected = qint64(total);
        job->post([o = job->owner, total = qint64(total)] { emit o->begun(total); });
    }
    // The first report passes because the timer has not started yet. Later ones wait for the
    // interval, except when now has reached a known total, so the last step is not swallowed. With
    // 1000 bytes expected, 400 may be held back but 1000 is sent at once.
    if (job->sinceProgress.isValid() && job->sinceProgress.elapsed() < ProgressEveryMs &&
        (total == 0 || now < total))
        return 0;
    job->sinceProgress.start();
    job->post([o = job->owner, now = qint64(now)] { emit o->progressed(now); });
    return 0;
}

int HttpDownload::Job::onDebug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
    auto* job = static_cast<Job*>(self);
    // Copies the bytes, since libcurl's buffer is good only during the callback while the event
    // runs later on another thread.
    const QByteArray text(data, qsizetype(size));
    HttpDownload* o = job->owner;
    switch (type) {
    case CURLINFO_TEXT:
        job->post([o, line = QString::fromUtf8(text).trimmed()] { emit o->status(line); });
        break;
    case CURLINFO_HEADER_IN:
    case CURLINFO_HEADER_OUT:
        job->post([o, text, sent = type == CURLINFO_HEADER_OUT] { emit o->traffic(sent, text); });
        break;
    // Body and TLS data are not passed on.
    default:
        break;
    }
    return 0;
}

// The order of the tests matters. A callback that stops the transfer leaves only a general libcurl
// code, so the job's own findings (cancelled, status, size, write failure) are asked before the
// code is. A status of 0 means that no status line was read.
HttpDownload::Result HttpDownload::Job::classify(CURLcode code) {
    if (cancelled)
        return Result::Cancelled;
    if (status != 0 && status != 200) {
        error = statusLine;
        return status >= 300 && status < 400 ? Result::Redirect : Result::HttpStatus;
    }
    // libcurl refuses by itself when the announced size is over the limit; tooLarge covers a body
    // that turns out longer while it arrives.
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        error = QStringLiteral("The file is larger than %1 bytes.").arg(maxBytes);
        return Result::TooLarge;
    }
    if (writeFailed) {
        error = file->errorString();
        return Result::WriteFailed;
    }
    // An apparently good end is still checked against the announced size: 900 bytes of 1000 count
    // as Cut. An expected size of 0 means unknown and skips the check.
    if (code == CURLE_OK && expected > 0 && received < expected)
        code = CURLE_PARTIAL_FILE;
    if (code == CURLE_OK)
        return Result::Ok;
    // The buffer holds the more detailed text when libcurl filled it; otherwise the general text
    // for the code is used.
    error = errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(code));
    if (certificateFault(code))
        return Result::Certificate;
    if (code == CURLE_OPERATION_TIMEDOUT)
        return Result::TimedOut;
    // A receive error after a 200 means the file was under way and broke off. The same error
    // before any answer is a plain Failed.
    if (code == CURLE_PARTIAL_FILE || code == CURLE_HTTP2_STREAM ||
        (status == 200 && (code == CURLE_RECV_ERROR || code == CURLE_HTTP2)))
        return Result::Cut;
    return Result::Failed;
}

HttpDownload::Result HttpDownload::Job::perform() {
    CURL* c = curl_easy_init();
    if (!c) {
        error = QStringLiteral("libcurl could not start a transfer.");
        return Result::Failed;
    }
    const QByteArray address = url.toUtf8();
    const QByteArray ca = caFile.toLocal8Bit();
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // An address with another scheme, such as file, is refused.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(connectSeconds));
    // A server that stops sending (or never starts) is given up after the silence, however long the file.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(silenceSeconds));
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Nuvik");
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process and
    // not just this thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    curl_easy_setopt(c, CURLOPT_QUICK_EXIT, 1L); // a cancel never waits for a name look-up to end
#endif
    // The buffer belongs to the Job because classify() reads it after the handle is gone.
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Job::onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Job::onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Job::onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
    // libcurl calls the debug function only in verbose mode; this feeds the status() and traffic()
    // signals.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &Job::onDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, this);

    {
        // Under the lock stopJob() sees either no handle or a usable one. A cancel that comes
        // before the handle exists cannot wake it, but the loop condition catches it.
        std::lock_guard<std::mutex> guard(lock);
        multi = curl_multi_init();
    }
    curl_multi_add_handle(multi, c);
    // Stays in place when a cancel ends the loop, though classify() then answers from the flag.
    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    int runningHandles = 1;
    while (!cancelled) {
        // Does whatever can be done without waiting; the waiting is left to the poll below, which
        // lasts at most a second.
        curl_multi_perform(multi, &runningHandles);
        int left = 0;
        if (CURLMsg* msg = curl_multi_info_read(multi, &left); msg && msg->msg == CURLMSG_DONE) {
            code = msg->data.result;
            break;
        }
        // Woken at once by a cancel, else by the socket or the library's next timer.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // The easy handle is detached before it is freed, and the multi handle goes last.
    curl_multi_remove_handle(multi, c);
    curl_easy_cleanup(c);
    {
        // Freed and cleared in one locked step, so that stopJob() cannot wake a handle that no
        // longer exists.
        std::lock_guard<std::mutex> guard(lock);
        curl_multi_cleanup(multi);
        multi = nullptr;
    }
    // Sent only after a begun(), so the two come in pairs.
    if (begun)
        post([o = owner] { emit o->ended(); });
    return classify(code);
}

void HttpDownload::Job::run() {
    QSaveFile out(target);
    Result outcome = Result::Failed;
    if (!out.open(QIODevice::WriteOnly)) {
        error = out.errorString();
        outcome = Result::WriteFailed;
    } else {
        file = &out;
        outcome = perform();
        file = nullptr;
        if (outcome == Result::Ok) {
            // stopJob() sets the flag under this same lock, so a cancel cannot fall between the
            // test and the commit. One that arrives during the commit waits and then finds the
            // result Ok.
            std::lock_guard<std::mutex> guard(lock);
            // A cancel that came before this point keeps the old file; after it, the new one is whole.
            if (cancelled) {
                outcome = Result::Cancelled;
            } else if (!out.commit()) {
                error = out.errorString();
                outcome = Result::WriteFailed;
            }
        }
        if (outcome != Result::Ok)
            out.cancelWriting();
    }
    result = outcome;
    // Must stay the last step: finish() joins this thread, and everything it reads has to be set
    // by now.
    post([o = owner, g = generation, outcome] { o->finish(g, outcome); });
}

HttpDownload::HttpDownload(QObject* parent) : QObject(parent) {
    initialiseOnce();
}

HttpDownload::~HttpDownload() {
    // A std::thread that is destroyed while still joinable ends the program, so it is joined here.
    // No finished() is emitted on this path.
    stopJob();
}

void HttpDownload::setTimeouts(int connectSeconds, int silenceSeconds) {
    // Copied into the Job by start(), so a running transfer keeps its old limits.
    m_connectSeconds = connectSeconds;
    m_silenceSeconds = silenceSeconds;
}

bool HttpDownload::start(const QString& url, const QString& target, qint64 maxBytes) {
    if (m_job)
        return false;
    m_error.clear();
    m_status = 0;
    m_received = m_expected = 0;
    m_job = std::make_unique<Job>();
    Job& job = *m_job;
    job.owner = this;
    job.generation = ++m_generation;
    job.url = url;
    job.target = target;
    job.caFile = m_caFile;
    job.maxBytes = maxBytes;
    job.connectSeconds = m_connectSeconds;
    job.silenceSeconds = m_silenceSeconds;
    // The thread reads these fields without a lock, so it starts only after all are set. The
    // reference stays good because the Job is freed only after a join.
    job.thread = std::thread([&job] { job.run(); });
    return true;
}

// Called on the worker thread. The test sits inside the queued call, so m_generation and m_job are
// read on the owner's thread; that thread needs a running event loop for events to arrive.
void HttpDownload::deliver(quint64 generation, const std::function<void()>& event) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, event] {
            if (generation == m_generation && m_job)
                event();
        },
        Qt::QueuedConnection);
}

// Blocks until the worker has ended. The Job itself stays, so that cancel() can still read its
// outcome.
void HttpDownload::stopJob() {
    if (!m_job)
        return;
    {
        std::lock_guard<std::mutex> guard(m_job->lock);
        m_job->cancelled = true;
        if (m_job->multi)
            curl_multi_wakeup(m_job->multi);
    }
    m_job->thread.join();
    // With job 1 cancelled the counter goes to 2, so events still queued for 1 are dropped; the
    // next start() uses 3.
    ++m_generation; // whatever the thread posted before it ended is not delivered
}

void HttpDownload::finish(quint64 generation, Result result) {
    if (generation != m_generation || !m_job)
        return;
    // Returns quickly, since the worker had nothing left to do after posting this call.
    m_job->thread.join();
    m_error = m_job->error;
    m_status = m_job->status;
    m_received = m_job->received;
    m_expected = m_job->expected;
    // Cleared before the signal, so a slot connected to finished() can call start() again.
    m_job.reset();
    emit finished(result);
}

void HttpDownload::cancel() {
    if (!m_job)
        return;
    stopJob();
    const Result result = m_job->result; // Ok when the file was already in place
    m_error = result == Result::Cancelled ? QStringLiteral("Cancelled.") : m_job->error;
    m_status = m_job->status;
    m_received = m_job->received;
    m_expected = m_job->expected;
    m_job.reset();
    emit finished(result);
}

// For a code not listed the result is empty, and onHeader() then leaves the status line as it
// came.
QString HttpDownload::reasonPhrase(int code) {
    switch (code) {
    case 200:
        return QStringLiteral("OK");
    case 301:
        return QStringLiteral("Moved Permanently");
    case 302:
        return QStringLiteral("Found");
    case 303:
        return QStringLiteral("See Other");
    case 304:
        return QStringLiteral("Not Modified");
    case 307:
        return QStringLiteral("Temporary Redirect");
    case 308:
        return QStringLiteral("Permanent Redirect");
    case 400:
        return QStringLiteral("Bad Request");
    case 401:
        return QStringLiteral("Unauthorized");
    case 403:
        return QStringLiteral("Forbidden");
    case 404:
        return QStringLiteral("Not Found");
    case 410:
        return QStringLiteral("Gone");
    case 500:
        return QStringLiteral("Internal Server Error");
    case 502:
        return QStringLiteral("Bad Gateway");
    case 503:
        return QStringLiteral("Service Unavailable");
    default:
        return {};
    }
}
