#pragma once
#include "platform/Prompter.h"

#include <QString>
#include <deque>

// The card devices' messages, one box at a time. A device that keeps sending the same fault (a hundred
// error replies, fifty unknown cards) would otherwise stack a box per reply: each box's wait lets the next
// reply in. While a box is open, a message of the same kind is counted in it (its text becomes the latest
// one with the count), and a message of another kind waits its turn, counted the same way.
class DeviceNotices {
public:
    static DeviceNotices& shared();

    // kind groups messages that differ only in a number ("고객번호[...]을 찾을 수 없습니다."); empty: the
    // text itself.
    void show(Prompter::Icon icon, const QString& text, const QString& kind = QString());
    // How a message that came count times reads.
    static QString counted(const QString& text, int count);

private:
    struct Notice {
        Prompter::Icon icon;
        QString kind;
        QString text;
        int count = 1;
        QString shown; // the text in the open box
    };
    bool m_showing = false;
    Notice m_open;
    std::deque<Notice> m_waiting;
};
