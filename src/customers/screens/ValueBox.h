#pragma once
#include <QLabel>

// A read-only box that looks like an edit box: the customer details of the workspace and the totals the
// record entry shows without letting them be typed over. Text can be selected and copied.
class ValueBox : public QLabel {
    Q_OBJECT
public:
    explicit ValueBox(QWidget* parent = nullptr, Qt::Alignment alignment = Qt::AlignLeft);

    // The window's colour instead of an edit box's white, where boxes that can be typed into stand beside it.
    void setReadOnlyLook();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
