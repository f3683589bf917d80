/*
 * Mounts a size-limited tmpfs over a temporary directory, so path() leads into it. If the mount
 * fails, m_why holds the reason, makeReadOnly() returns false and the destructor unmounts nothing.
 */
#include "support/ScratchDisk.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

ScratchDisk::ScratchDisk(qint64 bytes) {
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) == 0)
        m_mounted = true;
    else
        m_why = QStringLiteral("a small file system cannot be mounted here: %1")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

ScratchDisk::~ScratchDisk() {
    // A lazy detach works even with a file still open there, and it comes before m_dir removes the
    // folder.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool ScratchDisk::fill() {
    QFile filler(filePath(QStringLiteral(".filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    // Whatever the last block left over, byte by byte.
    while (filler.write("x", 1) == 1) {
    }
    filler.close();
    QFile probe(filePath(QStringLiteral(".probe")));
    // A probe that cannot be opened counts as not full; only a refused byte does.
    const bool full = probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && probe.write("x", 1) != 1;
    probe.close();
    probe.remove();
    return full;
}

bool ScratchDisk::makeReadOnly() {
    // A remount replaces the mount's flags, so the first two are given again.
    return m_mounted && ::mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr,
                                MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}
