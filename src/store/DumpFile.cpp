/*
 * Writes and reads a table dump as one forward stream: a header, then for each table a mark with
 * its name and columns, followed by marked rows, and at the end a mark with the row total. A
 * DumpFile serves one direction, begun by create() or open(). Rows carry no column count, so both
 * sides go by m_columns of the table last begun. The reader learns where a table ends only by
 * meeting a mark that is not a row's, and m_rows, counted on both sides, proves the file whole.
 */
#include "store/DumpFile.h"

#include "store/StoreError.h"

#include <cerrno>

namespace {
const QByteArray Magic = QByteArrayLiteral("NUVIK-TABLE-DUMP");
constexpr quint8 TableMark = 'T', RowMark = 'R', EndMark = 'E';
// These numbers and the marks above are stored in the file, so changing one makes existing dumps
// unreadable.
enum Kind : quint8 { Null = 0, Integer = 1, Real = 2, Text = 3, Blob = 4 };

void writeValue(QDataStream& out, const QVariant& value) {
    // A null is the kind byte alone, with no value after it; nextRow() relies on that.
    if (!value.isValid() || value.isNull()) {
        out << quint8(Null);
        return;
    }
    switch (value.typeId()) {
    // Booleans and all these integer widths are stored as 64-bit integers, so true comes back as
    // the number 1, not as a boolean.
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        out << quint8(Integer) << qint64(value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        out << quint8(Real) << value.toDouble();
        break;
    case QMetaType::QByteArray:
        out << quint8(Blob) << value.toByteArray();
        break;
    // Any other type, dates included, is stored as its text form and comes back as a string.
    default:
        out << quint8(Text) << value.toString().toUtf8();
        break;
    }
}
} // namespace

void DumpFile::damaged(const QString& detail) const {
    throw StoreError(
        QStringLiteral("자료 덤프 파일이 손상되었거나 이 프로그램의 덤프 파일이 아닙니다.\r\r%1 (%2)")
            .arg(m_file.fileName(), detail));
}

void DumpFile::create(const QString& path, int layoutVersion, const QString& source) {
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw StoreError(
            QStringLiteral("자료 덤프 파일을 만들 수 없습니다.\r\r%1: %2").arg(path, m_file.errorString()));
    m_stream.setDevice(&m_file);
    // Pinning the stream version keeps the encoding the same under later Qt releases; open() must
    // set the same one.
    m_stream.setVersion(QDataStream::Qt_6_0);
    // Raw bytes without a length prefix: the file starts with the 16 characters themselves, which
    // open() reads back by that size.
    m_stream.writeRawData(Magic.constData(), int(Magic.size()));
    m_stream << qint32(FormatVersion) << qint32(layoutVersion) << source;
    m_layoutVersion = layoutVersion;
    m_source = source;
}

void DumpFile::beginTable(const QString& name, const QStringList& columns, qint64 nextNumber) {
    m_stream << TableMark << name << columns << nextNumber;
    m_columns = columns;
}

void DumpFile::writeRow(const QVariantList& values) {
    m_stream << RowMark;
    // The row is fitted to the table's columns: missing values become nulls and surplus ones are
    // dropped. With 3 columns, a list of 2 values writes a null third.
    for (int i = 0; i < m_columns.size(); ++i)
        writeValue(m_stream, values.value(i));
    ++m_rows;
}

void DumpFile::finish() {
    m_stream << EndMark << m_rows;
    // beginTable() and writeRow() do not check their writes; QDataStream keeps its first error, so
    // a failure on the way surfaces here. A dump counts as written only once finish() has
    // returned.
    if (m_stream.status() != QDataStream::Ok || !m_file.flush() || m_file.error() != QFile::NoError)
        throw StoreError(
            StoreError::explained(StoreError::explainSystem(ENOSPC),
                                  m_file.fileName() + QStringLiteral(": ") + m_file.errorString()));
    m_file.close();
}

void DumpFile::open(const QString& path) {
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        throw StoreError(
            QStringLiteral("자료 덤프 파일을 열 수 없습니다.\r\r%1: %2").arg(path, m_file.errorString()));
    m_stream.setDevice(&m_file);
    m_stream.setVersion(QDataStream::Qt_6_0);
    QByteArray magic(Magic.size(), '\0');
    if (m_stream.readRawData(magic.data(), int(magic.size())) != magic.size() || magic != Magic)
        damaged(QStringLiteral("header"));
    qint32 format = 0, layout = 0;
    m_stream >> format >> layout >> m_source;
    // A format newer than this program knows is refused before any table is read.
    if (m_stream.status() != QDataStream::Ok || format < 1 || format > FormatVersion)
        damaged(QStringLiteral("format %1").arg(format));
    m_layoutVersion = layout;
    m_format = format;
}

quint8 DumpFile::readMark() {
    quint8 mark = 0;
    m_stream >> mark;
    if (m_stream.status() != QDataStream::Ok)
        damaged(QStringLiteral("cut short after %1 rows").arg(m_rows));
    return mark;
}

bool DumpFile::nextTable(QString* name, QStringList* columns, qint64* nextNumber) {
    // Rows of the table before that nobody read are passed over.
    QVariantList skipped;
    // Skipped rows are still decoded and counted, because the total at the end covers them too.
    while (m_inTable && nextRow(&skipped)) {
    }
    if (m_ended)
        return false;
    const quint8 mark = readMark();
    if (mark == EndMark) {
        qint64 written = -1;
        m_stream >> written;
        // With tables of 3 and 2 rows the closing total is 5, and m_rows must have reached 5 by
        // now, or the file is refused.
        if (m_stream.status() != QDataStream::Ok || written != m_rows)
            damaged(QStringLiteral("%1 of %2 rows").arg(m_rows).arg(written));
        m_ended = true;
        return false;
    }
    if (mark != TableMark)
        damaged(QStringLiteral("mark %1").arg(mark));
    m_stream >> *name >> m_columns;
    qint64 next = 0;
    // Format 1 has no such number in the stream; reading one would swallow the bytes of the first
    // row.
    if (m_format >= 2)
        m_stream >> next;
    if (m_stream.status() != QDataStream::Ok || name->isEmpty())
        damaged(QStringLiteral("table"));
    *columns = m_columns;
    if (nextNumber)
        *nextNumber = next;
    m_inTable = true;
    return true;
}

bool DumpFile::nextRow(QVariantList* values) {
    if (!m_inTable)
        return false;
    // QDataStream does not buffer ahead on its device, so this is the exact position of the mark
    // and can be returned to.
    const qint64 at = m_file.pos();
    const quint8 mark = readMark();
    if (mark != RowMark) {
        // The next table or the end: read it again from nextTable().
        m_file.seek(at);
        m_stream.resetStatus();
        m_inTable = false;
        return false;
    }
    values->clear();
    for (int i = 0; i < m_columns.size(); ++i) {
        // At the end of the file a read leaves 0, the null kind, so a row cut short fills up with
        // nulls and is refused by the status check after the loop.
        quint8 kind = 0;
        m_stream >> kind;
        switch (kind) {
        case Null:
            values->append(QVariant());
            break;
        case Integer: {
            qint64 v = 0;
            m_stream >> v;
            values->append(QVariant(qlonglong(v)));
            break;
        }
        case Real: {
            double v = 0;
            m_stream >> v;
            values->append(QVariant(v));
            break;
        }
        case Text: {
            QByteArray v;
            m_stream >> v;
            values->append(QVariant(QString::fromUtf8(v)));
            break;
        }
        case Blob: {
            QByteArray v;
            m_stream >> v;
            values->append(QVariant(v));
            break;
        }
        // The length of an unknown kind cannot be known, so nothing after it could be read.
        default:
            damaged(QStringLiteral("value kind %1").arg(kind));
        }
    }
    if (m_stream.status() != QDataStream::Ok)
        damaged(QStringLiteral("cut short after %1 rows").arg(m_rows));
    ++m_rows;
    return true;
}
