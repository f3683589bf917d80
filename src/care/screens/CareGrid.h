#pragma once
#include <QList>
#include <QStringList>

class QTableWidget;
class QWidget;

// The read-only lists of the care windows: whole rows selected, texts only, widths to fit.
class CareGrid {
public:
    static QTableWidget* make(const QStringList& headings, const QString& name, const QString& caption,
                              QWidget* parent);
    static void fill(QTableWidget* grid, const QList<QStringList>& rows);
};
