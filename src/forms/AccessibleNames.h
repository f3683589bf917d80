#pragma once

class QAction;
class QString;
class QWidget;

// What a screen reader says for the controls of a window: each control is called by its caption, in
// words, never by its object name.
namespace AccessibleNames {
// Gives every control of the window that has no spoken name, or only an object name ("DBGrid1"), the
// text of its caption: its buddy label, else the label before it in its layout, else the title of its
// group box or tab page. A name that repeats within the window gets the title of its group in front.
// Runs when a window opens (showModal, the main window); names set by the screen are kept.
void complete(QWidget* window);

// A menu entry that only makes room (a blank, disabled entry) is a separator to a screen reader, not an
// entry without a name.
void markSpacer(QAction* action);

// A caption as a screen reader should say it: no "&" mnemonic, no closing ":", and the spaces that
// spread single syllables over a box's width closed up ("번    호" is "번호").
QString spoken(const QString& caption);

// Whether the name reads like an object name of the program ("DBGrid1", "pbTotal", "Memo1",
// "StatusBar1") rather than words.
bool looksLikeIdentifier(const QString& name);
} // namespace AccessibleNames
