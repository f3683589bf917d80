/*
 * Holds the data set through a guarded pointer, which becomes null when the data set is destroyed,
 * and signals only real changes.
 */
#include "store/DataSource.h"

#include "store/DataSet.h"

TDataSource::TDataSource(TDataSet* dataSet, QObject* parent) : QObject(parent), m_dataSet(dataSet) {}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (m_dataSet == dataSet)
        return;
    m_dataSet = dataSet;
    emit dataSetChanged();
}
