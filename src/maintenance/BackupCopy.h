#pragma once
#include <QString>

// The second place every verified archive goes to: a folder off this PC's disk (a USB drive or a network
// share the system mounts), set per PC in Nuvik.ini, where the newest archives are kept. A missing, full
// or read-only folder never stops the backup: the archive in the shop's own folder stands, and the user
// reads one line saying why the copy was not made.
class BackupCopy {
public:
    static constexpr int DefaultKeep = 14;

    // The folder, empty when no second place is set.
    static QString folder();
    // How many archives the folder keeps, newest first (at least 1).
    static int keep();
    // Stores both settings; false (the user told why) when Nuvik.ini cannot be written.
    static bool setFolder(const QString& folder, int keep);

    // Copies the archive into folder() (temporary name, flushed to the disk, then renamed), notes it in the
    // folder's record and removes the oldest archives beyond keep(). Empty when done or no folder is set,
    // otherwise the one line to show.
    // name: the copy's name there, the archive's own when empty.
    static QString copy(const QString& archive, const QString& recordText, const QString& name = QString());

    // Whether the name is one the backup gives its archives (day, safety), so only those are ever removed.
    static bool isArchiveName(const QString& name);

private:
    static void prune(const QString& folder, int keep);
};
