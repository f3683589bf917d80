#include "DatabaseFixture.h"

#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/SqlStatement.h"

DatabaseFixture::DatabaseFixture() {
    DatabaseSetup setup;
    setup.create();
    setup.upgrade();
}

DatabaseFixture::~DatabaseFixture() {
    Database::close();
}

void DatabaseFixture::sql(const QString& text, const QVariantList& binds) {
    SqlStatement st;
    st.prepare(text);
    st.bindAll(binds);
    st.run();
}

QVariant DatabaseFixture::scalar(const QString& text, const QVariantList& binds) {
    SqlStatement st;
    st.prepare(text);
    st.bindAll(binds);
    QVariant v = st.step() ? st.storedValue(0) : QVariant();
    st.reset();
    return v;
}

QStringList DatabaseFixture::column(const QString& text, const QVariantList& binds) {
    SqlStatement st;
    st.prepare(text);
    st.bindAll(binds);
    QStringList values;
    while (st.step())
        values << st.storedValue(0).toString();
    st.reset();
    return values;
}
