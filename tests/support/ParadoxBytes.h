#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

// Byte surgery on Paradox files written by ParadoxWriter, for the hostile cases: a header that lies, a
// broken block chain, a memo block pointing outside. Offsets are the format's own (little-endian).
namespace ParadoxBytes {
inline constexpr int RecordSize = 0x00;
inline constexpr int HeaderSize = 0x02;
inline constexpr int BlockSizeCode = 0x05;
inline constexpr int RecordCount = 0x06;
inline constexpr int FirstBlock = 0x0E;
inline constexpr int FieldCount = 0x21;
inline constexpr int FieldInfo = 0x78;  // type and length byte of each field, from version 4 on
inline constexpr int DataStart = 0x800; // first data block of the files pxlib writes
inline constexpr int MemoBlock = 4096;

inline QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
inline bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
inline void put(QByteArray* bytes, int at, quint32 value, int width) {
    for (int i = 0; i < width && at + i < bytes->size(); ++i)
        (*bytes)[at + i] = char((value >> (8 * i)) & 0xFF);
}
// Writes width bytes (1, 2 or 4) of value at the offset of the file.
inline bool patch(const QString& path, int at, quint32 value, int width) {
    QByteArray bytes = read(path);
    if (bytes.size() < at + width)
        return false;
    put(&bytes, at, value, width);
    return write(path, bytes);
}
} // namespace ParadoxBytes
