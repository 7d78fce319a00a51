#pragma once

#include "lib/lang/Message.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The start-up steps that need no window: creates the three global tables (once),
// resets the session settings, fills the band table and the catalogue, reads SysInfo.Ini
// and loads the message table. appPath is the program folder.
void StartCore(const QString &appPath);

// Reads SysInfo.Ini into the session state. When it names no language ("DefaultLanguage"
// missing or blank, as on a first start), the language is the one the system is set to:
// see SystemLanguageIndex.
void LoadSysInfo();

// The place in languages (names of language files, as SysInfo.Ini lists them) of the
// language the user reads: the first of wanted (the user's languages, most wanted first,
// as "zh-CN" or "zh_TW") whose language is that of a file's "Locale" (zh_* is Chinese.Ini's
// zh_CN); else the English file; else 0. Files are looked up as the messages are.
int SystemLanguageIndex(const QStringList &languages, const QStringList &wanted);

// The user's languages, most wanted first, as the system gives them (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG on Unix). Tests fix them with SetSystemLanguages; an empty
// list gives the system's back.
QStringList SystemLanguages();
void SetSystemLanguages(const QStringList &languages);
// Why the settings file could not be written: %1 the file, then the reason, which is the
// system's (%2), or the file that could not be read first or the folder that could not be
// made (%2) and the system's reason (%3).
inline constexpr TMessageKey SettingsUnableToWrite{"Files", "UnableToWrite", "Unable to write to %1\n%2"};
inline constexpr TMessageKey SettingsCannotRead{"Files", "UnableToWriteRead",
                                                "Unable to write to %1\nCannot read %2: %3"};
inline constexpr TMessageKey SettingsCannotMakeFolder{
    "Files", "UnableToWriteFolder", "Unable to write to %1\nCannot create the folder %2: %3"};
// Writes "Com", "DefaultLanguage" and "PicID" to SysInfo.Ini, keeping every other line.
// Returns why ("Unable to write to ...") when that fails.
TStatus SaveSysInfo();
// Writes the keys of one section of SysInfo.Ini at once, keeping every other line;
// returns why, as SaveSysInfo does, when that fails.
TStatus SaveSysInfoValues(const QString &section, const QList<QPair<QString, QString>> &values);
// The SysInfo.Ini as it stands for this user: the per-user copy once there is one.
QString SysInfoCurrentPath();
// The SysInfo.Ini that LoadSysInfo reads and SaveSysInfo writes.
QString SysInfoReadPath();
QString SysInfoWritePath();
