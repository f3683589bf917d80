#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

// One HTTP(S) GET of a whole file through libcurl, in the calling thread: the events come while the
// transfer runs and may keep the window painting. The body goes to a temporary file beside the target,
// which takes the target's place only when the whole body came with status 200; a failure or a cancel
// leaves the old file untouched. Redirects are not followed: they fail with their status line. Certificates
// are checked for HTTPS.
class HttpDownload {
public:
    enum class Result { Ok, HttpStatus, TooLarge, Cancelled, Failed };

    struct Events {
        std::function<void(qint64 expectedBytes)> begin; // 0 when the server names no size
        std::function<void(qint64 bytesSoFar)> progress;
        std::function<void()> end;
        std::function<void(const QString& text)> status;
        std::function<void(bool sent, const QByteArray& data)> traffic; // protocol lines, both directions
    };

    HttpDownload(const QString& url, qint64 maxBytes);

    Result fetchTo(const QString& target);
    // Asks a running transfer to stop at its next progress report.
    void cancel() { m_cancel = true; }

    // What went wrong, for Result other than Ok: the status line ("HTTP/1.1 302 Found") or the transfer's
    // error.
    QString errorText() const { return m_error; }
    int statusCode() const { return m_status; }

    Events events;

private:
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, qint64 total, qint64 now, qint64, qint64);
    static int onDebug(void*, int type, char* data, size_t size, void* self);

    QString m_url;
    qint64 m_maxBytes;
    class QSaveFile* m_file = nullptr;
    qint64 m_received = 0;
    int m_status = 0;
    QString m_statusLine;
    QString m_error;
    bool m_begun = false;
    bool m_tooLarge = false;
    bool m_cancel = false;
};
