#pragma once
#include <QDialog>

class QLabel;
struct DealerContact;

// The information box: the dealer who sold the program, the computer it runs on, the version and licence.
class TFrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAbout(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* lblHomePage = nullptr;
    QLabel* lblEmail = nullptr;
    QLabel* lblDealer = nullptr;
    QLabel* lblTel = nullptr;
    QLabel* lblOs = nullptr;
    QLabel* lblUser = nullptr;
    QLabel* lblCompany = nullptr;
    QLabel* lblMemory = nullptr;
    QLabel* lblLicence = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(const DealerContact& dealer);
};
