// Loading Qt's Japanese texts.
#include "shell/qt/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// The window speaks Japanese whatever the user's locale, so Qt's texts are
// always taken in Japanese. The translator lives as long as the application.
bool InstallJapaneseQtTexts(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    if (!translator->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
