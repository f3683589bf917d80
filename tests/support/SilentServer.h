#pragma once
#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>
#include <vector>

// A port on 127.0.0.1 that takes connections and either drops each at once or holds it without a word:
// a mail server that never greets, a web server that never answers. A held connection may first get a
// greeting, and then nothing more.
class SilentServer {
public:
    enum class Mode { Drop, Hold };
    explicit SilentServer(Mode mode, const QByteArray& greeting = QByteArray());
    ~SilentServer();
    int port() const { return m_port; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    int connections() const { return m_connections; }

private:
    int m_fd = -1;
    int m_port = 0;
    std::atomic<int> m_connections{0};
    std::vector<int> m_held;
    std::thread m_thread;
};
