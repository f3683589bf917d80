#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Keeps a box to characters the shop's code page CP949 holds, for text that goes out in CP949 (messages,
// the card terminal and printers, the text export, the gateway, labels) or is stored in CP949 fields.
// A change that brings in a character CP949 cannot hold (an emoji, many symbols), however it arrives
// (typed, pasted, an input method, the accessibility interface), is undone at once, the caret where the
// change began, and a Korean message names the character. Install before connecting anything else to
// the box's change signal, so that later slots see only the kept text. A text the program shows (a
// binding showing its stored field: shownByProgram() true) is kept as it is. Decomposed Hangul (NFD,
// pasted from some systems) is composed in the box first: its letters alone are not CP949, its syllables
// are.
class Cp949Guard : public QObject {
    Q_OBJECT
public:
    using ProgramCheck = std::function<bool()>;
    static Cp949Guard* install(QLineEdit* edit, ProgramCheck shownByProgram = {});
    static Cp949Guard* install(QPlainTextEdit* memo, ProgramCheck shownByProgram = {});

private:
    Cp949Guard(QWidget* box, const QString& text, ProgramCheck shownByProgram);
    void check(const QString& text);
    // Puts the box's text in composed form (NFC), the caret kept; the text now in the box.
    QString compose(const QString& text);
    void restore(int caret);

    QPointer<QWidget> m_box;
    ProgramCheck m_shownByProgram;
    QString m_kept;
    bool m_restoring = false;
};
