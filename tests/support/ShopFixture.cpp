#include "ShopFixture.h"

#include "platform/Clock.h"
#include "platform/Modal.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/SqlStatement.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QStringList>

ShopFixture::ShopFixture() {
    DatabaseSetup setup;
    setup.create();
    setup.upgrade();
    dm = TDm::create();
    Clock::setNow(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
    setModalInterceptor([this](QDialog& dialog) {
        opened << QString::fromLatin1(dialog.metaObject()->className());
        return onModal ? onModal(dialog) : int(QDialog::Rejected);
    });
}

ShopFixture::~ShopFixture() {
    setModalInterceptor({});
    dm.reset();
    Database::close();
    Clock::reset();
}

void ShopFixture::sql(const QString& text, const QVariantList& binds) {
    SqlStatement st;
    st.prepare(text);
    st.bindAll(binds);
    st.run();
}

QVariant ShopFixture::scalar(const QString& text, const QVariantList& binds) {
    SqlStatement st;
    st.prepare(text);
    st.bindAll(binds);
    QVariant v = st.step() ? st.storedValue(0) : QVariant();
    st.reset();
    return v;
}

QStringList ShopFixture::column(const QString& text, const QVariantList& binds) {
    SqlStatement st;
    st.prepare(text);
    st.bindAll(binds);
    QStringList values;
    while (st.step())
        values << st.storedValue(0).toString();
    st.reset();
    return values;
}

void ShopFixture::setSetting(const QString& field, const QVariant& value) {
    TTable& setup = *Dm->DbSetup;
    setup.Refresh();
    setup.First();
    setup.Edit();
    setup[field].SetValue(value);
    setup.Post();
}

qint64 ShopFixture::insert(const QString& table, const QVariantMap& values) {
    QStringList columns, marks;
    QVariantList binds;
    for (auto it = values.begin(); it != values.end(); ++it) {
        columns << SqlStatement::quoted(it.key());
        marks << QStringLiteral("?");
        binds << it.value();
    }
    sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(SqlStatement::quoted(table), columns.join(QLatin1String(", ")),
                 marks.join(QLatin1String(", "))),
        binds);
    const qint64 id = scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    refreshAll();
    return id;
}

void ShopFixture::typeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void ShopFixture::refreshAll() {
    for (TTable* t : Dm->tables())
        if (t->Active())
            t->Refresh();
}
