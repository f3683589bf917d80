#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Standard zip archives (deflate) with progress, for backups and restores.
class ZipArchive {
public:
    struct Entry {
        QString name;     // name inside the archive
        QString filePath; // file on disk to store
    };
    // Called while working: the entry's position and name, its own percentage, the whole archive's.
    using Progress = std::function<void(int index, const QString& name, int filePercent, int totalPercent)>;

    // Writes the entries (deflate, each with its file's date) to a temporary name beside target and moves
    // it into place only when complete. False with the reason in error otherwise; target is then untouched.
    static bool write(const QString& target, const QList<Entry>& entries, const Progress& progress,
                      QString* error);
    // Names of the archive's entries in order; false with the reason when the archive cannot be read.
    static bool list(const QString& archive, QStringList* names, QString* error);
    // Extracts every entry into destDir under its own name. The caller checks the names first.
    static bool extract(const QString& archive, const QString& destDir, const Progress& progress,
                        QString* error);
};
