#include "forms/ReadOnlyValue.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

namespace {
constexpr const char* CaptionProperty = "nuvikValueCaption";
constexpr const char* SaidProperty = "nuvikValueSaid";

// The label as a read-only text: its name the caption, its description and text the value.
class ValueInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ValueInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString value() const { return static_cast<const QLabel*>(widget())->text(); }

    QString text(QAccessible::Text which) const override {
        if (which == QAccessible::Description || which == QAccessible::Value)
            return value();
        return QAccessibleWidget::text(which);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Read-only text: no caret, no selection.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return value().mid(start, end - start); }
    int characterCount() const override { return int(value().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }
};

QAccessibleInterface* valueFactory(const QString&, QObject* object) {
    if (auto* label = qobject_cast<QLabel*>(object); label && ReadOnlyValue::isMarked(label))
        return new ValueInterface(label);
    return nullptr;
}

// A label tells no one when its text changes; the first paint after a change tells the screen reader,
// whose copy of the description would otherwise stay old.
class ChangeTeller : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint || event->type() == QEvent::Show) {
            auto* label = static_cast<QLabel*>(watched);
            if (label->property(SaidProperty).toString() != label->text()) {
                label->setProperty(SaidProperty, label->text());
                QAccessibleEvent changed(label, QAccessible::DescriptionChanged);
                QAccessible::updateAccessibility(&changed);
            }
        }
        return false;
    }
};
} // namespace

void ReadOnlyValue::mark(QLabel* label, const QString& caption) {
    static ChangeTeller* teller = [] {
        QAccessible::installFactory(valueFactory);
        return new ChangeTeller(QCoreApplication::instance());
    }();
    label->setProperty(CaptionProperty, caption);
    // A reader may have met the label already (naming it does that): it meets it anew as a value.
    QAccessibleInterface* met = QAccessible::queryAccessibleInterface(label);
    if (met && !dynamic_cast<ValueInterface*>(met))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(met));
    label->setAccessibleName(caption);
    label->installEventFilter(teller);
}

bool ReadOnlyValue::isMarked(const QObject* object) {
    return object && object->property(CaptionProperty).isValid();
}
