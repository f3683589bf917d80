/*
 * Describes the change record's table to the catalogue: a running number as the key, an index on
 * the time that date filters search, short texts of fixed size and two memos for the values.
 * ChangeRecord looks these fields up by name to fit its texts.
 */
#include "store/ChangeLogTable.h"

TableDef ChangeLogTable::def() {
    const auto text = [](const char* name, int size, const char* label) {
        return FieldDef{QString::fromLatin1(name), FieldType::Text, size, QString::fromUtf8(label)};
    };
    const auto memo = [](const char* name, const char* label) {
        return FieldDef{QString::fromLatin1(name), FieldType::Memo, 0, QString::fromUtf8(label)};
    };
    TableDef t;
    t.fileName = QStringLiteral("ChangeLog.DB");
    t.name = QLatin1String(Name);
    t.primary = {QStringLiteral("No")};
    t.indexes = {{QStringLiteral("iStamp"), {QStringLiteral("Stamp")}}};
    // Stamp's 19 characters hold yyyy-MM-dd HH:mm:ss, Hash's 64 the hex form of 32 bytes.
    t.fields = {{QStringLiteral("No"), FieldType::AutoInc, 0, QStringLiteral("번호")},
                text("Stamp", 19, "시각"),
                text("Operator", 20, "작업자"),
                text("Counter", 40, "컴퓨터"),
                text("Kind", 20, "구분"),
                text("TableName", 20, "테이블"),
                text("RowKey", 40, "키"),
                memo("Before", "이전 값"),
                memo("After", "새 값"),
                text("Hash", 64, "")};
    t.addedLater = true;
    return t;
}
