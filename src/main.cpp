#include "app/AppLicence.h"
#include "app/screens/AppIcon.h"
#include "app/screens/StartUp.h"
#include "forms/ProgramLook.h"
#include "forms/QtPrompter.h"
#include "platform/ProgramDir.h"
#include "platform/QtTranslations.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

namespace {
// --screenshot FILE: save the first window to FILE once it is shown, then quit (used under Xvfb).
QString screenshotPath(const QStringList& args) {
    const qsizetype at = args.indexOf(QStringLiteral("--screenshot"));
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
}

// Waits for the first top-level window after the splash, pictures it once it has settled, and quits.
class FirstWindowShot : public QObject {
public:
    explicit FirstWindowShot(const QString& path) : m_path(path) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_window && event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->windowType() != Qt::SplashScreen &&
                widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip) {
                m_window = widget;
                QTimer::singleShot(1500, this, [this] {
                    if (m_window && m_window->grab().save(m_path))
                        std::printf("nuvik: first window %s \"%s\" saved to %s\n",
                                    qPrintable(m_window->objectName()), qPrintable(m_window->windowTitle()),
                                    qPrintable(m_path));
                    std::fflush(stdout);
                    QCoreApplication::exit(0); // unlike quit(), closes no window: no exit backup
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_path;
    QPointer<QWidget> m_window;
};

// "--import-paradox DIR" and "--copy-database" open no window, so they also run where there is no display
// (over ssh, in a script).
void allowRunningWithoutDisplay(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if ((std::strcmp(argv[i], "--import-paradox") == 0 || std::strcmp(argv[i], "--copy-database") == 0) &&
            qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
}
} // namespace

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs(AppLicence::versionLines().toUtf8().constData(), stdout);
            return 0;
        }
    allowRunningWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    Prompter::install(std::make_unique<QtPrompter>());
    QApplication::setApplicationName(QStringLiteral("Nuvik"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kr.nuvik.Nuvik")); // window to menu entry and icon
    QApplication::setWindowIcon(AppIcon::icon()); // every window, whatever the desktop finds
    const QStringList args = QApplication::arguments();
    if (ProgramDir::init(args).isEmpty()) {
        std::fprintf(stderr, "nuvik: the program directory cannot be created\n");
        return 1;
    }
    ProgramLook::apply();
    if (QString error; !QtTranslations::install(app, &error))
        std::fprintf(stderr, "nuvik: Qt's dialogs stay in English: %s\n", qPrintable(error));

    FirstWindowShot shot(screenshotPath(args));
    if (!screenshotPath(args).isEmpty())
        app.installEventFilter(&shot);
    return StartUp::run(app);
}
