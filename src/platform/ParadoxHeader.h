#pragma once
#include <QList>
#include <QString>

// The layout of a Paradox table file (.DB) read from its own bytes and checked against the format's limits
// and the file's length before any library reads a record: header and record sizes, field count, types
// and widths, the record count against the data blocks, and the chain of data blocks itself (every
// block inside the file, none visited twice). A file from an old shop or a download may be cut short,
// damaged or made to harm; whatever it holds, check() either accepts it or names what is wrong.
class ParadoxHeader {
public:
    // A data block of the chain: where its records start in the file, and how many it holds.
    struct Block {
        qint64 at = 0;
        int records = 0;
        int first = 0; // number of the block's first record in the table
    };
    struct Field {
        QString name;
        int type = 0;   // the format's type code (pxlib's pxf... values)
        int length = 0; // bytes in the record
        int offset = 0; // first byte in the record
    };

    // False, with fault(), when the file is no sound Paradox table. The fault is Korean and does not
    // name the file (the caller does).
    bool check(const QString& path);

    QString fault() const { return m_fault; }
    const QList<Field>& fields() const { return m_fields; }
    int recordSize() const { return m_recordSize; }
    int recordCount() const { return m_recordCount; }
    // The data blocks in the order of the chain, which is the order of the records.
    const QList<Block>& blocks() const { return m_blocks; }
    int blockSize() const { return m_blockSize; }
    // The block holding a record (by binary search), -1 when there is none.
    int blockOf(int recno) const;

    // Paradox keeps a blank field as bytes that are all zero, whatever its type.
    static bool isBlank(const char* bytes, int length);
    // True for the types whose value lies (beyond a leading part) in the table's .MB file.
    static bool isBlobType(int type);

private:
    bool refuse(const QString& fault);
    bool checkFields(const QByteArray& header, int version);
    bool checkBlocks(const QString& path, qint64 fileLength);

    QList<Field> m_fields;
    QList<Block> m_blocks;
    int m_recordSize = 0;
    int m_recordCount = 0;
    int m_headerSize = 0;
    int m_blockSize = 0;
    int m_firstBlock = 0;
    QString m_fault;
};
