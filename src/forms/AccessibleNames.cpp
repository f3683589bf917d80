/*
 * Gives the controls of a window names that a screen reader can speak, and presents marked menu
 * actions as separators. complete() walks the window's widgets, keeps names that already read well
 * and replaces the others with a caption found nearby: a buddy label, a neighbouring label, a
 * tooltip, a placeholder or a group title. A second pass puts the group title before names that
 * occur more than once. Captions taken from labels, tooltips and titles go through spoken(), which
 * strips mnemonics, a closing colon and letter spacing.
 */
#include "forms/AccessibleNames.h"

#include "forms/GridAccessible.h"
#include "forms/ReadOnlyValue.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace {
constexpr const char* SpacerProperty = "nuvikSpacer";

// The blank entry as the separator it is.
class SpacerInterface : public QAccessibleInterface {
public:
    SpacerInterface(QAction* action, QWidget* menu) : m_action(action), m_menu(menu) {}
    // Both pointers turn null when their object is deleted, so an interface that outlives its
    // action or menu reports itself invalid.
    bool isValid() const override { return m_action && m_menu; }
    QObject* object() const override { return m_action; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_menu); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Separator; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.disabled = true;
        return state;
    }

private:
    QPointer<QAction> m_action;
    QPointer<QWidget> m_menu;
};

// Qt may offer any object to this factory; returning null for everything but a marked action
// leaves the others to their usual interfaces.
QAccessibleInterface* spacerFactory(const QString&, QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    if (!action || !action->property(SpacerProperty).toBool())
        return nullptr;
    // The first object showing the action is taken as its parent. An action shown nowhere yet, or
    // first in something that is not a widget, gets no separator interface.
    const QList<QObject*> shownIn = action->associatedObjects();
    QWidget* menu = shownIn.isEmpty() ? nullptr : qobject_cast<QWidget*>(shownIn.first());
    return menu ? new SpacerInterface(action, menu) : nullptr;
}

// Parts of a composite control (a combo box's edit, a table's headers, a tab bar's arrows) are named
// with it or by Qt.
bool insideComposite(const QWidget* widget, const QWidget* window) {
    // The walk starts at the parent and stops at the window, so a combo box itself is not skipped,
    // only what lies inside it.
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
            qobject_cast<const QAbstractItemView*>(up) || qobject_cast<const QTabBar*>(up))
            return true;
    return false;
}

bool isPicture(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && !label->pixmap().isNull();
}

// The controls a screen reader names: what can be operated, and what shows a picture or a value.
bool isControl(const QWidget* widget) {
    // This test must come first: a scroll bar is also a QAbstractSlider and would otherwise be
    // counted as a control.
    if (qobject_cast<const QScrollBar*>(widget))
        return false;
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QProgressBar*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) || ReadOnlyValue::isMarked(widget) ||
           isPicture(widget);
}

QString labelText(const QWidget* widget, const QWidget* forControl) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    // A label whose buddy is another control belongs to that one, and a label marked as a
    // read-only value is content, not a caption. Both give an empty text.
    if (!label || (label->buddy() && label->buddy() != forControl) || ReadOnlyValue::isMarked(label))
        return {};
    return AccessibleNames::spoken(label->text());
}

QString buddyCaption(const QWidget* control) {
    // The whole window is searched, since a buddy label need not share a layout or parent with its
    // control.
    for (const QLabel* label : control->window()->findChildren<QLabel*>())
        if (label->buddy() == control)
            return AccessibleNames::spoken(label->text());
    return {};
}

QLayout* layoutHolding(QLayout* layout, const QWidget* widget) {
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return layout;
    // indexOf() sees only a layout's direct items, so nested layouts are searched one by one. For
    // an item that is a widget or a spacer, layout() is null and the call returns at once.
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* found = layoutHolding(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

// The label the control stands after: on its left in a form or grid, before it in a row or column.
QString layoutCaption(const QWidget* control) {
    QWidget* parent = control->parentWidget();
    QLayout* layout = parent ? layoutHolding(parent->layout(), control) : nullptr;
    if (!layout)
        return {};
    if (auto* form = qobject_cast<QFormLayout*>(layout))
        return form->labelForField(const_cast<QWidget*>(control))
                   ? labelText(form->labelForField(const_cast<QWidget*>(control)), control)
                   : QString();
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(grid->indexOf(control), &row, &column, &rowSpan, &columnSpan);
        // Empty cells are passed over, but the first widget on the left settles it. With a label
        // and two edits in a row, the second edit meets the first one, gets no caption here and is
        // left to the later sources of captionOf().
        for (int c = column - 1; c >= 0; --c)
            if (QLayoutItem* item = grid->itemAtPosition(row, c); item && item->widget())
                return labelText(item->widget(), control);
        return {};
    }
    // Spacers and nested layouts have no widget and are skipped; the nearest widget before the
    // control decides, even if it is no label.
    for (int i = layout->indexOf(control) - 1; i >= 0; --i)
        if (QWidget* before = layout->itemAt(i)->widget())
            return labelText(before, control);
    return {};
}

// The title of the group box or tab page the control is in.
QString groupTitle(const QWidget* control, const QWidget* window) {
    // Going from the inside out, the nearest title wins: a group box on a tab page comes before
    // the page's own title.
    for (const QWidget* up = control; up && up != window; up = up->parentWidget()) {
        if (const auto* box = qobject_cast<const QGroupBox*>(up); box && !box->title().isEmpty())
            return AccessibleNames::spoken(box->title());
        // QTabWidget keeps its pages in an inner QStackedWidget, so a page is recognised by a
        // stack as its parent and a tab widget as its grandparent.
        const QWidget* stack = up->parentWidget();
        if (stack && qobject_cast<const QStackedWidget*>(stack))
            if (const auto* tabs = qobject_cast<const QTabWidget*>(stack->parentWidget()))
                return AccessibleNames::spoken(tabs->tabText(tabs->indexOf(const_cast<QWidget*>(up))));
    }
    return {};
}

bool needsName(const QWidget* control) {
    const QString name = control->accessibleName();
    // A name that is set is replaced only if it looks like a code identifier or merely repeats the
    // object name.
    if (!name.isEmpty())
        return AccessibleNames::looksLikeIdentifier(name) || name == control->objectName();
    // Buttons and labels are read by their own text.
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return AccessibleNames::spoken(button->text()).isEmpty();
    // For instance an edit box or a list, which has no caption of its own to fall back on.
    return true;
}

QString captionOf(const QWidget* control, const QWidget* window) {
    // A buddy is an explicit link and goes before mere position in the layout.
    for (const QString& caption : {buddyCaption(control), layoutCaption(control)})
        if (!caption.isEmpty())
            return caption;
    // Only the first line of a tooltip is used, and only for buttons.
    if (!control->toolTip().isEmpty() && qobject_cast<const QAbstractButton*>(control))
        return AccessibleNames::spoken(control->toolTip().section(u'\n', 0, 0));
    if (const auto* edit = qobject_cast<const QLineEdit*>(control);
        edit && !edit->placeholderText().isEmpty())
        return edit->placeholderText();
    return groupTitle(control, window);
}

// The edit box inside an editable combo box or a spin box is where the box's value is typed.
void nameInnerEdits(QWidget* control) {
    if (!qobject_cast<QComboBox*>(control) && !qobject_cast<QAbstractSpinBox*>(control))
        return;
    // The inner name is built from the outer one, so this has to run after the control is named,
    // and again whenever its name changes.
    for (QLineEdit* edit : control->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        edit->setAccessibleName(control->accessibleName() + QStringLiteral(" 입력"));
}
} // namespace

void AccessibleNames::markSpacer(QAction* action) {
    // The static initialiser runs once, so the factory is installed on the first call only,
    // however many actions are marked.
    static const bool installed = [] {
        QAccessible::installFactory(spacerFactory);
        return true;
    }();
    Q_UNUSED(installed);
    action->setProperty(SpacerProperty, true);
}

QString AccessibleNames::spoken(const QString& caption) {
    QString text;
    // "&Save" becomes "Save" and "A && B" becomes "A & B"; a lone "&" at the very end has nothing
    // to mark and is kept.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i; // "&x" is x, "&&" is "&"
        text.append(caption.at(i));
    }
    text = text.trimmed();
    if (text.endsWith(u':'))
        text.chop(1);
    // Trimmed a second time for captions with a space before the colon: "Name :" ends up as
    // "Name".
    text = text.trimmed();
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    // A caption spread out for looks, such as "금 액", consists of single characters only and is
    // joined to "금액". One longer part, as in "Tel No", leaves the text as it is.
    const bool spread = parts.size() > 1 && std::all_of(parts.begin(), parts.end(),
                                                        [](const QString& p) { return p.size() == 1; });
    return spread ? parts.join(QString()) : text;
}

bool AccessibleNames::looksLikeIdentifier(const QString& name) {
    static const QRegularExpression word(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    static const QRegularExpression code(QStringLiteral("[0-9_]|[a-z][A-Z]|[A-Z]{2}[a-z]"));
    static const QRegularExpression prefix(
        QStringLiteral("^(btn|edt|lbl|pb|db|mnu|cmb|cb|rb|chk|tm|sui|gb|pnl|txt|grid|memo|image|panel|edit|"
                       "label|statusbar|bar)([A-Z0-9]|$)"),
        QRegularExpression::CaseInsensitiveOption);
    // Only a single word of ASCII letters, digits and underscores can be an identifier, so Korean
    // captions and names with spaces pass as real names.
    if (!word.match(name).hasMatch())
        return false;
    // "btnSave" is caught by its change of case and "memo" by the prefix list, while "Save"
    // matches neither and is kept.
    return code.match(name).hasMatch() || prefix.match(name).hasMatch();
}

void AccessibleNames::complete(QWidget* window) {
    GridAccessible::adopt(window);
    QList<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (insideComposite(widget, window))
            continue;
        if (!isControl(widget)) {
            // A panel or picture frame named after its object is better left to its contents.
            if (looksLikeIdentifier(widget->accessibleName()))
                widget->setAccessibleName(QString());
            continue;
        }
        controls << widget;
        if (needsName(widget)) {
            const QString caption = captionOf(widget, window);
            // An empty caption is set as well: a control without a usable name is better than one
            // read out by its identifier.
            widget->setAccessibleName(caption);
        }
        // Done for controls that kept their own name too, as their inner edit still needs one.
        nameInnerEdits(widget);
    }
    // The same caption twice (two "금액" boxes in two groups) is told apart by the group.
    QHash<QString, QList<QWidget*>> byName;
    for (QWidget* control : controls) {
        // A button without an accessible name is entered under its spoken text, so that two
        // buttons with the same text are also found as duplicates.
        const QString name = control->accessibleName().isEmpty() && qobject_cast<QAbstractButton*>(control)
                                 ? spoken(static_cast<QAbstractButton*>(control)->text())
                                 : control->accessibleName();
        if (!name.isEmpty())
            byName[name] << control;
    }
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        if (it.value().size() < 2)
            continue;
        for (QWidget* control : it.value()) {
            const QString group = groupTitle(control, window);
            // Two "금액" boxes in groups "매출" and "입금" become "매출 금액" and "입금 금액". A name that
            // already starts with its group title, perhaps because it was taken from there, is not
            // prefixed again.
            if (!group.isEmpty() && !it.key().startsWith(group)) {
                control->setAccessibleName(group + u' ' + it.key());
                nameInnerEdits(control);
            }
        }
    }
}
