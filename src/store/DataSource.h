#pragma once
#include <QObject>
#include <QPointer>

class TDataSet;

// Names the data set a grid or a bound edit shows (DsGomast for DbGomast); screens bind through it so that
// pointing the source at another data set moves every control bound to it.
class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(TDataSet* dataSet = nullptr, QObject* parent = nullptr);

    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet* dataSet);

signals:
    void dataSetChanged();

private:
    QPointer<TDataSet> m_dataSet;
};
