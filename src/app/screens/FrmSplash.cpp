/*
 * Paints a borderless splash picture at once, before the caller goes on with its work. showNow()
 * triggers showEvent(), which runs FormActivate(), so a shop picture replaces the built-in one
 * before the first paint.
 */
#include "app/screens/FrmSplash.h"

#include "app/screens/AppResources.h"
#include "platform/ProgramDir.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

TFrmSplash::TFrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(new QLabel(this)) {
    // Must come before the ":/app/splash.jpg" load below, which reads from the compiled-in
    // resources.
    initAppResources();
    setObjectName(QStringLiteral("FrmSplash"));
    setFixedSize(FormWidth, FormHeight);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setAccessibleName(QStringLiteral("Image1"));
    m_picture->setScaledContents(true);
    m_picture->setPixmap(QPixmap(QStringLiteral(":/app/splash.jpg")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_picture);
}

void TFrmSplash::showNow() {
    // On a 1920x1040 area at 0,0 the centres are 959,519 and 187,124, so the window goes to
    // 772,395.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    repaint();
    // Lets pending window events through while clicks and keys stay queued.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmSplash::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormActivate();
}

void TFrmSplash::FormActivate() {
    const QString shop = ProgramDir::filePath(QStringLiteral("pic/splash.jpg"));
    if (!QFileInfo::exists(shop))
        return;
    const QPixmap picture(shop);
    if (picture.isNull())
        return; // an unreadable picture is no reason to stop; the built-in one stays
    m_picture->setPixmap(picture);
    m_shopPicture = true;
}
