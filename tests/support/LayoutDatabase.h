#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

// Writes database files as other versions and other programs left them, to hand to a restore: the
// catalogue's tables with their indexes, less the tables and columns named, keeping a layout version.
class LayoutDatabase {
public:
    // version 0 keeps none, as databases made before they kept one. An index over a left-out column is
    // left out too.
    static void write(const QString& path, int version, const QMap<QString, QStringList>& missingColumns = {},
                      const QStringList& missingTables = {});
    // Every table of the catalogue by name, each with one column "x": another program's database.
    static void writeForeign(const QString& path);
    // Runs statements on the file; false (with a warning) when one fails.
    static bool exec(const QString& path, const QString& sql);
    static int version(const QString& path);
};
