#include "Catalogue.h"

// Placeholder until every table is described; the store engineer replaces this file.
const QList<TableDef>& Catalogue::tables() {
    static const QList<TableDef> all;
    return all;
}
