/*
 * Works out this year's anniversary dates for the customer table at the press of a button. The
 * click opens a table object of its own, passes it with the year and the converter to
 * AnniversaryRecalc::run, and moves the gauge from the callback. Afterwards the shared table is
 * refreshed to pick up the changes. The buttons and the wait cursor are put back on success and on
 * a StoreError alike.
 */
#include "maintenance/screens/FrmBirthDayCalcu.h"

#include "maintenance/AnniversaryRecalc.h"
#include "maintenance/SolarLunar.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A calendar leaf with a cake: the picture beside the screen's one sentence.
QPixmap calendarPicture() {
    QPixmap picture(96, 96);
    // A new pixmap has undefined contents, so it is cleared first; the dialog then shows through
    // around the leaf.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF page(8, 10, 80, 78);
    p.setPen(QPen(QColor(120, 120, 120), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, 8, 8);
    QPainterPath top;
    top.addRoundedRect(QRectF(8, 10, 80, 24), 8, 8);
    top.addRect(QRectF(8, 24, 80, 10));
    p.fillPath(top, QColor(214, 69, 65));
    p.setPen(QPen(QColor(90, 90, 90), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(28, 4), QPointF(28, 18));
    p.drawLine(QPointF(68, 4), QPointF(68, 18));
    // The cake: two layers, a candle and its flame.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(246, 191, 120));
    p.drawRoundedRect(QRectF(26, 58, 44, 20), 3, 3);
    p.setBrush(QColor(250, 226, 190));
    p.drawRoundedRect(QRectF(32, 48, 32, 12), 3, 3);
    p.setBrush(QColor(120, 170, 220));
    p.drawRect(QRectF(46, 38, 4, 10));
    p.setBrush(QColor(255, 170, 0));
    // The flame reaches from 29.5 to 38.5 in height and so just overlaps the candle, whose top is
    // at 38.
    p.drawEllipse(QPointF(48, 34), 3, 4.5);
    return picture;
}
} // namespace

TFrmBirthDayCalcu::TFrmBirthDayCalcu(QWidget* parent)
    : QDialog(parent), Image1(new QLabel(this)),
      Label1(new QLabel(QStringLiteral("금년 생일 / 기념일를 양력으로 정리합니다."), this)),
      bar1(new QProgressBar(this)), suiButton1(new QPushButton(QStringLiteral("정리"), this)),
      suiButton2(new QPushButton(QStringLiteral("닫기"), this)), SolarLunar1(new TSolarLunar(this)) {
    setObjectName(QStringLiteral("FrmBirthDayCalcu"));
    setWindowTitle(QStringLiteral("금년 생일 정리"));
    SolarLunar1->setObjectName(QStringLiteral("SolarLunar1"));
    SolarLunar1->loadDesignValues();
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("달력 그림"));
    Image1->setPixmap(calendarPicture());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(bar1);
    Label1->setWordWrap(true);
    bar1->setObjectName(QStringLiteral("bar1"));
    bar1->setAccessibleName(QStringLiteral("정리 진행"));
    // A range of 0 to 1 at value 0 shows an empty gauge; 0 to 0 would make Qt show the moving busy
    // bar.
    bar1->setRange(0, 1);
    bar1->setValue(0);
    suiButton1->setObjectName(QStringLiteral("suiButton1"));
    suiButton2->setObjectName(QStringLiteral("suiButton2"));
    suiButton1->setDefault(true);
    connect(suiButton1, &QPushButton::clicked, this, &TFrmBirthDayCalcu::suiButton1Click);
    connect(suiButton2, &QPushButton::clicked, this, &QDialog::reject);

    auto* text = new QVBoxLayout;
    text->addStretch();
    text->addWidget(Label1);
    text->addSpacing(8);
    text->addWidget(bar1);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addSpacing(12);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(suiButton1);
    buttons->addWidget(suiButton2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(440);
}

// Runs the whole calculation on the window's thread. The callback processes events during the run,
// so both buttons are disabled first.
void TFrmBirthDayCalcu::suiButton1Click() {
    if (!Dm)
        return;
    suiButton1->setEnabled(false);
    suiButton2->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // A table object of its own: the shared customer table would make its six booking lists follow
        // every one of 100,000 customers.
        TTable customers(QStringLiteral("Gomast"));
        customers.Open();
        const int count = customers.RecordCount();
        // An empty table would give the range 0 to 0, the busy bar again, so the upper end is at
        // least 1.
        bar1->setRange(0, qMax(1, count));
        bar1->setValue(0);
        AnniversaryRecalc::run(customers, Clock::today().year(), *SolarLunar1, [this, count](int done) {
            // The gauge moves in steps, so 100,000 customers do not wait for 100,000 repaints.
            if (done % 250 == 0 || done == count) {
                // With 1,100 customers counted one by one, the gauge moves at 250, 500, 750, 1000
                // and, through the second condition, 1100.
                bar1->setValue(done);
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        });
        // The private table is closed before the shared one is read again.
        customers.Close();
        // The shared table shows the new dates, and stands after its last customer as the run left it.
        Dm->DbGomast->Refresh();
        // Moving this table makes its dependent lists follow, but here that happens once and not
        // for each customer.
        Dm->DbGomast->Last();
        QApplication::restoreOverrideCursor();
        Prompter::current().information(QStringLiteral("완료 되었습니다."));
    } catch (const StoreError& e) {
        // A StoreError from opening, calculating or refreshing skips the restore above, so the
        // cursor is put back here, once on either path and before the message opens.
        QApplication::restoreOverrideCursor();
        Prompter::current().error(e.message());
    }
    // Reached after success and after a StoreError, so the operator can try again or close.
    suiButton1->setEnabled(true);
    suiButton2->setEnabled(true);
}
