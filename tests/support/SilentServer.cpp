/*
 * Listens on a loopback port and accepts connections in its own thread, counting each one before
 * dropping or holding it.
 */
#include "support/SilentServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

SilentServer::SilentServer(Mode mode, const QByteArray& greeting) {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), len);
    ::listen(m_fd, 16);
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
    // sin_port was 0 at bind, so the system chose a free port, read back by getsockname.
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this, mode, greeting] {
        for (;;) {
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0)
                return;
            ++m_connections;
            // In Hold mode an empty greeting sends 0 bytes, which still passes the test, so the
            // socket is kept.
            if (mode == Mode::Drop)
                ::close(c);
            else if (::send(c, greeting.constData(), size_t(greeting.size()), MSG_NOSIGNAL) >= 0)
                m_held.push_back(c);
        }
    });
}

SilentServer::~SilentServer() {
    ::shutdown(m_fd, SHUT_RDWR);
    ::close(m_fd);
    // m_held has no lock, so the thread must end first.
    m_thread.join();
    for (int c : m_held)
        ::close(c);
}
