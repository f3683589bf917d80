/*
 * Replaces the postal code directory with the rows of a Paradox file. run first opens the file,
 * matches its fields by name, and reads, trims and fits all rows into memory; each check on the
 * way returns -1 while the database is still untouched. Only then does it open the transaction
 * that deletes the old rows and inserts the new ones. The column list fixes one order that the
 * field lookup, the row values and the INSERT all share.
 */
#include "maintenance/ZipcodeImport.h"

#include "platform/ParadoxTable.h"
#include "store/Catalogue.h"
#include "store/SqlStatement.h"
#include "store/TransactionGuard.h"

#include <QFileInfo>
#include <QList>
#include <QVariantList>

namespace {
// The order matters: run takes index 0 as the postal code and index 3 as the Dong, and binds the
// values by position to the INSERT below.
const QStringList& columns() {
    static const QStringList names{QStringLiteral("Zipcode"), QStringLiteral("Sido"), QStringLiteral("Gugun"),
                                   QStringLiteral("Dong"),    QStringLiteral("Ri"),   QStringLiteral("Bunji"),
                                   QStringLiteral("iland"),   QStringLiteral("abulk")};
    return names;
}
} // namespace

int ZipcodeImport::run(const QString& paradoxFile, QString* error) {
    ParadoxTable table;
    if (!table.open(paradoxFile)) {
        if (error)
            *error = table.errorText();
        return -1;
    }
    const TableDef* zipcode = Catalogue::table(QStringLiteral("Zipcode"));
    QList<int> sources;
    QList<const FieldDef*> targets;
    for (const QString& column : columns()) {
        sources << table.fieldIndex(column);
        targets << zipcode->field(column);
    }
    // Only these two fields must be in the file; for the others a negative index is accepted and
    // yields empty text.
    if (sources.at(0) < 0 || sources.at(3) < 0) {
        if (error)
            *error = QStringLiteral("%1 파일에 우편번호(Zipcode)나 동(Dong) 필드가 없습니다.")
                         .arg(QFileInfo(paradoxFile).fileName());
        return -1;
    }
    const int count = table.recordCount();
    if (count == 0) {
        // An empty download must not empty the directory.
        if (error)
            *error = QStringLiteral("%1 파일에 우편번호가 한 건도 없습니다.")
                         .arg(QFileInfo(paradoxFile).fileName());
        return -1;
    }

    // Read whole before anything is replaced.
    QList<QVariantList> rows;
    rows.reserve(count);
    for (int recno = 0; recno < count; ++recno) {
        const QVariantList record = table.record(recno);
        // An empty record stands for a row that could not be read. The message counts from 1, so
        // record 0 is reported as row 1.
        if (record.isEmpty()) {
            if (error)
                *error = QStringLiteral("%1 파일의 %2번째 행을 읽을 수 없습니다.")
                             .arg(QFileInfo(paradoxFile).fileName())
                             .arg(recno + 1);
            return -1;
        }
        QVariantList row;
        for (int i = 0; i < columns().size(); ++i) {
            const QString text =
                sources.at(i) >= 0 ? record.value(sources.at(i)).toString().trimmed() : QString();
            row << (targets.at(i) ? Catalogue::fit(*targets.at(i), text) : text);
        }
        // Tested after trimming, so a code made of blanks counts as missing too. One such row
        // refuses the whole file.
        if (row.at(0).toString().isEmpty()) {
            if (error)
                *error = QStringLiteral("%1 파일의 %2번째 행에 우편번호가 없습니다.")
                             .arg(QFileInfo(paradoxFile).fileName())
                             .arg(recno + 1);
            return -1;
        }
        rows << row;
    }

    TransactionGuard guard;
    // Delete and inserts belong to one transaction: a refused row throws past commit, so the
    // emptied table is never committed.
    SqlStatement::exec(QStringLiteral("DELETE FROM Zipcode"));
    SqlStatement insert;
    insert.prepare(QStringLiteral("INSERT INTO Zipcode (Zipcode, Sido, Gugun, Dong, Ri, Bunji, iland, abulk) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariantList& row : rows) {
        insert.bindAll(row);
        insert.run();
    }
    guard.commit();
    // Equal to the file's record count, since each record was either added or ended the run.
    return int(rows.size());
}
