#pragma once
#include "store/FieldLink.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TDataSource;

// Binds an edit control to a field of a data set: the control shows the field of the current row (the
// display text while browsing, the plain value while the row is edited) and every change of its text or
// choice, however it arrives (typed, pasted, an input method, the accessibility interface), is written
// into the edit buffer, putting the data set into edit state first (AutoEdit, on by default). The
// binding's own showing of the field, and a choice list being refilled, write nothing. Amounts may be
// typed with "," separators. A number that cannot be read yet (a lone "-") leaves the field as it was.
// The binding lives as long as the control. The shop's amount and date boxes bind with BoxBinding.
class FieldBinding : public FieldLink {
    Q_OBJECT
public:
    static FieldBinding* bind(QLineEdit* edit, TDataSet* dataSet, const QString& field);
    static FieldBinding* bind(QComboBox* box, TDataSet* dataSet, const QString& field);
    static FieldBinding* bind(QCheckBox* box, TDataSet* dataSet, const QString& field);
    static FieldBinding* bind(QPlainTextEdit* memo, TDataSet* dataSet, const QString& field);
    static FieldBinding* bind(QLabel* label, TDataSet* dataSet, const QString& field);
    template <class Control>
    static FieldBinding* bind(Control* control, TDataSource* source, const QString& field);

    QWidget* control() const { return m_control; }

    void showField() override;

private:
    enum class Kind { LineEdit, ComboBox, CheckBox, PlainText, Label };
    FieldBinding(QWidget* control, Kind kind, TDataSet* dataSet, const QString& field);
    void writeText(const QString& text);
    void writeBoolean(bool on);
    // Ignores the choice changes a combo box makes by itself while its item list is filled or emptied.
    void followListChanges(QComboBox* box);

    QPointer<QWidget> m_control;
    Kind m_kind;
    bool m_listChanging = false;
};

TDataSet* dataSetOf(TDataSource* source);

template <class Control>
FieldBinding* FieldBinding::bind(Control* control, TDataSource* source, const QString& field) {
    return bind(control, dataSetOf(source), field);
}
