/*
 * Serves a list of recipients to a Qt view and takes the user's edits back into it.
 * setRecipients() replaces the list as a whole; data() and setData() then work on single cells,
 * the model row being the list index. Text typed into a cell must pass the CP949 check before it
 * is stored, and changes are announced through dataChanged so that attached views repaint.
 */
#include "messaging/RecipientModel.h"

#include "platform/CodePage.h"
#include "platform/Prompter.h"

void RecipientModel::setRecipients(QList<Recipient> recipients) {
    // The list has to change between the two reset calls: views drop their indexes at the reset
    // and read the new row count after it.
    beginResetModel();
    m_rows = std::move(recipients);
    endResetModel();
}

void RecipientModel::setAllTicked(bool ticked) {
    for (Recipient& r : m_rows)
        r.ticked = ticked;
    // One signal spans the whole column instead of one per row; an empty list has no last row to
    // name (size - 1 would be -1).
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, ColTick), index(int(m_rows.size()) - 1, ColTick), {Qt::CheckStateRole});
}

void RecipientModel::setTicked(const QList<int>& rows, bool ticked) {
    for (int row : rows)
        if (row >= 0 && row < m_rows.size()) {
            m_rows[row].ticked = ticked;
            emit dataChanged(index(row, ColTick), index(row, ColTick), {Qt::CheckStateRole});
        }
}

int RecipientModel::tickedCount() const {
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const Recipient& r) { return r.ticked; }));
}

int RecipientModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecipientModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RecipientModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Recipient& r = m_rows.at(index.row());
    if (role == Qt::CheckStateRole && index.column() == ColTick)
        return r.ticked ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case ColNumber:
        return index.row() + 1;
    case ColName:
        return r.name;
    case ColMobile:
        return r.mobile;
    case ColPhone:
        return r.phone;
    default:
        return {};
    }
}

bool RecipientModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= m_rows.size())
        return false;
    Recipient& r = m_rows[index.row()];
    // The order of the tests matters: a tick comes with its own role and skips the text check,
    // other roles than EditRole are refused, and the text is checked before a column takes it.
    // Returning false leaves the recipient unchanged and sends no signal.
    if (index.column() == ColTick && role == Qt::CheckStateRole)
        r.ticked = value.toInt() == Qt::Checked;
    else if (role != Qt::EditRole)
        return false;
    else if (const QString refused = CodePage::unheld(value.toString()); !refused.isEmpty()) {
        // The gateway takes CP949: the cell keeps what it had.
        Prompter::current().warning(CodePage::refusal(refused));
        return false;
    } else if (index.column() == ColName)
        r.name = value.toString(); // cells edited by hand are sent as typed
    else if (index.column() == ColMobile)
        r.mobile = value.toString();
    else if (index.column() == ColPhone)
        r.phone = value.toString();
    else
        return false;
    emit dataChanged(index, index);
    return true;
}

QVariant RecipientModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Same order as the enum Column, whose values index this array.
    static const char* captions[] = {"순번", "선택", "성명", "이동전화", "전화번호"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(captions[section]) : QVariant();
}

Qt::ItemFlags RecipientModel::flags(const QModelIndex& index) const {
    // The row number gets neither flag, which keeps it read-only.
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == ColTick)
        f |= Qt::ItemIsUserCheckable;
    else if (index.column() != ColNumber)
        f |= Qt::ItemIsEditable;
    return f;
}
