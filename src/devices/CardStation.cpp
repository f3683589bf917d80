/*
 * Routes the workspace's calls to the card device named in the shop's settings. activate() creates
 * the matching device object on first use and opens its port; the booking, ready and eject calls
 * then reach that object only if it exists. The setting is read again on each call, so the choice
 * can change while objects made earlier remain until the station is destroyed.
 */
#include "devices/CardStation.h"

#include "devices/CardWorkspace.h"
#include "devices/Kb205sPrinter.h"
#include "devices/MagneticReader.h"
#include "devices/SerialPorts.h"
#include "devices/Tp3700Workflow.h"
#include "devices/Tw2000Printer.h"
#include "platform/Prompter.h"

CardStation::CardStation(CardWorkspace& workspace, QObject* parent)
    : QObject(parent), m_workspace(workspace), m_kb101(this) {}

// Defined here, where the device classes are complete, because the unique_ptr members cannot
// delete types that are only forward declared.
CardStation::~CardStation() = default;

CardStation::Kind CardStation::kind() const {
    const QString reader = m_workspace.setting(QStringLiteral("Reader")).toString().trimmed();
    SerialLine::Settings ignored;
    // Used purely as a test of whether the name is a serial reader; activate() parses the settings
    // again when it needs them.
    if (MagneticReader::settingsOf(reader, &ignored))
        return Kind::Reader;
    if (reader == QLatin1String("TP3700"))
        return Kind::Terminal;
    if (reader == QLatin1String("TW2000") || reader == QLatin1String("ZP2000"))
        return Kind::Tw2000;
    if (reader == QLatin1String("KB101S"))
        return Kind::Kb101s;
    if (reader == QLatin1String("KB205S"))
        return Kind::Kb205s;
    return Kind::None;
}

void CardStation::tellIfNoRights(const SerialLine& line) {
    // Activation follows every message box: tell once, not after each of its own messages.
    if (line.failure() == SerialLine::Failure::NoRights && !std::exchange(m_toldNoRights, true))
        Prompter::current().warning(SerialPorts::noRightsMessage(line.path()));
}

bool CardStation::activate() {
    const int port = SerialPorts::number(m_workspace.setting(QStringLiteral("Port")).toString());
    switch (kind()) {
    case Kind::Terminal:
        if (!m_terminal)
            m_terminal = std::make_unique<Tp3700Workflow>(m_workspace);
        // The port number read above is not passed on: the terminal workflow gets only the
        // workspace.
        return m_terminal->activate();
    case Kind::Reader: {
        if (!m_reader)
            m_reader = std::make_unique<MagneticReader>(m_workspace);
        SerialLine::Settings settings;
        MagneticReader::settingsOf(m_workspace.setting(QStringLiteral("Reader")).toString().trimmed(),
                                   &settings);
        // A port of 0 means none is configured, so nothing is opened and no warning appears.
        if (port && !m_reader->line().open(port, settings))
            tellIfNoRights(m_reader->line());
        return false;
    }
    case Kind::Tw2000: {
        if (!m_tw)
            m_tw = std::make_unique<Tw2000Printer>(m_workspace);
        const bool enabled = m_tw->activate(port);
        tellIfNoRights(m_tw->line());
        return enabled;
    }
    case Kind::Kb101s:
        if (port && !m_kb101.isOpen()) {
            // The C00 frame goes out once per successful opening, since later activations find the
            // line open and skip this block.
            if (m_kb101.open(port, SerialLine::Settings{}))
                m_kb101.write(Tw2000Printer::frame("C00"));
            else
                tellIfNoRights(m_kb101);
        }
        return false;
    case Kind::Kb205s: {
        if (!m_kb)
            m_kb = std::make_unique<Kb205sPrinter>(m_workspace);
        const bool enabled = m_kb->activate(port);
        tellIfNoRights(m_kb->line());
        return enabled;
    }
    case Kind::None:
        break;
    }
    return false;
}

void CardStation::afterBooking() {
    switch (kind()) {
    case Kind::Terminal:
        // An object exists only after an activation with this kind, so a booking before that does
        // nothing.
        if (m_terminal)
            m_terminal->afterBooking();
        break;
    case Kind::Tw2000:
        if (m_tw)
            m_tw->afterBooking();
        break;
    case Kind::Kb205s:
        if (m_kb)
            m_kb->afterBooking();
        break;
    default:
        break;
    }
}

void CardStation::ready() {
    // If Reader has changed since activation, the former device gets no call here, even though its
    // object still exists.
    if (kind() == Kind::Terminal && m_terminal)
        m_terminal->ready();
    else if (kind() == Kind::Tw2000 && m_tw)
        m_tw->ready();
    else if (kind() == Kind::Kb205s && m_kb)
        m_kb->ready();
}

void CardStation::eject() {
    if (kind() == Kind::Terminal && m_terminal)
        m_terminal->eject();
    else if (kind() == Kind::Tw2000 && m_tw)
        m_tw->eject();
    else if (kind() == Kind::Kb205s && m_kb)
        m_kb->eject();
}

void CardStation::close() {
    // Goes by the objects and not by kind(): after a change of Reader, more than one device may
    // hold an open port.
    if (m_tw)
        m_tw->close();
    if (m_reader)
        m_reader->line().close();
    if (m_kb)
        m_kb->close();
    m_kb101.close();
    if (m_terminal)
        m_terminal->close();
}
