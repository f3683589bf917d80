#pragma once
#include <QString>

class QCoreApplication;

// Qt's own texts in Korean: the buttons of message boxes and the file, print, preview and page setup
// dialogs, whatever the desktop's language. The catalogues come from the system's Qt translations.
class QtTranslations {
public:
    // Installs the Korean catalogues on the application once; false (with the folder searched in error)
    // when none could be loaded, and Qt's dialogs stay in English.
    static bool install(QCoreApplication& app, QString* error = nullptr);
};
