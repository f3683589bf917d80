/*
 * Searches the table definitions by name without regard to letter case, and turns declared SQL
 * types and raw values into what those definitions expect. Catalogue::table finds a table, and the
 * TableDef look-ups then find a field or index inside it. The pointers handed out are borrowed
 * from the definitions' own lists: the caller must not delete them, and checks for nullptr first.
 */
#include "store/Catalogue.h"

#include "platform/CodePage.h"

// The table definitions are filled in by CatalogueTables.cpp.

FieldType typeOfDeclared(const QString& declared) {
    const QString d = declared.toUpper();
    // The first word found wins: BIGINT is Integer, DECIMAL(10,0) is Float, and VARCHAR(20) or an
    // empty declaration falls through to Text.
    if (d.contains(QLatin1String("BOOL")))
        return FieldType::Boolean;
    if (d.contains(QLatin1String("INT")))
        return FieldType::Integer;
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) ||
        d.contains(QLatin1String("DOUB")) || d.contains(QLatin1String("NUM")) ||
        d.contains(QLatin1String("DEC")))
        return FieldType::Float;
    if (d.contains(QLatin1String("BLOB")))
        return FieldType::Blob;
    return FieldType::Text;
}

const FieldDef* TableDef::field(const QString& fieldName) const {
    const int i = fieldIndex(fieldName);
    return i < 0 ? nullptr : &fields.at(i);
}

int TableDef::fieldIndex(const QString& fieldName) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const IndexDef* TableDef::index(const QString& indexName) const {
    for (const IndexDef& idx : indexes)
        if (idx.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &idx;
    return nullptr;
}

QString TableDef::autoIncField() const {
    for (const FieldDef& f : fields)
        if (f.type == FieldType::AutoInc)
            return f.name;
    return QString();
}

const TableDef* Catalogue::table(const QString& name) {
    QString bare = name.trimmed();
    const qsizetype dot = bare.lastIndexOf(QLatin1Char('.'));
    // "Gomast.DB" has its dot at 6 and is cut to Gomast. A dot at 0 is left alone, so the name is
    // not cut to nothing.
    if (dot > 0)
        bare = bare.left(dot);
    for (const TableDef& t : tables())
        if (t.name.compare(bare, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString Catalogue::fit(const FieldDef& field, const QString& value) {
    if (field.type == FieldType::Memo || (field.type == FieldType::Text && field.size <= 0))
        return CodePage::composed(value);
    if (field.type != FieldType::Text)
        return value;
    // Hangul takes two bytes in CP949, so a field of 15 bytes holds seven syllables and the odd
    // byte stays free.
    return CodePage::cut(value, field.size);
}
