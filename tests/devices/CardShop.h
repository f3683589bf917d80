#pragma once
#include "customers/screens/FrmCustomer.h"
#include "customers/screens/WorkspaceCardDevices.h"
#include "customers/screens/WorkspaceScreens.h"
#include "devices/CardStation.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "support/SalesFixture.h"
#include "support/Typing.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

// A shop whose customer workspace has a card device on a pseudo-terminal: the device's path is COM1 in
// Nuvik.ini, the settings name the reader, and the workspace is shown, active and tracing. The card
// devices the workspace makes are kept in made, so tests can reach the printers' timers.
struct CardShop : SalesFixture {
    static inline WorkspaceCardDevices* made = nullptr;
    WorkspaceScreens::CardDevicesFactory previous;
    std::unique_ptr<TFrmCustomer> workspace;

    static std::unique_ptr<CardDevices> makeAndKeep(TFrmCustomer& w) {
        auto devices = std::make_unique<WorkspaceCardDevices>(w);
        made = devices.get();
        return devices;
    }

    CardShop(const QString& reader, const QString& devicePath) {
        previous = WorkspaceScreens::setCardDevices(&makeAndKeep);
        IniFile::write(ProgramDir::filePath(QStringLiteral("Nuvik.ini")), QStringLiteral("SerialPorts"),
                       QStringLiteral("COM1"), devicePath);
        setSetting(QStringLiteral("Reader"), reader);
        setSetting(QStringLiteral("Port"), QStringLiteral("COM1"));
        setSetting(QStringLiteral("Title"), QStringLiteral("누빅 애견샵"));
    }
    ~CardShop() {
        workspace.reset();
        made = nullptr;
        WorkspaceScreens::setCardDevices(previous);
    }

    // The workspace shown and active (its activation sets the device up), the trace box open.
    bool open() {
        workspace = std::make_unique<TFrmCustomer>();
        if (!Typing::showActive(workspace.get()))
            return false;
        return Typing::click(workspace->lblGono) && workspace->Memo1->isVisible();
    }
    QString trace() const { return workspace->Memo1->toPlainText(); }
    // Generous: the first window of a test program on a busy machine takes seconds to come up.
    bool traced(const QString& line, int ms = 10000) const {
        return QTest::qWaitFor([&] { return trace().contains(line); }, ms);
    }
    CardStation& station() { return made->station(); }
};
