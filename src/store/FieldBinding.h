#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TDataSet;
class TDataSource;
class TField;

// Binds an edit control to a field of a data set: the control shows the field of the current row (the
// display text while browsing, the plain value while the row is edited) and every change the user makes
// is written into the edit buffer, putting the data set into edit state first (AutoEdit, on by default).
// Amounts may be typed with "," separators. A number that cannot be read yet (a lone "-") leaves the
// field as it was. The binding lives as long as the control.
class FieldBinding : public QObject {
    Q_OBJECT
public:
    static FieldBinding* bind(QLineEdit* edit, TDataSet* dataSet, const QString& field);
    static FieldBinding* bind(QComboBox* box, TDataSet* dataSet, const QString& field);
    static FieldBinding* bind(QCheckBox* box, TDataSet* dataSet, const QString& field);
    static FieldBinding* bind(QPlainTextEdit* memo, TDataSet* dataSet, const QString& field);
    static FieldBinding* bind(QLabel* label, TDataSet* dataSet, const QString& field);
    template <class Control>
    static FieldBinding* bind(Control* control, TDataSource* source, const QString& field);

    TField* field() const;
    TDataSet* dataSet() const { return m_dataSet; }
    QWidget* control() const { return m_control; }
    void setAutoEdit(bool on) { m_autoEdit = on; }

public slots:
    // Shows the field's current value in the control.
    void showField();

private:
    enum class Kind { LineEdit, ComboBox, CheckBox, PlainText, Label };
    FieldBinding(QWidget* control, Kind kind, TDataSet* dataSet, const QString& field);
    void listen();
    bool prepareWrite();
    void writeText(const QString& text);
    void writeBoolean(bool on);

    QPointer<QWidget> m_control;
    Kind m_kind;
    QPointer<TDataSet> m_dataSet;
    QString m_fieldName;
    bool m_autoEdit = true;
    bool m_showing = false;
    bool m_writing = false;
};

TDataSet* dataSetOf(TDataSource* source);

template <class Control>
FieldBinding* FieldBinding::bind(Control* control, TDataSource* source, const QString& field) {
    return bind(control, dataSetOf(source), field);
}
