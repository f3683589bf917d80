/*
 * Turns the records of a Paradox table into lists of QVariants. open() runs the header check, the
 * memo file's check and pxlib's own opening in that order and ends closed again at the first
 * fault. record() then finds the block a record lies in, keeps that block in a one-block cache and
 * hands each field that is not blank to value(), which passes blobs on to blobValue(). Offsets and
 * lengths come from m_header, the decoding of numbers from pxlib. The const readers change the
 * shared file position, cache and problem list, so one object must not be read from two threads at
 * once.
 */
#include "platform/ParadoxTable.h"

#include "platform/CodePage.h"

#include <QFile>
#include <QFileInfo>

extern "C" { // pxlib declares its functions without C linkage
#include <paradox.h>
}

namespace {
// The static's initialiser calls PX_boot() on the first call and is skipped on later ones, so each
// open() may call this freely.
void boot() {
    static const bool done = (PX_boot(), true);
    Q_UNUSED(done);
}

// pxlib reports problems through a callback; the reader keeps the last text.
void onError(pxdoc_t*, int, const char* message, void* data) {
    *static_cast<QString*>(data) = QString::fromLocal8Bit(message);
}

// Days of the format count from 1 January of year 1; the Julian day number of that day's eve.
constexpr long DayZero = 1721425;
constexpr long LastDay = 3652059; // 31 December 9999
constexpr qint64 DayMs = 86400000;

// Day 1 gives 1721426, which is 0001-01-01. Callers keep days within 1 to LastDay, so the year
// fits four digits.
QString dayText(long days) {
    int year = 0, month = 0, day = 0;
    PX_SdnToGregorian(days + DayZero, &year, &month, &day);
    return QString::asprintf("%04d-%02d-%02d", year, month, day);
}

// Fractions of a second are dropped: 3661500 ms gives 3661 s, shown as 01:01:01. Callers pass less
// than one day, so the hour stays below 24.
QString timeText(qint64 ms) {
    const qint64 s = ms / 1000;
    return QString::asprintf("%02d:%02d:%02d", int(s / 3600), int(s / 60 % 60), int(s % 60));
}

// Takes a copy, because the text is cut at its first zero byte before decoding; a short text in a
// fixed-width field is padded with zeros.
QString textOf(QByteArray bytes) {
    const qsizetype end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return CodePage::fromCp949(bytes);
}
} // namespace

ParadoxTable::~ParadoxTable() {
    close();
}

// close() leaves m_error alone, so errorText() still gives the reason after everything else has
// been reset.
bool ParadoxTable::refuse(const QString& path, const QString& fault) {
    m_error = QStringLiteral("%1 파일을 읽을 수 없습니다: %2").arg(QFileInfo(path).fileName(), fault);
    close();
    return false;
}

bool ParadoxTable::open(const QString& path) {
    // The object may be reused: names and decimals are appended further down, so those of an
    // earlier table must go first.
    close();
    boot();
    m_error.clear();
    if (!m_header.check(path))
        return refuse(path, m_header.fault());
    bool hasBlobs = false;
    for (const ParadoxHeader::Field& field : m_header.fields())
        hasBlobs = hasBlobs || ParadoxHeader::isBlobType(field.type);
    // A table with blob fields but no memo file still opens, since short values lie whole in the
    // record; only a memo file that is there and unsound refuses the table.
    if (hasBlobs) {
        const QString memoPath = ParadoxMemoFile::besideTable(path);
        if (!memoPath.isEmpty() && !m_memo.open(memoPath))
            return refuse(memoPath, m_memo.fault());
    }

    m_pxMessage.clear();
    // pxlib keeps the address of m_pxMessage for its callback, which holds because the class
    // cannot be copied and the document is deleted in close().
    m_doc = PX_new3(&onError, nullptr, nullptr, nullptr, &m_pxMessage);
    if (!m_doc || PX_open_file(m_doc, QFile::encodeName(path).constData()) < 0)
        return refuse(path, QStringLiteral("Paradox 표로 열리지 않습니다. %1").arg(m_pxMessage));
    const QList<ParadoxHeader::Field>& fields = m_header.fields();
    // pxlib must see the layout the check found; anything else means the two read the header apart.
    if (PX_get_num_fields(m_doc) != fields.size() || PX_get_num_records(m_doc) != m_header.recordCount() ||
        PX_get_recordsize(m_doc) != m_header.recordSize())
        return refuse(path, QStringLiteral("머리말을 읽는 방법에 따라 표의 모양이 달라집니다."));
    const pxfield_t* pxFields = PX_get_fields(m_doc);
    // value() picks pxlib's getter by the header's type, so each type must agree with pxlib's view
    // before any bytes are decoded.
    for (int i = 0; i < fields.size(); ++i) {
        if (pxFields[i].px_ftype != fields.at(i).type)
            return refuse(path,
                          QStringLiteral("%1번째 필드의 종류를 읽는 방법에 따라 달라집니다.").arg(i + 1));
        m_names << fields.at(i).name;
        m_decimals << pxFields[i].px_fdc;
    }
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return refuse(path, m_file.errorString());
    m_blockIndex = -1;
    return true;
}

void ParadoxTable::close() {
    if (m_doc) {
        PX_close(m_doc);
        PX_delete(m_doc);
        m_doc = nullptr;
    }
    m_header = ParadoxHeader();
    m_memo.close();
    m_file.close();
    m_block.clear();
    m_blockIndex = -1;
    m_names.clear();
    m_decimals.clear();
    m_problems.clear();
}

// The first match wins when two names differ only in case.
int ParadoxTable::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ParadoxTable::textWidth(int field) const {
    if (field < 0 || field >= m_header.fields().size())
        return 0;
    const ParadoxHeader::Field& f = m_header.fields().at(field);
    return f.type == pxfAlpha ? f.length : 0;
}

int ParadoxTable::recordCount() const {
    return m_doc ? m_header.recordCount() : 0;
}

// recno counts from 0. The list is either empty or has one entry per field; a field that fails
// leaves a null entry and a line in m_problems, which covers this record only.
QVariantList ParadoxTable::record(int recno) const {
    QVariantList values;
    m_problems.clear();
    if (!m_doc || recno < 0 || recno >= m_header.recordCount())
        return values;
    const int block = m_header.blockOf(recno);
    if (block < 0)
        return values;
    const ParadoxHeader::Block& b = m_header.blocks().at(block);
    if (block != m_blockIndex) {
        const qint64 size = qint64(b.records) * m_header.recordSize();
        m_block.resize(size);
        // The cache is marked empty before the read, so a failed or short read cannot leave
        // half-filled bytes that a later call would take for the old block.
        m_blockIndex = -1;
        if (!m_file.seek(b.at) || m_file.read(m_block.data(), size) != size)
            return values;
        m_blockIndex = block;
    }
    // Records lie back to back: with 100-byte records and a block whose first record is 40, record
    // 42 starts at byte 200.
    const char* record = m_block.constData() + qint64(recno - b.first) * m_header.recordSize();
    const QList<ParadoxHeader::Field>& fields = m_header.fields();
    for (int i = 0; i < fields.size(); ++i) {
        const char* bytes = record + fields.at(i).offset;
        values << (ParadoxHeader::isBlank(bytes, fields.at(i).length) ? QVariant() : value(i, bytes));
    }
    return values;
}

// Expects bytes to point at a field record() found not blank, at least as long as the header says.
// Each failure goes through unreadable, which notes the field and yields the null value.
QVariant ParadoxTable::value(int field, const char* bytes) const {
    const ParadoxHeader::Field& f = m_header.fields().at(field);
    char* data = const_cast<char*>(bytes); // pxlib's getters take a non-const pointer and only read
    auto unreadable = [&](const QString& why) {
        m_problems.append(Problem{field, QStringLiteral("%1: %2").arg(f.name, why)});
        return QVariant();
    };
    long l = 0;
    short s = 0;
    double d = 0;
    switch (f.type) {
    case pxfAlpha:
        return textOf(QByteArray(bytes, f.length));
    case pxfDate:
        if (PX_get_data_long(m_doc, data, 4, &l) < 0 || l <= 0 || l > LastDay)
            return unreadable(QStringLiteral("날짜가 아닙니다"));
        return dayText(l);
    case pxfTime:
        if (PX_get_data_long(m_doc, data, 4, &l) < 0 || l < 0 || l >= DayMs)
            return unreadable(QStringLiteral("시각이 아닙니다"));
        return timeText(l);
    case pxfShort:
        if (PX_get_data_short(m_doc, data, 2, &s) < 0)
            return unreadable(QStringLiteral("숫자를 읽을 수 없습니다"));
        return qlonglong(s);
    case pxfLong:
    case pxfAutoInc:
        if (PX_get_data_long(m_doc, data, 4, &l) < 0)
            return unreadable(QStringLiteral("숫자를 읽을 수 없습니다"));
        // long has 64 bits on Linux while the field has four bytes; the cast takes the low 32 bits
        // as a signed number.
        return qlonglong(qint32(l));
    case pxfNumber:
    case pxfCurrency:
        if (PX_get_data_double(m_doc, data, 8, &d) < 0)
            return unreadable(QStringLiteral("숫자를 읽을 수 없습니다"));
        return d;
    case pxfTimestamp: {
        // A timestamp counts milliseconds with day 1 starting at 86400000, so anything smaller has
        // no date. Written as !(d >= DayMs), the test also turns away NaN, which would pass d <
        // DayMs and make the cast to qint64 undefined.
        if (PX_get_data_double(m_doc, data, 8, &d) < 0 || !(d >= DayMs) || d >= double(LastDay + 1) * DayMs)
            return unreadable(QStringLiteral("일시가 아닙니다"));
        const qint64 ms = qint64(d);
        // 90061000 ms splits into day 1 and 3661000 ms, giving 0001-01-01 01:01:01.
        return dayText(long(ms / DayMs)) + QLatin1Char(' ') + timeText(ms % DayMs);
    }
    case pxfLogical:
        // The top bit is masked off: 0x81 is true and 0x80 false. A byte of 0 is blank and was
        // handled in record().
        return (quint8(bytes[0]) & 0x7F) != 0;
    case pxfBCD: {
        char* text = nullptr;
        if (PX_get_data_bcd(m_doc, reinterpret_cast<unsigned char*>(data), m_decimals.value(field), &text) <
                0 ||
            !text)
            return unreadable(QStringLiteral("숫자를 읽을 수 없습니다"));
        bool ok = false;
        const double number = QString::fromLatin1(text).trimmed().toDouble(&ok);
        // pxlib allocated the text, so it goes back through the document's own free, after the
        // number has been taken from it and before either return.
        m_doc->free(m_doc, text);
        return ok ? QVariant(number) : unreadable(QStringLiteral("숫자를 읽을 수 없습니다"));
    }
    case pxfBytes:
        return QByteArray(bytes, f.length);
    default:
        return blobValue(field, bytes);
    }
}

// Decides by the stored length whether the value lies whole in the record or must be fetched from
// the memo file, then treats memo types as text and the others as raw bytes.
QVariant ParadoxTable::blobValue(int field, const char* bytes) const {
    const ParadoxHeader::Field& f = m_header.fields().at(field);
    // The record keeps the value's first bytes and, in its last ten, where the whole value lies.
    const int leader = f.length - 10;
    const char* pointer = bytes + leader;
    // The length is little-endian in bytes 4 to 7 of the pointer: 2C 01 00 00 is 44 + 256 = 300.
    // The casts to quint8 keep bytes above 7F from spreading their sign over the higher bits.
    const quint32 length = quint8(pointer[4]) | quint8(pointer[5]) << 8 | quint8(pointer[6]) << 16 |
                           quint32(quint8(pointer[7])) << 24;
    QByteArray value;
    // In a 20-byte field the leader is 10 bytes: a value of 10 is taken from the record, one of 11
    // from the memo file.
    if (length <= quint32(leader)) {
        value = QByteArray(bytes, int(length));
    } else {
        QString why;
        if (!m_memo.read(pointer, &value, &why)) {
            m_problems.append(Problem{field, QStringLiteral("%1: %2").arg(f.name, why)});
            return QVariant();
        }
    }
    if (f.type == pxfMemoBLOb || f.type == pxfFmtMemoBLOb) {
        // A zero byte ends a text; whatever follows it cannot come over.
        const qsizetype end = value.indexOf('\0');
        // Zeros up to the end are mere padding and pass silently; \"abc\", a zero and then \"x\"
        // is reported as cut after 3 bytes, and \"abc\" is still returned.
        if (end >= 0 && !ParadoxHeader::isBlank(value.constData() + end, int(value.size() - end)))
            m_problems.append(
                Problem{field, QStringLiteral("%1: %2바이트 뒤가 잘렸습니다").arg(f.name).arg(end), true});
        return textOf(value);
    }
    return value;
}
