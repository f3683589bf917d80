#include "devices/FrameScanner.h"

#include <utility>

using namespace CardFrame;

FrameScanner::FrameScanner(Check check, QByteArray singles) : m_check(check), m_singles(std::move(singles)) {}

void FrameScanner::feed(const QByteArray& chunk) {
    // In pieces no longer than the bound: what is complete is cut out before the bound is applied to what
    // is left unfinished.
    for (qsizetype at = 0; at < chunk.size(); at += MaxBuffered) {
        m_buffer.append(chunk.mid(at, MaxBuffered));
        while (std::optional<Item> item = extract())
            m_ready.push_back(std::move(*item));
        if (m_buffer.size() > MaxBuffered) {
            m_discarded += int(m_buffer.size());
            m_buffer.clear();
        }
    }
}

std::optional<FrameScanner::Item> FrameScanner::next() {
    if (m_ready.empty())
        return std::nullopt;
    Item item = std::move(m_ready.front());
    m_ready.pop_front();
    return item;
}

std::optional<FrameScanner::Item> FrameScanner::extract() {
    // Before a frame: single answers come out, anything else is noise.
    while (!m_buffer.isEmpty() && m_buffer.at(0) != STX) {
        const char b = m_buffer.at(0);
        m_buffer.remove(0, 1);
        if (m_singles.contains(b))
            return Item{Item::Kind::Single, QByteArray(1, b)};
        ++m_discarded;
    }
    if (m_buffer.isEmpty())
        return std::nullopt;
    // Replies carry printable text only, so an STX before the ETX means the frame before it was cut off:
    // start again from the newer STX.
    const qsizetype etx = m_buffer.indexOf(ETX, 1);
    const qsizetype restart = m_buffer.indexOf(STX, 1);
    if (restart > 0 && (etx < 0 || restart < etx)) {
        m_discarded += int(restart);
        m_buffer.remove(0, restart);
        return extract();
    }
    if (etx < 0)
        return std::nullopt;
    const qsizetype length = etx + 1 + (m_check == Check::None ? 0 : 1);
    if (m_buffer.size() < length)
        return std::nullopt;
    Item item{Item::Kind::Frame, m_buffer.left(length)};
    m_buffer.remove(0, length);
    if (m_check != Check::None) {
        const QByteArray covered =
            m_check == Check::FromStx ? item.bytes.left(length - 1) : item.bytes.mid(1, length - 2);
        if (xorOf(covered) != item.bytes.at(length - 1))
            item.kind = Item::Kind::Corrupt;
    }
    return item;
}
