#include "UserSettings.h"

#include "app/Startup.h"
#include "lang/IniFile.h"
#include "lang/Language.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The file as it stands for this user: the per-user copy once there is one.
QString currentPath()
{
    const QString target = SysInfoWritePath();
    return QFileInfo::exists(target) ? target : SysInfoReadPath();
}

} // namespace

QString UserSetting(const QString &section, const QString &key, const QString &fallback)
{
    TIniFile ini;
    ini.Load(currentPath());
    return ini.Value(section, key, fallback);
}

bool SetUserSettings(const QString &section, const QList<QPair<QString, QString>> &values)
{
    const QString target = SysInfoWritePath();
    TIniFile ini;
    ini.Load(currentPath());
    for (const auto &[key, value] : values)
        ini.SetValue(section, key, value);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QString error;
    if (!ini.Save(target, &error)) {
        ShowError(QStringLiteral("Unable to write to %1\n%2").arg(QDir::toNativeSeparators(target), error));
        return false;
    }
    return true;
}
