#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

// The small text file beside the archives of a folder that says which of them were read back and found
// whole, and what they hold. One line per archive, kept apart from the database so it survives any damage
// to it and can be read with any text editor.
class BackupRecord {
public:
    static constexpr const char* FileName = "백업확인.txt";

    struct Line {
        QString archive; // bare file name in the folder
        bool verified = false;
        QDateTime when;
        QString text; // what was found: the contents, or what was wrong
    };

    static QList<Line> read(const QString& folder);
    // Records line, replacing the archive's older line; lines of archives gone from the folder are dropped.
    // False when the file could not be written.
    static bool note(const QString& folder, const Line& line);
    // The archive's line; archive empty when it has none.
    static Line find(const QString& folder, const QString& archive);
};
