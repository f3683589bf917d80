#include "platform/HttpDownload.h"

#include <QSaveFile>

#include <curl/curl.h>

namespace {
struct Easy {
    CURL* handle = curl_easy_init();
    ~Easy() { curl_easy_cleanup(handle); }
};

void initialiseOnce() {
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(done);
}
} // namespace

HttpDownload::HttpDownload(const QString& url, qint64 maxBytes) : m_url(url), m_maxBytes(maxBytes) {}

size_t HttpDownload::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* d = static_cast<HttpDownload*>(self);
    const QByteArray line(data, qsizetype(size * count));
    if (line.startsWith("HTTP/")) {
        d->m_statusLine = QString::fromLatin1(line).trimmed();
        const QList<QByteArray> parts = line.split(' ');
        d->m_status = parts.size() > 1 ? parts.at(1).toInt() : 0;
    }
    return size * count;
}

size_t HttpDownload::onBody(char* data, size_t size, size_t count, void* self) {
    auto* d = static_cast<HttpDownload*>(self);
    if (d->m_status != 200)
        return 0; // an error page is not the file
    const qint64 bytes = qint64(size * count);
    if (d->m_received + bytes > d->m_maxBytes) {
        d->m_tooLarge = true;
        return 0;
    }
    if (d->m_file->write(data, bytes) != bytes)
        return 0;
    d->m_received += bytes;
    return size * count;
}

int HttpDownload::onProgress(void* self, qint64 total, qint64 now, qint64, qint64) {
    auto* d = static_cast<HttpDownload*>(self);
    if (d->m_status == 200) {
        if (!d->m_begun) {
            d->m_begun = true;
            if (d->events.begin)
                d->events.begin(total);
        }
        if (d->events.progress)
            d->events.progress(now);
    }
    return d->m_cancel ? 1 : 0;
}

int HttpDownload::onDebug(void*, int type, char* data, size_t size, void* self) {
    auto* d = static_cast<HttpDownload*>(self);
    const QByteArray text(data, qsizetype(size));
    switch (type) {
    case CURLINFO_TEXT:
        if (d->events.status)
            d->events.status(QString::fromUtf8(text).trimmed());
        break;
    case CURLINFO_HEADER_IN:
        if (d->events.traffic)
            d->events.traffic(false, text);
        break;
    case CURLINFO_HEADER_OUT:
        if (d->events.traffic)
            d->events.traffic(true, text);
        break;
    default:
        break;
    }
    return 0;
}

HttpDownload::Result HttpDownload::fetchTo(const QString& target) {
    initialiseOnce();
    m_received = 0;
    m_status = 0;
    m_statusLine.clear();
    m_error.clear();
    m_begun = m_tooLarge = m_cancel = false;

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = file.errorString();
        return Result::Failed;
    }
    m_file = &file;
    Easy easy;
    CURL* c = easy.handle;
    const QByteArray url = m_url.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_maxBytes));
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Nuvik");
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &HttpDownload::onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &HttpDownload::onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &HttpDownload::onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &HttpDownload::onDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, this);
    const CURLcode code = curl_easy_perform(c);
    m_file = nullptr;
    if (m_begun && events.end)
        events.end();

    Result result = Result::Ok;
    if (m_status != 0 && m_status != 200) {
        m_error = m_statusLine;
        result = Result::HttpStatus;
    } else if (m_tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        m_error = QStringLiteral("The file is larger than %1 bytes.").arg(m_maxBytes);
        result = Result::TooLarge;
    } else if (m_cancel) {
        m_error = QStringLiteral("Cancelled.");
        result = Result::Cancelled;
    } else if (code != CURLE_OK) {
        m_error = QString::fromUtf8(curl_easy_strerror(code));
        result = Result::Failed;
    }
    if (result != Result::Ok) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        m_error = file.errorString();
        return Result::Failed;
    }
    return Result::Ok;
}
