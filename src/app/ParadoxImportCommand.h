#pragma once
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

// "nuvik --import-paradox DIR [--yes]": brings an older installation's data folder in from the command
// line, after the database is made ready and before any login, printing the check and the progress.
class ParadoxImportCommand {
public:
    // The folder asked for; nothing when the option is absent, an empty text when it has no folder.
    static std::optional<QString> requested(const QStringList& arguments);
    // Whether "--yes" allows the import over existing customers.
    static bool confirmed(const QStringList& arguments);
    // The check, then the import; the program's exit code (0 done, 1 otherwise).
    static int run(const QString& folder, bool confirmed, std::FILE* out, std::FILE* err);
};
