// Qt's own texts (the file dialogs' "Save As", "Look in", "Cancel", the
// message box buttons) in Japanese, like the rest of the window.
#pragma once

class QCoreApplication;

// Installs Qt's Japanese translations from the distribution's translations
// directory; false when they are not installed (Qt then speaks English).
bool InstallJapaneseQtTexts(QCoreApplication& application);
