#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// "입실·미용 전 접종 확인": whether the hotel's check-in and the grooming screen check a pet's
// vaccinations (not at all, warn, refuse) and which items they require, ticked in the list of the items
// the shop knows, or typed when a dose given elsewhere goes by another name. Kept when saved.
class TFrmCareCheckSetup : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCareCheckSetup(QWidget* parent = nullptr);

    void btnAddClick();
    void btnSaveClick();

    QComboBox* cbPolicy;
    QListWidget* lstRequired;
    QLineEdit* edtItem;
    QPushButton* btnAdd;
    QPushButton* btnSave;
    QPushButton* btnCancel;

    static constexpr const char* Caption = "입실·미용 전 접종 확인";
    static constexpr const char* Policies[] = {"하지 않음", "경고", "예약 거절"};

private:
    void addItem(const QString& name, bool required);
};
