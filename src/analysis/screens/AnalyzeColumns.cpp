/*
 * Keeps the grid's header in step with the data set shown: captions, hidden columns, order and
 * widths. apply() resets the header after a run, hides what the data set hides and then lays the
 * saved layout over it; save() writes that layout back. Since Qt reports a hidden section's size
 * as 0, the real widths of hidden columns live in m_hiddenWidths, which hide(), showAll(),
 * applyLayout() and widthOf() share. Columns are addressed by logical (model) index, and visual
 * positions matter just for the order.
 */
#include "analysis/screens/AnalyzeColumns.h"

#include "platform/IniFile.h"
#include "store/DataSet.h"
#include "store/DataSetModel.h"

#include <QHeaderView>
#include <QTableView>

AnalyzeColumns::AnalyzeColumns(QTableView* grid, TDataSet* result)
    : QObject(grid), m_grid(grid), m_result(result) {}

void AnalyzeColumns::apply(const AnalyzeDataSet& set, const QString& iniPath) {
    for (int i = 0; i < m_result->FieldCount(); ++i) {
        TField& f = m_result->Fields(i);
        // The captions must be on the fields before the model is reloaded and before
        // initialWidth() measures them.
        f.SetVisible(true);
        const QString caption = set.captionOf(f.FieldName());
        f.SetDisplayLabel(caption.isEmpty() ? f.FieldName() : caption);
    }
    if (auto* model = qobject_cast<DataSetModel*>(m_grid->model()))
        model->reload();
    m_hiddenWidths.clear();
    QHeaderView* header = m_grid->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        // Sections can still be hidden or resized from the run before, so each one is shown and
        // sized first. The hiding below then records these fresh widths.
        header->showSection(c);
        header->resizeSection(c, initialWidth(c));
    }
    for (int c = 0; c < header->count(); ++c)
        if (set.hides(fieldAt(c)))
            hide(c);
    if (IniFile(iniPath).exists())
        applyLayout(iniPath, section(set));
}

void AnalyzeColumns::applyLayout(const QString& iniPath, const QString& section) {
    const IniFile ini(iniPath);
    QHeaderView* header = m_grid->horizontalHeader();
    for (int key = 0; key < MaxLayoutKeys && key < header->count(); ++key) {
        const QString value = ini.value(section, QString::number(key));
        const int comma = int(value.indexOf(QLatin1Char(',')));
        const int logical = logicalOf(comma < 0 ? value : value.left(comma));
        if (value.isEmpty() || logical < 0)
            continue; // a field the result does not have is skipped
        // Keys are applied in ascending order, so a column pulled in from the right leaves the
        // positions before it alone. With columns A, B, C and the saved keys 0 = "C,120" and 1 =
        // "A,80", C moves to the front, giving C, A, B, and A already stands at 1.
        header->moveSection(header->visualIndex(logical), key);
        bool ok = false;
        const int width = comma < 0 ? 0 : value.mid(comma + 1).trimmed().toInt(&ok);
        // A missing, unreadable or out-of-range width leaves the column's current width, but its
        // saved position has already been applied.
        if (!ok || width <= 0 || width > 5000)
            continue;
        if (header->isSectionHidden(logical))
            m_hiddenWidths[logical] = width;
        else
            header->resizeSection(logical, width);
    }
}

bool AnalyzeColumns::save(const AnalyzeDataSet& set, const QString& iniPath) const {
    IniFile ini(iniPath);
    const QHeaderView* header = m_grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // The width of a hidden column is saved too, but not that it is hidden; at the next run
        // the data set alone decides that.
        ini.setValue(section(set), QString::number(visual),
                     fieldAt(logical) + QLatin1Char(',') + QString::number(widthOf(logical)));
    }
    return ini.saveOrTell();
}

void AnalyzeColumns::hide(int logicalColumn) {
    QHeaderView* header = m_grid->horizontalHeader();
    // Hiding a hidden column again would overwrite its kept width with 0.
    if (logicalColumn < 0 || logicalColumn >= header->count() || header->isSectionHidden(logicalColumn))
        return;
    m_hiddenWidths[logicalColumn] = header->sectionSize(logicalColumn);
    header->hideSection(logicalColumn);
}

void AnalyzeColumns::showAll() {
    QHeaderView* header = m_grid->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (!header->isSectionHidden(c))
            continue;
        header->showSection(c);
        header->resizeSection(c, m_hiddenWidths.value(c, 80));
    }
    m_hiddenWidths.clear();
}

QList<AnalyzeColumn> AnalyzeColumns::columns() const {
    QList<AnalyzeColumn> list;
    const QHeaderView* header = m_grid->horizontalHeader();
    const auto* model = qobject_cast<DataSetModel*>(m_grid->model());
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        TField* f = model ? model->fieldAt(logical) : nullptr;
        if (!f)
            continue;
        // The index stored is the field's place in the result, not its place in the grid, because
        // the exporters use it to pick the value out of a row.
        list.append({f->Index(), f->FieldName(), f->DisplayLabel(), !header->isSectionHidden(logical)});
    }
    return list;
}

QString AnalyzeColumns::fieldAt(int logicalColumn) const {
    const auto* model = qobject_cast<DataSetModel*>(m_grid->model());
    TField* f = model ? model->fieldAt(logicalColumn) : nullptr;
    return f ? f->FieldName() : QString();
}

int AnalyzeColumns::logicalOf(const QString& field) const {
    const auto* model = qobject_cast<DataSetModel*>(m_grid->model());
    return model && !field.trimmed().isEmpty() ? model->columnOf(field.trimmed()) : -1;
}

int AnalyzeColumns::initialWidth(int logical) const {
    // From the heading and the field's size, not from the rows: measuring rows would read them.
    const auto* model = qobject_cast<DataSetModel*>(m_grid->model());
    TField* f = model ? model->fieldAt(logical) : nullptr;
    if (!f)
        return 80;
    const int heading = m_grid->fontMetrics().horizontalAdvance(f->DisplayLabel()) + 24;
    // A text field of size 20 wants 20 * 7 + 12 = 152 pixels, and one of size 50 wants 362 and is
    // cut to 240. The heading can widen a column up to the same limit.
    const int content = f->IsNumeric() ? 90 : f->Size() > 0 ? f->Size() * 7 + 12 : 120;
    return qBound(60, qMax(heading, content), 240);
}

int AnalyzeColumns::widthOf(int logical) const {
    const QHeaderView* header = m_grid->horizontalHeader();
    return header->isSectionHidden(logical) ? m_hiddenWidths.value(logical, 80)
                                            : header->sectionSize(logical);
}
