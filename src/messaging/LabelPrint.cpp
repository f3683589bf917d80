#include "messaging/LabelPrint.h"

#include "platform/IniFile.h"
#include "store/DataSet.h"
#include "store/Field.h"
#include "store/Table.h"
#include "store/TransactionGuard.h"

#include <QSignalBlocker>

LabelPrint::Sizes LabelPrint::Sizes::defaults() {
    return {{QStringLiteral("14"), QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("5"),
             QStringLiteral("34")}};
}

QStringList LabelPrint::Sizes::keys() {
    return {QStringLiteral("위여백"), QStringLiteral("아래여백"), QStringLiteral("왼쪽여백"),
            QStringLiteral("오른여백"), QStringLiteral("라벨높이")};
}

// Same order as keys(), but the first caption has a blank its key lacks, so captions cannot serve
// as ini keys.
QStringList LabelPrint::Sizes::captions() {
    return {QStringLiteral("위 여백"), QStringLiteral("아래여백"), QStringLiteral("왼쪽여백"),
            QStringLiteral("오른여백"), QStringLiteral("라벨높이")};
}

LabelPrint::Sizes LabelPrint::Sizes::load(const QString& iniPath) {
    IniFile ini(iniPath);
    // Nuvik.ini is there from the first start on (the layout version): before the first label print it has
    // no section "label", and the defaults stand.
    if (!ini.exists() || ini.keys(QStringLiteral("label")).isEmpty())
        return defaults();
    Sizes s;
    for (int i = 0; i < 5; ++i)
        s.texts[size_t(i)] = ini.value(QStringLiteral("label"), keys().at(i));
    return s;
}

bool LabelPrint::Sizes::save(const QString& iniPath) const {
    IniFile ini(iniPath);
    for (int i = 0; i < 5; ++i)
        ini.setValue(QStringLiteral("label"), keys().at(i), texts[size_t(i)]);
    return ini.saveOrTell();
}

// Margins may be 0, the height at index 4 may not. With 14, 10, an empty text, 5 and 34 the result
// is 2, the left margin.
int LabelPrint::Sizes::firstInvalid() const {
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        const double v = texts[size_t(i)].trimmed().toDouble(&ok);
        if (!ok || v < 0 || (i == 4 && v <= 0))
            return i;
    }
    return -1;
}

LabelPrint::Filled LabelPrint::fill(TDataSet& customers, TTable& labels) {
    Filled filled;
    TransactionGuard guard;
    // Emptied even when the customer rows are not open, so old labels do not remain; the result is
    // then zero labels.
    labels.EmptyTable();
    if (customers.Active()) {
        const QSignalBlocker quiet(&customers); // the browser's grid does not follow the pass
        // The pass moves the cursor of the rows the browser shows. Its position is put back while
        // the signals are still blocked.
        const int shown = customers.RecNo();
        for (customers.First(); !customers.Eof(); customers.Next()) {
            if (customers[QStringLiteral("Dmyn")].AsString() != QStringLiteral("발송함"))
                continue;
            const QString to = customers[QStringLiteral("Dmto")].AsString();
            // The kind picks all three address fields together: 직장 gives Juso21, Juso22 and Post2.
            const bool home = to == QStringLiteral("자택");
            if (!home && to != QStringLiteral("직장")) {
                ++filled.withoutAddressKind;
                continue;
            }
            labels.Append();
            labels[QStringLiteral("Gono")].SetAsString(customers[QStringLiteral("Gono")].AsString());
            labels[QStringLiteral("Name")].SetAsString(customers[QStringLiteral("Name")].AsString());
            labels[QStringLiteral("juso1")].SetAsString(
                customers[home ? QStringLiteral("Juso11") : QStringLiteral("Juso21")].AsString());
            labels[QStringLiteral("juso2")].SetAsString(
                customers[home ? QStringLiteral("Juso12") : QStringLiteral("Juso22")].AsString());
            labels[QStringLiteral("post")].SetAsString(
                customers[home ? QStringLiteral("Post1") : QStringLiteral("Post2")].AsString());
            labels.Post();
            ++filled.labels;
        }
        if (shown > 0)
            customers.SetRecNo(shown);
    }
    guard.commit();
    return filled;
}

LabelSheet LabelPrint::sheet(TTable& labels, const Sizes& sizes, bool withNumber) {
    LabelGeometry g;
    g.columns = 2;
    g.labelWidthMm = 100;
    g.labelHeightMm = sizes.value(4) + 1; // the printed band is 1 mm higher than the label
    // QMarginsF takes left, top, right, bottom, so the stored order is rearranged: the defaults
    // become 5, 14, 5, 10.
    g.marginsMm = QMarginsF(sizes.value(2), sizes.value(0), sizes.value(3), sizes.value(1));
    g.downFirst = false;
    LabelSheet sheet(g);
    for (labels.First(); !labels.Eof(); labels.Next()) {
        Label label;
        label.texts << LabelText{{8.5, 4.5}, labels[QStringLiteral("juso1")].AsString(), 10}
                    << LabelText{{8.5, 9.8}, labels[QStringLiteral("juso2")].AsString(), 10}
                    << LabelText{{24.6, 16.9}, labels[QStringLiteral("Name")].AsString(), 12}
                    << LabelText{{61.4, 17.2}, QStringLiteral("님 귀하"), 10}
                    << LabelText{{61.4, 24.1}, labels[QStringLiteral("post")].AsString(), 13};
        // The number starts at 8.5, left of the name at 24.6 and nearly level with it.
        if (withNumber)
            label.texts << LabelText{{8.5, 17.2}, labels[QStringLiteral("Gono")].AsString(), 9};
        sheet.addLabel(label);
    }
    return sheet;
}
