#pragma once
#include <QLayout>
#include <QList>

// Lays its widgets out left to right at their least widths and starts a new row where the width runs
// out, as a toolbar that wraps on a narrow monitor. Its least height is that of the rows at the width it was
// last given, so the window holding it grows by a row when it wraps and shrinks again when it no longer does.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 4);
    ~FlowLayout() override;

    // A gap of that width between two widgets of a row; none at the start of a row.
    void addSpacing(int width);

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // The height the items take in rows of this width; placed there when apply is set.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    int m_width = -1; // the width last laid out at
};
