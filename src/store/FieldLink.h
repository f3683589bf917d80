#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class TDataSet;
class TField;

// What every binding of a control to a field shares: the data set and field it follows, showing the
// field again whenever the data set moves, changes state or data, or the field is set elsewhere, and the
// step before a write that puts a browsing data set into edit state. The control is the binding's parent,
// so the binding lives as long as it.
class FieldLink : public QObject {
    Q_OBJECT
public:
    TField* field() const;
    TDataSet* dataSet() const;
    // Whether a change typed while the data set browses puts it into edit state (on by default).
    void setAutoEdit(bool on) { m_autoEdit = on; }

public slots:
    // Shows the field's current value in the control.
    virtual void showField() = 0;

protected:
    FieldLink(QObject* control, TDataSet* dataSet, const QString& field);
    // Connects the data set's signals to showField(); call once the control is set up.
    void listen();
    // Whether the field may be written now, putting a browsing data set into edit state first.
    bool prepareWrite();

    QPointer<TDataSet> m_dataSet;
    QString m_fieldName;
    bool m_autoEdit = true;
    bool m_showing = false; // showField() is setting the control: its change signals are no edit
    bool m_writing = false; // the control is writing the field: its fieldChanged is no news
};
