#pragma once
#include <QDialog>

class DateEdit;
class QPlainTextEdit;
class QPushButton;

// "마감 정산": the day's closing figures shown on the screen as the slip prints them, for the date
// chosen (today when it opens); "조회" reads them again, "인쇄" prints the slip on the receipt printer.
class TFrmClosingSlip : public QDialog {
    Q_OBJECT
public:
    explicit TFrmClosingSlip(QWidget* parent = nullptr);

    QPlainTextEdit* slipText() const { return m_text; }

    static void Run(QWidget* owner);

private:
    void showFigures();
    void print();
    bool dateOk();

    DateEdit* m_date;
    QPlainTextEdit* m_text;
    QPushButton* m_btnShow;
    QPushButton* m_btnPrint;
};
