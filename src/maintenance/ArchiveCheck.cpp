/*
 * Checks a new archive from two sides at once. The constructor starts reading the database
 * snapshot on another thread, while finish() compares the archive's entries with their source
 * files on the calling thread. Only then does finish() collect the snapshot's result, and a
 * problem found there is reported ahead of a mismatch in the archive.
 */
#include "maintenance/ArchiveCheck.h"

#include <chrono>

namespace {
std::function<void(const QString&)> s_beforeReadBack;
}

ArchiveCheck::ArchiveCheck(const QString& snapshot, bool dump) : m_snapshot(snapshot) {
    if (!snapshot.isEmpty())
        m_running = std::async(std::launch::async, [snapshot, dump] {
            return dump ? ArchiveContents::ofDump(snapshot) : ArchiveContents::ofDatabase(snapshot, true);
        });
}

ArchiveCheck::~ArchiveCheck() {
    if (m_running.valid())
        m_running.wait(); // the snapshot's file must outlive its reader
}

QString ArchiveCheck::finish(const QString& archive, const QList<ZipArchive::Entry>& entries,
                             const std::function<void()>& waiting, const ZipArchive::Progress& progress,
                             const QString& password) {
    // Reading back goes on while the other core still checks the snapshot.
    if (s_beforeReadBack)
        s_beforeReadBack(archive);
    QString detail;
    const bool same = ZipArchive::matches(archive, entries, progress, &detail, password);
    if (m_running.valid()) {
        while (m_running.wait_for(std::chrono::milliseconds(30)) != std::future_status::ready)
            if (waiting)
                waiting();
        // get() leaves the future invalid, so the destructor has nothing more to wait for. With an
        // empty snapshot no future was started, and m_contents stays empty.
        m_contents = m_running.get();
        if (!m_contents.problem.isEmpty())
            return QStringLiteral("백업한 자료에 문제가 있습니다: %1").arg(m_contents.problem);
    }
    if (!same)
        return QStringLiteral("압축 파일에서 다시 읽은 내용이 원본과 다릅니다: %1").arg(detail);
    return QString();
}

void ArchiveCheck::setBeforeReadBack(std::function<void(const QString&)> hook) {
    s_beforeReadBack = std::move(hook);
}
