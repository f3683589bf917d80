#include "store/ServerLink.h"

#include "store/ChangeFeed.h"
#include "store/PgConnection.h"
#include "store/Query.h"
#include "store/ScratchTables.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <QCoreApplication>
#include <QPointer>

ServerLink& ServerLink::instance() {
    static QPointer<ServerLink> link;
    if (!link)
        link = new ServerLink(QCoreApplication::instance());
    return *link;
}

ServerLink::ServerLink(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ServerLink::tryNow);
    // Called inside the failing statement: the reconnection waits for the event loop, once the failed
    // work has unwound and its transaction guard has put the table objects back.
    PgConnection::setBrokenHook([this] { broke(); });
    connect(&ChangeFeed::instance(), &ChangeFeed::connectionBroken, this, &ServerLink::broke);
}

void ServerLink::broke() {
    if (m_away || !PgConnection::broken())
        return;
    m_away = true;
    m_toldAway = false;
    m_tries = 0;
    m_since.start();
    ChangeFeed::instance().stop();
    m_timer.start(0);
}

void ServerLink::tryNow() {
    if (m_away && !PgConnection::isOpen())
        m_away = false; // closed meanwhile: nothing to come back to
    if (!m_away)
        return;
    if (!m_resetting) {
        if (!PgConnection::beginReset())
            return failedTry();
        m_resetting = true;
        m_attempt.start();
    }
    poll();
}

void ServerLink::poll() {
    switch (PgConnection::pollReset()) {
    case PgConnection::ResetState::Ready:
        m_resetting = false;
        return comeBack();
    case PgConnection::ResetState::Failed:
        m_resetting = false;
        return failedTry();
    case PgConnection::ResetState::Waiting:
        break;
    }
    if (m_attempt.elapsed() >= ResetTimeoutMs) {
        m_resetting = false; // the next beginReset() drops this attempt's socket
        return failedTry();
    }
    m_timer.start(PollMs);
}

void ServerLink::failedTry() {
    ++m_tries;
    if (m_tries < FirstTries) {
        m_timer.start(FirstTriesMs);
        return;
    }
    if (!m_toldAway) {
        m_toldAway = true;
        emit stillAway();
    }
    m_timer.start(AwayRetryMs);
}

void ServerLink::comeBack() {
    // What the table objects still show of the scratch tables went with the old session.
    const QStringList lost = TTable::tablesShowingRows(ScratchTables::names());
    try {
        ScratchTables::make();
    } catch (const StoreError&) {
        // The server went again at once: the next statement finds it broken and this starts over.
        if (PgConnection::broken()) {
            m_tries = 0;
            m_timer.start(FirstTriesMs);
            return;
        }
    }
    m_away = false;
    ++m_restorations;
    ChangeFeed::instance().start();
    TTable::resyncAll();
    TQuery::reopenAll();
    emit restored(lost, m_since.elapsed());
}
