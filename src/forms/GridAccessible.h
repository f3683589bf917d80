#pragma once

// Lists (table views) as a screen reader meets them: besides their cells and headers, a list takes the
// focus when the reader asks for it (as it does by keyboard), so "삭제" and "수정" can be aimed at it.
// Installed when the first window opens (after the application's own factories, so it is asked first).
class QWidget;

namespace GridAccessible {
void install();
// The lists of the window a reader met before install() are met anew.
void adopt(QWidget* window);
} // namespace GridAccessible
