#include "receipts/EscPos.h"

#include "platform/CodePage.h"

QByteArray EscPos::barcode(const QString& data) {
    // Code set B holds the printable ASCII characters; anything else would make the printer print
    // nothing at all.
    QByteArray code;
    for (const QChar c : data)
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            code += char(c.unicode());
    code = code.left(253);
    QByteArray bytes;
    bytes += CenterOn;
    bytes += QByteArray("\x1d\x68\x50", 3); // GS h 80: height in dots
    bytes += QByteArray("\x1d\x77\x02", 3); // GS w 2: module width
    bytes += QByteArray("\x1d\x48\x02", 3); // GS H 2: readable text below
    bytes += QByteArray("\x1d\x6b\x49", 3); // GS k 73: CODE128
    bytes += char(code.size() + 2);
    bytes += "{B";
    bytes += code;
    bytes += '\n';
    bytes += CenterOff;
    return bytes;
}

QByteArray EscPos::encode(const ReceiptDocument& document) {
    QByteArray bytes = Initialise + DoubleByteOn;
    for (const ReceiptDocument::Piece& piece : document.pieces()) {
        switch (piece.kind) {
        case ReceiptDocument::Kind::Text:
            bytes += CodePage::toCp949(piece.text) + '\n';
            break;
        case ReceiptDocument::Kind::Bold:
            bytes += BoldOn + CodePage::toCp949(piece.text) + '\n' + BoldOff;
            break;
        case ReceiptDocument::Kind::Barcode:
            bytes += barcode(piece.text);
            break;
        case ReceiptDocument::Kind::Cut:
            bytes += FeedAndCut;
            break;
        case ReceiptDocument::Kind::Drawer:
            bytes += Drawer;
            break;
        }
    }
    return bytes;
}
