#pragma once
#include "devices/SerialLine.h"

#include <QObject>
#include <QString>
#include <memory>

class CardWorkspace;
class Kb205sPrinter;
class MagneticReader;
class Tp3700Workflow;
class Tw2000Printer;

// The card devices of one customer workspace, chosen by the shop's setting Reader on every activation:
// a serial magnetic reader (reader port), the TP-3700 terminal (its engine's port), the TW-2000/ZP-2000
// (printer port 1) or the KB-101S/KB-205S (printer port 3). All ports take the settings' Port and live
// until the workspace closes.
class CardStation : public QObject {
    Q_OBJECT
public:
    explicit CardStation(CardWorkspace& workspace, QObject* parent = nullptr);
    ~CardStation() override;

    // Returns whether the terminal buttons "읽기" and "배출" work.
    bool activate();
    void afterBooking();
    void ready();
    void eject();
    void close();

    // Each made on first use.
    Tp3700Workflow* terminal() const { return m_terminal.get(); }
    MagneticReader* magneticReader() const { return m_reader.get(); }
    Tw2000Printer* tw2000() const { return m_tw.get(); }
    Kb205sPrinter* kb205s() const { return m_kb.get(); }

private:
    enum class Kind { None, Reader, Terminal, Tw2000, Kb101s, Kb205s };
    Kind kind() const;
    // Tells the user, once per workspace, that he lacks the rights to a port's device.
    void tellIfNoRights(const SerialLine& line);

    CardWorkspace& m_workspace;
    std::unique_ptr<Tp3700Workflow> m_terminal;
    std::unique_ptr<MagneticReader> m_reader;
    std::unique_ptr<Tw2000Printer> m_tw;
    std::unique_ptr<Kb205sPrinter> m_kb;
    SerialLine m_kb101; // printer port 3 for the KB-101S
    bool m_toldNoRights = false;
};
