#pragma once
#include <QString>
#include <QStringList>

// The tables a counter fills for itself alone: the basket of the purchase or sale being entered
// (SangpumInTmp), the treatments of the booking being entered (Clinictmp), the daily summary (Temp1) and
// the sheets filled for one print of product labels (Barcode) and of address labels (Label).
// Every connection has its own copy: a temporary table with the stored table's name, columns and indexes,
// made when the database is opened. Both engines look among a connection's temporary tables before the
// stored ones for a name without a schema, so the table objects, screens and queries reach the copy
// unchanged, and two counters never see, empty or overwrite each other's lines. The stored tables stay,
// empty, so older files, backups and the table list keep their shape.
namespace ScratchTables {
const QStringList& names();
bool contains(const QString& table);
// Makes the open connection's copies, empty. Raises StoreError.
void make();
// Drops them again, so that layout work on the stored tables of the same names reaches those.
void drop();
// VACUUM of the database, the copies and their lines kept. SQLite makes the stored tables' indexes anew by
// their statements while it vacuums, and an index whose table name finds a temporary copy would go there
// instead; the copies step aside under other names meanwhile.
void vacuum();
} // namespace ScratchTables
