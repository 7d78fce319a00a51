#pragma once

#include "lib/base/MessageKey.h"

#include <QString>

#include <span>

// The sentences of the message table, the "Language" section of the language files, with
// their built-in English.
namespace LanguageKey {
inline constexpr TMessageKey Confirmation{"Language", "Confirmation", "Confirmation"};
inline constexpr TMessageKey ExitProgram{"Language", "ExitProgram", "Exit the program?"};
inline constexpr TMessageKey SaveProgram{"Language", "SaveProgram", "Save the changes?"};
inline constexpr TMessageKey Channel{"Language", "Channel", "Channel"};
inline constexpr TMessageKey Info{"Language", "Info", " Information"};
inline constexpr TMessageKey OutRange{"Language", "OutRange", "The frequency is outside the band."};
inline constexpr TMessageKey Caution{"Language", "Caution", "Caution"};
inline constexpr TMessageKey Close{"Language", "Close", "Off"};
inline constexpr TMessageKey Open{"Language", "Open", "On"};
inline constexpr TMessageKey ComError{"Language", "ComError",
                                      "Please check all connections and the communication port settings."};
inline constexpr TMessageKey ModError{"Language", "ModError", "The model type is wrong."};
inline constexpr TMessageKey ClearData{"Language", "ClearData", "Clear the data?"};
inline constexpr TMessageKey Modforce{"Language", "Modforce",
                                      "The radio is of another model. Write the data anyway?"};
inline constexpr TMessageKey ErrRange{"Language", "ErrRange", "This model cannot use this frequency."};
inline constexpr TMessageKey ReadOk{"Language", "ReadOk", "Reading completed."};
inline constexpr TMessageKey WriteOk{"Language", "WriteOk", "Writing completed."};
inline constexpr TMessageKey LPortError{"Language", "LPortError", "Cannot open the communication port."};
} // namespace LanguageKey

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
