#include "support/ParadoxWriter.h"

#include "platform/CodePage.h"

#include <QDate>
#include <QFile>

#include <memory>
#include <vector>

extern "C" {
#include <paradox.h>
}

bool ParadoxWriter::write(const QString& path, const QList<Field>& fields, const QList<QVariantList>& rows,
                          QString* error) {
    return write(
        path, fields, int(rows.size()), [&rows](int index) { return rows.at(index); }, error);
}

bool ParadoxWriter::write(const QString& path, const QList<Field>& fields, int count, const RowSource& source,
                          QString* error) {
    PX_boot();
    pxdoc_t* doc = PX_new();
    std::vector<QByteArray> names;
    std::vector<pxfield_t> defs(std::size_t(fields.size()));
    for (qsizetype i = 0; i < fields.size(); ++i) {
        names.push_back(fields[i].name.toLatin1());
        pxfield_t& d = defs[std::size_t(i)];
        d.px_fname = names.back().data();
        d.px_fdc = 0;
        switch (fields[i].type) {
        case Type::Text:
            d.px_ftype = pxfAlpha;
            d.px_flen = fields[i].width;
            break;
        case Type::Long:
            d.px_ftype = pxfLong;
            d.px_flen = 4;
            break;
        case Type::Number:
            d.px_ftype = pxfNumber;
            d.px_flen = 8;
            break;
        case Type::Date:
            d.px_ftype = pxfDate;
            d.px_flen = 4;
            break;
        case Type::Logical:
            d.px_ftype = pxfLogical;
            d.px_flen = 1;
            break;
        case Type::AutoInc:
            d.px_ftype = pxfAutoInc;
            d.px_flen = 4;
            break;
        }
    }
    // pxlib takes ownership of the field list and frees it with its allocator.
    auto* owned = static_cast<pxfield_t*>(doc->malloc(doc, sizeof(pxfield_t) * defs.size(), "fields"));
    for (std::size_t i = 0; i < defs.size(); ++i) {
        owned[i] = defs[i];
        owned[i].px_fname = static_cast<char*>(doc->malloc(doc, std::size_t(names[i].size()) + 1, "name"));
        qstrcpy(owned[i].px_fname, names[i].constData());
    }
    if (PX_create_file(doc, owned, int(defs.size()), QFile::encodeName(path).constData(),
                       pxfFileTypNonIndexDB) < 0) {
        if (error)
            *error = QStringLiteral("pxlib cannot create %1").arg(path);
        PX_delete(doc);
        return false;
    }
    for (int index = 0; index < count; ++index) {
        const QVariantList row = source(index);
        std::vector<QByteArray> texts;
        texts.reserve(std::size_t(fields.size()));
        std::vector<pxval_t> values(std::size_t(fields.size()));
        std::vector<pxval_t*> pointers;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            pxval_t& v = values[std::size_t(i)];
            const QVariant value = row.value(i);
            v.isnull = value.isNull() ? 1 : 0;
            v.type = defs[std::size_t(i)].px_ftype;
            switch (fields[i].type) {
            case Type::Text:
                texts.push_back(CodePage::toCp949(value.toString()));
                v.value.str.val = texts.back().data();
                v.value.str.len = int(texts.back().size());
                break;
            case Type::Long:
            case Type::AutoInc:
            case Type::Logical:
                v.value.lval = long(value.toLongLong());
                break;
            case Type::Number:
                v.value.dval = value.toDouble();
                break;
            case Type::Date: {
                const QDate d = QDate::fromString(value.toString(), Qt::ISODate);
                v.isnull = d.isValid() ? 0 : 1;
                v.value.lval = d.isValid() ? PX_GregorianToSdn(d.year(), d.month(), d.day()) - 1721425 : 0;
                break;
            }
            }
            pointers.push_back(&v);
        }
        if (PX_insert_record(doc, pointers.data()) < 0) {
            if (error)
                *error = QStringLiteral("pxlib cannot write a record");
            PX_close(doc);
            PX_delete(doc);
            return false;
        }
    }
    PX_close(doc);
    PX_delete(doc);
    return true;
}
