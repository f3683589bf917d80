#pragma once
#include "support/TempHome.h"

#include <QStringList>
#include <QVariant>

// A fresh program directory with the shop's database made by the real creation and upgrade steps, open
// on Database; the base of the shop, stock and sales fixtures. Store tests use it alone.
struct DatabaseFixture {
    TempHome home;

    DatabaseFixture();
    ~DatabaseFixture();
    DatabaseFixture(const DatabaseFixture&) = delete;
    DatabaseFixture& operator=(const DatabaseFixture&) = delete;

    // Runs SQL straight on the connection, the way bulk updates of the screens do.
    static void sql(const QString& text, const QVariantList& binds = {});
    static QVariant scalar(const QString& text, const QVariantList& binds = {});
    // One column of every row, in the query's order.
    static QStringList column(const QString& text, const QVariantList& binds = {});
};
