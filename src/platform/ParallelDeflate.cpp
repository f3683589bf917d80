/*
 * Compresses a file in blocks on background threads and writes the results in file order. run()
 * keeps a queue of futures, takes the oldest, appends its bytes to the output, folds its CRC into
 * the total and starts the next block in its place. Each deflateBlock() call opens the source
 * itself and shares no state with the others, so only the calling thread touches the output file
 * and the result.
 */
#include "platform/ParallelDeflate.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <deque>
#include <future>
#include <thread>
#include <zlib.h>

namespace {
constexpr qint64 Window = 32 * 1024; // what deflate may look back on

struct Block {
    bool ok = false;
    QByteArray packed;
    quint32 crc = 0;
    qint64 size = 0;
};

// Reads up to 32 KB before the block along with it. Block 1 starts at 4194304, so reading begins
// at 4161536; block 0 has nothing before it. ok stays false on each early return.
Block deflateBlock(const QString& path, qint64 offset, qint64 length, bool last, int level) {
    Block block;
    QFile file(path);
    const qint64 primed = std::min(offset, Window);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset - primed))
        return block;
    const QByteArray input = file.read(primed + length);
    // Fewer bytes than the primer means the file has become shorter than this block's start.
    if (input.size() < primed)
        return block;
    const auto* bytes = reinterpret_cast<const Bytef*>(input.constData());
    block.size = input.size() - primed;
    block.crc = static_cast<quint32>(crc32(0, bytes + primed, static_cast<uInt>(block.size)));
    z_stream z{};
    // Negative window bits give raw deflate without header or trailer, which is what lets the
    // blocks be joined. Level 0 would mean \"store\" to zlib, so it is mapped to the default here.
    if (deflateInit2(&z, level == 0 ? Z_DEFAULT_COMPRESSION : level, Z_DEFLATED, -MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return block;
    // The dictionary is not written out; an inflater already holds these bytes as the output of
    // the block before.
    if (primed > 0)
        deflateSetDictionary(&z, bytes, static_cast<uInt>(primed));
    // deflateBound() covers a single call with Z_FINISH; a sync flush adds a few marker bytes,
    // hence the extra 16.
    block.packed.resize(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(block.size)) + 16));
    z.next_in = const_cast<Bytef*>(bytes + primed);
    z.avail_in = static_cast<uInt>(block.size);
    z.next_out = reinterpret_cast<Bytef*>(block.packed.data());
    z.avail_out = static_cast<uInt>(block.packed.size());
    // A sync flush ends the block on a byte boundary, where the next one's stream joins on.
    const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    block.ok = last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0;
    block.packed.resize(block.packed.size() - z.avail_out);
    deflateEnd(&z);
    return block;
}
} // namespace

ParallelDeflate::Result ParallelDeflate::run(const QString& source, const QString& packed, int level,
                                             const std::function<void(qint64, qint64)>& progress) {
    Result result;
    const qint64 total = QFileInfo(source).size();
    QFile out(packed);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result.error = out.errorString();
        return result;
    }
    // Rounds up: 10 MB makes blocks of 4, 4 and 2 MB. An empty file still gets one block, whose
    // Z_FINISH writes a valid empty stream.
    const qint64 blocks = std::max<qint64>(1, (total + BlockBytes - 1) / BlockBytes);
    // hardware_concurrency() may return 0, which becomes 1 worker; 16 cores become 4. Up to twice
    // that many blocks are in flight, which also bounds the memory held.
    const int workers = std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
    std::deque<std::future<Block>> running;
    qint64 next = 0;
    const auto start = [&] {
        const qint64 offset = next * BlockBytes;
        const bool last = next == blocks - 1;
        const qint64 length = last ? total - offset : BlockBytes;
        running.push_back(std::async(std::launch::async, deflateBlock, source, offset, length, last, level));
        ++next;
    };
    while (next < blocks && qint64(running.size()) < 2 * workers)
        start();
    uLong crc = crc32(0, nullptr, 0);
    while (!running.empty()) {
        // Waiting on the oldest block keeps the output in file order even when later ones finish
        // first.
        Block block = running.front().get();
        running.pop_front();
        if (!block.ok) {
            result.error = QStringLiteral("%1: deflate").arg(source);
            break; // the blocks still running finish with their futures
        }
        if (out.write(block.packed) != block.packed.size()) {
            result.error = out.errorString();
            break;
        }
        // Combining needs the length of the right-hand part and works only in file order.
        crc = crc32_combine(crc, block.crc, static_cast<z_off_t>(block.size));
        result.size += block.size;
        result.packedSize += block.packed.size();
        if (next < blocks)
            start();
        if (progress)
            progress(result.size, total);
    }
    for (auto& f : running)
        f.wait();
    if (!result.error.isEmpty() || !out.flush())
        return result;
    result.crc = static_cast<quint32>(crc);
    // A source that shrank meanwhile yields fewer bytes than total; the comma expression then sets
    // the error and leaves ok false.
    result.ok = result.size == total || (result.error = QStringLiteral("%1: size").arg(source), false);
    return result;
}
