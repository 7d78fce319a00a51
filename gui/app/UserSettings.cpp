/*
 * Reads one key from the settings file, loaded fresh on each call, and writes a section's keys
 * through SaveSysInfoValues, passing its error to ShowMessage.
 */
#include "UserSettings.h"

#include "gui/lang/MessageBoxes.h"
#include "lib/lang/IniFile.h"
#include "lib/session/Startup.h"

QString UserSetting(const QString &section, const QString &key, const QString &fallback)
{
    TIniFile ini;
    ini.Load(SysInfoCurrentPath());
    return ini.Value(section, key, fallback);
}

bool SetUserSettings(const QString &section, const QList<QPair<QString, QString>> &values)
{
    const TStatus saved = SaveSysInfoValues(section, values);
    ShowMessage(saved.Error());
    return bool(saved);
}
