/*
 * Edits the care rule of a treatment code as a group of fields that can be ticked on or off.
 * load() fills them from the stored item or from defaults, item() reads them back without checking
 * them, and save() stores the result or deletes the stored item. The box does not keep the code,
 * so the caller passes it each time.
 */
#include "care/screens/CareItemBox.h"

#include "care/CareRecords.h"
#include "forms/FormHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace {
QSpinBox* spin(int maximum, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    // Zero can be entered because it means no interval or no series. The maxima for the series, 10
    // and 365, are the limits of CareItem::problem().
    box->setRange(0, maximum);
    return box;
}
} // namespace

CareItemBox::CareItemBox(QWidget* parent) : QGroupBox(QStringLiteral("예방 관리 항목"), parent) {
    setObjectName(QStringLiteral("gbCareItem"));
    setCheckable(true);
    setChecked(false);
    auto* grid = new QGridLayout(this);
    cbKind = addField(grid, 0, 0, QStringLiteral("구분"), new QComboBox(this), QStringLiteral("cbCareKind"));
    cbKind->addItems(CareRecords::kinds());
    edtDose =
        addField(grid, 0, 2, QStringLiteral("용량"), new QLineEdit(this), QStringLiteral("edtCareDose"));
    edtEvery =
        addField(grid, 1, 0, QStringLiteral("접종 간격"), spin(1200, this), QStringLiteral("edtEvery"));
    cbUnit = addField(grid, 1, 2, QStringLiteral("간격 단위"), new QComboBox(this), QStringLiteral("cbUnit"));
    // The texts come from unitText() so that unitOf() can read the choice back.
    cbUnit->addItems({CareItem::unitText(CareItem::Unit::Months), CareItem::unitText(CareItem::Unit::Days)});
    edtSeries =
        addField(grid, 2, 0, QStringLiteral("기초접종 횟수"), spin(10, this), QStringLiteral("edtSeries"));
    edtSeriesDays = addField(grid, 2, 2, QStringLiteral("기초접종 간격(일)"), spin(365, this),
                             QStringLiteral("edtSeriesDays"));
}

void CareItemBox::load(int code) {
    const std::optional<CareItem> care = code > 0 ? CareItem::find(code) : std::nullopt;
    setChecked(care.has_value());
    // Without a care item the fields show the first kind, every 12 months and no series, ready for
    // when the box is ticked.
    const CareItem shown =
        care.value_or(CareItem{code, CareRecords::kinds().first(), 12, CareItem::Unit::Months});
    cbKind->setCurrentText(shown.kind);
    edtEvery->setValue(shown.every);
    cbUnit->setCurrentText(CareItem::unitText(shown.unit));
    edtSeries->setValue(shown.series);
    edtSeriesDays->setValue(shown.seriesDays);
    edtDose->setText(shown.dose);
}

std::optional<CareItem> CareItemBox::item(int code) const {
    if (!isChecked())
        return std::nullopt;
    return CareItem{code,
                    cbKind->currentText(),
                    edtEvery->value(),
                    CareItem::unitOf(cbUnit->currentText()).value_or(CareItem::Unit::Months),
                    edtSeries->value(),
                    edtSeriesDays->value(),
                    edtDose->text().trimmed()};
}

void CareItemBox::save(int code) const {
    // Saving with the box unticked deletes the stored rule. With it ticked, CareItem::save() may
    // still throw a refusal.
    if (const std::optional<CareItem> care = item(code))
        CareItem::save(*care);
    else
        CareItem::remove(code);
}
