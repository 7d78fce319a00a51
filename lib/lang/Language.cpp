/*
 * Gives the program's interface texts from language INI files. LoadMessages fills the fields of
 * the global myLanguage through the entries table, which pairs message keys with member pointers.
 * Any key the file lacks gets its English text. LanguageText serves single texts from one shared
 * cache under a mutex, with SetTextLanguage choosing the language. The cache loads the file again
 * when its path or modification time changes.
 */
#include "Language.h"

#include "lib/base/Folders.h"
#include "lib/lang/IniFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>

namespace {

struct Entry
{
    const TMessageKey *key;
    QString TLanguage::*field;
};

// Each TLanguage field that LoadMessages fills needs a row here. A field without a row keeps
// whatever it held before.
const Entry entries[] = {
    {&LanguageKey::Confirmation, &TLanguage::Confirmation},
    {&LanguageKey::ExitProgram, &TLanguage::ExitProgram},
    {&LanguageKey::SaveProgram, &TLanguage::SaveProgram},
    {&LanguageKey::Channel, &TLanguage::Channel},
    {&LanguageKey::Info, &TLanguage::Info},
    {&LanguageKey::OutRange, &TLanguage::OutRange},
    {&LanguageKey::Caution, &TLanguage::Caution},
    {&LanguageKey::Close, &TLanguage::Close},
    {&LanguageKey::Open, &TLanguage::Open},
    {&LanguageKey::ComError, &TLanguage::ComError},
    {&LanguageKey::ModError, &TLanguage::ModError},
    {&LanguageKey::ClearData, &TLanguage::ClearData},
    {&LanguageKey::Modforce, &TLanguage::Modforce},
    {&LanguageKey::ErrRange, &TLanguage::ErrRange},
    {&LanguageKey::ReadOk, &TLanguage::ReadOk},
    {&LanguageKey::WriteOk, &TLanguage::WriteOk},
    {&LanguageKey::LPortError, &TLanguage::LPortError},
};

// The language LanguageText reads, and what it read last: the window, the command-line
// tool and the threads of a write to several radios may all ask for texts at once.
struct TextCache
{
    QMutex lock;
    QString langName;
    QString loadedPath;
    QDateTime loadedTime;
    TIniFile ini;
};

TextCache &textCache()
{
    static TextCache cache;
    return cache;
}

} // namespace

// Must point at a TLanguage before LoadMessages runs, since that function writes through it.
TLanguage *myLanguage = nullptr;

void SetTextLanguage(const QString &langName)
{
    TextCache &c = textCache();
    const QMutexLocker locker(&c.lock);
    c.langName = langName;
}

QString LanguageFilePath(const QString &langName)
{
    return FindShippedFile(langName + QStringLiteral(".Ini"));
}

void LoadMessages(const QString &langName)
{
    TIniFile ini;
    // The result of Load is not checked. A missing or unreadable file leaves every field at its
    // English text.
    ini.Load(LanguageFilePath(langName));
    for (const Entry &e : entries)
        myLanguage->*(e.field) = ini.Value(QLatin1String(e.key->section), QLatin1String(e.key->key),
                                           QString::fromUtf8(e.key->english));
}

QString LanguageText(const QString &section, const QString &key, const QString &builtIn)
{
    TextCache &c = textCache();
    const QMutexLocker locker(&c.lock);
    // The file is read again only when another file is current or it changed on disk.
    const QString path = ProgramFolder().isEmpty() ? QString() : LanguageFilePath(c.langName);
    const QDateTime time = path.isEmpty() ? QDateTime() : QFileInfo(path).lastModified();
    if (path != c.loadedPath || time != c.loadedTime) {
        // The cache is emptied before loading, so a file that fails to load leaves no texts from
        // the previous one.
        c.ini = TIniFile();
        if (!path.isEmpty())
            c.ini.Load(path);
        c.loadedPath = path;
        c.loadedTime = time;
    }
    // The lock is held through the lookup, so another thread cannot replace the file while it is
    // being read.
    return c.ini.Value(section, key, builtIn);
}

QString LanguageText(const QString &section, const char *key, std::span<const TBuiltInText> table)
{
    for (const TBuiltInText &t : table) {
        // Keys match by exact string. A key missing from the table returns the key itself as its
        // text.
        if (qstrcmp(t.key, key) == 0)
            return LanguageText(section, QLatin1String(key), QString::fromUtf8(t.text));
    }
    return QString::fromLatin1(key);
}
