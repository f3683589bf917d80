#pragma once
#include <QLineEdit>

// An edit box for an amount in won. Away from the focus it shows the shop's money format, "12,345"
// or "-12,345" (no decimals); on entering it drops the separators so the number is edited plainly.
// Typing takes digits and a leading minus; a pasted "12,345" loses its separators.
// Read and set the amount with value()/setValue(), not with text().
class AmountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountEdit(QWidget* parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);

    // The shop's money format: thousands separators, rounded to whole won.
    static QString formatted(double value);

signals:
    // After setValue() or typing changed the amount.
    void valueChanged(double value);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showValue();
    void takeTypedText(const QString& text);

    double m_value = 0;
};
