// receiptsim: a thermal receipt printer (ESC/POS) on a local TCP port and on a pseudo-terminal, for
// trying the receipts without a printer.
//     receiptsim [port]        (default 9100; 0 picks a free one)
// It prints what the paper would show; typed commands: p (paper out / in), o (off line / on line), q.
#include "ReceiptPrinterSimulator.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const quint16 port = argc > 1 ? quint16(QString::fromLocal8Bit(argv[1]).toUInt()) : quint16(9100);
    ReceiptPrinterSimulator printer;
    if (!printer.listen(port)) {
        std::fprintf(stderr, "receiptsim: port %u cannot be listened on\n", unsigned(port));
        return 1;
    }
    const bool pty = printer.openPty();
    std::printf("receipt printer simulator\n"
                "  network: 127.0.0.1 port %u   (영수증 프린터: 네트워크, 주소 127.0.0.1, 포트 %u)\n",
                unsigned(printer.port()), unsigned(printer.port()));
    if (pty)
        std::printf("  serial:  %s   (Nuvik.ini [SerialPorts] COM1=%s, 영수증 프린터: 시리얼 포트 COM1)\n",
                    qPrintable(printer.ptyPath()), qPrintable(printer.ptyPath()));
    std::printf("commands: p paper out/in, o off line/on line, q quit\n");
    std::fflush(stdout);
    QObject::connect(&printer, &ReceiptPrinterSimulator::lineDecoded, [](const QString& line) {
        std::printf("| %s\n", line.toUtf8().constData());
        std::fflush(stdout);
    });
    bool paperOut = false, offline = false;
    QSocketNotifier keys(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&keys, &QSocketNotifier::activated, [&] {
        char c = 0;
        if (::read(STDIN_FILENO, &c, 1) <= 0) {
            keys.setEnabled(false); // no keyboard (run in the background): printing goes on
            return;
        }
        if (c == 'q')
            app.quit();
        else if (c == 'p')
            printer.setPaperOut(paperOut = !paperOut), std::printf("paper %s\n", paperOut ? "out" : "in");
        else if (c == 'o')
            printer.setOffline(offline = !offline), std::printf("%s\n", offline ? "off line" : "on line");
        std::fflush(stdout);
    });
    return app.exec();
}
