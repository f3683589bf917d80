/*
 * Indexes a memo file once when it is opened and later fetches single values by the pointer kept
 * in a record. open() walks the blocks and notes where each value starts and how long it is:
 * m_whole for values with blocks of their own, m_pieces for small ones sharing a block. read()
 * accepts only pointers that match such an entry, then reads the bytes from the file, which
 * therefore stays open until close().
 */
#include "platform/ParadoxMemoFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr qint64 BlockSize = 4096;
constexpr int SlotCount = 64;
constexpr int SlotTableAt = 12;
constexpr int WholeHeaderSize = 9;

enum : int { HeaderBlock = 0, WholeBlock = 2, SharedBlock = 3, FreeBlock = 4 };

quint32 byteAt(const char* p, int at) {
    return quint8(p[at]);
}
quint32 u16(const char* p, int at) {
    return byteAt(p, at) | (byteAt(p, at + 1) << 8);
}
quint32 u32(const char* p, int at) {
    return u16(p, at) | (u16(p, at + 2) << 16);
}
} // namespace

// Compares names itself, so SALE.MB is found for sale.db on a file system that minds letter case.
// Only the last suffix is replaced: shop.2020.db looks for shop.2020.mb. The result is empty when
// there is none.
QString ParadoxMemoFile::besideTable(const QString& tablePath) {
    const QFileInfo table(tablePath);
    const QString wanted = table.completeBaseName() + QStringLiteral(".mb");
    const QFileInfoList files = table.dir().entryInfoList(QDir::Files);
    for (const QFileInfo& file : files)
        if (file.fileName().compare(wanted, Qt::CaseInsensitive) == 0)
            return file.absoluteFilePath();
    return QString();
}

void ParadoxMemoFile::close() {
    m_file.close();
    m_whole.clear();
    m_pieces.clear();
}

// Closing also empties both indexes, so after a refusal read() fails as if no memo file existed.
bool ParadoxMemoFile::refuse(const QString& fault) {
    m_fault = fault;
    close();
    return false;
}

bool ParadoxMemoFile::open(const QString& path) {
    close();
    m_fault.clear();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("메모 파일을 열 수 없습니다 (%1).").arg(m_file.errorString()));
    m_length = m_file.size();
    // pxlib leaves the last block short of its 4096 bytes; what is missing counts as zeros, but no
    // value may reach past the end.
    if (m_length < 1)
        return refuse(QStringLiteral("메모 파일이 비어 있습니다."));
    // Rounds up so that a short last block is walked too: 10000 bytes make 3 blocks.
    const qint64 blocks = (m_length + BlockSize - 1) / BlockSize;
    QByteArray block(BlockSize, '\0');
    for (qint64 number = 0; number < blocks;) {
        const qint64 at = number * BlockSize;
        // Cleared each time, or a short last block would show bytes of the block read before it.
        block.fill('\0');
        m_file.seek(at);
        if (m_file.read(block.data(), BlockSize) < qMin(BlockSize, m_length - at))
            return refuse(QStringLiteral("메모 파일의 블록 %1을 읽을 수 없습니다.").arg(number));
        const char* b = block.constData();
        const int type = int(byteAt(b, 0));
        const qint64 span = u16(b, 1);
        if (number == 0 && type != HeaderBlock)
            return refuse(QStringLiteral("메모 파일의 첫 블록이 머리말이 아닙니다."));
        if (number > 0 && type != WholeBlock && type != SharedBlock && type != FreeBlock)
            return refuse(
                QStringLiteral("메모 파일의 블록 %1의 종류(%2)를 알 수 없습니다.").arg(number).arg(type));
        // A span of at least 1 keeps the walk moving forward, and a shared block is a single block
        // because its slots can address no more.
        if (span < 1 || number + span > blocks || (type == SharedBlock && span != 1))
            return refuse(QStringLiteral("메모 파일의 블록 %1의 길이(%2블록)가 파일과 맞지 않습니다.")
                              .arg(number)
                              .arg(span));
        if (type == WholeBlock) {
            const qint64 length = u32(b, 3);
            // Two limits apply: the room in the block's span, 4087 bytes for a single block, and
            // the real end of the file, which may come sooner.
            if (length > span * BlockSize - WholeHeaderSize || at + WholeHeaderSize + length > m_length)
                return refuse(QStringLiteral("메모 파일의 블록 %1에 적힌 길이(%2바이트)가 블록보다 깁니다.")
                                  .arg(number)
                                  .arg(length));
            m_whole.insert(at, Piece{at + WholeHeaderSize, length});
        } else if (type == SharedBlock) {
            for (int slot = 0; slot < SlotCount; ++slot) {
                const char* entry = b + SlotTableAt + 5 * slot;
                // Starts are counted in 16-byte units, and 0 marks an unused slot.
                const qint64 start = qint64(byteAt(entry, 0)) * 16;
                if (start == 0)
                    continue;
                // The length as 16-byte chunks and the bytes used of the last one (1 to 16).
                const qint64 chunks = byteAt(entry, 1);
                const qint64 rest = byteAt(entry, 4);
                const qint64 length = (chunks - 1) * 16 + rest;
                // The slot table ends at 12 + 5 * 64 = 332, so no value may start before that. An
                // entry of start 21, 3 chunks and rest 5 lies at 336 and is 2 * 16 + 5 = 37 bytes
                // long. Zero chunks would make the length zero or negative.
                if (chunks == 0 || rest < 1 || rest > 16 || start < SlotTableAt + 5 * SlotCount ||
                    start + length > BlockSize || at + start + length > m_length)
                    return refuse(QStringLiteral("메모 파일의 블록 %1의 %2번째 칸이 블록 밖을 가리킵니다.")
                                      .arg(number)
                                      .arg(slot));
                // Blocks lie 4096 bytes apart and slots stay below 64, so block start plus slot is
                // a unique key, and it equals the offset a record stores.
                m_pieces.insert(at + slot, Piece{at + start, length});
            }
        }
        number += span;
    }
    return true;
}

// `pointer` must give 8 readable bytes, the offset and then the length. On false *why holds the
// reason, and *value may already have been resized.
bool ParadoxMemoFile::read(const char* pointer, QByteArray* value, QString* why) {
    if (!m_file.isOpen()) {
        *why = QStringLiteral("메모 파일(.MB)이 없습니다");
        return false;
    }
    const quint32 offset = u32(pointer, 0);
    const qint64 length = u32(pointer, 4);
    const qint64 blockAt = offset & 0xFFFFFF00u;
    const int slot = int(offset & 0xFFu);
    // A low byte of 0xFF means a value with its own blocks; otherwise it is the slot number. An
    // offset of 0x1003 is slot 3 of the block at 4096. Slots from 64 to 254 were never indexed and
    // end as not found.
    const auto found = slot == 0xFF ? m_whole.constFind(blockAt) : m_pieces.constFind(blockAt + slot);
    if (found == (slot == 0xFF ? m_whole.constEnd() : m_pieces.constEnd())) {
        *why = QStringLiteral("메모 파일에서 가리키는 곳(%1)을 찾을 수 없습니다").arg(offset);
        return false;
    }
    // The record and the memo file each store the length; a difference means the pointer does not
    // belong to this value.
    if (found->length != length) {
        *why = QStringLiteral("메모 파일의 길이(%1바이트)가 레코드의 길이(%2바이트)와 다릅니다")
                   .arg(found->length)
                   .arg(length);
        return false;
    }
    value->resize(qsizetype(length));
    m_file.seek(found->at);
    if (m_file.read(value->data(), length) != length) {
        *why = QStringLiteral("메모 파일을 끝까지 읽을 수 없습니다");
        return false;
    }
    return true;
}
