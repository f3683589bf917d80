/*
 * Connects typed commands to one simulated device and prints what the device notes. Standard input
 * is watched by a notifier, so typing and the device's serial traffic share one event loop. Each
 * line goes through run() to the handler for the device name given to make(), and a handler
 * answers with the help text when it does not understand the words, or with nothing when it has
 * acted.
 */
#include "SimConsole.h"

#include "Kb205sSimulator.h"
#include "MagneticReaderSimulator.h"
#include "Tp3700Simulator.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

namespace {
// Flushed at once, since output to a pipe or file is otherwise buffered and a reader there would
// see notes late.
void say(const QString& text) {
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}
} // namespace

// The name chosen here is also what run() goes by later, so a new device needs a branch in both
// places; any name run() does not test for is treated as the reader.
std::unique_ptr<SimConsole> SimConsole::make(const QString& device) {
    std::unique_ptr<PtyDevice> pty;
    if (device == QLatin1String("tp3700"))
        pty = std::make_unique<Tp3700Simulator>();
    else if (device == QLatin1String("kb205s"))
        pty = std::make_unique<Kb205sSimulator>();
    else if (device == QLatin1String("reader"))
        pty = std::make_unique<MagneticReaderSimulator>();
    else
        return nullptr;
    // Plain new, because std::make_unique cannot reach the private constructor.
    return std::unique_ptr<SimConsole>(new SimConsole(device, std::move(pty)));
}

SimConsole::SimConsole(const QString& device, std::unique_ptr<PtyDevice> pty)
    : m_device(device), m_pty(std::move(pty)), m_input(STDIN_FILENO, QSocketNotifier::Read) {
    // Notes are indented to set them apart from the help text and other answers.
    connect(m_pty.get(), &PtyDevice::note, this,
            [](const QString& text) { say(QStringLiteral("  ") + text); });
    connect(&m_input, &QSocketNotifier::activated, this, &SimConsole::readLine);
}

// Defined here, where PtyDevice is a complete type, as deleting it through the unique_ptr
// requires; the header only declares it.
SimConsole::~SimConsole() = default;

bool SimConsole::isOpen() const {
    return m_pty->isOpen();
}

QString SimConsole::path() const {
    return m_pty->path();
}

QString SimConsole::help() const {
    if (m_device == QLatin1String("tp3700"))
        return QStringLiteral(
            "  b                          insert a blank card\n"
            "  c NUMBER [ISSUE LINE SUM]  insert the card of customer NUMBER (issue digit,\n"
            "                             next free line from 6, point sum)\n"
            "  f NUMBER [ISSUE]           insert a card with no free line left\n"
            "  r                          take the card out\n"
            "  e LETTER                   fail the next issue or print (k: issue error, m: no card)\n"
            "  id TERMINAL DOWNLOAD       the identity the terminal reports (the shop expects 1)\n"
            "  q                          quit");
    if (m_device == QLatin1String("kb205s"))
        return QStringLiteral(
            "  b                          insert a blank card\n"
            "  c NUMBER ISSUE LINES       insert a card issued to NUMBER (5 digits), issue count\n"
            "                             and line count as on its stripe\n"
            "  e CODE                     fail the next write or print with a two-digit code\n"
            "  q                          quit");
    return QStringLiteral("  s DIGITS                   swipe a card carrying these digits\n"
                          "  q                          quit");
}

// Called when input is ready, so the read does not wait. One read may bring several lines, which
// run in order; the byte count is passed on because the buffer has no terminating zero. End of
// input or a read error quits the program, as "q" does, and lines after a "q" are dropped.
void SimConsole::readLine() {
    char buffer[512];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer - 1);
    if (n <= 0) {
        QCoreApplication::quit();
        return;
    }
    for (const QString& line : QString::fromLocal8Bit(buffer, n).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!run(line)) {
            QCoreApplication::quit();
            return;
        }
}

// Runs of spaces count as one and a blank line does nothing. An unknown command still returns
// true, so a typing mistake shows the help and the console goes on.
bool SimConsole::run(const QString& line) {
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return true;
    if (words.at(0) == QLatin1String("q"))
        return false;
    const QString answer = m_device == QLatin1String("tp3700")   ? runTerminal(words)
                           : m_device == QLatin1String("kb205s") ? runKb205s(words)
                                                                 : runReader(words);
    if (!answer.isEmpty())
        say(answer);
    return true;
}

QString SimConsole::runTerminal(const QStringList& words) {
    // The cast is unchecked; it holds because make() pairs the name "tp3700" with this class, and
    // run() comes here for that name alone.
    auto& terminal = static_cast<Tp3700Simulator&>(*m_pty);
    const QString& command = words.at(0);
    auto number = [&](int at, int fallback) { return words.size() > at ? words.at(at).toInt() : fallback; };
    if (command == QLatin1String("b"))
        terminal.insertBlank();
    else if (command == QLatin1String("c") && words.size() >= 2)
        terminal.insertIssued(quint32(number(1, 0)), number(2, 0), number(3, 6), quint32(number(4, 0)));
    else if (command == QLatin1String("f") && words.size() >= 2)
        terminal.insertFull(quint32(number(1, 0)), number(2, 0));
    else if (command == QLatin1String("r"))
        terminal.removeCard();
    else if (command == QLatin1String("e") && words.size() == 2 && words.at(1).size() == 1)
        terminal.failNext(words.at(1).at(0).toLatin1());
    else if (command == QLatin1String("id") && words.size() == 3)
        terminal.setIdentity(number(1, 1), number(2, 1));
    else
        return help();
    return QString();
}

QString SimConsole::runKb205s(const QStringList& words) {
    auto& printer = static_cast<Kb205sSimulator&>(*m_pty);
    const QString& command = words.at(0);
    if (command == QLatin1String("b")) {
        printer.insertCard();
    } else if (command == QLatin1String("c") && words.size() == 4) {
        // "c 12 3 4" gives "1", "00012", "03", "04" and twenty zeros. The first ten characters,
        // "1000120304", are what the printer reports when asked to wait. Padding does not shorten,
        // so a number of more than five digits moves the counts behind it.
        const QByteArray stripe = "1" + words.at(1).toLatin1().rightJustified(5, '0') +
                                  words.at(2).toLatin1().rightJustified(2, '0') +
                                  words.at(3).toLatin1().rightJustified(2, '0') + QByteArray(20, '0');
        printer.insertCard(stripe);
    } else if (command == QLatin1String("e") && words.size() == 2) {
        // The code is passed on as typed; its length is not checked here.
        printer.failNext(words.at(1).toLatin1());
    } else {
        return help();
    }
    return QString();
}

// Digits are not enforced: whatever single word follows "s" is sent as the track.
QString SimConsole::runReader(const QStringList& words) {
    if (words.at(0) != QLatin1String("s") || words.size() != 2)
        return help();
    static_cast<MagneticReaderSimulator&>(*m_pty).swipe(words.at(1).toLatin1());
    return QString();
}
