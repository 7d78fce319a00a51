#include "Startup.h"

#include "lib/base/Folders.h"
#include "lib/file/DataFile.h"
#include "lib/lang/IniFile.h"
#include "lib/lang/Language.h"
#include "lib/model/MacType.h"
#include "lib/session/SessionSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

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

QStringList &fixedSystemLanguages()
{
    static QStringList languages;
    return languages;
}

// The language a locale name speaks ("zh_CN", "zh-Hans-CN", "zh_TW.UTF-8", "en"), or C
// for none ("C", "POSIX", a name that is no locale).
QLocale::Language languageOfLocale(const QString &name)
{
    QString locale = name.trimmed();
    for (const QChar end : {u'.', u'@'}) // the character set and the variant
        if (const qsizetype at = locale.indexOf(end); at >= 0)
            locale.truncate(at);
    if (locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX"))
        return QLocale::C;
    const QLocale::Language language = QLocale(locale).language();
    return language == QLocale::AnyLanguage ? QLocale::C : language;
}

} // namespace

int SystemLanguageIndex(const QStringList &languages, const QStringList &wanted)
{
    // Each file is read once, however often a (damaged) list names it.
    QHash<QString, QLocale::Language> read;
    QList<QLocale::Language> spoken;
    for (const QString &name : languages) {
        auto known = read.constFind(name);
        if (known == read.cend()) {
            TIniFile ini;
            if (!name.trimmed().isEmpty())
                ini.Load(LanguageFilePath(name));
            known = read.insert(name, languageOfLocale(ini.Value(QStringLiteral("Language"),
                                                                 QStringLiteral("Locale"), QString())));
        }
        spoken.append(*known);
    }
    for (const QString &locale : wanted) {
        const QLocale::Language language = languageOfLocale(locale);
        if (language != QLocale::C && spoken.contains(language))
            return int(spoken.indexOf(language));
    }
    // Nothing the user reads has a file: English, the program's own language.
    if (spoken.contains(QLocale::English))
        return int(spoken.indexOf(QLocale::English));
    for (int i = 0; i < languages.size(); ++i)
        if (languages.at(i).trimmed().compare(QLatin1String("English"), Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

QStringList SystemLanguages()
{
    if (!fixedSystemLanguages().isEmpty())
        return fixedSystemLanguages();
    return QLocale::system().uiLanguages();
}

void SetSystemLanguages(const QStringList &languages)
{
    fixedSystemLanguages() = languages;
}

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
    Session().SetHelpPrefix(ini.Value(sysSection, QStringLiteral("Help"), QStringLiteral("QM")));
    Session().SetPicID(toIntOrZero(ini.Value(sysSection, QStringLiteral("PicID"), QStringLiteral("0"))));

    const QStringList languages =
        ini.Value(sysSection, QStringLiteral("Language"), QStringLiteral("Chinese|English")).split(u'|');
    const QString defaultLanguage = ini.Value(sysSection, QStringLiteral("DefaultLanguage"), QString());
    // A user who never chose a language gets the system's; the choice is written back
    // when the program ends, so the next start keeps it.
    const int index = defaultLanguage.trimmed().isEmpty() ? SystemLanguageIndex(languages, SystemLanguages())
                                                          : toIntOrZero(defaultLanguage);
    Session().SetLangIndex(index);
    // An index outside the list names no language: the messages keep their built-in texts.
    Session().SetLangName(index >= 0 && index < languages.size() ? languages.at(index) : QString());
}

TStatus SaveSysInfo()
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

TStatus SaveSysInfoValues(const QString &section, const QList<QPair<QString, QString>> &values)
{
    const QString target = SysInfoWritePath();
    const QString shownTarget = QDir::toNativeSeparators(target);
    const QString current = SysInfoCurrentPath();
    TIniFile ini;
    QString error;
    if (!ini.Load(current, &error)) {
        // Writing the keys into an empty file would lose every other setting in it.
        if (current != target)
            return TMessage(SettingsCannotRead,
                            {shownTarget, QDir::toNativeSeparators(current), FileReasonText(error)});
        return TMessage(SettingsUnableToWrite, {shownTarget, FileReasonText(error)});
    }
    for (const auto &[key, value] : values)
        ini.SetValue(section, key, value);
    QString folder;
    QString why;
    if (!MakeFolder(QFileInfo(target).absolutePath(), &folder, &why)) {
        // The real cause is the folder that could not be made (a read-only or missing
        // home folder), not the file that could then not be written in it.
        return TMessage(SettingsCannotMakeFolder, {shownTarget, QDir::toNativeSeparators(folder), why});
    }
    // The system's text, then why on a line of its own ("No space left on device").
    if (!ini.Save(target, &error))
        return TMessage(SettingsUnableToWrite, {shownTarget, FileReasonText(error)});
    return {};
}
