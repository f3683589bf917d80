/*
 * Replaces a file by writing its new contents to a temporary file in the same folder and renaming
 * that over the target, so the earlier file stays whole until the new one is complete. The order
 * is open, then write or handOver, then commit. A failure removes the temporary file and makes
 * later writes and commits return false until open is called again. The destructor removes
 * whatever was not committed.
 */
#include "platform/AtomicFile.h"

#include "platform/DiskFull.h"
#include "platform/DiskSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString systemText(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}
} // namespace

namespace {
// A link is followed: the file it names is replaced, and the link stays a link.
QString resolved(const QString& target) {
    const QFileInfo info(target);
    return info.isSymLink() ? QFileInfo(info.symLinkTarget()).absoluteFilePath() : info.absoluteFilePath();
}
} // namespace

AtomicFile::AtomicFile(const QString& target) : m_target(resolved(target)) {}

AtomicFile::~AtomicFile() {
    if (!m_committed)
        removeTemporary();
}

QString AtomicFile::folder() const {
    return QFileInfo(m_target).absolutePath();
}

bool AtomicFile::open() {
    removeTemporary();
    m_failed = m_committed = m_diskFull = false;
    m_written = 0;
    m_error.clear();
    // For a.txt the pattern is .a.txt.XXXXXX; mkstemp writes the real name into these bytes.
    // Staying in the target's folder lets the rename work, as it cannot cross file systems.
    QByteArray pattern = QFile::encodeName(QDir(folder()).filePath(
        QLatin1Char('.') + QFileInfo(m_target).fileName() + QLatin1String(".XXXXXX")));
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return failWith(errno, systemText(errno));
    m_fd = fd;
    m_temporary = QFile::decodeName(pattern);
    // The new file gets the earlier file's permissions, or those of a file made the ordinary way.
    struct stat earlier {};
    if (::stat(QFile::encodeName(m_target).constData(), &earlier) == 0)
        ::fchmod(m_fd, earlier.st_mode & 07777);
    else {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(m_fd, 0666 & ~mask);
    }
    return true;
}

// Keeps the name but gives up the descriptor, so write refuses from here on and commit flushes by
// name.
QString AtomicFile::handOver() {
    closeTemporary();
    return m_temporary;
}

bool AtomicFile::write(const QByteArray& bytes) {
    if (m_failed || m_fd < 0)
        return false;
    const char* at = bytes.constData();
    qint64 left = bytes.size();
    // One call may take only part of the bytes, so the loop goes on from where it stopped; an
    // interrupted call is repeated.
    while (left > 0) {
        const ssize_t n = ::write(m_fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return failWith(n < 0 ? errno : ENOSPC, systemText(n < 0 ? errno : ENOSPC));
        at += n;
        left -= n;
        m_written += n;
    }
    return true;
}

bool AtomicFile::commit() {
    if (m_failed || m_temporary.isEmpty())
        return false;
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    if (m_fd >= 0) {
        if (::fsync(m_fd) != 0)
            return failWith(errno, systemText(errno));
        closeTemporary();
    } else if (!DiskSync::flush(m_temporary)) { // written by a library under its name
        return failWith(errno, systemText(errno));
    }
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        return failWith(errno, systemText(errno));
    m_committed = true;
    m_temporary.clear();
    // The new name is on the disk too; the file is whole whether or not this last step succeeds.
    DiskSync::flush(folder());
    return true;
}

void AtomicFile::fail(const QString& reason) {
    failWith(0, reason);
}

bool AtomicFile::failWith(int code, const QString& reason) {
    m_failed = true;
    // The bytes still missing help to recognise a full disk: 1000 expected and 400 written leaves
    // 600.
    m_error = reason;
    // Asked before the temporary file gives its space back.
    m_diskFull = DiskFull::isFullCode(code) || DiskFull::explains(folder(), reason, m_expected - m_written);
    removeTemporary();
    return false;
}

void AtomicFile::closeTemporary() {
    if (m_fd >= 0)
        ::close(m_fd);
    // The -1 makes a second close harmless.
    m_fd = -1;
}

void AtomicFile::removeTemporary() {
    closeTemporary();
    if (!m_temporary.isEmpty())
        ::unlink(QFile::encodeName(m_temporary).constData());
    m_temporary.clear();
}

QString AtomicFile::failureMessage(const QString& whatFailed) const {
    return whatFailed + QStringLiteral("\r\r") + failureDetail();
}

QString AtomicFile::failureDetail() const {
    if (m_diskFull)
        return DiskFull::message(folder(), m_expected);
    return QDir::toNativeSeparators(m_target) + QStringLiteral("\r") + m_error;
}

bool AtomicFile::writeWhole(const QString& target, const QByteArray& bytes, const QString& whatFailed,
                            QString* message) {
    AtomicFile file(target);
    // Set before open, so that a failure there already knows the size needed.
    file.setExpectedSize(bytes.size());
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    if (message)
        *message = file.failureMessage(whatFailed);
    return false;
}
