#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Reads the ESC/POS bytes a receipt printer gets and turns them into what the paper would show: text
// lines (CP949 in the double-byte mode, bold marked with "**"), the barcode as "[바코드 CODE128 ...]",
// the cut as "[절취]", the drawer pulse as "[돈통 열림]". Status requests (DLE EOT n) are handed to the
// caller, which answers them. Bytes of a command cut across two reads are kept until the rest comes.
class EscPosDecoder {
public:
    // Feeds bytes; returns the status requests (the n of each DLE EOT n) met in them, in order.
    QList<int> feed(const QByteArray& bytes);

    // Every line so far, the current unfinished line excepted.
    const QStringList& lines() const { return m_lines; }
    // The lines of each receipt finished by a cut, in order.
    const QList<QStringList>& receipts() const { return m_receipts; }
    int cuts() const { return m_receipts.size(); }
    int drawerPulses() const { return m_drawer; }
    bool doubleByteMode() const { return m_doubleByte; }
    void clear();

private:
    // The length of the command at the start of the bytes, 0 when more bytes are needed.
    qsizetype command(const QByteArray& bytes, QList<int>& requests);
    void endLine();
    void emitLine(const QString& line);

    QByteArray m_pending;
    QByteArray m_text;
    bool m_bold = false;
    bool m_lineBold = false;
    bool m_doubleByte = false;
    int m_drawer = 0;
    QStringList m_lines;
    QStringList m_current; // lines of the receipt being printed
    QList<QStringList> m_receipts;
};
