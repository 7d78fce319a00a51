#include "Startup.h"

#include "app/All.h"
#include "app/SessionSettings.h"
#include "lang/IniFile.h"
#include "lang/Language.h"
#include "model/MacType.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString sysInfoName = QStringLiteral("SysInfo.Ini");
const QString sysSection = QStringLiteral("SysInfo");

int toIntOrZero(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

bool programFolderWritable()
{
    if (RunsInstalled())
        return false;
    const QFileInfo file(Session().AppPath() + sysInfoName);
    if (file.exists())
        return file.isWritable() && QFileInfo(Session().AppPath()).isWritable();
    return QFileInfo(Session().AppPath()).isWritable();
}

} // namespace

void StartCore(const QString &appPath)
{
    if (!myMacList)
        myMacList = new TMacList;
    if (!myFrqList)
        myFrqList = new TFrqList;
    if (!myLanguage)
        myLanguage = new TLanguage;
    Session().Reset();
    QString path = QDir::fromNativeSeparators(appPath);
    if (!path.endsWith(u'/'))
        path += u'/';
    Session().SetAppPath(path);
    FillBandTable();
    FillModelCatalogue();
    LoadSysInfo();
    LoadMessages(Session().LangName());
}

QString SysInfoWritePath()
{
    if (programFolderWritable())
        return Session().AppPath() + sysInfoName;
    return UserConfigFolder() + u'/' + sysInfoName;
}

QString SysInfoReadPath()
{
    const QString write = SysInfoWritePath();
    if (QFileInfo::exists(write))
        return write;
    // An installed copy starts from the shipped settings, never from a file someone left
    // in its bin folder.
    const QString program = Session().AppPath() + sysInfoName;
    if (!RunsInstalled() && QFileInfo::exists(program))
        return program;
    return DataFolder() + sysInfoName;
}

void LoadSysInfo()
{
    TIniFile ini;
    ini.Load(SysInfoReadPath());
    Session().SetComPort(ini.Value(sysSection, QStringLiteral("Com"), QStringLiteral("Com1")));
    const QString defaultLanguage =
        ini.Value(sysSection, QStringLiteral("DefaultLanguage"), QStringLiteral("0"));
    Session().SetHelpPrefix(ini.Value(sysSection, QStringLiteral("Help"), QStringLiteral("QM")));
    Session().SetLangIndex(toIntOrZero(defaultLanguage));
    Session().SetPicID(toIntOrZero(ini.Value(sysSection, QStringLiteral("PicID"), QStringLiteral("0"))));

    QString remaining = ini.Value(sysSection, QStringLiteral("Language"), QStringLiteral("Chinese|English"));
    QString item;
    for (int i = 0; i <= Session().LangIndex(); ++i) {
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
    Session().SetLangName(item);
}

bool SaveSysInfo()
{
    return SaveSysInfoValues(sysSection,
                             {{QStringLiteral("Com"), Session().ComPort()},
                              {QStringLiteral("DefaultLanguage"), QString::number(Session().LangIndex())},
                              {QStringLiteral("PicID"), QString::number(Session().PicID())}});
}

QString SysInfoCurrentPath()
{
    // An installed copy starts its per-user file from the settings it was read from,
    // so the language list and help prefix carry over.
    const QString target = SysInfoWritePath();
    return QFileInfo::exists(target) ? target : SysInfoReadPath();
}

bool SaveSysInfoValues(const QString &section, const QList<QPair<QString, QString>> &values)
{
    const QString target = SysInfoWritePath();
    const QString current = SysInfoCurrentPath();
    TIniFile ini;
    QString error;
    if (!ini.Load(current, &error)) {
        // Writing the keys into an empty file would lose every other setting in it.
        if (current != target)
            error = QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(current), error);
        ShowError(QStringLiteral("Unable to write to %1\n%2").arg(QDir::toNativeSeparators(target), error));
        return false;
    }
    for (const auto &[key, value] : values)
        ini.SetValue(section, key, value);
    QString folder;
    QString why;
    bool saved = false;
    if (!MakeFolder(QFileInfo(target).absolutePath(), &folder, &why)) {
        // The real cause is the folder that could not be made (a read-only or missing
        // home folder), not the file that could then not be written in it.
        error = QStringLiteral("Cannot create the folder %1: %2").arg(QDir::toNativeSeparators(folder), why);
    } else {
        saved = ini.Save(target, &error);
    }
    if (!saved) {
        // The system's text, then why on a line of its own ("No space left on device").
        ShowError(QStringLiteral("Unable to write to %1\n%2").arg(QDir::toNativeSeparators(target), error));
        return false;
    }
    return true;
}
