#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// A receipt as the printer gets it, before it becomes printer bytes: lines of text exactly as wide as
// the paper's columns (counted in CP949 bytes, a Hangul syllable two), a barcode, the cut and the cash
// drawer.
class ReceiptDocument {
public:
    enum class Kind { Text, Bold, Barcode, Cut, Drawer };
    struct Piece {
        Kind kind = Kind::Text;
        QString text;
    };

    explicit ReceiptDocument(int columns) : m_columns(columns) {}

    int columns() const { return m_columns; }
    const QList<Piece>& pieces() const { return m_pieces; }

    void text(const QString& line) { m_pieces << Piece{Kind::Text, line}; }
    void bold(const QString& line) { m_pieces << Piece{Kind::Bold, line}; }
    void barcode(const QString& data) { m_pieces << Piece{Kind::Barcode, data}; }
    void cut() { m_pieces << Piece{Kind::Cut, {}}; }
    void openDrawer() { m_pieces << Piece{Kind::Drawer, {}}; }

    bool opensDrawer() const;
    // The printed lines, plain or bold, as a person reads them (the slip on the screen, tests).
    QStringList lines() const;

private:
    int m_columns;
    QList<Piece> m_pieces;
};
