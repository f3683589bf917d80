#pragma once
#include "maintenance/ArchiveContents.h"
#include "platform/ZipArchive.h"

#include <QList>
#include <QString>
#include <functional>
#include <future>

// Proves a new archive before it counts as a backup: the database snapshot it was made from is read whole
// on the other core while the archive is written (PRAGMA integrity_check and every table's rows for a
// SQLite file; the closing mark and every table's rows for a dump), then every entry is read back out of
// the finished archive and compared byte for byte with the file it came from. An archive that passes
// therefore holds a database that passed the check, with the same rows in every table.
class ArchiveCheck {
public:
    // snapshot: the database file or dump being archived; empty when the archive holds no database.
    ArchiveCheck(const QString& snapshot, bool dump);
    ~ArchiveCheck();
    ArchiveCheck(const ArchiveCheck&) = delete;
    ArchiveCheck& operator=(const ArchiveCheck&) = delete;

    // Waits for the snapshot's check (calling waiting meanwhile, so a window keeps painting), then reads
    // the archive back. Empty when the archive is sound, else what is wrong, in Korean.
    // A locked archive is read back with its password.
    QString finish(const QString& archive, const QList<ZipArchive::Entry>& entries,
                   const std::function<void()>& waiting, const ZipArchive::Progress& progress,
                   const QString& password = QString());
    // What the snapshot holds; valid after finish().
    const ArchiveContents& contents() const { return m_contents; }
    bool holdsDatabase() const { return !m_snapshot.isEmpty(); }

    // Tests damage the written archive here, just before it is read back.
    static void setBeforeReadBack(std::function<void(const QString& archive)> hook);

private:
    QString m_snapshot;
    std::future<ArchiveContents> m_running;
    ArchiveContents m_contents;
};
