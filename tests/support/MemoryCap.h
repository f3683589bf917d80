#pragma once
#include <QFile>
#include <sys/resource.h>

// Caps the address space of the test process so that a large allocation fails, as on a computer out of
// memory, while small ones still succeed; the previous limit comes back when it is destroyed. Only the
// soft limit changes, so the cap can always be lifted again.
class MemoryCap {
public:
    explicit MemoryCap(qint64 headroomBytes = 24LL * 1024 * 1024) {
        m_ok = ::getrlimit(RLIMIT_AS, &m_previous) == 0;
        const qint64 used = addressSpaceInUse();
        if (!m_ok || used <= 0)
            return;
        rlimit cap = m_previous;
        cap.rlim_cur = static_cast<rlim_t>(used + headroomBytes);
        m_ok = ::setrlimit(RLIMIT_AS, &cap) == 0;
    }
    ~MemoryCap() {
        if (m_ok)
            ::setrlimit(RLIMIT_AS, &m_previous);
    }
    MemoryCap(const MemoryCap&) = delete;
    MemoryCap& operator=(const MemoryCap&) = delete;

    bool isActive() const { return m_ok; }

    // Bytes of address space the process holds now (VmSize).
    static qint64 addressSpaceInUse() { return statusBytes("VmSize:"); }
    // Bytes of memory the process holds now (VmRSS).
    static qint64 residentInUse() { return statusBytes("VmRSS:"); }

    // A size line of /proc/self/status ("VmSize:", in kB there) in bytes; -1 when not known.
    static qint64 statusBytes(const char* key) {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(key))
                return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toLongLong() * 1024;
        return -1;
    }

private:
    rlimit m_previous{};
    bool m_ok = false;
};
