#pragma once
#include "messaging/Recipient.h"

#include <QAbstractTableModel>

// The recipient grid's rows: "순번", "선택" (check box), "성명", "이동전화", "전화번호". The list is handed
// over whole, so 100,000 rows fill the grid at once; the user may edit the cells and ticks before sending.
class RecipientModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColNumber, ColTick, ColName, ColMobile, ColPhone, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRecipients(QList<Recipient> recipients);
    const QList<Recipient>& recipients() const { return m_rows; }
    void setAllTicked(bool ticked);
    void setTicked(const QList<int>& rows, bool ticked);
    int tickedCount() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<Recipient> m_rows;
};
