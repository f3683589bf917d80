/*
 * Loads the Korean catalogue into a translator owned by the application, whose object name marks
 * the work as done.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool QtTranslations::install(QCoreApplication& app, QString* error) {
    const QString name = QStringLiteral("QtKorean");
    // A second translator would only repeat the first, so a repeated call succeeds at once.
    if (app.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qt_ko" gathers the catalogues of every Qt module (qtbase_ko, qtserialport_ko, ...).
    auto* translator = new QTranslator(&app);
    translator->setObjectName(name);
    if (!translator->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qt"),
                          QStringLiteral("_"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        // Deleting it also removes the named child, so a later call tries again instead of taking
        // the failure for done.
        delete translator;
        if (error)
            *error = QStringLiteral("no Korean Qt translations in %1").arg(folder);
        return false;
    }
    return true;
}
