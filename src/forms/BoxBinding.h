#pragma once
#include "store/FieldLink.h"

class AmountEdit;
class DateEdit;
class QLineEdit;

// Binds the shop's amount and date boxes, and read-only display boxes, to a field of a data set. An
// amount box keeps its own value (shown with separators, edited plainly), so it is given the field's
// number rather than its text; a date box is given the stored date text and stores its full text.
// Display boxes show the field's display text and never write. Plain boxes bind with FieldBinding. Like
// it, the boxes store every change of their amount or text, typed or not.
class BoxBinding : public FieldLink {
    Q_OBJECT
public:
    static BoxBinding* bind(AmountEdit* edit, TDataSet* dataSet, const QString& field);
    static BoxBinding* bind(DateEdit* edit, TDataSet* dataSet, const QString& field);
    static BoxBinding* display(QLineEdit* edit, TDataSet* dataSet, const QString& field);

    void showField() override;

private:
    enum class Kind { Amount, Date, Display };
    BoxBinding(QLineEdit* edit, Kind kind, TDataSet* dataSet, const QString& field);
    void write(const QVariant& value);

    QPointer<QLineEdit> m_edit;
    Kind m_kind;
};
