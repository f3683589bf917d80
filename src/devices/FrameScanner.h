#pragma once
#include "devices/CardFrame.h"

#include <QByteArray>
#include <deque>
#include <optional>

// Cuts the bytes a device sends into frames, however the serial line chunks them: a frame split over
// several chunks is kept until it is whole, several frames in one chunk come out one by one, noise
// before an STX is skipped, and a frame whose BCC does not match comes out marked corrupt so nobody acts
// on it. The devices' single-byte answers (ACK, 0x0F) come out on their own. A line that chatters
// without ever finishing a frame cannot grow the buffer without end: an unfinished frame past MaxBuffered
// bytes is dropped. A burst longer than that is cut as it comes in, so every frame complete within it is
// taken.
class FrameScanner {
public:
    static constexpr int MaxBuffered = 4096;

    struct Item {
        enum class Kind { Frame, Single, Corrupt };
        Kind kind = Kind::Frame;
        QByteArray bytes; // the whole frame from STX (with its BCC), or the single byte
    };

    // singles: the bytes that count as an answer of their own outside a frame.
    explicit FrameScanner(CardFrame::Check check, QByteArray singles = QByteArray(1, CardFrame::ACK));

    void feed(const QByteArray& chunk);
    // The next complete item, in the order received; nothing while the rest is unfinished.
    std::optional<Item> next();
    // Forgets an unfinished frame (a new command discards a partial reply).
    void clear() { m_buffer.clear(); }
    const QByteArray& pending() const { return m_buffer; }
    // Bytes skipped as noise or dropped by the bound since the last call.
    int takeDiscarded() { return std::exchange(m_discarded, 0); }

private:
    std::optional<Item> extract();

    CardFrame::Check m_check;
    QByteArray m_singles;
    QByteArray m_buffer;
    std::deque<Item> m_ready; // complete items cut from the bytes fed, in order
    int m_discarded = 0;
};
