#pragma once

#include <QString>

// Loads Qt's own texts (the file and print dialogs, the text boxes' context menus) for
// the locale that a language file names with "Locale" in its "Language" section, in
// place of those loaded before. Qt's texts are English when the file names no locale or
// Qt has no translation for it. Returns whether a translation was loaded.
bool LoadQtTranslation(const QString &langName);
