#pragma once
#include "store/SqlStatement.h"
#include "store/TableDump.h"

#include <QStringList>
#include <QVariant>
#include <algorithm>

// Every row of every table a dump holds, read over the program's connection, each value as "kind:value"
// (integer, real, text, blob in hex, null), rows sorted: two databases with equal snapshots hold the same
// rows with the same kinds of value.
struct TableSnapshot {
    static QString cell(const QVariant& v) {
        if (!v.isValid() || v.isNull())
            return QStringLiteral("null");
        switch (v.typeId()) {
        case QMetaType::LongLong:
            return QStringLiteral("i:") + QString::number(v.toLongLong());
        case QMetaType::Double:
            return QStringLiteral("r:") + QString::number(v.toDouble(), 'g', 17);
        case QMetaType::QByteArray:
            return QStringLiteral("b:") + QString::fromLatin1(v.toByteArray().toHex());
        default:
            return QStringLiteral("t:") + v.toString();
        }
    }
    static QStringList rows(const QString& table) {
        QStringList rows;
        SqlStatement st;
        st.prepare(QStringLiteral("SELECT * FROM %1").arg(SqlStatement::quoted(table)));
        while (st.step()) {
            QStringList cells;
            for (int c = 0; c < st.columnCount(); ++c)
                cells << st.columnName(c) + QLatin1Char('=') + cell(st.storedValue(c));
            rows << cells.join(QLatin1Char('|'));
        }
        st.reset();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    static QStringList all() {
        QStringList everything;
        for (const QString& table : TableDump::tableNames()) {
            if (table == QLatin1String("CodeCounter"))
                continue; // made on first use: compared where a test made it
            for (const QString& row : rows(table))
                everything << table + QLatin1String(": ") + row;
        }
        return everything;
    }
    // all() but the change record's rows that tell of a restore, which a restore adds to what the archive
    // held.
    static QStringList restored() {
        QStringList rows = all();
        rows.removeIf([](const QString& row) {
            return row.startsWith(QLatin1String("ChangeLog: ")) &&
                   row.contains(QStringLiteral("|kind=t:자료 복구|"), Qt::CaseInsensitive);
        });
        return rows;
    }
};
