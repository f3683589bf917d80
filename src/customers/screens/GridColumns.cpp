#include "customers/screens/GridColumns.h"

#include "store/DataSetModel.h"
#include "store/Field.h"

#include <QHeaderView>
#include <QTableView>

namespace {
void apply(QTableView* view) {
    auto* model = qobject_cast<DataSetModel*>(view->model());
    if (!model)
        return;
    const QFontMetrics body(view->font());
    const QFontMetrics head(view->horizontalHeader()->font());
    const int digit = body.horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < model->columnCount(); ++c) {
        const TField* f = model->fieldAt(c);
        if (!f)
            continue;
        int chars = 10;
        // A text's bytes are about its width in digits; long ones (addresses, remarks) are cut to a
        // sensible column and scroll.
        if (f->DataType() == FieldType::Text)
            chars = f->Size() <= 12 ? qMax(4, f->Size()) : qMin(f->Size() * 2 / 3, 20);
        else if (f->DataType() == FieldType::Integer)
            chars = 6;
        const int width = qMax(digit * chars, head.horizontalAdvance(f->DisplayLabel())) + 14;
        view->setColumnWidth(c, width);
    }
}
} // namespace

void GridColumns::fit(QTableView* view) {
    apply(view);
    if (QAbstractItemModel* model = view->model())
        QObject::connect(model, &QAbstractItemModel::modelReset, view, [view] { apply(view); });
}
