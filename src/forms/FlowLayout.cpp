#include "forms/FlowLayout.h"

#include <QTimer>
#include <QWidget>

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spacing);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addSpacing(int width) {
    addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

void FlowLayout::addItem(QLayoutItem* item) {
    m_items << item;
    invalidate();
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

QSize FlowLayout::minimumSize() const {
    int width = 0;
    for (QLayoutItem* item : m_items)
        if (!item->isEmpty())
            width = std::max(width, item->minimumSize().width());
    const QMargins m = contentsMargins();
    const int rowsWidth = m_width > 0 ? m_width : sizeHint().width();
    return {width + m.left() + m.right(), arrange(QRect(0, 0, rowsWidth, 0), false)};
}

QSize FlowLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty() && !item->spacerItem())
            continue;
        width += (width > 0 ? spacing() : 0) + item->minimumSize().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const int before = m_width > 0 ? arrange(QRect(0, 0, m_width, 0), false) : -1;
    m_width = rect.width();
    arrange(rect, true);
    // Wrapping onto more rows, or fewer, changes the least height: the window is laid out again.
    if (arrange(QRect(0, 0, m_width, 0), false) != before)
        QTimer::singleShot(0, this, [this] {
            invalidate();
            if (QWidget* owner = parentWidget())
                owner->updateGeometry();
        });
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    struct Placed {
        QLayoutItem* item;
        QRect at; // its row's top as y
    };
    const QRect area = rect.marginsRemoved(contentsMargins());
    QList<Placed> row;
    int y = area.y();
    int rowHeight = 0;
    // A row's widgets stand in the middle of its height.
    const auto finishRow = [&] {
        if (apply)
            for (const Placed& p : std::as_const(row))
                p.item->setGeometry(p.at.translated(0, (rowHeight - p.at.height()) / 2));
        if (!row.isEmpty())
            y += rowHeight + spacing();
        row.clear();
        rowHeight = 0;
    };
    int x = area.x();
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty() && !item->spacerItem())
            continue;
        // As narrow as each widget allows, so that as many as possible share a row.
        const QSize size(std::min(item->minimumSize().width(), area.width()), item->sizeHint().height());
        if (item->spacerItem()) {
            if (!row.isEmpty())
                x += size.width();
            continue;
        }
        if (!row.isEmpty() && x + spacing() + size.width() > area.right() + 1) {
            finishRow();
            x = area.x();
        }
        if (!row.isEmpty())
            x += spacing();
        row << Placed{item, QRect(QPoint(x, y), size)};
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
    finishRow();
    const QMargins m = contentsMargins();
    return (y > area.y() ? y - spacing() - area.y() : 0) + m.top() + m.bottom();
}
