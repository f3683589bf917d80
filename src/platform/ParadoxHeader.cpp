/*
 * Reads the header's fixed part, then the field list and names, then walks the linked data blocks,
 * and stops at the first mismatch. The steps build on each other: check() settles the sizes that
 * checkFields() and checkBlocks() divide by and compare with, and the walk leaves a list of blocks
 * that blockOf() searches. Each failure goes through refuse(), which stores the message and
 * empties the field and block lists.
 */
#include "platform/ParadoxHeader.h"

#include "platform/CodePage.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace {
// Field type codes of the format (as pxlib numbers them).
enum : int {
    Alpha = 0x01,
    Date = 0x02,
    Short = 0x03,
    Long = 0x04,
    Currency = 0x05,
    Number = 0x06,
    Logical = 0x09,
    Memo = 0x0C,
    Blob = 0x0D,
    FmtMemo = 0x0E,
    Ole = 0x0F,
    Graphic = 0x10,
    Time = 0x14,
    Timestamp = 0x15,
    AutoInc = 0x16,
    Bcd = 0x17,
    Bytes = 0x18,
};

constexpr int MaxFields = 255;
// Counted in CP949 bytes before conversion, where a Korean syllable takes two, so 12 syllables
// make 24 bytes.
constexpr int MaxNameLength = 25;
// Of these six bytes the walk uses the next block's number at 0 and the last record's offset at 4.
constexpr int BlockHeaderSize = 6;

// The cast matters where char is signed: 0xFF would otherwise widen to 0xFFFFFFFF and spoil the
// values u16() and u32() combine from it, low byte first.
quint32 u8(const QByteArray& b, int at) {
    return quint8(b.at(at));
}
quint32 u16(const QByteArray& b, int at) {
    return u8(b, at) | (u8(b, at + 1) << 8);
}
quint32 u32(const QByteArray& b, int at) {
    return u16(b, at) | (u16(b, at + 2) << 16);
}

// The widths the format allows for a type; false for a type it does not have.
bool widthFits(int type, int length) {
    switch (type) {
    case Alpha:
    case Bytes:
        return length >= 1 && length <= 255;
    case Date:
    case Long:
    case Time:
    case AutoInc:
        return length == 4;
    case Short:
        return length == 2;
    case Currency:
    case Number:
    case Timestamp:
        return length == 8;
    case Logical:
        return length == 1;
    case Memo:
    case Blob:
    case FmtMemo:
    case Ole:
    case Graphic:
        return length >= 10 && length <= 240;
    case Bcd: // the header keeps the digits after the point; the record always takes 17 bytes
        return length <= 32;
    default:
        return false;
    }
}
} // namespace

bool ParadoxHeader::isBlank(const char* bytes, int length) {
    for (int i = 0; i < length; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

bool ParadoxHeader::isBlobType(int type) {
    return type == Memo || type == Blob || type == FmtMemo || type == Ole || type == Graphic;
}

// Returns false so that a check can end with `return refuse(...)`. Sizes and the record count read
// so far stay set, so they mean nothing unless check() returned true.
bool ParadoxHeader::refuse(const QString& fault) {
    m_fault = fault;
    m_fields.clear();
    m_blocks.clear();
    return false;
}

int ParadoxHeader::blockOf(int recno) const {
    if (recno < 0 || recno >= m_recordCount)
        return -1;
    // Finds the first block that starts after recno and steps one back. With blocks starting at
    // records 0, 20 and 45, record 30 stops at the third block and yields index 1; record 20
    // yields 1 as well.
    const auto after = std::upper_bound(m_blocks.cbegin(), m_blocks.cend(), recno,
                                        [](int r, const Block& b) { return r < b.first; });
    return int(after - m_blocks.cbegin()) - 1;
}

// Starts from a fresh object, so one instance can check several files without fields or blocks of
// the previous one remaining.
bool ParadoxHeader::check(const QString& path) {
    *this = ParadoxHeader();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("파일을 열 수 없습니다 (%1).").arg(file.errorString()));
    const qint64 length = file.size();
    // The fixed part of the header is 0x58 bytes; the smallest real header is 2 KB.
    const QByteArray fixed = file.read(0x78);
    if (fixed.size() < 0x58)
        return refuse(QStringLiteral("파일이 너무 짧아 Paradox 표가 아닙니다 (%1바이트).").arg(length));

    m_recordSize = int(u16(fixed, 0x00));
    m_headerSize = int(u16(fixed, 0x02));
    const int fileType = int(u8(fixed, 0x04));
    const int maxTableSize = int(u8(fixed, 0x05));
    const quint32 records = u32(fixed, 0x06);
    const int fileBlocks = int(u16(fixed, 0x0C));
    m_firstBlock = int(u16(fixed, 0x0E));
    const int fieldCount = int(u16(fixed, 0x21));
    const int keyFields = int(u16(fixed, 0x23));
    const int version = int(u8(fixed, 0x39));
    // A password's checksum at 0x25 (where 0xFF00FF00 also means none) and, from version 4 on, at 0x5C.
    // pxlib would decode the blocks of such a table with it and then count garbage.
    const quint32 firstKey = u32(fixed, 0x25);
    const bool encrypted =
        (firstKey != 0 && firstKey != 0xFF00FF00u) || (version >= 5 && u32(fixed, 0x5C) != 0);

    if (fileType != 0 && fileType != 2)
        return refuse(QStringLiteral("Paradox 표 파일이 아닙니다 (파일 종류 %1).").arg(fileType));
    if (version < 3 || version > 12)
        return refuse(QStringLiteral("알 수 없는 Paradox 판입니다 (%1).").arg(version));
    if (version >= 5 && fixed.size() < 0x78)
        return refuse(QStringLiteral("파일이 너무 짧아 Paradox 표가 아닙니다 (%1바이트).").arg(length));
    if (encrypted)
        return refuse(QStringLiteral("암호가 걸린 표라 읽을 수 없습니다."));
    if (maxTableSize < 1 || maxTableSize > 32)
        return refuse(QStringLiteral("블록 크기가 잘못되었습니다 (%1).").arg(maxTableSize));
    // The header gives the block size in units of 1024 bytes, so 4 means 4096. The range test
    // above keeps it from being zero, which the divisions by m_blockSize rely on.
    m_blockSize = maxTableSize * 0x400;
    if (m_headerSize < 0x800 || m_headerSize % 0x800 != 0 || m_headerSize > length)
        return refuse(QStringLiteral("머리말 크기가 잘못되었습니다 (%1바이트, 파일 %2바이트).")
                          .arg(m_headerSize)
                          .arg(length));
    if (fieldCount < 1 || fieldCount > MaxFields)
        return refuse(QStringLiteral("필드 수가 잘못되었습니다 (%1개, 1~%2개여야 합니다).")
                          .arg(fieldCount)
                          .arg(MaxFields));
    if (keyFields > fieldCount)
        return refuse(
            QStringLiteral("키 필드 수(%1)가 필드 수(%2)보다 많습니다.").arg(keyFields).arg(fieldCount));
    // At least one record must fit in a block beside the block's own header. The lower bound also
    // keeps checkBlocks() from dividing by zero.
    if (m_recordSize < 1 || m_recordSize + BlockHeaderSize > m_blockSize)
        return refuse(QStringLiteral("레코드 크기가 잘못되었습니다 (%1바이트, 블록 %2바이트).")
                          .arg(m_recordSize)
                          .arg(m_blockSize));
    if (records > quint32(INT_MAX))
        return refuse(QStringLiteral("레코드 수가 잘못되었습니다 (%1).").arg(records));
    // Multiplied in 64 bits, since 30,000,000 records of 100 bytes already exceed an int.
    if (qint64(records) * m_recordSize > length - m_headerSize)
        return refuse(QStringLiteral("머리말의 레코드 수 %1개가 파일 길이(%2바이트)에 들어가지 않습니다.")
                          .arg(records)
                          .arg(length));
    m_recordCount = int(records);
    // Rounds down, so a block cut short at the end of the file does not count as present.
    const qint64 blocksInFile = (length - m_headerSize) / m_blockSize;
    if (fileBlocks > blocksInFile)
        return refuse(QStringLiteral("머리말의 블록 수 %1개가 파일에 없습니다 (%2개).")
                          .arg(fileBlocks)
                          .arg(blocksInFile));

    file.seek(0);
    const QByteArray header = file.read(m_headerSize);
    if (header.size() != m_headerSize)
        return refuse(QStringLiteral("머리말을 끝까지 읽을 수 없습니다."));
    if (!checkFields(header, version))
        return false;
    file.close();
    return checkBlocks(path, length);
}

// Fills m_fields in two passes, first types, widths and offsets, then names. The type and width
// pairs lie within the 2048 bytes check() demands at least; the names may run further, so their
// positions are tested against the header's size.
bool ParadoxHeader::checkFields(const QByteArray& header, int version) {
    const int fieldCount = int(u16(header, 0x21));
    const int infoAt = version >= 5 ? 0x78 : 0x58;
    int offset = 0;
    for (int i = 0; i < fieldCount; ++i) {
        const int type = int(u8(header, infoAt + 2 * i));
        const int length = int(u8(header, infoAt + 2 * i + 1));
        if (!widthFits(type, length))
            return refuse(QStringLiteral("%1번째 필드의 종류(%2)나 길이(%3)가 잘못되었습니다.")
                              .arg(i + 1)
                              .arg(type)
                              .arg(length));
        // The BCD length byte is no width, so the offset advances by 17 even when that byte says
        // 4.
        const int bytes = type == Bcd ? 17 : length;
        m_fields.append(Field{QString(), type, bytes, offset});
        offset += bytes;
    }
    // Equality here is what keeps each field's offset plus length inside the record.
    if (offset != m_recordSize)
        return refuse(QStringLiteral("필드 길이의 합(%1바이트)이 레코드 크기(%2바이트)와 다릅니다.")
                          .arg(offset)
                          .arg(m_recordSize));
    // After the field list: a pointer to the table name, one pointer per field, the table name, then the
    // field names, each ended by a zero byte. The table name takes 261 bytes from version 7 on, 79 before.
    const int namesFrom = infoAt + 2 * fieldCount + 4 + 4 * fieldCount;
    // Tries the table name size that suits the version first, then the other one. A wrong size
    // shows itself when some name comes out empty, too long or without an end; names set by the
    // failed try are overwritten by the next.
    for (const int tableName : {version >= 12 ? 261 : 79, version >= 12 ? 79 : 261}) {
        int at = namesFrom + tableName;
        bool fits = true;
        for (int i = 0; i < fieldCount && fits; ++i) {
            const int end = at < header.size() ? int(header.indexOf('\0', at)) : -1;
            if (end < 0 || end == at || end - at > MaxNameLength) {
                fits = false;
                break;
            }
            m_fields[i].name = CodePage::fromCp949(header.mid(at, end - at));
            at = end + 1;
        }
        if (fits)
            return true;
    }
    return refuse(QStringLiteral("필드 이름을 머리말에서 읽을 수 없습니다."));
}

// Follows the chain from m_firstBlock, adding up records, and accepts only a total equal to the
// header's count. The blocks need not lie in the file in chain order.
bool ParadoxHeader::checkBlocks(const QString& path, qint64 fileLength) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("파일을 열 수 없습니다 (%1).").arg(file.errorString()));
    const qint64 blocksInFile = (fileLength - m_headerSize) / m_blockSize;
    QSet<int> visited;
    qint64 found = 0;
    int block = m_firstBlock;
    if (m_recordCount > 0 && block == 0)
        return refuse(QStringLiteral("레코드 %1개가 있다지만 자료 블록이 없습니다.").arg(m_recordCount));
    // Block numbers start at 1, and 0 ends the chain.
    while (block != 0) {
        if (block > blocksInFile)
            return refuse(QStringLiteral("자료 블록 %1이 파일 밖을 가리킵니다.").arg(block));
        // A link back to an earlier block would keep the walk going round, above all through empty
        // blocks, which add no records.
        if (visited.contains(block))
            return refuse(QStringLiteral("자료 블록 %1이 두 번 이어집니다.").arg(block));
        visited.insert(block);
        // Block 1 follows the header directly: with a header of 2048 and blocks of 4096 bytes,
        // block 3 starts at 10240.
        const qint64 at = m_headerSize + qint64(block - 1) * m_blockSize;
        file.seek(at);
        const QByteArray head = file.read(BlockHeaderSize);
        if (head.size() != BlockHeaderSize)
            return refuse(QStringLiteral("자료 블록 %1을 읽을 수 없습니다.").arg(block));
        const int next = int(u16(head, 0));
        // Signed, because the value is the offset of the block's last record from its first, and
        // an empty block has minus one record size. With records of 50 bytes, 450 means (450 + 50)
        // / 50 = 10 records and -50 means none.
        const int added = qint16(u16(head, 4));
        if (added < -m_recordSize || (added + m_recordSize) % m_recordSize != 0 ||
            added + m_recordSize + BlockHeaderSize > m_blockSize)
            return refuse(QStringLiteral("자료 블록 %1의 레코드 수가 잘못되었습니다.").arg(block));
        const int records = (added + m_recordSize) / m_recordSize;
        // Empty blocks are left out, so the first record numbers strictly rise, as the search in
        // blockOf() expects. `found` is no larger than m_recordCount here and fits an int.
        if (records > 0)
            m_blocks.append(Block{at + BlockHeaderSize, records, int(found)});
        found += records;
        // Stops as soon as the total is too high; the test after the loop then refuses the table.
        if (found > m_recordCount)
            break;
        block = next;
    }
    if (found < m_recordCount)
        return refuse(QStringLiteral("머리말은 레코드 %1개라는데 자료 블록에는 %2개뿐입니다.")
                          .arg(m_recordCount)
                          .arg(found));
    if (found > m_recordCount)
        return refuse(QStringLiteral("자료 블록의 레코드 %1개가 머리말의 %2개보다 많습니다.")
                          .arg(found)
                          .arg(m_recordCount));
    return true;
}
