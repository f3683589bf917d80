#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// One HTTP(S) GET of a whole file through libcurl on a thread of its own, so the window that started it
// keeps answering: its events arrive as signals on the starting thread. The body goes to a temporary file
// beside the target (written, synced, renamed: QSaveFile), which takes the target's place only when the
// whole body came with status 200; a failure or a cancel leaves the old file untouched. Redirects are not
// followed: they fail with their status line. Certificates are checked for HTTPS; a connection that cannot
// be made within ConnectSeconds, or that stays silent for SilenceSeconds, ends the transfer.
class HttpDownload : public QObject {
    Q_OBJECT
public:
    enum class Result {
        Ok,
        Redirect,    // a 3xx answer, not followed
        HttpStatus,  // any other answer than 200 (404 and the like)
        Certificate, // the server's certificate could not be verified
        Cut,         // the connection ended before the whole file came
        TooLarge,    // over the largest file taken
        TimedOut,    // no connection, or no data, within the limits
        WriteFailed, // the file could not be written or put in place
        Cancelled,
        Failed, // no connection or any other fault
    };
    Q_ENUM(Result)

    static constexpr int ConnectSeconds = 20;
    static constexpr int SilenceSeconds = 60;

    explicit HttpDownload(QObject* parent = nullptr);
    ~HttpDownload() override; // ends a running transfer

    // Trusted CA certificates (PEM) besides the system's, for a dealer's own server; empty: none.
    void setCaFile(const QString& path) { m_caFile = path; }
    void setTimeouts(int connectSeconds, int silenceSeconds);

    // Starts fetching url into target; finished() follows, once. False when a transfer is already running.
    bool start(const QString& url, const QString& target, qint64 maxBytes);
    // Ends the running transfer at once: when it returns the temporary file is gone, the target is as it
    // was, and no more events of the transfer come; finished(Cancelled) is emitted before it returns.
    void cancel();
    bool running() const { return m_job != nullptr; }

    // What went wrong, for a result other than Ok: the status line with its reason phrase ("HTTP/2 302
    // Found", the phrase added from the code when the server sends none), or the library's or the file's
    // error text.
    QString errorText() const { return m_error; }
    int statusCode() const { return m_status; }
    qint64 received() const { return m_received; }
    qint64 expected() const { return m_expected; }

    // The reason phrase of a status code ("Found" for 302); empty for codes it does not know.
    static QString reasonPhrase(int code);

signals:
    void begun(qint64 expectedBytes); // 0 when the server names no size
    void progressed(qint64 bytesSoFar);
    void ended(); // the body stopped coming, whether whole or not
    void status(const QString& text);
    void traffic(bool sent, const QByteArray& data); // protocol lines, both directions
    void finished(HttpDownload::Result result);

private:
    struct Job;
    void deliver(quint64 generation, const std::function<void()>& event);
    void finish(quint64 generation, Result result);
    void stopJob();

    QString m_caFile;
    int m_connectSeconds = ConnectSeconds;
    int m_silenceSeconds = SilenceSeconds;
    std::unique_ptr<Job> m_job;
    quint64 m_generation = 0;
    QString m_error;
    int m_status = 0;
    qint64 m_received = 0;
    qint64 m_expected = 0;
};
