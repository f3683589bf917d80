/*
 * Links a standard edit, combo box, check box, memo or label to one field of a data set.
 * showField() puts the field into the control; writeText() and writeBoolean() take the control's
 * changes back, except for a label, which only shows. m_writing holds off showField() during a
 * write, m_showing marks what the program itself shows, and m_listChanging covers a combo box
 * whose list is being refilled.
 */
#include "forms/FieldBinding.h"

#include "forms/Cp949Guard.h"
#include "store/DataSet.h"
#include "store/DataSource.h"
#include "store/StoreError.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

TDataSet* dataSetOf(TDataSource* source) {
    return source ? source->DataSet() : nullptr;
}

FieldBinding::FieldBinding(QWidget* control, Kind kind, TDataSet* dataSet, const QString& field)
    : FieldLink(control, dataSet, field), m_control(control), m_kind(kind) {
    listen();
    showField();
}

FieldBinding* FieldBinding::bind(QLineEdit* edit, TDataSet* dataSet, const QString& field) {
    // The constructor has already shown the field, so the guard installed next starts with that
    // text as the one it keeps.
    auto* b = new FieldBinding(edit, Kind::LineEdit, dataSet, field);
    // Stored texts are CP949 and go out so: what it cannot hold never reaches the field.
    Cp949Guard::install(edit, [b] { return b->showing(); });
    // The box's text, not the signal's: a slot before this one may have changed it again (a hyphen added
    // while typing), and the signal of the older text comes after the newer one.
    connect(edit, &QLineEdit::textChanged, b, [b, edit] { b->writeText(edit->text()); });
    return b;
}

FieldBinding* FieldBinding::bind(QComboBox* box, TDataSet* dataSet, const QString& field) {
    auto* b = new FieldBinding(box, Kind::ComboBox, dataSet, field);
    // Needed before the box's signals are connected to writeText(), which relies on m_listChanging
    // to tell a refilled list from a choice.
    b->followListChanges(box);
    if (box->isEditable() && box->lineEdit())
        Cp949Guard::install(box->lineEdit(), [b] { return b->showing() || b->m_listChanging; });
    // An editable box can hold text that is in no list row, so its text is followed; a fixed list
    // changes only by its index.
    if (box->isEditable())
        connect(box, &QComboBox::editTextChanged, b, [b, box] { b->writeText(box->currentText()); });
    else
        connect(box, &QComboBox::currentIndexChanged, b, [b, box] { b->writeText(box->currentText()); });
    return b;
}

FieldBinding* FieldBinding::bind(QCheckBox* box, TDataSet* dataSet, const QString& field) {
    auto* b = new FieldBinding(box, Kind::CheckBox, dataSet, field);
    connect(box, &QCheckBox::toggled, b, &FieldBinding::writeBoolean);
    return b;
}

FieldBinding* FieldBinding::bind(QPlainTextEdit* memo, TDataSet* dataSet, const QString& field) {
    auto* b = new FieldBinding(memo, Kind::PlainText, dataSet, field);
    Cp949Guard::install(memo, [b] { return b->showing(); });
    connect(memo, &QPlainTextEdit::textChanged, b, [b, memo] { b->writeText(memo->toPlainText()); });
    return b;
}

FieldBinding* FieldBinding::bind(QLabel* label, TDataSet* dataSet, const QString& field) {
    return new FieldBinding(label, Kind::Label, dataSet, field);
}

void FieldBinding::showField() {
    if (!m_control || m_writing)
        return;
    TField* f = field();
    const bool active = m_dataSet && m_dataSet->Active() && f;
    const bool editing = active && m_dataSet->isEditing();
    QString text;
    // The same value can read differently in the two forms, so the box's text may change when
    // editing starts or ends, without a new value.
    if (active)
        text = editing ? f->EditText() : f->DisplayText();
    m_showing = true;
    switch (m_kind) {
    case Kind::LineEdit: {
        auto* edit = static_cast<QLineEdit*>(m_control.data());
        // Setting even an equal text would move the caret to the end and drop the selection.
        if (edit->text() != text)
            edit->setText(text);
        // Follows the field even while the data set is closed; without a field the box keeps its
        // last setting.
        if (f)
            edit->setReadOnly(f->ReadOnly());
        break;
    }
    case Kind::ComboBox: {
        auto* box = static_cast<QComboBox*>(m_control.data());
        if (box->isEditable()) {
            if (box->currentText() != text)
                box->setEditText(text);
        } else {
            // The match is exact and case-sensitive. A text that is not in the list gives -1, and
            // the box then shows no choice, whatever the field holds.
            box->setCurrentIndex(box->findText(text));
        }
        break;
    }
    case Kind::CheckBox: {
        bool on = false;
        try {
            on = active && f->AsBoolean();
        } catch (const StoreError&) {
            // A value that cannot be read as a boolean shows as unchecked.
            on = false;
        }
        // setChecked() emits toggled when the state changes; writeBoolean() drops it because
        // m_showing is still up.
        static_cast<QCheckBox*>(m_control.data())->setChecked(on);
        break;
    }
    case Kind::PlainText: {
        auto* memo = static_cast<QPlainTextEdit*>(m_control.data());
        if (memo->toPlainText() != text)
            memo->setPlainText(text);
        break;
    }
    case Kind::Label:
        static_cast<QLabel*>(m_control.data())->setText(text);
        break;
    }
    m_showing = false;
}

// A combo box moves its own index when rows come and go: a fixed list that was emptied and then
// gets "A" selects row 0 by itself, and without the flag "A" would be stored as if chosen. The
// model is taken once, here, so the box needs its final model before it is bound. The end of a
// change only lowers the flag; the box returns to the field's text at the next showField().
void FieldBinding::followListChanges(QComboBox* box) {
    // Connected after the box's own handlers, so the flag is still up when the box picks its new choice.
    QAbstractItemModel* model = box->model();
    const auto start = [this] { m_listChanging = true; };
    const auto end = [this] { m_listChanging = false; };
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, start);
    connect(model, &QAbstractItemModel::rowsInserted, this, end);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, start);
    connect(model, &QAbstractItemModel::rowsRemoved, this, end);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, start);
    connect(model, &QAbstractItemModel::modelReset, this, end);
}

void FieldBinding::writeText(const QString& text) {
    if (m_listChanging || !isUserChange(text))
        return;
    // Holds off showField() until the value is stored, so a half-typed number is not reformatted
    // while the operator types.
    m_writing = true;
    try {
        if (prepareWrite()) {
            TField* f = field();
            QString value = text;
            if (f->IsNumeric()) {
                // "1,234" is stored as "1234". A box left empty, or holding only commas and
                // spaces, clears the field instead of passing on an empty text as a number. Text
                // fields keep their commas and spaces.
                value.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
                if (value.isEmpty())
                    f->Clear();
                else
                    f->SetAsString(value);
            } else {
                f->SetAsString(value);
            }
        }
    } catch (const StoreError&) {
        // A number still being typed; the field keeps its last readable value.
    }
    m_writing = false;
}

void FieldBinding::writeBoolean(bool on) {
    if (m_showing || m_writing || !m_dataSet)
        return;
    // Without this test a state equal to the stored one would still go through prepareWrite(). A
    // field that cannot be read throws here and goes on to the write below, so the new state can
    // replace it.
    try {
        if (TField* f = field(); f && m_dataSet->Active() && f->AsBoolean() == on)
            return; // the box shows the field again
    } catch (const StoreError&) {
    }
    m_writing = true;
    try {
        if (prepareWrite())
            field()->SetAsBoolean(on);
    } catch (const StoreError&) {
    }
    m_writing = false;
}
