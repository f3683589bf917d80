#pragma once
#include <QDialog>

class AmountEdit;
class DateEdit;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class StoreError;
class TTable;

// What the catalogue entry dialogs share. The opener puts the current row of a shared table into insert
// or edit mode and shows the dialog; its controls are bound to that row. The first button stores the
// row and closes the dialog, or says why it cannot and stays open; the second button, and every other
// way of closing, drops what was typed.
class CatalogueInputForm : public QDialog {
    Q_OBJECT
public:
    CatalogueInputForm(TTable* table, QWidget* parent);

    // "적용": stores the row; on failure shows the message and keeps the dialog open.
    void btnOkClick();

    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    // Stores the row being entered; StoreError when it cannot.
    virtual void post() = 0;
    // The message shown when post() fails: the store's own text unless a dialog says otherwise.
    virtual QString failureText(const StoreError& error) const;

    QLineEdit* addCode(const QString& caption, const QString& field, const QString& name);
    QLineEdit* addText(const QString& caption, const QString& field, const QString& name);
    AmountEdit* addAmount(const QString& caption, const QString& field, const QString& name);
    DateEdit* addDate(const QString& caption, const QString& field, const QString& name);
    QComboBox* addChoice(const QString& caption, const QString& field, const QStringList& items,
                         const QString& name);
    // The two buttons under the fields; call once, after the fields.
    void addButtons(const QString& ok, const QString& cancel);

    void done(int result) override;
    bool isClosing() const { return m_closing; }

    TTable* m_table;
    QFormLayout* m_form;

private:
    bool m_closing = false;
};
