#include "customers/screens/ValueBox.h"

#include <QLineEdit>

ValueBox::ValueBox(QWidget* parent, Qt::Alignment alignment) : QLabel(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    setPalette(p);
    setAlignment(alignment | Qt::AlignVCenter);
    setMargin(2);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::NoFocus);
}

void ValueBox::setReadOnlyLook() {
    QPalette p = palette();
    p.setColor(QPalette::Window, QPalette().color(QPalette::Window));
    setPalette(p);
}

namespace {
// As tall as a line edit, so boxes and edits line up in the same form.
int editHeight() {
    static const int height = QLineEdit().sizeHint().height();
    return height;
}
} // namespace

QSize ValueBox::sizeHint() const {
    return {qMax(QLabel::sizeHint().width(), 60), editHeight()};
}

QSize ValueBox::minimumSizeHint() const {
    return {30, editHeight()};
}
