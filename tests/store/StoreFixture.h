#pragma once
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/SqlStatement.h"
#include "support/TempHome.h"

#include <QVariant>
#include <QtTest>
#include <memory>

// A fresh program directory with the shop's database made by the real creation step, open on Database.
struct StoreFixture {
    TempHome home;
    StoreFixture() {
        DatabaseSetup setup;
        setup.create();
        setup.upgrade();
    }
    ~StoreFixture() { Database::close(); }

    // Runs SQL straight on the connection, the way bulk updates of the screens do.
    static void sql(const QString& text, const QVariantList& binds = {}) {
        SqlStatement st;
        st.prepare(text);
        st.bindAll(binds);
        st.run();
    }
    static QVariant scalar(const QString& text, const QVariantList& binds = {}) {
        SqlStatement st;
        st.prepare(text);
        st.bindAll(binds);
        QVariant v = st.step() ? st.storedValue(0) : QVariant();
        st.reset();
        return v;
    }
};
