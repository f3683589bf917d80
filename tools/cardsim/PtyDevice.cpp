/*
 * Opens a pseudo-terminal pair and carries bytes across its master side. A socket notifier starts
 * each read from the event loop, and arriving bytes are recorded, signalled and then passed to the
 * derived device.
 */
#include "PtyDevice.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

// On failure m_master stays or returns to -1, which isOpen() reports and send() checks.
PtyDevice::PtyDevice(QObject* parent) : QObject(parent) {
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return;
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    m_path = QString::fromLocal8Bit(ptsname(m_master));
    m_slave = ::open(ptsname(m_master), O_RDWR | O_NOCTTY);
    if (m_slave >= 0) {
        termios raw{};
        tcgetattr(m_slave, &raw);
        cfmakeraw(&raw);
        tcsetattr(m_slave, TCSANOW, &raw);
    }
    // Non-blocking, so the loop in readMaster() ends when nothing is left instead of hanging the
    // event loop.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &PtyDevice::readMaster);
}

PtyDevice::~PtyDevice() {
    // The notifier goes first, while the descriptor it watches is still open.
    m_notifier.reset();
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

void PtyDevice::send(const QByteArray& bytes) {
    if (m_master < 0)
        return;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // The terminal's buffer is full: wait a millisecond and try again, which holds up the
        // caller until the program reads.
        if (n < 0 && errno == EAGAIN) {
            usleep(1000);
            continue;
        }
        if (n <= 0)
            return;
        done += n;
    }
}

void PtyDevice::readMaster() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            return;
        const QByteArray chunk(buffer, n);
        // Recorded before the signal, so a slot that looks at received() already finds this chunk.
        m_received += chunk;
        emit bytesReceived(chunk);
        onBytes(chunk);
    }
}
