/*
 * Keeps one libpq connection open for the object's whole life, so a BEGIN sent through exec()
 * holds until a later call ends it. Statements pass through the store's translation first. Rows
 * that a query returns are discarded; only its success counts.
 */
#include "support/OtherCounter.h"

#include "store/AliasRegistry.h"
#include "store/PgSqlText.h"

#include <libpq-fe.h>
#include <stdexcept>

OtherCounter::OtherCounter() {
    const AliasRegistry::ServerSettings server =
        AliasRegistry::Server(QLatin1String(AliasRegistry::ProgramAlias));
    const QByteArray conninfo = QStringLiteral("host='%1' port='%2' dbname='%3' user='%4'")
                                    .arg(server.host, server.port, server.database, server.user)
                                    .toUtf8();
    m_conn = PQconnectdb(conninfo.constData());
    if (PQstatus(m_conn) != CONNECTION_OK) {
        // Copied first, as PQfinish() frees the message; the destructor does not run when a
        // constructor throws.
        const std::string error = PQerrorMessage(m_conn);
        PQfinish(m_conn);
        throw std::runtime_error("another counter could not connect: " + error);
    }
}

OtherCounter::~OtherCounter() {
    PQfinish(m_conn);
}

void OtherCounter::exec(const QString& sql) {
    PGresult* r = PQexec(m_conn, PgSqlText::translate(sql).sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(r);
    const std::string error = PQresultErrorMessage(r);
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(error + " (" + sql.toStdString() + ")");
}
