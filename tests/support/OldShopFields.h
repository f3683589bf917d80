#pragma once
#include "store/Catalogue.h"
#include "support/ParadoxWriter.h"

// The fields an older installation's table file has: the ones a test gives (in its order, with its types
// and spellings) and then every other field of the catalogue table, of the Paradox type that holds it.
// Rows that stop early leave those fields blank.
inline QList<ParadoxWriter::Field> oldShopFields(const QString& table, QList<ParadoxWriter::Field> given) {
    using T = ParadoxWriter::Type;
    const TableDef* def = Catalogue::table(table);
    for (const FieldDef& f : def->fields) {
        bool present = false;
        for (const ParadoxWriter::Field& g : given)
            present = present || g.name.compare(f.name, Qt::CaseInsensitive) == 0;
        if (present || f.addedLater) // an older installation never had a column added since
            continue;
        switch (f.type) {
        case FieldType::AutoInc:
            given.append({f.name, T::AutoInc});
            break;
        case FieldType::Integer:
            given.append({f.name, T::Long});
            break;
        case FieldType::Float:
            given.append({f.name, T::Number});
            break;
        case FieldType::Boolean:
            given.append({f.name, T::Logical});
            break;
        case FieldType::Text:
            given.append({f.name, T::Text, qMin(f.size, 255)});
            break;
        case FieldType::Memo:
            given.append({f.name, T::Memo, 20});
            break;
        case FieldType::Blob:
        case FieldType::Graphic:
            given.append({f.name, T::Graphic, 10});
            break;
        }
    }
    return given;
}
