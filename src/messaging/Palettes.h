#pragma once
#include <QList>
#include <QStringList>

// The two palettes of the SMS page: emoticons (5 columns, 6 rows) and symbols (7 columns, 4 rows), row by
// row. A click appends the cell's text to the SMS text when it still fits in 80 bytes.
class Palettes {
public:
    static const QList<QStringList>& emoticons();
    static const QList<QStringList>& symbols();
};
