/*
 * Keeps at most one Qt translator installed and replaces it each time a language is loaded.
 */
#include "QtTranslation.h"

#include "lib/lang/IniFile.h"
#include "lib/lang/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

std::unique_ptr<QTranslator> &installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

bool LoadQtTranslation(const QString &langName)
{
    auto &current = installed();
    // The old translator is removed before anything is tried, so a file without a locale, or a
    // failed load, leaves Qt's English texts rather than the previous language's.
    if (current) {
        QCoreApplication::removeTranslator(current.get());
        current.reset();
    }
    TIniFile ini;
    ini.Load(LanguageFilePath(langName));
    const QString locale = ini.Value(QStringLiteral("Language"), QStringLiteral("Locale"), QString());
    if (locale.isEmpty())
        return false;
    auto translator = std::make_unique<QTranslator>();
    // The file is looked up from the prefix qtbase, the separator "_" and the locale's name, in
    // Qt's own translations directory.
    if (!translator->load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    current = std::move(translator);
    return true;
}
