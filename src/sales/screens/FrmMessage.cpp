/*
 * Shows a greeting of two lines under a picture painted in code. The static greet asks
 * GreetingCheck for the lines and opens the window just when there are some. Painting, layout and
 * the click test share PictureHeight, so the picture and the strip below it stay in step. The
 * button, the picture and the keys handled here close it through accept.
 */
#include "sales/screens/FrmMessage.h"

#include "forms/FormHelpers.h"
#include "forms/Modal.h"
#include "sales/GreetingCheck.h"
#include "store/StoreError.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace {
// The two heights add up to the fixed window height, 220 + 92 = 312.
constexpr int PictureHeight = 220;
constexpr int StripHeight = 92;

// The greeting picture: a cake with candles under bunting and confetti, drawn so it needs no file.
void paintPicture(QPainter& p, const QRect& r) {
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(0xff, 0xe3, 0xec));
    sky.setColorAt(1, QColor(0xff, 0xf6, 0xe0));
    p.fillRect(r, sky);

    // With a changing seed the dots would jump at each repaint.
    QRandomGenerator dots(7); // the same confetti every time
    const QColor confetti[] = {QColor(0xf0, 0x6a, 0x8a), QColor(0x5b, 0xa8, 0xe0), QColor(0xf2, 0xb7, 0x34),
                               QColor(0x6c, 0xc0, 0x8a), QColor(0xa7, 0x7b, 0xd8)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        p.setBrush(confetti[i % 5]);
        const int x = r.left() + int(dots.bounded(r.width()));
        // The lowest 30 pixels stay free of dots; at height 220 the offset runs from 0 to 189. The
        // bound must be positive, so the area has to be taller than 30.
        const int y = r.top() + int(dots.bounded(r.height() - 30));
        p.drawEllipse(QPoint(x, y), 3, 3);
    }

    // Bunting along the top.
    const int flags = 11;
    // Kept as a fraction: 420 / 11 is about 38.2, and whole steps of 38 would leave the row 2
    // pixels short. The 4 pixels taken off at each side part neighbouring flags by 8.
    const double step = double(r.width()) / flags;
    for (int i = 0; i < flags; ++i) {
        QPainterPath flag;
        const double x = r.left() + i * step;
        flag.moveTo(x + 4, r.top() + 10);
        flag.lineTo(x + step - 4, r.top() + 10);
        flag.lineTo(x + step / 2, r.top() + 38);
        flag.closeSubpath();
        p.setBrush(confetti[i % 5]);
        p.drawPath(flag);
    }
    p.setPen(QPen(QColor(0x9a, 0x7a, 0x60), 2));
    p.drawLine(r.left(), r.top() + 10, r.right(), r.top() + 10);

    // The cake.
    const int cx = r.center().x();
    // The cake is measured upwards from this line and sideways from cx. Later shapes cover earlier
    // ones, so each icing must follow its tier, and the upper tier must follow the lower one.
    const int base = r.bottom() - 14;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe9, 0xd7, 0xc0));
    p.drawEllipse(QRect(cx - 120, base - 14, 240, 26)); // plate
    p.setBrush(QColor(0xf4, 0xa6, 0xb8));
    p.drawRoundedRect(QRect(cx - 95, base - 78, 190, 70), 10, 10);
    p.setBrush(QColor(0xff, 0xf4, 0xf6));
    p.drawRoundedRect(QRect(cx - 95, base - 84, 190, 22), 10, 10);
    p.setBrush(QColor(0xf7, 0xc8, 0xd4));
    p.drawRoundedRect(QRect(cx - 65, base - 128, 130, 48), 10, 10);
    p.setBrush(QColor(0xff, 0xf4, 0xf6));
    p.drawRoundedRect(QRect(cx - 65, base - 132, 130, 18), 8, 8);
    // Five candles, 22 pixels apart, reach from cx - 44 to cx + 44, inside the upper tier's 65 to
    // each side. Their feet end at base - 130, 2 pixels into the icing, so no gap shows.
    for (int i = -2; i <= 2; ++i) {
        const int x = cx + i * 22;
        p.setBrush(QColor(0x7f, 0xb8, 0xe8));
        p.drawRect(QRect(x - 3, base - 160, 6, 30));
        p.setBrush(QColor(0xff, 0xc1, 0x3b));
        p.drawEllipse(QRect(x - 5, base - 176, 10, 16));
    }
    p.setBrush(QColor(0xe0, 0x5a, 0x7a));
    // Seven dots, 24 pixels apart, reach 72 to each side of cx, within the lower tier's 95.
    for (int i = -3; i <= 3; ++i)
        p.drawEllipse(QPoint(cx + i * 24, base - 44), 5, 5);
}
} // namespace

TFrmMessage::TFrmMessage(const QString& firstLine, const QString& secondLine, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FrmMessage"));
    setWindowTitle(QStringLiteral("축하"));
    setFixedSize(420, PictureHeight + StripHeight);

    Label1 = new QLabel(firstLine, this);
    Label2 = new QLabel(secondLine, this);
    for (QLabel* l : {Label1, Label2}) {
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 1.15);
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("QLabel { color: #5a2a3a; background: transparent; }"));
    }
    nameControl(Label1, QStringLiteral("Label1"));
    nameControl(Label2, QStringLiteral("Label2"));
    btnClose = new QPushButton(QStringLiteral("닫기"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setMinimumWidth(80);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    // The top margin pushes the labels and the button below the painted picture, leaving 92 - 8 -
    // 10 = 74 pixels for them.
    layout->setContentsMargins(12, PictureHeight + 8, 12, 10);
    layout->setSpacing(2);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    btnClose->setFocus();
}

// A StoreError counts as having no greeting, while other exceptions pass on to the caller.
void TFrmMessage::greet(QWidget* owner) {
    std::optional<GreetingCheck::Lines> lines;
    try {
        lines = GreetingCheck::forCurrentCustomer();
    } catch (const StoreError&) {
        // No greeting stands in the way of the booking.
        return;
    }
    if (!lines)
        return;
    TFrmMessage window(lines->first, lines->second, owner);
    showModal(window);
}

// The frame line is drawn last so that neither picture nor strip covers it. The labels are child
// widgets and appear above all of this.
void TFrmMessage::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintPicture(p, QRect(0, 0, width(), PictureHeight));
    p.fillRect(QRect(0, PictureHeight, width(), height() - PictureHeight), Qt::white);
    p.setPen(QColor(0xd8, 0xb4, 0xc0));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height; without the
    // -1 its right and bottom edges would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TFrmMessage::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    // Clicks on the white strip, from y = 220 down, do not close the window.
    if (event->position().y() < PictureHeight)
        accept();
}

void TFrmMessage::keyPressEvent(QKeyEvent* event) {
    // QDialog would answer Esc with reject; here it gives the same result as the button. Key_Enter
    // is the one on the number pad.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
