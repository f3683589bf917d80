#pragma once
#include "devices/TerminalNotification.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>

// The owner of a terminal engine in tests: keeps a copy of every notification it takes from its queue.
class NotificationLog : public QObject {
public:
    struct Taken {
        int code;
        int value;
        CardInfo card;
        IssueRequest issue;
        PrintRequest print;
    };
    QList<Taken> taken;

    QList<int> codes() const {
        QList<int> all;
        for (const Taken& n : taken)
            all << n.code;
        return all;
    }
    // Lets queued notifications arrive.
    static void deliver() { QCoreApplication::sendPostedEvents(); }

protected:
    bool event(QEvent* event) override {
        if (event->type() == TerminalNotification::Kind) {
            const auto* n = static_cast<TerminalNotification*>(event);
            taken << Taken{n->code, n->value, n->card, n->issue, n->print};
            return true;
        }
        return QObject::event(event);
    }
};
