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

    // Bounds of an extraction, counted on the bytes actually unpacked (the sizes an archive declares
    // may lie), so a "zip bomb" stops early instead of filling the disk.
    struct Limits {
        qint64 totalBytes = qint64(4) << 30; // all entries together
        qint64 ratio = 500;                  // unpacked bytes per packed byte of one entry ...
        qint64 ratioFrom = 1 << 20;          // ... once the entry has unpacked this much
    };
    // Why an extraction stopped.
    enum class Problem { None, Unreadable, TooLarge, TooCompressed, CannotWrite, WrongPassword };
    // How an archive's entries are locked: none, all with AES-256 (WinZip AES, version 1, which keeps each
    // entry's CRC), or some other way (one entry plain among locked ones, the old ZipCrypto, another
    // strength, AES version 2), which a backup never is.
    enum class Lock { None, Aes256, Other, Unreadable };

    // Deflate levels: 1 is the fastest, 9 the smallest; 0 is the library's default (6).
    static constexpr int FastestLevel = 1;
    static constexpr int DefaultLevel = 0;

    // Writes the entries (deflate at level, each with its file's date) to a temporary name beside target,
    // flushes it to the disk and moves it into place only when complete. False with the reason in error
    // otherwise; target is then untouched.
    // A password locks every entry with AES-256.
    static bool write(const QString& target, const QList<Entry>& entries, const Progress& progress,
                      QString* error, int level = DefaultLevel, const QString& password = QString());
    // Copies source to target with every entry locked by password (AES-256); the deflated data is taken
    // as it is, only encrypted. Same guarantees as write().
    static bool writeLocked(const QString& source, const QString& target, const QString& password,
                            QString* error);
    static Lock lock(const QString& archive);
    // Whether password opens the archive's entries (each one's password check, before any byte is read).
    static bool opens(const QString& archive, const QString& password);
    // Reads every entry back out of the archive and compares it, byte for byte, with the file it was made
    // from (the entries given to write()). False with the entry's name and what differs otherwise.
    static bool matches(const QString& archive, const QList<Entry>& entries, const Progress& progress,
                        QString* error, const QString& password = QString());
    // Names of the archive's entries in order; false with the reason when the archive cannot be read.
    static bool list(const QString& archive, QStringList* names, QString* error);
    // Extracts every entry into destDir under its own name, each file flushed to the disk. The caller
    // checks the names first. Stops at the first problem, with the entry's name or the library's reason in
    // error; files already written stay in destDir.
    static bool extract(const QString& archive, const QString& destDir, const Progress& progress,
                        const Limits& limits, QString* error, Problem* problem = nullptr,
                        const QString& password = QString());
    // The bytes the entries take unpacked, as the archive states them; -1 when it cannot be read.
    static qint64 unpackedSize(const QString& archive);
};
