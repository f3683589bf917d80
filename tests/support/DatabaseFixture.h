#pragma once
#include "support/SignalDispositions.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QVariant>
#include <cstdio>

// A fresh program directory with the shop's database made by the real creation and upgrade steps, open
// on Database; the base of the shop, stock and sales fixtures. Store tests use it alone.
//
// The engine is the fixture's choice: SQLite (nuvik.db in the directory) or a fresh database on the test
// program's own PostgreSQL server (PgServer), named in the directory's databases.ini as a shop would.
// NUVIK_TEST_MAIN_BOTH_ENGINES runs a test class once on each.
struct DatabaseFixture {
    enum class Engine { Sqlite, Postgres };

    TempHome home;

    DatabaseFixture();
    ~DatabaseFixture();
    DatabaseFixture(const DatabaseFixture&) = delete;
    DatabaseFixture& operator=(const DatabaseFixture&) = delete;

    static Engine engine();
    static void setEngine(Engine engine);
    static bool onPostgres() { return engine() == Engine::Postgres; }
    static const char* engineName();
    // Points the directory's registry at a fresh server database (nothing is opened).
    static QString useServerDatabase();

    // Runs SQL straight on the connection, the way bulk updates of the screens do.
    static void sql(const QString& text, const QVariantList& binds = {});
    static QVariant scalar(const QString& text, const QVariantList& binds = {});
    // One column of every row, in the query's order.
    static QStringList column(const QString& text, const QVariantList& binds = {});
    // Runs SQL on a connection of its own to the same database, as another program or counter would;
    // the engine's error text, empty on success.
    static QString sqlElsewhere(const QString& text);
    // The names of the shop's stored tables, as the engine keeps them, sorted.
    static QStringList storedTables();
    // The columns of a stored table in their order, as the engine spells them; a server table's own row
    // number left out.
    static QStringList storedColumns(const QString& table);
    // The layout version the database keeps itself.
    static int keptLayoutVersion();
    // Makes writes to a table fail with the engine's own error, as a full disk would, until allowWrites():
    // event "INSERT", "UPDATE", "UPDATE OF <column>" or "DELETE"; when, a condition on the row's NEW or
    // OLD values ("NEW.SangpumCode = 2"), or empty for every row. The failing statement alone ends on
    // SQLite; on PostgreSQL it aborts the whole transaction, as a real failure there does.
    static void failWritesTo(const QString& table, const QString& event, const QString& when = {});
    static void allowWrites();

private:
    QString m_serverDatabase;
};

// The test class run twice in one program: on SQLite, then on PostgreSQL. The result counts the failures
// of both runs.
template <class TestObject> int runOnBothEngines(int argc, char** argv) {
    int failures = 0;
    for (DatabaseFixture::Engine e : {DatabaseFixture::Engine::Sqlite, DatabaseFixture::Engine::Postgres}) {
        DatabaseFixture::setEngine(e);
        std::printf("********* Engine: %s *********\n", DatabaseFixture::engineName());
        std::fflush(stdout);
        const SignalDispositions before;
        TestObject test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures;
}

#define NUVIK_TEST_MAIN_BOTH_ENGINES(TestObject)                                                             \
    int main(int argc, char* argv[]) {                                                                       \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        return runOnBothEngines<TestObject>(argc, argv);                                                     \
    }
