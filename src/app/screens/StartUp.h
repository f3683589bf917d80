#pragma once

class QApplication;

// The program's start: splash, database creation and upgrade, data module, main window with its
// one-copy guard, login, then the message loop until the main window closes.
class StartUp {
public:
    // Runs the whole sequence; the program's exit code. A database that cannot be made ready stops the
    // start with its message before any window but the splash is shown.
    static int run(QApplication& app);
};
