#include "UserSettings.h"

#include "session/Startup.h"
#include "lang/IniFile.h"
#include "lang/MessageBoxes.h"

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
