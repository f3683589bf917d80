#pragma once
#include <functional>

class QAbstractButton;
class QAction;
class QObject;

// Opens a screen or asks a question right after the click, key or menu choice that asked for it has
// returned (a queued call): whoever asked, an assistive tool through the accessibility interface among
// them, gets its answer first and can follow into the window that opens. While one request of the same
// source waits or its window is open, another is dropped (a double click opens one screen). `context`
// owns the call: the call is dropped when the context is gone.
void openLater(QObject* source, QObject* context, std::function<void()> open);

// A button's click or a menu entry's choice opens through openLater.
void connectOpener(QAbstractButton* button, QObject* context, std::function<void()> open);
void connectOpener(QAction* action, QObject* context, std::function<void()> open);
