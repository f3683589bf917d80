#include "IniFile.h"
#include "Prompter.h"

// Kept apart from the rest of IniFile: telling the operator needs the dialogs of the forms library, while
// reading and saving the file belong to the core, which links no Qt Widgets.
bool IniFile::saveOrTell() const {
    if (save())
        return true;
    Prompter::current().error(saveFailedMessage(m_path, m_error));
    return false;
}
