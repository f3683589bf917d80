#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class TDataSet;
class TField;

// What every binding of a control to a field shares: the data set and field it follows, showing the
// field again whenever the data set moves, changes state or data, or the field is set elsewhere, and the
// step before a write that puts a browsing data set into edit state. Bindings follow the control's
// change signal (textChanged and its kin), not key presses, so text that arrives by pasting, an input
// method or the accessibility interface (dictation, on-screen keyboards) is stored like typed text. The
// control is the binding's parent, so the binding lives as long as it.
class FieldLink : public QObject {
    Q_OBJECT
public:
    TField* field() const;
    TDataSet* dataSet() const;
    // Whether a change made while the data set browses puts it into edit state (on by default).
    void setAutoEdit(bool on) { m_autoEdit = on; }
    // Whether the control is being set to show the field: its change signals now are no edit.
    bool showing() const { return m_showing; }

public slots:
    // Shows the field's current value in the control.
    virtual void showField() = 0;

protected:
    FieldLink(QObject* control, TDataSet* dataSet, const QString& field);
    // Connects the data set's signals to showField(); call once the control is set up.
    void listen();
    // The text showField() puts into a text control now: the plain value while the row is edited, the
    // display text while browsing, nothing without an open data set.
    QString shownText() const;
    // Whether a change of the control's text is the user's: not the binding showing its field, and not a
    // text the field already shows (a control refilled or reformatted by the program is no edit).
    bool isUserChange(const QString& text) const;
    // Whether the field may be written now, putting a browsing data set into edit state first.
    bool prepareWrite();

    QPointer<TDataSet> m_dataSet;
    QString m_fieldName;
    bool m_autoEdit = true;
    bool m_showing = false; // showField() is setting the control: its change signals are no edit
    bool m_writing = false; // the control is writing the field: its fieldChanged is no news
};
