#pragma once
#include <QDate>
#include <QLineEdit>

// An edit box for a date text "YYYY-MM-DD", typed into the mask "    -  -  ". Its text is what date
// fields store: the full date, or "    -  -" while no digit is typed (trailing blanks dropped).
// Use these text()/setText(), not QLineEdit's or textChanged's argument, which strip the blanks
// ("--" for an empty box): in a slot, read text().
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The text an empty date box gives and stores: "    -  -".
    static QString emptyText();

    QString text() const;
    // Takes "YYYY-MM-DD", the empty form, or an empty text.
    void setText(const QString& text);

    bool isEmpty() const;
    // A complete, real date (IsDateText).
    bool isValidDate() const;
    // The date, invalid unless isValidDate().
    QDate date() const;
    void setDate(const QDate& date);

protected:
    void focusInEvent(QFocusEvent* event) override;
};
