#pragma once

#include <QString>

#include <span>

// The message table: every text the program shows in a message box.
class TLanguage
{
public:
    QString Confirmation;
    QString ExitProgram;
    QString SaveProgram;
    QString Channel;
    QString Info;
    QString OutRange;
    QString Caution;
    QString Close;
    QString Open;
    QString ComError;
    QString ModError;
    QString ClearData;
    QString Modforce;
    QString ErrRange;
    QString ReadOk;
    QString WriteOk;
    QString LPortError;
};

// The message table of the current language.
extern TLanguage *myLanguage;

// The language whose file LanguageText reads (its name, as in SysInfo.Ini); empty: the
// built-in English. The session sets it when the user chooses a language.
void SetTextLanguage(const QString &langName);

// The language file of a language: AppPath + name + ".Ini", or the installed copy.
QString LanguageFilePath(const QString &langName);

// Fills every entry of myLanguage from the "Language" section of the language file;
// a missing file or key gives the built-in English text.
void LoadMessages(const QString &langName);

// A text of the current language's file outside the message table: the value of key in
// section, or builtIn when the file lacks it.
QString LanguageText(const QString &section, const QString &key, const QString &builtIn);

// A key of such a section and its built-in English text (UTF-8).
struct TBuiltInText
{
    const char *key;
    const char *text;
};
// The text of a key of the table from section; the key itself when the table lacks it.
QString LanguageText(const QString &section, const char *key, std::span<const TBuiltInText> table);
