#pragma once
#include <QLineEdit>

// An edit box for an amount in won, kept like a cash register's display. Away from the focus it shows
// the shop's money format, "12,345" or "-12,345" (no decimals); on entering it drops the separators and
// selects the whole amount, however it is entered (Tab, Enter, a click, the program moving the focus),
// so what is typed replaces the amount instead of joining it. Typing takes digits, and a leading minus
// where the box allows negative amounts (elsewhere a "-" is refused with a message); a pasted "12,345"
// loses its separators. Text set from outside while typing (an input method, the accessibility
// interface) is taken as typed. Read and set the amount with value()/setValue(), not with text().
class AmountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountEdit(QWidget* parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);

    // Payouts and returns take a minus; other amounts refuse it.
    void setNegativeAllowed(bool allowed) { m_negativeAllowed = allowed; }
    bool negativeAllowed() const { return m_negativeAllowed; }

    // The operator emptied the box: it holds no amount (value() reads 0) and stays empty until an
    // amount is typed or the program sets another one.
    bool isBlank() const { return m_blank; }

    // The shop's money format: thousands separators, rounded to whole won.
    static QString formatted(double value);
    // The message for a minus typed where none is taken.
    static QString negativeRefusal(const QWidget* box);

signals:
    // After setValue() or typing changed the amount.
    void valueChanged(double value);
    // After the operator changed the amount, however it arrived: typed, pasted, from an input method or
    // set through the accessibility interface; never for setValue().
    void amountEdited(double value);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showValue();
    void takeTypedText(const QString& text);

    double m_value = 0;
    bool m_negativeAllowed = false;
    bool m_blank = false;
    // The amount is as the box was entered or the program filled it in, not yet typed into: the first
    // click selects it whole instead of placing the caret (before a right-aligned "0", 30000 typed there
    // would read 300000). A second click places the caret.
    bool m_untouched = false;
    bool m_clickSwallowed = false; // the pressed button's move and release belong to that click
    bool m_showing = false;        // showValue() sets the text: no amount arrives
};
