#pragma once
#include "platform/LabelSheet.h"

#include <QString>
#include <functional>

// Price labels for the products of the purchase basket, on the shop's A4 stock of 65 labels (5 columns
// of 13, filled down each column). The label sheet table (DbBarcode) holds one row per position: the
// blank positions of a partly used sheet first (barcode "0"), then one row per label to print.
class BarcodeLabels {
public:
    // The label stock: margins 5, 12, 2 and 8 mm, columns 40.6 mm apart, labels 21.2 mm high.
    static LabelGeometry geometry();
    // A price as it is printed on a label: a backslash (the won sign of Korean fonts) and the amount with
    // thousands separators and at least three digits: 1500 -> "\1,500", 50 -> "\050".
    static QString priceText(double amount);

    // Called with the basket line (from 1) and the copy of it being written, for the progress bars.
    using Progress = std::function<void(int line, int lines, int copy, int copies)>;
    // Refills the label sheet table: `blanks` blank positions, then per basket line marked for printing
    // with a barcode and a quantity above 0, that many labels. Returns the positions written.
    static int fillSheet(int blanks, const Progress& progress = {});
    // The sheet to print, from the label sheet table in position order.
    static LabelSheet sheet();

    static constexpr const char* BlankBarcode = "0";
    static constexpr const char* PricePrefix = "가격 : ";
};
