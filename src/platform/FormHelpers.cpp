/*
 * Places a caption and its input control in a form or grid layout and ties the two together. The
 * label becomes the control's caption through Qt's buddy link, which also serves to find the label
 * again later. The control gets an object name and a spoken name derived from the caption.
 */
#include "FormHelpers.h"

namespace {
// What a screen reader should say: the caption without its mnemonic "&" and closing ":".
QString spokenCaption(const QString& caption) {
    QString spoken;
    // "&Name:" becomes "Name" and "A && B" becomes "A & B"; a lone "&" at the very end is kept.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i; // "&x" is x, "&&" is "&"
        spoken.append(caption.at(i));
    }
    spoken = spoken.trimmed();
    if (spoken.endsWith(u':'))
        spoken.chop(1);
    return spoken.trimmed();
}

QLabel* captionFor(QLayout* layout, const QString& caption, QWidget* control, const QString& name) {
    auto* label = new QLabel(caption, layout->parentWidget());
    label->setBuddy(control);
    control->setObjectName(name);
    control->setAccessibleName(spokenCaption(caption));
    return label;
}
} // namespace

QLabel* addFieldRow(QFormLayout* form, const QString& caption, QWidget* control, const QString& name) {
    QLabel* label = captionFor(form, caption, control, name);
    form->addRow(label, control);
    return label;
}

QLabel* addFieldRow(QGridLayout* grid, int row, int column, const QString& caption, QWidget* control,
                    const QString& name, int columnSpan) {
    QLabel* label = captionFor(grid, caption, control, name);
    grid->addWidget(label, row, column);
    // The control starts one column right of its label, so a row takes 1 + columnSpan columns.
    grid->addWidget(control, row, column + 1, 1, columnSpan);
    return label;
}

void nameControl(QWidget* control, const QString& name) {
    control->setObjectName(name);
    control->setAccessibleName(name);
}

QLabel* fieldLabel(const QWidget* control) {
    // Searches the control's whole window, nested widgets included; null when no label has it as
    // buddy.
    for (QLabel* label : control->window()->findChildren<QLabel*>())
        if (label->buddy() == control)
            return label;
    return nullptr;
}
