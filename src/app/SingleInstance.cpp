#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr int RetryMs = 10;

// An exclusive lock on the whole file, owned by the open file itself (not by the process), so a second
// guard in the same process is refused as another copy would be. 0, or the errno of the refusal.
int lockWhole(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    // A kernel without open-file locks: the older whole-file lock has the same meaning here.
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

bool heldByAnother(int code) {
    return code == EAGAIN || code == EWOULDBLOCK || code == EACCES;
}
} // namespace

int SingleInstance::lockFolder() {
    if (m_folderFd < 0 || m_folderLocked)
        return 0;
    if (::flock(m_folderFd, LOCK_EX | LOCK_NB) == 0) {
        m_folderLocked = true;
        return 0;
    }
    const int code = errno;
    if (heldByAnother(code))
        return code;
    // A folder that cannot be locked (a network folder): the lock file alone guards it.
    ::close(m_folderFd);
    m_folderFd = -1;
    return 0;
}

SingleInstance::SingleInstance(const QString& dir)
    : m_dir(dir), m_path(QDir(dir).filePath(QLatin1String(LockFileName))) {}

QString SingleInstance::runtimeLockPath(const QString& dir) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isWritable())
        folder = QDir::tempPath();
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    const QByteArray key =
        QCryptographicHash::hash((canonical.isEmpty() ? dir : canonical).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return QDir(folder).filePath(QStringLiteral("Nuvik-%1.lock").arg(QString::fromLatin1(key)));
}

SingleInstance::~SingleInstance() {
    release();
}

SingleInstance::Outcome SingleInstance::acquire(int waitMs) {
    if (m_held)
        return Outcome::Held;
    m_error.clear();
    if (m_fd < 0) {
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        bool inFolder = true;
        if (m_fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            // A program directory nobody may write to (settings kept read-only on purpose) still starts:
            // the lock then lies in this computer's runtime folder under a name made from the directory.
            m_path = runtimeLockPath(m_dir);
            m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            inFolder = false;
        }
        if (m_fd < 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return Outcome::Impossible;
        }
        // The shared runtime folder itself is never locked: other counters' copies use it too.
        if (inFolder)
            m_folderFd = ::open(QFile::encodeName(QFileInfo(m_path).absolutePath()).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        int code = lockFolder();
        if (code == 0)
            code = lockWhole(m_fd);
        if (code == 0)
            break;
        if (!heldByAnother(code)) {
            m_error = QString::fromLocal8Bit(std::strerror(code));
            release();
            return Outcome::Impossible;
        }
        if (deadline.hasExpired()) {
            release();
            return Outcome::Busy;
        }
        QThread::msleep(
            static_cast<unsigned long>(qMin<qint64>(RetryMs, qMax<qint64>(1, deadline.remainingTime()))));
    }
    m_held = true;
    // Who holds it, for a person looking at the folder; the lock itself is what counts.
    const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                              QCoreApplication::applicationName().toUtf8() + '\n' +
                              QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(m_fd, 0) == 0) {
        const ssize_t written = ::pwrite(m_fd, holder.constData(), static_cast<size_t>(holder.size()), 0);
        Q_UNUSED(written); // an unwritten note changes nothing: the lock is held
    }
    return Outcome::Held;
}

void SingleInstance::release() {
    // Closing the files lets go of the locks. The lock file stays: removing it could let a copy that is
    // just opening it lock a file nobody else sees.
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_folderFd >= 0)
        ::close(m_folderFd);
    m_fd = -1;
    m_folderFd = -1;
    m_folderLocked = false;
    m_held = false;
}

QString SingleInstance::failureMessage() const {
    return QStringLiteral("프로그램 폴더에 잠금 파일을 만들 수 없어 프로그램을 시작하지 않습니다.\r\r"
                          "폴더가 읽기 전용이거나 쓸 권한이 없는지 확인하세요.\r\r%1\r%2")
        .arg(QDir::toNativeSeparators(m_path), m_error);
}
