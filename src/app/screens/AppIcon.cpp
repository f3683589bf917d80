/*
 * Builds one icon from the embedded pictures, registering them first because their paths resolve
 * only afterwards.
 */
#include "app/screens/AppIcon.h"

#include "app/screens/AppResources.h"

QIcon AppIcon::icon() {
    initAppResources();
    QIcon icon;
    for (const int size : Sizes)
        icon.addFile(QStringLiteral(":/app/icon/nuvik-%1.png").arg(size), QSize(size, size));
    return icon;
}
