#pragma once
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

// The condition dialog of the analysis browser: a lower bound "시작" and an upper bound "종료" for one
// column, whose caption is the dialog's. "적용" hands both texts to the browser, which adds the condition
// (or says why not) and closes the dialog when it was added; "취소" closes it.
class TFrmIf : public QDialog {
    Q_OBJECT
public:
    // Returns whether the condition was taken.
    using Apply = std::function<bool(const QString& from, const QString& to)>;

    TFrmIf(const QString& caption, const QString& from, Apply apply, QWidget* parent = nullptr);

    void btnApplyClick();

    QLineEdit* edtFrom;
    QLineEdit* edtTo;
    QPushButton* btnApply;
    QPushButton* btnCancel;

private:
    Apply m_apply;
};
