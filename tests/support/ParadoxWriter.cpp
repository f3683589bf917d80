/*
 * Turns rows of QVariants into a Paradox table through pxlib. Field types are first mapped to
 * pxlib codes and widths, which fix each field's offset in a flat record buffer. Every row is then
 * encoded into that one buffer by put() and appended to the table. A memo file is attached before
 * the first record when some field can need it, since put() passes long values to it through the
 * document.
 */
#include "support/ParadoxWriter.h"

#include "platform/CodePage.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <vector>

extern "C" {
#include <paradox.h>
}

namespace {
using Type = ParadoxWriter::Type;

// Shifts pxlib's serial day numbers so that 1 January of year 1 is day 1; 2000-01-01 is 2451545
// there and becomes 730120.
constexpr long DayZero = 1721425;

struct Kind {
    char code;
    int length; // 0: the field's own width
};

// Types with length 0 take the width given in the Field; for the others that width is ignored, so
// a test need not set it.
Kind kindOf(Type type) {
    switch (type) {
    case Type::Text:
        return {pxfAlpha, 0};
    case Type::Long:
        return {pxfLong, 4};
    case Type::Number:
        return {pxfNumber, 8};
    case Type::Date:
        return {pxfDate, 4};
    case Type::Logical:
        return {pxfLogical, 1};
    case Type::AutoInc:
        return {pxfAutoInc, 4};
    case Type::Short:
        return {pxfShort, 2};
    case Type::Currency:
        return {pxfCurrency, 8};
    case Type::Memo:
        return {pxfMemoBLOb, 0};
    case Type::FmtMemo:
        return {pxfFmtMemoBLOb, 0};
    case Type::Blob:
        return {pxfBLOb, 0};
    case Type::Graphic:
        return {pxfGraphic, 0};
    case Type::Ole:
        return {pxfOLE, 0};
    case Type::Time:
        return {pxfTime, 4};
    case Type::Timestamp:
        return {pxfTimestamp, 8};
    case Type::Bcd:
        return {pxfBCD, 17};
    case Type::Bytes:
        return {pxfBytes, 0};
    }
    return {pxfAlpha, 0};
}

long dayNumber(const QDate& date) {
    return PX_GregorianToSdn(date.year(), date.month(), date.day()) - DayZero;
}

// Decides whether write() makes a memo file. A new type stored through PX_put_data_blob() has to
// be listed here too, or it would have no file for its long values.
bool hasBlobs(const QList<ParadoxWriter::Field>& fields) {
    for (const ParadoxWriter::Field& f : fields) {
        const char code = kindOf(f.type).code;
        if (code == pxfMemoBLOb || code == pxfFmtMemoBLOb || code == pxfBLOb || code == pxfGraphic ||
            code == pxfOLE)
            return true;
    }
    return false;
}

// Puts one value into its place in the record with pxlib's field writers.
void put(pxdoc_t* doc, char* data, const ParadoxWriter::Field& field, int length, const QVariant& value) {
    // The length matters only to texts, bytes and the BLOB kinds; the numeric cases pass the fixed
    // widths that kindOf() gives, and the two must agree.
    switch (field.type) {
    case Type::Text: {
        QByteArray text = CodePage::toCp949(value.toString());
        PX_put_data_alpha(doc, data, length, text.data());
        return;
    }
    case Type::Long:
    case Type::AutoInc:
        PX_put_data_long(doc, data, 4, int(value.toLongLong()));
        return;
    case Type::Short:
        PX_put_data_short(doc, data, 2, short(value.toInt()));
        return;
    case Type::Number:
    case Type::Currency:
        PX_put_data_double(doc, data, 8, value.toDouble());
        return;
    case Type::Date:
        PX_put_data_long(doc, data, 4, int(dayNumber(QDate::fromString(value.toString(), Qt::ISODate))));
        return;
    case Type::Time:
        // Milliseconds since midnight: "01:00:00" is stored as 3600000.
        PX_put_data_long(doc, data, 4,
                         QTime::fromString(value.toString(), Qt::ISODate).msecsSinceStartOfDay());
        return;
    case Type::Timestamp: {
        const QDateTime at = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Milliseconds counted from day 0, as a double: 2000-01-01 12:00:00 is 730120 * 86400000 +
        // 43200000 = 63082411200000.
        PX_put_data_double(doc, data, 8,
                           double(dayNumber(at.date())) * 86400000.0 + at.time().msecsSinceStartOfDay());
        return;
    }
    case Type::Logical:
        PX_put_data_byte(doc, data, 1, value.toBool() ? 1 : 0);
        return;
    case Type::Bcd: {
        // Two decimals here match the px_fdc of 2 set in write(); 12.5 goes in as "12.50".
        QByteArray text = QByteArray::number(value.toDouble(), 'f', 2);
        PX_put_data_bcd(doc, data, 2, text.data());
        return;
    }
    case Type::Bytes: {
        // Padded with zeros or cut to exactly the field's width, so pxlib does not read past the
        // end of a short array.
        QByteArray bytes = value.toByteArray().leftJustified(length, '\0', true);
        PX_put_data_bytes(doc, data, length, bytes.data());
        return;
    }
    case Type::Memo:
    case Type::FmtMemo: {
        QByteArray text = CodePage::toCp949(value.toString());
        PX_put_data_blob(doc, data, length, text.data(), int(text.size()));
        return;
    }
    case Type::Blob:
    case Type::Graphic:
    case Type::Ole: {
        QByteArray bytes = value.toByteArray();
        // The length is the part kept in the record, while the last argument is the size of the
        // whole value.
        PX_put_data_blob(doc, data, length, bytes.data(), int(bytes.size()));
        return;
    }
    }
}
} // namespace

bool ParadoxWriter::write(const QString& path, const QList<Field>& fields, const QList<QVariantList>& rows,
                          QString* error, const QString& memoName) {
    // The lambda may hold the rows by reference because the other overload calls it only before
    // returning.
    return write(
        path, fields, int(rows.size()), [&rows](int index) { return rows.at(index); }, error, memoName);
}

bool ParadoxWriter::write(const QString& path, const QList<Field>& fields, int count, const RowSource& source,
                          QString* error, const QString& memoName) {
    PX_boot();
    pxdoc_t* doc = PX_new();
    // pxlib takes ownership of the field list and frees it with its allocator.
    auto* owned =
        static_cast<pxfield_t*>(doc->malloc(doc, sizeof(pxfield_t) * std::size_t(fields.size()), "fields"));
    std::vector<int> lengths, offsets;
    int recordSize = 0;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QByteArray name = fields[i].name.toLatin1();
        const Kind kind = kindOf(fields[i].type);
        // One byte more than the name, for the terminator that qstrcpy() writes.
        owned[i].px_fname = static_cast<char*>(doc->malloc(doc, std::size_t(name.size()) + 1, "name"));
        qstrcpy(owned[i].px_fname, name.constData());
        owned[i].px_ftype = kind.code;
        owned[i].px_flen = kind.length ? kind.length : fields[i].width;
        owned[i].px_fdc = fields[i].type == Type::Bcd ? 2 : 0;
        lengths.push_back(owned[i].px_flen);
        // Each offset is the sum of the widths before it: a text of 20, a Long and a Number start
        // at 0, 20 and 24, and the record is 32 bytes.
        offsets.push_back(recordSize);
        recordSize += owned[i].px_flen;
    }
    if (PX_create_file(doc, owned, int(fields.size()), QFile::encodeName(path).constData(),
                       pxfFileTypNonIndexDB) < 0) {
        if (error)
            *error = QStringLiteral("pxlib cannot create %1").arg(path);
        PX_delete(doc);
        return false;
    }
    // The default memo name drops only the last suffix, so "ITEM.DB" gets "ITEM.MB" in the same
    // folder.
    if (hasBlobs(fields)) {
        const QFileInfo table(path);
        const QString memo = table.dir().filePath(
            memoName.isEmpty() ? table.completeBaseName() + QStringLiteral(".MB") : memoName);
        pxblob_t* blob = PX_new_blob(doc);
        if (PX_create_blob_file(blob, QFile::encodeName(memo).constData()) < 0) {
            if (error)
                *error = QStringLiteral("pxlib cannot create %1").arg(memo);
            PX_close(doc);
            PX_delete(doc);
            return false;
        }
        doc->px_blob = blob; // written out and closed with the table
    }
    std::vector<char> record(static_cast<std::size_t>(recordSize));
    for (int index = 0; index < count; ++index) {
        const QVariantList row = source(index);
        // The buffer is reused, so without clearing it a blank field would keep the previous row's
        // bytes.
        std::fill(record.begin(), record.end(), 0);
        for (qsizetype i = 0; i < fields.size(); ++i) {
            // value() gives an invalid QVariant past the end of the list, so a row shorter than
            // the field list leaves its last fields blank. Null values are skipped rather than
            // encoded, as put() would store a real 0 or an empty text for them.
            const QVariant value = row.value(i);
            if (!value.isNull())
                put(doc, record.data() + offsets[std::size_t(i)], fields[i], lengths[std::size_t(i)], value);
        }
        if (PX_put_record(doc, record.data()) < 0) {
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
