#include "forms/FormHelpers.h"

#include "forms/AccessibleNames.h"
#include "platform/Prompter.h"
#include "platform/Refusal.h"
#include "store/StoreError.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
// "을" after a closed syllable, "를" after an open one (and after anything that is no Hangul syllable).
QString objectParticle(const QString& word) {
    const char16_t last = word.isEmpty() ? 0 : word.back().unicode();
    const bool syllable = last >= 0xAC00 && last <= 0xD7A3;
    return syllable && (last - 0xAC00) % 28 != 0 ? QStringLiteral("을") : QStringLiteral("를");
}

QLabel* captionFor(QLayout* layout, const QString& caption, QWidget* control, const QString& name) {
    auto* label = new QLabel(caption, layout->parentWidget());
    label->setBuddy(control);
    control->setObjectName(name);
    control->setAccessibleName(AccessibleNames::spoken(caption));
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
    grid->addWidget(control, row, column + 1, 1, columnSpan);
    return label;
}

void nameControl(QWidget* control, const QString& name) {
    control->setObjectName(name);
    control->setAccessibleName(name);
}

QLabel* fieldLabel(const QWidget* control) {
    for (QLabel* label : control->window()->findChildren<QLabel*>())
        if (label->buddy() == control)
            return label;
    return nullptr;
}

QString fieldName(const QWidget* control) {
    QString name = control->accessibleName();
    name.remove(u' ');
    return name;
}

bool amountsEntered(std::initializer_list<AmountEdit*> boxes, bool nonZero) {
    for (AmountEdit* box : boxes) {
        if (!box->isBlank() && !(nonZero && box->value() == 0))
            continue;
        QString name = fieldName(box);
        if (name.isEmpty())
            name = QStringLiteral("금액");
        Prompter::current().warning(QStringLiteral("%1%2 입력하세요.").arg(name, objectParticle(name)));
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool guarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const Refusal& refusal) {
        Prompter::current().warning(refusal.message());
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
    return false;
}

void displayOnly(QLineEdit* box) {
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: #f1f3f5; color: #333; }"));
}

QPushButton* dialogButton(const QString& caption, const QString& name, QWidget* parent, int minimumWidth) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumWidth(minimumWidth);
    return button;
}

DialogButtons dialogButtons(QDialog* dialog, const QString& actionCaption, const QString& actionName,
                            const QString& closeCaption, const QString& closeName) {
    DialogButtons buttons;
    buttons.action = dialogButton(actionCaption, actionName, dialog);
    buttons.close = dialogButton(closeCaption, closeName, dialog);
    QObject::connect(buttons.close, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons.row = new QHBoxLayout;
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.action);
    buttons.row->addWidget(buttons.close);
    return buttons;
}
