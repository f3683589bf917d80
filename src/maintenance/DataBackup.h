#pragma once
#include <QDate>
#include <QString>
#include <functional>

// Saves the data directory into a zip archive and puts it back from one. The database goes in as a
// consistent snapshot; a restore checks the archive completely before it replaces any file.
class DataBackup {
public:
    // What the screens show while an archive is written or read.
    struct Listener {
        std::function<void(const QString& name)> fileStarted;             // a file joins the list
        std::function<void(const QString& text)> status;                  // the status line
        std::function<void(int filePercent, int totalPercent)> progress;  // the two bars
    };
    struct Result {
        bool ok = false;
        int files = 0;
        QString error; // shown to the user when not ok
    };

    static QString backupFolder();                     // "Backup" below the program directory
    static QString archivePath(const QDate& day);      // Backup/YYYY-MM-DD.zip
    static QString safetyArchivePath(const QDate& day); // Backup/Auto_YYYY-MM-DD.zip

    // Archives every file directly in dataDir. An archive already at target goes to the trash, but only
    // once the new one is complete.
    static Result makeArchive(const QString& target, const QString& dataDir, const Listener& listener = {});

    // Replaces the data directory's files with the archive's. closeAll runs just before the first file
    // is replaced, openAll after the last; openAll returning false gives Result::reopened false.
    struct RestoreResult : Result {
        bool reopened = true;
    };
    static RestoreResult restore(const QString& archive, const QString& dataDir, const Listener& listener,
                                 const std::function<void()>& closeAll, const std::function<bool()>& openAll);

    // True when the name is a bare file name (no folders, drive, absolute path or "..").
    static bool isBareName(const QString& name);
    // Checks a database file: integrity and every table the program expects. Empty when sound.
    static QString checkDatabase(const QString& path);
};
