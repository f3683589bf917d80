#pragma once
#include <QString>
#include <functional>

// Deflates one file on several cores into a single standard deflate stream, as a zip entry holds it: the
// file is cut into blocks deflated side by side, each block primed with the 32 KB before it and ended on a
// byte boundary, so the joined blocks read back as one stream with any inflater.
class ParallelDeflate {
public:
    static constexpr qint64 BlockBytes = qint64(4) << 20;

    struct Result {
        bool ok = false;
        QString error;
        quint32 crc = 0; // CRC-32 of the file's bytes
        qint64 size = 0; // bytes read from the file
        qint64 packedSize = 0;
    };

    // Writes the raw deflate stream of source at level (1-9, 0 for zlib's default) into packed. progress
    // gets the bytes done so far, on the calling thread.
    static Result run(const QString& source, const QString& packed, int level,
                      const std::function<void(qint64 done, qint64 total)>& progress);
};
