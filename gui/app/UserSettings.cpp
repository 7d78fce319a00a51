#include "UserSettings.h"

#include "session/Startup.h"
#include "lang/IniFile.h"

QString UserSetting(const QString &section, const QString &key, const QString &fallback)
{
    TIniFile ini;
    ini.Load(SysInfoCurrentPath());
    return ini.Value(section, key, fallback);
}

bool SetUserSettings(const QString &section, const QList<QPair<QString, QString>> &values)
{
    return SaveSysInfoValues(section, values);
}
