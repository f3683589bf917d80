#pragma once
#include "ReceiptPrinterSimulator.h"
#include "receipts/ReceiptSettings.h"

#include <QThread>
#include <QtTest>
#include <functional>

// A receipt printer simulator on a thread of its own, so it answers status requests while the program
// waits for them on the test's thread, as a real printer would. Everything touching the simulator runs
// on its thread through on().
class SimulatedPrinter {
public:
    SimulatedPrinter() {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        on([this](ReceiptPrinterSimulator&) {
            m_sim = new ReceiptPrinterSimulator;
            m_listening = m_sim->listen();
            m_sim->openPty();
        });
    }
    ~SimulatedPrinter() {
        QMetaObject::invokeMethod(
            &m_context, [this] { delete m_sim; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    void on(const std::function<void(ReceiptPrinterSimulator&)>& work) {
        QMetaObject::invokeMethod(
            &m_context, [&] { work(*m_sim); }, Qt::BlockingQueuedConnection);
    }
    template <class T> T read(const std::function<T(const ReceiptPrinterSimulator&)>& what) {
        T value{};
        on([&](ReceiptPrinterSimulator& sim) { value = what(sim); });
        return value;
    }

    bool isListening() const { return m_listening; }
    quint16 port() {
        return read<quint16>([](const ReceiptPrinterSimulator& s) { return s.port(); });
    }
    QString ptyPath() {
        return read<QString>([](const ReceiptPrinterSimulator& s) { return s.ptyPath(); });
    }
    QList<QStringList> receipts() {
        return read<QList<QStringList>>(
            [](const ReceiptPrinterSimulator& s) { return s.decoder().receipts(); });
    }
    QStringList lines() {
        return read<QStringList>([](const ReceiptPrinterSimulator& s) { return s.decoder().lines(); });
    }
    int drawerPulses() {
        return read<int>([](const ReceiptPrinterSimulator& s) { return s.decoder().drawerPulses(); });
    }

    // Settings that print on this simulator over the network, always, with the drawer.
    ReceiptSettings networkSettings() {
        ReceiptSettings s;
        s.connection = ReceiptSettings::Connection::Network;
        s.host = QStringLiteral("127.0.0.1");
        s.tcpPort = port();
        s.paperMm = 58;
        s.columns = 32;
        s.when = ReceiptSettings::When::Always;
        s.openDrawer = true;
        return s;
    }

private:
    QThread m_thread;
    QObject m_context;
    ReceiptPrinterSimulator* m_sim = nullptr;
    bool m_listening = false;
};
