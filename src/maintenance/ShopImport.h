#pragma once
#include "store/Catalogue.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

// Brings an older installation's data folder (one Paradox .DB file per table, named and laid out as the
// table catalogue) into the program's database. Every table whose file is in the folder is replaced by the
// file's rows, all tables in one transaction: a failure anywhere leaves the database as it was. Rows are
// read and written one at a time, so memory does not grow with the tables. Nothing is posted: the
// customers' totals and the stock come over as the old program kept them.
//
// A file is refused whole (the import fails, nothing changes) when it is damaged or when its fields do
// not fit its table: the table's key or customer number (Gono) missing, or fewer than half of the
// table's fields known. A file without rows leaves its table as it was. A row is left out when its key
// or customer number is empty or a number in it is not finite; a value that cannot be read or has to be
// cut comes in empty or cut, and the report counts it per field.
class ShopImport {
public:
    struct TableReport {
        QString table;       // catalogue name, "Gomast"
        QString path;        // the Paradox file
        int found = 0;       // records in the file
        int refused = 0;     // left out (too long a text, a repeated key, no key or customer number)
        QStringList reasons; // the first refusals, one line each
        bool kept = false;   // the file brought no rows, so the table was left as it was
        // Rows that came in with a value cut or left empty because it could not be read, per field.
        QMap<QString, int> cut;
        QMap<QString, int> unreadable;
        QStringList notes; // the first of those rows, one line each
    };
    struct Report {
        QList<TableReport> tables;
        QString error; // empty when the run went through
        int refused() const;
        int imported() const;
        // The report as the screen and the command line show it.
        QString text() const;
    };
    // Called as rows go by: the table, the records done in it, its record count.
    using Progress = std::function<void(const QString& table, int done, int total)>;

    enum class Outcome { Done, Failed, NoTables, CustomersExist };

    explicit ShopImport(const QString& folder);

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // The catalogue tables whose file is in the folder (names matched regardless of case).
    QList<QPair<const TableDef*, QString>> sources() const;

    // Reads every table and tries every row without keeping anything.
    Outcome dryRun(Report* report);
    // The import itself; over a database that already holds customers only when overCustomers is set.
    // The open table objects re-read their rows afterwards.
    Outcome run(bool overCustomers, Report* report);

    static bool hasCustomers();
    // Refusal lines kept per table; the rest are only counted.
    static constexpr int MaxReasons = 50;

private:
    Outcome process(bool keep, Report* report);
    void importTable(const TableDef& table, const QString& path, TableReport* report);

    QString m_folder;
    Progress m_progress;
};
