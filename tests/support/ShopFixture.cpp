/*
 * Opens the data module on the base fixture's database, sets the clock if asked and intercepts
 * modal dialogs, then undoes all this in the destructor. Helpers write through the shared settings
 * table or by SQL; after SQL, the open tables must be re-read to show the new rows.
 */
#include "support/ShopFixture.h"

#include "store/SqlDialect.h"

#include "forms/Modal.h"
#include "platform/Clock.h"
#include "store/Dm.h"
#include "store/SqlStatement.h"
#include "support/Typing.h"

#include <QDateTime>
#include <QStringList>

ShopFixture::ShopFixture(ClockChoice clock) {
    dm = TDm::create();
    if (clock == FixedToday)
        Clock::setNow(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
    setModalInterceptor([this](QDialog& dialog) {
        opened << QString::fromLatin1(dialog.metaObject()->className());
        return onModal ? onModal(dialog) : int(QDialog::Rejected);
    });
}

ShopFixture::~ShopFixture() {
    // The interceptor captures this, so it is removed before the fixture goes away.
    setModalInterceptor({});
    dm.reset();
    Clock::reset();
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
    // One pass fills all three lists, so each bind matches its column; two values give the marks
    // "?, ?".
    for (auto it = values.begin(); it != values.end(); ++it) {
        columns << SqlStatement::quoted(it.key());
        marks << QStringLiteral("?");
        binds << it.value();
    }
    sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(SqlStatement::quoted(table), columns.join(QLatin1String(", ")),
                 marks.join(QLatin1String(", "))),
        binds);
    // Asked for before anything else can insert a row.
    const qint64 id = scalar(SqlDialect::lastInsertRowidQuery()).toLongLong();
    refreshAll();
    return id;
}

void ShopFixture::typeText(QWidget* widget, const QString& text) {
    ::typeText(widget, text);
}

void ShopFixture::refreshAll() {
    for (TTable* t : Dm->tables())
        if (t->Active())
            t->Refresh();
}
