#pragma once
#include <QString>
#include <QStringList>

// A database about to be restored may bring rows, never code. Besides the catalogue's tables, their
// indexes and the code counters, everything its schema holds (triggers, views, other tables and indexes)
// is something this program never made: a trigger there would book amounts of its own at the next sale.
// They are dropped from the copy before anything else opens it.
class ForeignObjects {
public:
    // Drops them from the SQLite file at path (not open elsewhere). The list of what was dropped, each as
    // kind and name ("트리거 BookMore"); problem is set when something could not be dropped, and the copy
    // is then not fit to be used.
    static QStringList remove(const QString& path, QString* problem);
};
