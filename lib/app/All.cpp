#include "All.h"
#include "app/SessionSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

TMacList *myMacList = nullptr;
TFrqList *myFrqList = nullptr;
TLanguage *myLanguage = nullptr;

namespace {

QString &userConfigOverride()
{
    static QString folder;
    return folder;
}

std::function<QDateTime()> &clockOverride()
{
    static std::function<QDateTime()> c;
    return c;
}

// The shipped data folder beside the program's bin folder: share/tq6105 next to bin/, as
// /usr/share/tq6105 is next to /usr/bin. A build tree has none; its shipped files lie
// beside the binaries.
QString installedDataFolder()
{
    return QDir::cleanPath(Session().AppPath() + QStringLiteral("../share/tq6105"));
}

} // namespace

bool RunsInstalled()
{
    return QFileInfo(installedDataFolder()).isDir();
}

QString DataFolder()
{
    if (RunsInstalled())
        return installedDataFolder() + u'/';
    return QStringLiteral(TQ_DATADIR "/");
}

QString FindShippedFile(const QString &name)
{
    const QString local = Session().AppPath() + name;
    if (QFileInfo::exists(local))
        return local;
    const QString shared = DataFolder() + name;
    if (QFileInfo::exists(shared))
        return shared;
    return local;
}

void SetUserConfigFolder(const QString &folder)
{
    userConfigOverride() = folder;
}

QString UserConfigFolder()
{
    if (!userConfigOverride().isEmpty())
        return userConfigOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tq6105");
}

QDateTime CurrentDateTime()
{
    return clockOverride() ? clockOverride()() : QDateTime::currentDateTime();
}

void SetClock(std::function<QDateTime()> c)
{
    clockOverride() = std::move(c);
}
