/*
 * Flattens the accessible tree of a widget into a list, each parent ahead of its children, and
 * turns each breach of the naming rules into a line of text. The audit and the lookup by name both
 * start from that list, so they see the same visible elements. The audit judges each element alone
 * and gathers the names of controls as it goes; shared names can be told only after the whole
 * walk, so they are reported last. Nothing is kept between calls but the compiled patterns.
 */
#include "support/AccessibleAudit.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QWidget>

namespace {
// What a reader stops at and must be able to name.
bool isControl(QAccessible::Role role) {
    // StaticText is left out: a label needs no name here and may share one with the field it
    // captions. Labels still go through the other checks in problems().
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::ProgressBar:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::Graphic:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
        return true;
    default:
        return false;
    }
}

// Words for the report lines only. A role without a word here shows its number, so a check box
// reads "role 44".
QString roleName(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
        return QStringLiteral("button");
    case QAccessible::EditableText:
        return QStringLiteral("text box");
    case QAccessible::ComboBox:
        return QStringLiteral("combo box");
    case QAccessible::Table:
        return QStringLiteral("table");
    case QAccessible::ProgressBar:
        return QStringLiteral("progress bar");
    case QAccessible::Graphic:
        return QStringLiteral("picture");
    case QAccessible::StaticText:
        return QStringLiteral("label");
    default:
        return QStringLiteral("role %1").arg(int(role));
    }
}

// Trimmed, so a name made of blanks counts as no name everywhere in the audit.
QString nameOf(QAccessibleInterface* iface) {
    return iface->text(QAccessible::Name).trimmed();
}

QString describe(QAccessibleInterface* iface) {
    // An interface need not have a QObject behind it, as with the cells of a view; the brackets
    // then stay empty.
    const QObject* object = iface->object();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(roleName(iface->role()), nameOf(iface), object ? object->objectName() : QString());
}

// The visible part of the tree; a list's rows and cells are its data, not controls of the window.
void walk(QAccessibleInterface* iface, QList<QAccessibleInterface*>& seen) {
    // Returning here drops the whole subtree, so the children of a hidden panel are never asked
    // about their own state.
    if (!iface || !iface->isValid() || iface->state().invisible)
        return;
    // Added before the test for lists below, so a table is itself audited though its cells are
    // not.
    seen << iface;
    const QAccessible::Role role = iface->role();
    if (role == QAccessible::Table || role == QAccessible::List || role == QAccessible::Tree)
        return;
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), seen);
}

QList<QAccessibleInterface*> visibleTree(QWidget* window) {
    QList<QAccessibleInterface*> seen;
    walk(QAccessible::queryAccessibleInterface(window), seen);
    return seen;
}

// The tick cells of a list (the first rows): each is called by a name, tells that it can be ticked and
// whether it is, as the list shows it, and offers to toggle.
QStringList tickProblems(QAccessibleInterface* list, const QString& where) {
    // Stays empty for a list that is not an item view, has no model or offers no table interface:
    // there is nothing to compare then.
    QStringList found;
    const auto* view = qobject_cast<const QAbstractItemView*>(list->object());
    QAccessibleTableInterface* table = list->tableInterface();
    if (!view || !view->model() || !table)
        return found;
    const QAbstractItemModel* model = view->model();
    // At most three rows are read: of ten rows, 0, 1 and 2; of an empty model, none.
    for (int row = 0; row < qMin(model->rowCount(view->rootIndex()), 3); ++row)
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
            const QModelIndex index = model->index(row, column, view->rootIndex());
            // Both are needed: the flag lets the user tick the cell, and a valid check state makes
            // the view draw a box.
            if (!index.flags().testFlag(Qt::ItemIsUserCheckable) || !index.data(Qt::CheckStateRole).isValid())
                continue;
            const QString cell = QStringLiteral("%1: tick cell %2,%3 of %4")
                                     .arg(where)
                                     .arg(row)
                                     .arg(column)
                                     .arg(describe(list));
            QAccessibleInterface* tick = table->cellAt(row, column);
            if (!tick) {
                found << cell + QStringLiteral(" is not a cell of the table");
                continue;
            }
            // A partly checked cell counts as not ticked.
            const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            if (nameOf(tick).isEmpty())
                found << cell + QStringLiteral(" has no name");
            // The tick is compared only when the cell says it is checkable, so one cause does not
            // give two lines.
            if (!tick->state().checkable)
                found << cell + QStringLiteral(" is not checkable");
            else if (bool(tick->state().checked) != ticked)
                found << cell + QStringLiteral(" reads %1 but shows %2")
                                    .arg(tick->state().checked ? "ticked" : "unticked",
                                         ticked ? "ticked" : "unticked");
            QAccessibleActionInterface* actions = tick->actionInterface();
            if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::toggleAction()))
                found << cell + QStringLiteral(" cannot be toggled");
        }
    return found;
}

// A label that shows a text other than its name: the shown text is a value (a count, a total, the
// operator) and has to be heard as well.
QString shownValue(QAccessibleInterface* iface) {
    // Only a QLabel with text and no picture has a shown value; everything else gives an empty
    // string, which problems() skips.
    const auto* label = qobject_cast<const QLabel*>(iface->object());
    if (!label || label->text().trimmed().isEmpty() || !label->pixmap().isNull())
        return {};
    // Markup is not shown to the user, so "<b>12</b>" has to be compared as "12".
    const QString text = Qt::mightBeRichText(label->text())
                             ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                             : label->text();
    // Line breaks and runs of blanks become single spaces, as problems() does with the heard text,
    // so wrapping makes no difference.
    return text.simplified();
}
} // namespace

bool AccessibleAudit::looksLikeIdentifier(const QString& name) {
    // One word of Latin letters, digits and underscores. A name with a space or a letter of
    // another alphabet fails here and is never taken for an identifier.
    static const QRegularExpression word(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // A digit or underscore, a small letter before a capital ("edtName"), or two capitals before a
    // small letter ("DBGrid"). "OK" has none of these.
    static const QRegularExpression joint(QStringLiteral("[0-9_]|[a-z][A-Z]|[A-Z]{2}[a-z]"));
    // Catches what has no joint: "Memo" is a plain word by its letters but a listed prefix on its
    // own.
    static const QRegularExpression prefix(
        QStringLiteral("^(btn|edt|lbl|pb|db|dbgrid|mnu|cmb|cb|rb|chk|sui|gb|pnl|memo|image|panel|edit|label|"
                       "statusbar|grid|bar)([A-Z0-9]|$)"),
        QRegularExpression::CaseInsensitiveOption);
    return word.match(name).hasMatch() && (joint.match(name).hasMatch() || prefix.match(name).hasMatch());
}

QString AccessibleAudit::heard(QAccessibleInterface* control) {
    // The name goes in first, so a description or value equal to it is not said twice.
    QStringList said{nameOf(control)};
    QStringList parts{control->text(QAccessible::Description), control->text(QAccessible::Value)};
    if (QAccessibleTextInterface* text = control->textInterface())
        parts << text->text(0, text->characterCount());
    // Compared part by part, not as substrings: name "Total", value "12" and text "12" give "Total
    // 12", while a value "1" beside a text "12" would be kept.
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty() && !said.contains(part.trimmed()))
            said << part.trimmed();
    // An empty name would otherwise leave a space at the front of the joined text.
    said.removeAll(QString());
    return said.join(u' ');
}

// Compares the whole trimmed name, case included, and takes the first match of the walk. Labels
// count too, so a caption that comes before a field of the same name is the one returned.
QAccessibleInterface* AccessibleAudit::find(QWidget* window, const QString& name) {
    for (QAccessibleInterface* iface : visibleTree(window))
        if (nameOf(iface) == name)
            return iface;
    return nullptr;
}

QStringList AccessibleAudit::problems(QWidget* window) {
    const QString where = window->windowTitle().isEmpty() ? window->objectName() : window->windowTitle();
    QStringList found;
    // Descriptions of the controls under each name. A hash has no fixed order, so tests should not
    // rely on the order of the shared-name lines.
    QHash<QString, QStringList> byName;
    for (QAccessibleInterface* iface : visibleTree(window)) {
        const QAccessible::Role role = iface->role();
        const QString name = nameOf(iface);
        if (isControl(role)) {
            // Nameless controls stay out of the hash, or they would be reported again as sharing
            // the empty name.
            if (name.isEmpty())
                found << QStringLiteral("%1: %2 has no name").arg(where, describe(iface));
            else
                byName[name] << describe(iface);
        }
        // Applies to every visible element, labels and the window included, not only to controls.
        if (!name.isEmpty() && looksLikeIdentifier(name))
            found << QStringLiteral("%1: %2 is named like an identifier").arg(where, describe(iface));
        if (role == QAccessible::Table)
            found << tickProblems(iface, where);
        const QString value = shownValue(iface);
        // The shown text may stand anywhere in what is heard: "12" is found in "Total 12", but a
        // label heard as "Total" alone is reported.
        if (!value.isEmpty() && !heard(iface).simplified().contains(value))
            found << QStringLiteral("%1: %2 shows \"%3\" but a reader hears only \"%4\"")
                         .arg(where, describe(iface), value, heard(iface));
    }
    // Two buttons named "Close" give one line with the count 2 and both descriptions.
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        if (it.value().size() > 1)
            found << QStringLiteral("%1: %2 controls share the name \"%3\": %4")
                         .arg(where)
                         .arg(it.value().size())
                         .arg(it.key(), it.value().join(QStringLiteral(", ")));
    return found;
}
