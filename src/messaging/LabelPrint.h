#pragma once
#include "platform/LabelSheet.h"

#include <QString>
#include <array>

class TDataSet;
class TTable;

// Postal address labels for the customers who want mail: the label list (table Label) filled from the
// customer rows, and the sheet of A4 pages, two 100 mm labels across, laid out from it.
class LabelPrint {
public:
    // The five sizes in millimetres as typed: top, bottom, left, right margin and label height.
    struct Sizes {
        std::array<QString, 5> texts;
        static Sizes defaults();   // 14, 10, 5, 5, 34
        static QStringList keys(); // the Nuvik.ini keys of section "label"
        static QStringList captions();
        // Reads section "label"; a missing key leaves its field empty. Defaults when the section is missing.
        static Sizes load(const QString& iniPath);
        bool save(const QString& iniPath) const;
        // The numbers; -1 and the caption of the first field that is empty or not a number otherwise.
        int firstInvalid() const;
        double value(int i) const { return texts[size_t(i)].trimmed().toDouble(); }
    };

    // Empties the label list and adds one row per customer marked "발송함" at the address chosen in Dmto
    // ("자택" home, "직장" work). Customers marked "발송함" without either are skipped and counted.
    struct Filled {
        int labels = 0;
        int withoutAddressKind = 0;
    };
    static Filled fill(TDataSet& customers, TTable& labels);
    // The sheet of the label list; the customer number only when asked for.
    static LabelSheet sheet(TTable& labels, const Sizes& sizes, bool withNumber);

    static constexpr const char* BadSize = "%1에 숫자를 입력하세요.";
    static constexpr const char* Skipped =
        "우편물 받을 곳(자택/직장)이 정해지지 않은 고객 %1명은 라벨에서 뺐습니다.";
};
