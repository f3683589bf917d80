#include "store/ChangeFeed.h"

#include "store/PgConnection.h"
#include "store/ScratchTables.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QSocketNotifier>

namespace {
QPointer<ChangeFeed>& feed() {
    static QPointer<ChangeFeed> f;
    return f;
}
} // namespace

ChangeFeed::ChangeFeed(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(CoalesceMs);
    connect(&m_timer, &QTimer::timeout, this, &ChangeFeed::deliver);
}

ChangeFeed::~ChangeFeed() {
    // The connection may outlive the application object that owns the feed.
    PgConnection::setNotificationHook({});
}

ChangeFeed& ChangeFeed::instance() {
    if (!feed())
        feed() = new ChangeFeed(QCoreApplication::instance());
    return *feed();
}

bool ChangeFeed::announces(const QString& table) {
    // Each counter's own scratch copies, and the supplier summary's table made for one report.
    return !ScratchTables::contains(table) && table.compare(QLatin1String("Temp"), Qt::CaseInsensitive) != 0;
}

void ChangeFeed::start() {
    stop();
    if (!PgConnection::isOpen() || !QCoreApplication::instance())
        return;
    try {
        PgConnection::listen(QLatin1String(Channel));
    } catch (const StoreError&) {
        return; // the counter still works; it sees others' rows at its next move or refresh
    }
    PgConnection::setNotificationHook([this] { collected(); });
    m_notifier = new QSocketNotifier(PgConnection::socket(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ChangeFeed::readSocket);
}

void ChangeFeed::stop() {
    delete m_notifier;
    m_notifier = nullptr;
    m_timer.stop();
    PgConnection::setNotificationHook({});
    PgConnection::unlisten();
}

void ChangeFeed::readSocket() {
    if (PgConnection::consumeInput())
        return;
    if (m_notifier)
        m_notifier->setEnabled(false);
    emit connectionBroken(); // a counter left idle learns of it now, not at its next move
}

void ChangeFeed::collected() {
    // The first notification of a burst starts the clock; later ones join it without restarting it, so a
    // steady stream of writes still refreshes every CoalesceMs.
    if (!m_timer.isActive())
        m_timer.start();
}

void ChangeFeed::deliver() {
    for (const QString& table : PgConnection::takeNotifications())
        emit tableChanged(table);
}
