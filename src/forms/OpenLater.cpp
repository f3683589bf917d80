#include "forms/OpenLater.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>

namespace {
// Set on a button or action while the screen it asked for waits to open or is open.
constexpr const char* OpenPending = "nuvikOpenPending";

// Clears the mark when the screen has closed, even when opening it failed.
struct PendingMark {
    QPointer<QObject> source;
    ~PendingMark() {
        if (source)
            source->setProperty(OpenPending, false);
    }
};
} // namespace

void openLater(QObject* source, QObject* context, std::function<void()> open) {
    if (source && source->property(OpenPending).toBool())
        return;
    if (source)
        source->setProperty(OpenPending, true);
    QMetaObject::invokeMethod(
        context,
        [source = QPointer<QObject>(source), open = std::move(open)] {
            const PendingMark mark{source};
            open();
        },
        Qt::QueuedConnection);
}

void connectOpener(QAbstractButton* button, QObject* context, std::function<void()> open) {
    QObject::connect(button, &QAbstractButton::clicked, context,
                     [button, context, open = std::move(open)] { openLater(button, context, open); });
}

void connectOpener(QAction* action, QObject* context, std::function<void()> open) {
    QObject::connect(action, &QAction::triggered, context,
                     [action, context, open = std::move(open)] { openLater(action, context, open); });
}
