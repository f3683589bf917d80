/*
 * Sets the application-wide style, then the first of two font families that is installed; with
 * neither, the font stays as it was.
 */
#include "forms/ProgramLook.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStyleFactory>

void ProgramLook::apply() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QStringList families = QFontDatabase::families();
    for (const char* family : {"NanumGothic", "NanumBarunGothic"})
        if (families.contains(QLatin1String(family))) {
            QApplication::setFont(QFont(QLatin1String(family), 10));
            break;
        }
}
