#pragma once
// The first page of the analysis browser's grid as it reads it: every column of the first 40 rows.
#include "store/DataSetModel.h"
#include "store/Dm.h"

inline long long firstGridPage() {
    DataSetModel model(Dm->QrAnalyze);
    long long sum = model.rowCount();
    for (int r = 0; r < qMin(model.rowCount(), 40); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            sum += model.index(r, c).data().toString().size();
    return sum;
}
