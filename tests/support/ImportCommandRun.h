#pragma once
#include "app/ParadoxImportCommand.h"

#include <QString>
#include <cstdio>

// Runs the command-line import of a folder as `nuvik --import-paradox` does, its output and errors caught
// in one text; returns its exit code.
inline int runImportCommand(const QString& folder, bool yes, QString* printed) {
    std::FILE* out = std::tmpfile();
    const int code = ParadoxImportCommand::run(folder, yes, out, out);
    std::rewind(out);
    QByteArray bytes;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, out))
        bytes.append(buffer, qsizetype(n));
    std::fclose(out);
    *printed = QString::fromUtf8(bytes);
    return code;
}
