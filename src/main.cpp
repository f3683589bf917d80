#include "platform/ProgramDir.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

namespace {
// --screenshot FILE: save the first window to FILE once it is shown, then quit (used under Xvfb).
QString screenshotPath(const QStringList& args) {
    const qsizetype at = args.indexOf(QStringLiteral("--screenshot"));
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nuvik"));
    QApplication::setApplicationDisplayName(QStringLiteral("애완동물"));
    const QStringList args = QApplication::arguments();
    if (ProgramDir::init(args).isEmpty()) {
        std::fprintf(stderr, "nuvik: the program directory cannot be created\n");
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("애완동물"));
    auto* label = new QLabel(QStringLiteral("Nuvik: 아직 다른 화면은 만들어지지 않았습니다."), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(1024, 700);
    window.show();

    const QString shot = screenshotPath(args);
    if (!shot.isEmpty())
        QTimer::singleShot(1500, &window, [&window, shot] {
            window.grab().save(shot);
            QApplication::quit();
        });
    return app.exec();
}
