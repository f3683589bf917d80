#pragma once
#include <QIcon>

// The program's icon (packaging/nuvik.svg drawn at the hicolor sizes) for every window: the window manager
// shows it even where no desktop entry or icon theme says which icon belongs to the window.
class AppIcon {
public:
    static QIcon icon();
    static constexpr int Sizes[] = {16, 24, 32, 48, 64, 128, 256};
};
