// cardsim: a member-card device on a pseudo-terminal, for trying the card features without hardware.
//     cardsim [tp3700|kb205s|reader]
// It prints the device path to put in Nuvik.ini ([SerialPorts] COM1=...) and takes commands from the
// keyboard (h for help).
#include "SimConsole.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QString device = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("tp3700");
    const std::unique_ptr<SimConsole> console = SimConsole::make(device);
    if (!console) {
        std::fprintf(stderr, "usage: cardsim [tp3700|kb205s|reader]\n");
        return 2;
    }
    if (!console->isOpen()) {
        std::fprintf(stderr, "cardsim: no pseudo-terminal could be opened\n");
        return 1;
    }
    std::printf("%s simulator on %s\n"
                "In the shop's Nuvik.ini put:\n    [SerialPorts]\n    COM1=%s\n"
                "and in the settings (기초설정) choose the reader and the port COM1.\n%s\n",
                qPrintable(device), qPrintable(console->path()), qPrintable(console->path()),
                qPrintable(console->help()));
    std::fflush(stdout);
    return app.exec();
}
