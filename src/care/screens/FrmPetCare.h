#pragma once
#include <QDialog>

class DateEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "건강 기록": one pet's vaccinations, deworming, heartworm and flea/tick doses, newest first, and the entry
// of a dose given elsewhere (or here without a treatment booked). An empty "다음 예정일" is worked out from
// the care item of the price list with that name.
class TFrmPetCare : public QDialog {
    Q_OBJECT
public:
    TFrmPetCare(qint64 petNo, const QString& petName, QWidget* parent = nullptr);

    void btnAddClick();
    void btnDeleteClick();
    void refresh();

    QTableWidget* grdCare;
    QComboBox* cbKind;
    QLineEdit* edtItem;
    DateEdit* edtDate;
    QLineEdit* edtDose;
    QLineEdit* edtLot;
    QLineEdit* edtGiver;
    QLineEdit* edtPlace;
    DateEdit* edtNext;
    QPushButton* btnAdd;
    QPushButton* btnDelete;
    QPushButton* btnClose;

    static constexpr const char* AskDelete = "선택한 기록을 삭제할까요?";

private:
    qint64 m_petNo;
    QList<qint64> m_rows; // record numbers of the grid's rows
};
