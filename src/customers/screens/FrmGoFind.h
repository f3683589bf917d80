#pragma once
#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

// "고객찾기": finds a customer by number, name, pet name, home phone or mobile number and makes it the
// current customer of the workspace. The mode chosen last is kept in Nuvik.ini.
class TFrmGoFind : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGoFind(QWidget* parent = nullptr);
    ~TFrmGoFind() override;

    int mode() const;
    void setMode(int mode);

    void btnFindClick();
    // Enter on a result: that customer becomes current and the search ends.
    void DBGrid1Pick();

    void done(int result) override;

    QStackedWidget* Pages;
    QLineEdit* edtFind;
    QGroupBox* RadioGroup1;
    QButtonGroup* RadioItems;
    QPushButton* btnFind;
    QPushButton* btnCancel;
    QTableView* DBGrid1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
