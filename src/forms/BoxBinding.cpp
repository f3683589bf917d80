/*
 * Keeps an amount, date or read-only box and one field of a data set in step. The field reaches
 * the box through showField(), and a change of the box reaches the field through write(). The two
 * share m_showing and m_writing, so that neither sets off the other. A box is shown its field
 * during construction, before its change signal is connected, so this first showing stores
 * nothing.
 */
#include "forms/BoxBinding.h"

#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "store/DataSet.h"
#include "store/StoreError.h"

BoxBinding::BoxBinding(QLineEdit* edit, Kind kind, TDataSet* dataSet, const QString& field)
    : FieldLink(edit, dataSet, field), m_edit(edit), m_kind(kind) {
    listen();
    showField();
}

BoxBinding* BoxBinding::bind(AmountEdit* edit, TDataSet* dataSet, const QString& field) {
    auto* b = new BoxBinding(edit, Kind::Amount, dataSet, field);
    connect(edit, &AmountEdit::valueChanged, b, [b](double value) { b->write(value); });
    return b;
}

BoxBinding* BoxBinding::bind(DateEdit* edit, TDataSet* dataSet, const QString& field) {
    auto* b = new BoxBinding(edit, Kind::Date, dataSet, field);
    connect(edit, &QLineEdit::textChanged, b, [b, edit] {
        // An empty box and an empty field agree, whichever empty form each holds.
        const QString stored = b->shownText();
        // A field holding "" differs as text from the "    -  -" of an empty box; without this
        // test that difference alone could count as a change.
        const bool bothEmpty = edit->isEmpty() && (stored.isEmpty() || stored == DateEdit::emptyText());
        if (!bothEmpty && b->isUserChange(edit->text()))
            b->write(edit->text());
    });
    return b;
}

BoxBinding* BoxBinding::display(QLineEdit* edit, TDataSet* dataSet, const QString& field) {
    edit->setReadOnly(true);
    return new BoxBinding(edit, Kind::Display, dataSet, field);
}

void BoxBinding::showField() {
    if (!m_edit || m_writing)
        return;
    TField* f = field();
    const bool active = m_dataSet && m_dataSet->Active() && f;
    m_showing = true;
    switch (m_kind) {
    case Kind::Amount: {
        double value = 0;
        try {
            value = active ? f->AsFloat() : 0;
        } catch (const StoreError&) {
        }
        // setValue() emits valueChanged when the amount differs, and write() ignores it because
        // m_showing is up. A field that cannot be read as a number shows as 0.
        static_cast<AmountEdit*>(m_edit.data())->setValue(value);
        break;
    }
    case Kind::Date: {
        auto* date = static_cast<DateEdit*>(m_edit.data());
        const QString text = active ? f->AsString() : QString();
        if (date->text() != text)
            date->setText(text);
        break;
    }
    case Kind::Display: {
        const QString text = active ? f->DisplayText() : QString();
        if (m_edit->text() != text)
            m_edit->setText(text);
        m_edit->setCursorPosition(0);
        break;
    }
    }
    m_showing = false;
}

void BoxBinding::write(const QVariant& value) {
    if (m_showing || m_writing || m_kind == Kind::Display || !m_dataSet)
        return;
    // While this is up showField() returns at once, so storing a value cannot make the box be set
    // again under the caret.
    m_writing = true;
    try {
        if (prepareWrite())
            field()->SetValue(value);
    } catch (const StoreError&) {
        // A date still being typed; the field keeps its last value.
    }
    m_writing = false;
}
