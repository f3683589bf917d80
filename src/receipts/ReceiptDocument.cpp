/*
 * Answers questions about a finished receipt by walking its pieces in order, without changing
 * them.
 */
#include "receipts/ReceiptDocument.h"

bool ReceiptDocument::opensDrawer() const {
    for (const Piece& piece : m_pieces)
        if (piece.kind == Kind::Drawer)
            return true;
    return false;
}

// Barcodes, cuts and drawer pulses are left out, so a barcode's data does not appear among the
// lines.
QStringList ReceiptDocument::lines() const {
    QStringList lines;
    for (const Piece& piece : m_pieces)
        if (piece.kind == Kind::Text || piece.kind == Kind::Bold)
            lines << piece.text;
    return lines;
}
