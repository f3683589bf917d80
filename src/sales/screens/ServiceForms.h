#pragma once
#include <QStringList>

class QComboBox;
class QLineEdit;
class QTableView;
class QWidget;
class TDataSet;

// What the grooming, treatment, mating and hotel screens share around their controls.
namespace ServiceForms {
// The current customer's pets in the pet list's order: their names, and their kinds without repeats.
QStringList petNames();
QStringList petKinds();
// A choice of the customer's pets in which another name may also be typed.
QComboBox* petChoice(QWidget* parent, const QString& name, const QStringList& items);
// A read-only grid over a shared data set showing only these fields.
void listGrid(QTableView* grid, const QString& name, TDataSet* dataSet, const QStringList& fields);
} // namespace ServiceForms
