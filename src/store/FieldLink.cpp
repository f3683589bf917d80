/*
 * Data set signals lead to the subclass's showField(), while isUserChange() and prepareWrite()
 * guard the way back from control to field. Both directions share m_showing and m_writing, so that
 * showing a value isn't taken for an edit.
 */
#include "store/FieldLink.h"

#include "store/DataSet.h"

FieldLink::FieldLink(QObject* control, TDataSet* dataSet, const QString& field)
    : QObject(control), m_dataSet(dataSet), m_fieldName(field) {}

void FieldLink::listen() {
    if (!m_dataSet)
        return;
    connect(m_dataSet, &TDataSet::afterScroll, this, &FieldLink::showField);
    connect(m_dataSet, &TDataSet::stateChanged, this, &FieldLink::showField);
    connect(m_dataSet, &TDataSet::dataChanged, this, &FieldLink::showField);
    connect(m_dataSet, &TDataSet::afterOpen, this, &FieldLink::showField);
    connect(m_dataSet, &TDataSet::fieldChanged, this, [this](TField* f) {
        if (!m_writing && f && f->FieldName().compare(m_fieldName, Qt::CaseInsensitive) == 0)
            showField();
    });
}

TDataSet* FieldLink::dataSet() const {
    return m_dataSet;
}

TField* FieldLink::field() const {
    return m_dataSet ? m_dataSet->FindField(m_fieldName) : nullptr;
}

QString FieldLink::shownText() const {
    TField* f = field();
    if (!f || !m_dataSet->Active())
        return QString();
    return m_dataSet->isEditing() ? f->EditText() : f->DisplayText();
}

bool FieldLink::isUserChange(const QString& text) const {
    // Needs m_dataSet checked before shownText(), which otherwise yields an empty text.
    return !m_showing && !m_writing && m_dataSet && text != shownText();
}

bool FieldLink::prepareWrite() {
    TField* f = field();
    if (!f || !m_dataSet->Active() || f->ReadOnly())
        return false;
    // Insert state skips this block and is writable at once; an empty data set has no row to edit.
    // The state is asked again below rather than assuming Edit() succeeded.
    if (m_dataSet->State() == DataSetState::Browse) {
        if (!m_autoEdit || m_dataSet->IsEmpty())
            return false;
        m_dataSet->Edit();
    }
    return m_dataSet->isEditing();
}
