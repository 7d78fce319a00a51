#include "All.h"

#include "lang/IniFile.h"
#include "lang/Language.h"
#include "model/MacType.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

TMacList *myMacList = nullptr;
TALL *myAll = nullptr;
TFrqList *myFrqList = nullptr;
TLanguage *myLanguage = nullptr;

namespace {

const QString sysInfoName = QStringLiteral("SysInfo.Ini");
const QString sysSection = QStringLiteral("SysInfo");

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

int toIntOrZero(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

// The shipped data folder beside the program's bin folder: share/tq6105 next to bin/, as
// /usr/share/tq6105 is next to /usr/bin. A build tree has none; its shipped files lie
// beside the binaries.
QString installedDataFolder()
{
    return QDir::cleanPath(myAll->AppPath + QStringLiteral("../share/tq6105"));
}

// An installed copy is one whose binary sits beside its data folder. It never writes into
// its program folder, whoever runs it (root can write into /usr/bin).
bool runsInstalled()
{
    return QFileInfo(installedDataFolder()).isDir();
}

bool programFolderWritable()
{
    if (runsInstalled())
        return false;
    const QFileInfo file(myAll->AppPath + sysInfoName);
    if (file.exists())
        return file.isWritable() && QFileInfo(myAll->AppPath).isWritable();
    return QFileInfo(myAll->AppPath).isWritable();
}

} // namespace

void StartCore(const QString &appPath)
{
    if (!myMacList)
        myMacList = new TMacList;
    if (!myAll)
        myAll = new TALL;
    if (!myFrqList)
        myFrqList = new TFrqList;
    if (!myLanguage)
        myLanguage = new TLanguage;
    *myAll = TALL();
    QString path = QDir::fromNativeSeparators(appPath);
    if (!path.endsWith(u'/'))
        path += u'/';
    myAll->AppPath = path;
    myAll->CurChannel = 1;
    FillBandTable();
    FillModelCatalogue();
    LoadSysInfo();
    LoadMessages(myAll->LangName);
}

QString DataFolder()
{
    if (runsInstalled())
        return installedDataFolder() + u'/';
    return QStringLiteral(TQ_DATADIR "/");
}

QString FindShippedFile(const QString &name)
{
    const QString local = myAll->AppPath + name;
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

QString SysInfoWritePath()
{
    if (programFolderWritable())
        return myAll->AppPath + sysInfoName;
    return UserConfigFolder() + u'/' + sysInfoName;
}

QString SysInfoReadPath()
{
    const QString write = SysInfoWritePath();
    if (QFileInfo::exists(write))
        return write;
    // An installed copy starts from the shipped settings, never from a file someone left
    // in its bin folder.
    const QString program = myAll->AppPath + sysInfoName;
    if (!runsInstalled() && QFileInfo::exists(program))
        return program;
    return DataFolder() + sysInfoName;
}

void LoadSysInfo()
{
    TIniFile ini;
    ini.Load(SysInfoReadPath());
    myAll->ComPort = ini.Value(sysSection, QStringLiteral("Com"), QStringLiteral("Com1"));
    const QString defaultLanguage =
        ini.Value(sysSection, QStringLiteral("DefaultLanguage"), QStringLiteral("0"));
    myAll->HelpPrefix = ini.Value(sysSection, QStringLiteral("Help"), QStringLiteral("QM"));
    myAll->LangIndex = toIntOrZero(defaultLanguage);
    myAll->PicIDValue = toIntOrZero(ini.Value(sysSection, QStringLiteral("PicID"), QStringLiteral("0")));

    QString remaining = ini.Value(sysSection, QStringLiteral("Language"), QStringLiteral("Chinese|English"));
    QString item;
    for (int i = 0; i <= myAll->LangIndex; ++i) {
        // Once the list is used up every further item is empty: stop there, so an
        // index as large as 2147483647 does not keep the program counting.
        if (i > 0 && remaining.isEmpty()) {
            item.clear();
            break;
        }
        const int bar = remaining.indexOf(u'|');
        if (bar >= 0) {
            item = remaining.left(bar);
            remaining = remaining.mid(bar + 1);
        } else {
            item = remaining;
            remaining.clear();
        }
    }
    myAll->LangName = item;
}

bool SaveSysInfo()
{
    const QString target = SysInfoWritePath();
    TIniFile ini;
    // An installed copy starts its per-user file from the settings it was read from,
    // so the language list and help prefix carry over.
    ini.Load(QFileInfo::exists(target) ? target : SysInfoReadPath());
    ini.SetValue(sysSection, QStringLiteral("Com"), myAll->ComPort);
    ini.SetValue(sysSection, QStringLiteral("DefaultLanguage"), QString::number(myAll->LangIndex));
    ini.SetValue(sysSection, QStringLiteral("PicID"), QString::number(myAll->PicIDValue));
    QDir().mkpath(QFileInfo(target).absolutePath());
    QString error;
    if (!ini.Save(target, &error)) {
        // The system's text, then why on a line of its own ("No space left on device").
        ShowError(QStringLiteral("Unable to write to %1\n%2").arg(QDir::toNativeSeparators(target), error));
        return false;
    }
    return true;
}

QDateTime CurrentDateTime()
{
    return clockOverride() ? clockOverride()() : QDateTime::currentDateTime();
}

void SetClock(std::function<QDateTime()> c)
{
    clockOverride() = std::move(c);
}
