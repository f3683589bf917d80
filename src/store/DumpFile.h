#pragma once
#include <QDataStream>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>

// The file of a table dump: every table's name, columns and rows, each value with its kind (integer, real,
// text, blob or null), in a form no database engine owns, so a backup made on one engine is read on the
// other. Written and read as a stream, one row at a time, so a large shop never sits in memory whole.
// The file ends with a closing mark and the number of rows; a file cut short is refused whole. From format 2
// on a table also carries the next number its AutoInc column hands out (format 1 dumps still read, as 0).
class DumpFile {
public:
    static constexpr int FormatVersion = 2;

    DumpFile() = default;
    DumpFile(const DumpFile&) = delete;
    DumpFile& operator=(const DumpFile&) = delete;

    // Writing: the header, then per table its columns and rows, then finish(). StoreError on failure.
    void create(const QString& path, int layoutVersion, const QString& source);
    void beginTable(const QString& name, const QStringList& columns, qint64 nextNumber = 0);
    void writeRow(const QVariantList& values);
    // Writes the closing mark and flushes the file to the disk.
    void finish();

    // Reading: the header; then nextTable() until it returns false, and nextRow() after each table until
    // it returns false. StoreError for a file that is no dump, is damaged or cut short.
    void open(const QString& path);
    // nextNumber: the table's next AutoInc number; 0 when not known (no AutoInc column, an older dump).
    bool nextTable(QString* name, QStringList* columns, qint64* nextNumber = nullptr);
    bool nextRow(QVariantList* values);
    int layoutVersion() const { return m_layoutVersion; }
    // What wrote the dump ("SQLITE", a server's name), as told to create().
    const QString& source() const { return m_source; }
    qint64 rowsSeen() const { return m_rows; }

private:
    [[noreturn]] void damaged(const QString& detail) const;
    quint8 readMark();

    QFile m_file;
    QDataStream m_stream;
    QStringList m_columns;
    qint64 m_rows = 0;
    int m_layoutVersion = 0;
    int m_format = 0;
    QString m_source;
    bool m_inTable = false;
    bool m_ended = false;
};
