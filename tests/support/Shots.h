#pragma once
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

// Pictures for a person to look at, written only when NUVIK_SHOTS names a folder (run under Xvfb).
namespace Shots {
inline QString folder() {
    return qEnvironmentVariable("NUVIK_SHOTS");
}
inline void take(QWidget& window, const QString& name) {
    if (folder().isEmpty())
        return;
    QDir().mkpath(folder());
    QTest::qWait(200);
    window.grab().save(folder() + QLatin1Char('/') + name + QStringLiteral(".png"));
    // The whole screen too, with the window manager's frame: whether the window fits the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen();
        screen && QGuiApplication::platformName() == "xcb")
        screen->grabWindow(0).save(folder() + QLatin1Char('/') + name + QStringLiteral("-screen.png"));
}
inline void save(const QImage& image, const QString& name) {
    if (!folder().isEmpty() && QDir().mkpath(folder()))
        image.save(folder() + QLatin1Char('/') + name + QStringLiteral(".png"));
}
} // namespace Shots
