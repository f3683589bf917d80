#pragma once
#include "care/CareItem.h"

#include <QGroupBox>

class QComboBox;
class QLineEdit;
class QSpinBox;

// "예방 관리 항목" in the treatment item's entry: ticked, the treatment is a care item, and booking it
// records the dose with its next due date from the interval (and the first series, for puppies).
class CareItemBox : public QGroupBox {
    Q_OBJECT
public:
    explicit CareItemBox(QWidget* parent = nullptr);

    // Shows the care item of the treatment code (unticked when it is none).
    void load(int code);
    // What the box says for the code; nothing when unticked.
    std::optional<CareItem> item(int code) const;
    // Stores what the box says for the code: the care item, or none. Check item()'s problem first.
    void save(int code) const;

    QComboBox* cbKind;
    QSpinBox* edtEvery;
    QComboBox* cbUnit;
    QSpinBox* edtSeries;
    QSpinBox* edtSeriesDays;
    QLineEdit* edtDose;
};
