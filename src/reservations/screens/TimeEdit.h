#pragma once
#include <QLineEdit>

// An edit box for a clock time "HH:MM", typed into the mask "  :  ". Its text() is what the reservation
// stores: five characters, "  :  " while no digit is typed (QLineEdit's own text() would drop the blanks).
class TimeEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TimeEdit(QWidget* parent = nullptr);

    static QString emptyText();
    QString text() const;
    // Takes "HH:MM", the empty mask text or an empty text.
    void setText(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
};
