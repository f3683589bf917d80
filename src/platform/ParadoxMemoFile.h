#pragma once
#include <QFile>
#include <QHash>
#include <QString>

// The memo file (.MB) beside a Paradox table: the texts and pictures longer than the part the record
// holds. Its block structure is checked whole when it is opened (every block's kind and length inside
// the file, every small value of a shared block inside its block), so reading a value afterwards only
// follows a pointer that was found sound. pxlib's own reader of these files overruns its stack on files
// it wrote itself, so the blocks are read here.
class ParadoxMemoFile {
public:
    // False, with fault(), when the file is missing or its blocks are not sound.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    QString fault() const { return m_fault; }

    // The value a record's blob field points to: the field's last 10 bytes are the pointer (offset with
    // the slot in its low byte, length, modification number). False, with *why, when it points nowhere
    // sound or its length differs from the block's.
    bool read(const char* pointer, QByteArray* value, QString* why);

    // The .MB file of a table file, found whatever the letter case of its name; empty when there is none.
    static QString besideTable(const QString& tablePath);

private:
    bool refuse(const QString& fault);

    struct Piece {
        qint64 at = 0;
        qint64 length = 0;
    };
    QFile m_file;
    qint64 m_length = 0;
    QHash<qint64, Piece> m_whole;  // block start -> the one value a block run holds
    QHash<qint64, Piece> m_pieces; // block start + slot -> a small value of a shared block
    QString m_fault;
};
