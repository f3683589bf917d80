#include "maintenance/ZipcodeImport.h"

#include "platform/ParadoxTable.h"
#include "store/Catalogue.h"
#include "store/SqlStatement.h"
#include "store/TransactionGuard.h"

#include <QList>
#include <QVariantList>

namespace {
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
    if (sources.at(0) < 0 || sources.at(3) < 0) {
        if (error)
            *error = QStringLiteral("The file has no zipcode or dong field.");
        return -1;
    }

    // Read whole before anything is replaced.
    QList<QVariantList> rows;
    const int count = table.recordCount();
    rows.reserve(count);
    for (int recno = 0; recno < count; ++recno) {
        const QVariantList record = table.record(recno);
        if (record.isEmpty()) {
            if (error)
                *error = QStringLiteral("Record %1 of %2 cannot be read.").arg(recno + 1).arg(paradoxFile);
            return -1;
        }
        QVariantList row;
        for (int i = 0; i < columns().size(); ++i) {
            const QString text =
                sources.at(i) >= 0 ? record.value(sources.at(i)).toString().trimmed() : QString();
            row << (targets.at(i) ? Catalogue::fit(*targets.at(i), text) : text);
        }
        rows << row;
    }

    TransactionGuard guard;
    SqlStatement::exec(QStringLiteral("DELETE FROM Zipcode"));
    SqlStatement insert;
    insert.prepare(QStringLiteral("INSERT INTO Zipcode (Zipcode, Sido, Gugun, Dong, Ri, Bunji, iland, abulk) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariantList& row : rows) {
        insert.bindAll(row);
        insert.run();
    }
    guard.commit();
    return int(rows.size());
}
