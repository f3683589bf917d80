#pragma once
#include "receipts/ReceiptDocument.h"

#include <QByteArray>

// The ESC/POS bytes of a receipt, the command set of nearly every thermal receipt printer: initialise,
// the double-byte (Korean, KS C 5601 / CP949) mode, text lines, bold, a CODE128 barcode printed by the
// printer itself, the cut, and the pulse that opens the cash drawer (sent first, so the drawer opens
// while the receipt prints).
class EscPos {
public:
    static inline const QByteArray Initialise{"\x1b\x40", 2};         // ESC @
    static inline const QByteArray DoubleByteOn{"\x1c\x26", 2};       // FS &
    static inline const QByteArray BoldOn{"\x1b\x45\x01", 3};         // ESC E 1
    static inline const QByteArray BoldOff{"\x1b\x45\x00", 3};        // ESC E 0
    static inline const QByteArray CenterOn{"\x1b\x61\x01", 3};       // ESC a 1
    static inline const QByteArray CenterOff{"\x1b\x61\x00", 3};      // ESC a 0
    static inline const QByteArray FeedAndCut{"\x1d\x56\x42\x03", 4}; // GS V 66 3: feed, partial cut
    static inline const QByteArray Drawer{"\x1b\x70\x00\x19\xfa", 5}; // ESC p 0 25 250: pin 2, 50/500 ms
    static inline const QByteArray PrinterStatus{"\x10\x04\x01", 3};  // DLE EOT 1
    static inline const QByteArray PaperStatus{"\x10\x04\x04", 3};    // DLE EOT 4

    static QByteArray encode(const ReceiptDocument& document);
    // GS h, GS w, GS H and GS k 73: CODE128 in code set B with the readable text below.
    static QByteArray barcode(const QString& data);

    // The answers to the two status requests: off line, and paper out.
    static bool isOffline(char printerStatus) { return printerStatus & 0x08; }
    static bool isPaperOut(char paperStatus) { return (paperStatus & 0x60) == 0x60; }
};
