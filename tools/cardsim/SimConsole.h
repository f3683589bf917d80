#pragma once
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <memory>

class PtyDevice;

// The keyboard side of the "cardsim" program: one device on a pseudo-terminal, driven by short
// commands typed on standard input (b: blank card, c: issued card, ...), its notes printed as they come.
class SimConsole : public QObject {
    Q_OBJECT
public:
    // device: "tp3700", "kb205s" or "reader"; nothing when the name is unknown.
    static std::unique_ptr<SimConsole> make(const QString& device);
    ~SimConsole() override;

    bool isOpen() const;
    QString path() const;
    QString help() const;
    // One typed line; false when it asks to quit.
    bool run(const QString& line);

private:
    SimConsole(const QString& device, std::unique_ptr<PtyDevice> pty);
    void readLine();
    QString runTerminal(const QStringList& words);
    QString runKb205s(const QStringList& words);
    QString runReader(const QStringList& words);

    QString m_device;
    std::unique_ptr<PtyDevice> m_pty;
    QSocketNotifier m_input;
};
