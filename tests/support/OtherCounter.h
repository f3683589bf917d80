#pragma once
#include <QString>

typedef struct pg_conn PGconn;

// Another counter at the same shop: a connection of its own to the fixture's server database, kept open
// so that a transaction can stay open across calls (DatabaseFixture::sqlElsewhere opens one per call). The
// program's SQL is translated as the store translates it. Server databases only; a failed connection or
// statement raises std::runtime_error with the server's message. Usable from another thread.
class OtherCounter {
public:
    OtherCounter();
    ~OtherCounter();
    OtherCounter(const OtherCounter&) = delete;
    OtherCounter& operator=(const OtherCounter&) = delete;

    void exec(const QString& sql);

private:
    PGconn* m_conn = nullptr;
};
