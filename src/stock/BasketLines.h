#pragma once
#include <QList>
#include <QString>

// One line of the shared basket table (SangpumInTmp), which both the purchase and the product sale fill.
struct BasketLine {
    int code = 0;
    QString barcode;
    QString name;
    double price = 0;
    int quantity = 0;
    double sum = 0;
    QString remark;
};

// The basket's lines in basket order, read at once so that writing a booking cannot disturb the walk.
QList<BasketLine> readBasketLines();
