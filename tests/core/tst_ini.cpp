// INI files as the program reads them (SysInfo.Ini and language files), the system
// settings kept across runs, and the message table.

#include "TestSupport.h"
#include "lib/base/AtomicSave.h"
#include "lib/lang/IniFile.h"
#include "lib/link/Backups.h"
#include "lib/session/SessionSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTest>

#include <cerrno>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

// Creates or truncates the file at path and writes the bytes to it. A failing QVERIFY returns only
// from this helper, so the calling test carries on and fails later at its own checks on the file.
static void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
static QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets environment variables (an empty value unsets one) for the life of the guard.
class EnvironmentGuard
{
public:
    // For each name, records the state before the change: the bytes when the variable is set, or
    // nullopt when it is not. That keeps a variable set to an empty string apart from one not set
    // at all. A value that is given is stored through QFile::encodeName, the local 8-bit encoding
    // for file names.
    explicit EnvironmentGuard(const QList<QPair<QByteArray, QString>> &values)
    {
        for (const auto &[name, value] : values) {
            m_saved.append({name, qEnvironmentVariableIsSet(name.constData())
                                      ? std::optional<QByteArray>(qgetenv(name.constData()))
                                      : std::nullopt});
            if (value.isEmpty())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), QFile::encodeName(value));
        }
    }
    // Restores the saved states in reverse order. When one name appears twice in the list, its
    // first entry, which holds the state from before the guard, is then the last one applied.
    ~EnvironmentGuard()
    {
        for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }

private:
    // One entry per name passed in, in the order given; nullopt marks a variable that was unset
    // before the guard.
    QList<QPair<QByteArray, std::optional<QByteArray>>> m_saved;
};

// An installed copy in dir (usr/bin beside usr/share/tq6105): it keeps its settings in
// the user's configuration folder. Returns its program folder.
static QString makeInstalledCopy(const QString &dir)
{
    const QString bin = dir + QStringLiteral("/usr/bin");
    QDir().mkpath(bin);
    // Only the folders are made. The shared folder is left empty, so no settings file exists in
    // either folder.
    QDir().mkpath(dir + QStringLiteral("/usr/share/tq6105"));
    return bin;
}

// Qt Test runs each private slot as a test. A slot with a _data twin runs once for each row the
// twin adds, and QFETCH reads that row's columns.
class TestIni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a section, a key and the value expected from the text in lookups().
    // "<missing>" is the default passed to Value, so it stands for a key that is not found.
    void lookups_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Section and key names match without regard to case: SYSINFO and com find the line
        // Com=COM3.
        QTest::newRow("case of names") << "SYSINFO"
                                       << "com"
                                       << "COM3";
        // The line "  Help =  QM  " gives QM, so blanks are dropped around the key and around the
        // value.
        QTest::newRow("blanks trimmed") << "SysInfo"
                                        << "Help"
                                        << "QM";
        // The stored text ""a" b" loses only its outer pair of quotes, which leaves "a" b; inner
        // quotes are not unescaped.
        QTest::newRow("quotes removed once") << "SysInfo"
                                             << "Quoted"
                                             << "\"a\" b";
        // Commas do not split a value: everything after = comes back as one string.
        QTest::newRow("commas kept") << "SysInfo"
                                     << "List"
                                     << "a, b, c";
        // A backslash is no escape character here; C:\radio\x comes back as written.
        QTest::newRow("backslash kept") << "SysInfo"
                                        << "Path"
                                        << "C:\\radio\\x";
        // Dup appears twice in the section, and the first line's value is the one returned.
        QTest::newRow("first wins") << "SysInfo"
                                    << "Dup"
                                    << "first";
        // A line that starts with ; is a comment, so ;Hidden never becomes a key.
        QTest::newRow("comment ignored") << "SysInfo"
                                         << ";Hidden"
                                         << "<missing>";
        // Empty= gives an empty string rather than the default, so an empty value is told apart
        // from a missing key.
        QTest::newRow("empty value") << "SysInfo"
                                     << "Empty"
                                     << "";
        // "[ Other ]" still names section Other despite the blanks inside the brackets, and its
        // Com=COM9 is kept apart from SysInfo's Com.
        QTest::newRow("other section") << "Other"
                                       << "Com"
                                       << "COM9";
        QTest::newRow("missing key") << "SysInfo"
                                     << "Nope"
                                     << "<missing>";
        // Letters whose capital lowers to another letter still match it.
        QTest::newRow("long s") << "SysInfo"
                                << "KS"
                                << "long s";
        // Both the section and the key are given here in a different case from the text they are
        // matched against.
        QTest::newRow("theta symbol") << "SYSINFO"
                                      << "Θ"
                                      << "theta";
    }
    // Loads the text with SetText, without any file, and checks one lookup for each data row.
    void lookups()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        TIniFile ini;
        // The text opens with a comment line that comes before any section. Dup and the comment
        // line test reading order, and the last two key lines hold the case-folding letters.
        ini.SetText(
            QStringLiteral("; settings\n[SysInfo]\nCom=COM3\n  Help =  QM  \nQuoted=\"\"a\" b\"\n"
                           "List=a, b, c\nPath=C:\\radio\\x\nDup=first\nDup=second\n;Hidden=1\nEmpty=\n"
                           "Kſ=long s\nϑ=theta\n[ Other ]\nCom=COM9\n"));
        QCOMPARE(ini.Value(section, key, QStringLiteral("<missing>")), value);
    }

    // Writes a language file encoded in GBK. It must load as GBK, read as Chinese text, and be
    // written back in GBK when saved.
    void gbkFileReadsAndKeepsItsEncoding()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/Chinese.Ini");
        const QString text = QStringLiteral("[Language]\nReadOk=读取完成。\n[TfMainFrm]\nnFile=文件\n");
        // The encoder is invalid when the Qt build offers no GBK conversion, and the test then
        // stops here instead of comparing wrong bytes.
        QStringEncoder gbk("GBK");
        QVERIFY(gbk.isValid());
        const QByteArray bytes = gbk.encode(text);
        writeBytes(path, bytes);

        TIniFile ini;
        QVERIFY(ini.Load(path));
        // IsGbk reports the encoding found on load, and Save below is expected to write in that
        // encoding again.
        QVERIFY(ini.IsGbk());
        QCOMPARE(ini.Value(QStringLiteral("language"), QStringLiteral("readok"), {}),
                 QStringLiteral("读取完成。"));
        ini.SetValue(QStringLiteral("Language"), QStringLiteral("WriteOk"), QStringLiteral("写入完成。"));
        QVERIFY(ini.Save(path));
        const QByteArray after = readBytes(path);
        // The original bytes up to [TfMainFrm] must still start the saved file. Adding WriteOk
        // must therefore leave the [Language] header and the ReadOk line byte for byte as they
        // were.
        QVERIFY(after.startsWith(bytes.left(bytes.indexOf("[TfMainFrm]"))));
        // The new pair must appear as GBK bytes, not as UTF-8, anywhere in the saved file.
        QVERIFY(after.contains(QByteArray(gbk.encode(QStringLiteral("WriteOk=写入完成。")))));
    }

    // Traces SetValue on CRLF text. COM=Com1 keeps its key spelling COM and takes the value COM4.
    // The new key PicID goes after Help, the section's last key line, and before the blank line.
    // The unknown section New is appended at the end after a blank line. Text() then ends every
    // line with LF only.
    void updateInPlace()
    {
        TIniFile ini;
        ini.SetText(
            QStringLiteral("[SysInfo]\r\n; keep me\r\nCOM=Com1\r\nHelp=QM\r\n\r\n[Other]\r\nx=1\r\n"));
        ini.SetValue(QStringLiteral("SysInfo"), QStringLiteral("Com"), QStringLiteral("COM4"));
        ini.SetValue(QStringLiteral("SysInfo"), QStringLiteral("PicID"), QStringLiteral("7"));
        ini.SetValue(QStringLiteral("New"), QStringLiteral("k"), QStringLiteral("v"));
        QCOMPARE(ini.Text(),
                 QStringLiteral("[SysInfo]\n; keep me\nCOM=COM4\nHelp=QM\nPicID=7\n\n[Other]\nx=1\n\n"
                                "[New]\nk=v\n"));
    }

    // Checks the values a scratch session starts with and the keys that the first save writes.
    void sysInfoDefaults()
    {
        ScratchSession s;
        QCOMPARE(Session().ComPort(), QStringLiteral("Com1"));
        // The built-in list is Chinese|English; with no language file to name a locale the
        // first start speaks English.
        QCOMPARE(Session().LangIndex(), 1);
        QCOMPARE(Session().LangName(), QStringLiteral("English"));
        QCOMPARE(Session().HelpPrefix(), QStringLiteral("QM"));
        QCOMPARE(Session().PicID(), 0);
        QVERIFY(SaveSysInfo());
        TIniFile ini;
        ini.Load(s.path("SysInfo.Ini"));
        // Keys reports names in lower case. The saved SysInfo section holds exactly com,
        // defaultlanguage and picid, so the help prefix and the language list are not written from
        // their start values.
        QCOMPARE(ini.Keys(QStringLiteral("SysInfo")), QStringList({"com", "defaultlanguage", "picid"}));
    }

    // A window that shows the port or the language listens once; a setter that does not
    // change the value tells nobody.
    void sessionSettingsSignalRealChanges()
    {
        ScratchSession s;
        // QSignalSpy counts only the emissions made after it is created.
        QSignalSpy port(&Session(), &TSessionSettings::ComPortChanged);
        QSignalSpy lang(&Session(), &TSessionSettings::LangNameChanged);
        SetSessionPort(QStringLiteral("/dev/ttyUSB3"));
        // The same port a second time must not add a second ComPortChanged.
        SetSessionPort(QStringLiteral("/dev/ttyUSB3"));
        // Setting the language to the name it already has must not emit LangNameChanged.
        Session().SetLangName(Session().LangName());
        QCOMPARE(port.count(), 1);
        // The signal's first argument carries the new port.
        QCOMPARE(port.at(0).at(0).toString(), QStringLiteral("/dev/ttyUSB3"));
        QCOMPARE(Session().ComPort(), QStringLiteral("/dev/ttyUSB3"));
        QCOMPARE(lang.count(), 0);
        Session().SetLangName(QStringLiteral("Chinese"));
        QCOMPARE(lang.count(), 1);
    }

    // Columns: the Language list written to SysInfo.Ini, the DefaultLanguage text, and the
    // language name expected. An empty list writes no Language line, so the built-in
    // Chinese|English list applies.
    void languagePick_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("name");
        // In the built-in list Chinese|English, index 1 is English.
        QTest::newRow("1 of default") << ""
                                      << "1"
                                      << "English";
        // Index 2 is past the two names and -1 is before them. Both give an empty name rather than
        // being clamped into the list.
        QTest::newRow("past the end") << ""
                                      << "2"
                                      << "";
        QTest::newRow("negative") << ""
                                  << "-1"
                                  << "";
        // The largest int must be rejected as past the end, with no overflow when it is checked
        // against the list length.
        QTest::newRow("largest index") << ""
                                       << "2147483647"
                                       << "";
        // The list "English|" ends in a bar. Index 2000000000 is far past both of its parts, so
        // the name is empty.
        QTest::newRow("far past a list ending in a bar") << "English|"
                                                         << "2000000000"
                                                         << "";
        // A DefaultLanguage that is not a number gives Chinese, the name at index 0 of the
        // built-in list.
        QTest::newRow("not a number") << ""
                                      << "x"
                                      << "Chinese";
        // A list without any bar is a single name at index 0.
        QTest::newRow("single item") << "English"
                                     << "0"
                                     << "English";
    }
    // Each row writes a fresh SysInfo.Ini into a fresh temporary folder and starts the core from
    // that folder.
    void languagePick()
    {
        QFETCH(QString, list);
        QFETCH(QString, index);
        QFETCH(QString, name);
        QTemporaryDir dir;
        // The index text is put into the file as it stands, so "x" and out-of-range numbers reach
        // the parser unchanged.
        QString text = QStringLiteral("[SysInfo]\nDefaultLanguage=%1\n").arg(index);
        if (!list.isEmpty())
            text += QStringLiteral("Language=%1\n").arg(list);
        writeBytes(dir.path() + QStringLiteral("/SysInfo.Ini"), text.toUtf8());
        StartCore(dir.path());
        QCOMPARE(Session().LangName(), name);
    }

    // No language chosen yet (a first start): the language whose file's Locale is the
    // system's language, English when no file speaks it. A chosen one stays.
    void firstStartFollowsTheSystem_data()
    {
        QTest::addColumn<QString>("sysInfo");
        QTest::addColumn<QString>("system");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        // shipped lists English first, so in these rows index 0 is English and index 1 is Chinese,
        // the reverse of the built-in list.
        const QString shipped = QStringLiteral("[SysInfo]\nLanguage=English|Chinese\n");
        // Chinese.Ini declares Locale zh_CN. The zh-TW and zh_SG.UTF-8 rows still pick Chinese, so
        // only the language part of a system language has to match.
        QTest::newRow("zh_CN") << shipped << "zh-CN,zh-Hans-CN,zh" << 1 << "Chinese";
        QTest::newRow("zh_TW") << shipped << "zh-TW,zh-Hant-TW" << 1 << "Chinese";
        QTest::newRow("as LANG spells it") << shipped << "zh_SG.UTF-8" << 1 << "Chinese";
        QTest::newRow("en_US") << shipped << "en-US,en-Latn-US,en" << 0 << "English";
        // C names no language that has a file, so English is chosen.
        QTest::newRow("C") << shipped << "C" << 0 << "English";
        QTest::newRow("no file for German") << shipped << "de-DE,de" << 0 << "English";
        // fr has no file, so the next system language that does, zh-CN, wins before en is reached.
        QTest::newRow("first one with a file") << shipped << "fr-FR,fr,zh-CN,en" << 1 << "Chinese";
        // A DefaultLanguage holding only a blank counts as no choice, and the system language
        // decides.
        QTest::newRow("blank DefaultLanguage") << shipped + "DefaultLanguage= \n"
                                               << "zh-CN" << 1 << "Chinese";
        // A DefaultLanguage that is set wins over the system language in both directions: 0
        // against zh-CN, 1 against en-US.
        QTest::newRow("English chosen") << shipped + "DefaultLanguage=0\n"
                                        << "zh-CN" << 0 << "English";
        QTest::newRow("Chinese chosen") << shipped + "DefaultLanguage=1\n"
                                        << "en-US" << 1 << "Chinese";
        // With no SysInfo.Ini the built-in Chinese|English list applies, which flips the indexes:
        // English is 1 and Chinese is 0.
        QTest::newRow("no SysInfo.Ini, en") << ""
                                            << "en-US" << 1 << "English";
        QTest::newRow("no SysInfo.Ini, zh") << ""
                                            << "zh-CN" << 0 << "Chinese";
        // German has no file, so English is found by its name regardless of case: "english" at
        // index 2.
        QTest::newRow("English by its name") << "[SysInfo]\nLanguage=Chinese|Klingon|english\n"
                                             << "de-DE" << 2 << "english";
        // The list has no English, and Klingon.Ini names no Locale, so index 0 is taken.
        QTest::newRow("no English") << "[SysInfo]\nLanguage=Klingon|Chinese\n"
                                    << "en-US" << 0 << "Klingon";
    }
    void firstStartFollowsTheSystem()
    {
        QFETCH(QString, sysInfo);
        QFETCH(QString, system);
        QFETCH(int, index);
        QFETCH(QString, name);
        QTemporaryDir dir;
        // English.Ini and Chinese.Ini each name a Locale. Klingon.Ini has none, so no system
        // language can select it.
        writeBytes(dir.path() + QStringLiteral("/English.Ini"), "[Language]\nLocale=en_US\n");
        writeBytes(dir.path() + QStringLiteral("/Chinese.Ini"), "[Language]\nLocale=zh_CN\n");
        writeBytes(dir.path() + QStringLiteral("/Klingon.Ini"), "[Language]\nReadOk=Qapla'\n");
        if (!sysInfo.isEmpty())
            writeBytes(dir.path() + QStringLiteral("/SysInfo.Ini"), sysInfo.toUtf8());
        // Splitting the data text on commas gives the system's ordered language list.
        SetSystemLanguages(system.split(u','));
        StartCore(dir.path());
        // The override is cleared before the checks. A failing QCOMPARE returns at once, so
        // clearing it after them would leave this row's languages for later tests.
        SetSystemLanguages({});
        QCOMPARE(Session().LangIndex(), index);
        QCOMPARE(Session().LangName(), name);
    }

    // An installed copy on a Chinese system, started from the shipped settings, speaks
    // Chinese and keeps it in the user's file; an English system later changes nothing.
    void firstStartOfAnInstalledCopyIsKept()
    {
        QTemporaryDir dir;
        const QString bin = dir.path() + QStringLiteral("/usr/bin");
        const QString shipped = dir.path() + QStringLiteral("/usr/share/tq6105");
        const QString user = dir.path() + QStringLiteral("/config/tq6105");
        QDir().mkpath(bin);
        QDir().mkpath(shipped);
        // TQ_SHARE_DIR is the folder of the files the program ships. Copying them lets the test
        // start from the real shipped settings and language files.
        for (const char *name : {"SysInfo.Ini", "English.Ini", "Chinese.Ini"})
            QVERIFY(QFile::copy(QStringLiteral(TQ_SHARE_DIR "/") + QLatin1String(name),
                                shipped + u'/' + QLatin1String(name)));
        TIniFile defaults;
        defaults.Load(shipped + QStringLiteral("/SysInfo.Ini"));
        // The shipped settings must hold no DefaultLanguage, or this start would not count as a
        // first start and the system language would play no part.
        QVERIFY(!defaults.Contains(QStringLiteral("SysInfo"), QStringLiteral("DefaultLanguage")));
        SetUserConfigFolder(user);
        SetSystemLanguages({QStringLiteral("zh-CN")});
        StartCore(bin);
        QCOMPARE(Session().LangName(), QStringLiteral("Chinese"));
        TIniFile chinese;
        chinese.Load(shipped + QStringLiteral("/Chinese.Ini"));
        // The loaded message table must match the shipped Chinese.Ini. Its first character must be
        // Han, so the file's text was decoded into Chinese characters.
        QCOMPARE(myLanguage->ReadOk, chinese.Value(QStringLiteral("Language"), QStringLiteral("ReadOk"), {}));
        QVERIFY(myLanguage->ReadOk.at(0).script() == QChar::Script_Han);
        QVERIFY(SaveSysInfo());
        TIniFile saved;
        saved.Load(user + QStringLiteral("/SysInfo.Ini"));
        // The language chosen from the system is saved as index 1 in the user's file, so it now
        // counts as chosen.
        QCOMPARE(saved.Value(QStringLiteral("SysInfo"), QStringLiteral("DefaultLanguage"), {}),
                 QStringLiteral("1"));
        SetSystemLanguages({QStringLiteral("en-US")});
        // This start reads the user's file, whose DefaultLanguage holds the earlier choice, so an
        // English system no longer changes the language.
        StartCore(bin);
        QCOMPARE(Session().LangName(), QStringLiteral("Chinese"));
        SetSystemLanguages({});
        // Removes the user folder override set at the start of the test.
        SetUserConfigFolder(QString());
    }

    // Traces one save over an existing file. PicID=abc reads as 0 and is written back as PicID=0.
    // Com is rewritten in its own line. Language, Help and the unknown key English stay where they
    // were. DefaultLanguage, absent before, is appended at the end of the section.
    void saveKeepsOtherLines()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/SysInfo.Ini");
        writeBytes(
            path,
            "[SysInfo]\nLanguage=English|Chinese\nCom=COM2\nHelp=QM\nPicID=abc\nEnglish=English|Chinese\n");
        StartCore(dir.path());
        QCOMPARE(Session().PicID(), 0);
        SetSessionPort(QStringLiteral("/dev/ttyUSB0"));
        Session().SetLangIndex(1);
        QVERIFY(SaveSysInfo());
        QCOMPARE(readBytes(path),
                 QByteArray("[SysInfo]\nLanguage=English|Chinese\nCom=/dev/ttyUSB0\nHelp=QM\nPicID=0\n"
                            "English=English|Chinese\nDefaultLanguage=1\n"));
    }

    void readOnlyProgramFolderUsesUserConfig()
    {
#ifdef Q_OS_UNIX
        // An effective user id of 0 is root, whose writes ignore folder permission bits, so the
        // read-only setup would prove nothing.
        if (geteuid() == 0)
            QSKIP("root can write into a read-only folder");
#else
        QSKIP("a folder's read-only flag does not stop files being written in it on this system");
#endif
        QTemporaryDir dir;
        const QString program = dir.path() + QStringLiteral("/program");
        const QString user = dir.path() + QStringLiteral("/user");
        QDir().mkpath(program);
        writeBytes(program + QStringLiteral("/SysInfo.Ini"), "[SysInfo]\nCom=COM7\nHelp=XX\n");
        // The file becomes read-only, and the folder can be listed and entered but not written, so
        // no file in it can be created or replaced.
        QFile::setPermissions(program + QStringLiteral("/SysInfo.Ini"), QFile::ReadOwner);
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
        SetUserConfigFolder(user);
        StartCore(program);
        // The folder cannot be written, so the write path moves to the user folder. The values are
        // still read from the program folder's file, which holds COM7.
        QCOMPARE(SysInfoWritePath(), user + QStringLiteral("/SysInfo.Ini"));
        QCOMPARE(Session().ComPort(), QStringLiteral("COM7"));
        SetSessionPort(QStringLiteral("COM8"));
        QVERIFY(SaveSysInfo());
        // The second start reads the user's file. COM8 comes from it, and so does Help=XX, so the
        // save carried over the lines of the file it was read from.
        StartCore(program);
        QCOMPARE(Session().ComPort(), QStringLiteral("COM8"));
        QCOMPARE(Session().HelpPrefix(), QStringLiteral("XX"));
        // The program folder's file is left exactly as it was written.
        QCOMPARE(readBytes(program + QStringLiteral("/SysInfo.Ini")),
                 QByteArray("[SysInfo]\nCom=COM7\nHelp=XX\n"));
        // Write permission is given back so that QTemporaryDir can delete the folder.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SetUserConfigFolder(QString());
    }

    // An installed copy (its binary in bin/ beside share/tq6105) reads the shipped settings
    // and keeps the user's own in the user's configuration folder, even when its bin folder
    // can be written (as /usr/bin can by root). Nothing is written beside the binary or into
    // the shipped folder.
    void installedCopyKeepsSettingsPerUser()
    {
        QTemporaryDir dir;
        const QString bin = dir.path() + QStringLiteral("/usr/bin");
        const QString shipped = dir.path() + QStringLiteral("/usr/share/tq6105");
        const QString user = dir.path() + QStringLiteral("/home/config/tq6105");
        QDir().mkpath(bin);
        QDir().mkpath(shipped);
        const QByteArray defaults = "[SysInfo]\nLanguage=Chinese|English\nCom=Com1\nHelp=QM\n";
        writeBytes(shipped + QStringLiteral("/SysInfo.Ini"), defaults);
        // A file left in the bin folder (by an older copy) is not read.
        writeBytes(bin + QStringLiteral("/SysInfo.Ini"), "[SysInfo]\nCom=COM9\n");
        SetUserConfigFolder(user);
        StartCore(bin);
        // DataFolder ends in a slash. On this first start the read and write paths are different
        // files.
        QCOMPARE(DataFolder(), shipped + u'/');
        QCOMPARE(SysInfoReadPath(), shipped + QStringLiteral("/SysInfo.Ini"));
        QCOMPARE(SysInfoWritePath(), user + QStringLiteral("/SysInfo.Ini"));
        // Com1 comes from the shipped file; the COM9 left in bin is ignored.
        QCOMPARE(Session().ComPort(), QStringLiteral("Com1"));

        SetSessionPort(QStringLiteral("/dev/ttyUSB1"));
        QVERIFY(SaveSysInfo());
        // The user's file is the shipped text with Com replaced. DefaultLanguage and PicID, absent
        // from the shipped file, are appended in that order, and DefaultLanguage=1 is English in
        // Chinese|English.
        QCOMPARE(readBytes(user + QStringLiteral("/SysInfo.Ini")),
                 QByteArray("[SysInfo]\nLanguage=Chinese|English\nCom=/dev/ttyUSB1\nHelp=QM\n"
                            "DefaultLanguage=1\nPicID=0\n"));
        // Neither the shipped file nor the file beside the binary is changed by the save.
        QCOMPARE(readBytes(shipped + QStringLiteral("/SysInfo.Ini")), defaults);
        QCOMPARE(readBytes(bin + QStringLiteral("/SysInfo.Ini")), QByteArray("[SysInfo]\nCom=COM9\n"));
        StartCore(bin);
        // Once the user's file exists, it becomes the file read at start.
        QCOMPARE(SysInfoReadPath(), user + QStringLiteral("/SysInfo.Ini"));
        QCOMPARE(Session().ComPort(), QStringLiteral("/dev/ttyUSB1"));
        SetUserConfigFolder(QString());
    }

    // A folder named SysInfo.Ini stands where the file should go. SaveSysInfo must return
    // SettingsUnableToWrite, with the path and the reason as its arguments.
    void unwritableSettingsAreReported()
    {
        QTemporaryDir dir;
        StartCore(dir.path());
        // A folder standing where the file should be cannot be replaced by a file.
        QDir().mkpath(dir.path() + QStringLiteral("/SysInfo.Ini"));
        MsgRecorder rec;
        const TStatus saved = SaveSysInfo();
        QVERIFY(saved.Error().Is(SettingsUnableToWrite));
        QCOMPARE(saved.Error().Args(), QStringList({dir.path() + QStringLiteral("/SysInfo.Ini"),
                                                    QStringLiteral("it is a folder")}));
        // The error comes back in the returned status; nothing reaches the message recorder.
        QVERIFY(rec.messages.isEmpty());
    }

    // The per-user folder cannot be made: the message names that folder and the reason,
    // not only the file that could then not be written.
    void settingsFolderThatCannotBeMade_data()
    {
        QTest::addColumn<bool>("readOnlyHome");
        // A plain file named home makes creating home/.config fail with ENOTDIR.
        QTest::newRow("a file for a home folder") << false;
        // A home folder without write permission makes creating home/.config fail with EACCES.
        QTest::newRow("read-only home folder") << true;
    }
    void settingsFolderThatCannotBeMade()
    {
        QFETCH(bool, readOnlyHome);
#ifdef Q_OS_UNIX
        if (readOnlyHome && geteuid() == 0)
            QSKIP("root can write into a read-only folder");
#else
        QSKIP("needs the system's reasons for a folder that cannot be made");
#endif
        // No override is set, so the settings folder is derived from the environment set below.
        SetUserConfigFolder(QString());
        QTemporaryDir dir;
        const QString bin = makeInstalledCopy(dir.path());
        const QString home = dir.path() + QStringLiteral("/home");
        if (readOnlyHome) {
            QDir().mkpath(home);
            QFile::setPermissions(home, QFile::ReadOwner | QFile::ExeOwner);
        } else {
            writeBytes(home, "");
        }
        // The empty value unsets XDG_CONFIG_HOME, so the settings folder comes from HOME as
        // home/.config/tq6105.
        EnvironmentGuard env({{"HOME", home}, {"XDG_CONFIG_HOME", QString()}});
        StartCore(bin);
        MsgRecorder rec;
        const TStatus saved = SaveSysInfo();
        // Permissions are restored before any check. A failing QVERIFY returns at once, and
        // QTemporaryDir needs write access to remove home.
        QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(saved.Error().Is(SettingsCannotMakeFolder));
        // The arguments are the file, the first folder that could not be made (home/.config, not
        // the tq6105 folder inside it), and the system's text for the errno that case produces.
        QCOMPARE(saved.Error().Args(), QStringList({home + QStringLiteral("/.config/tq6105/SysInfo.Ini"),
                                                    home + QStringLiteral("/.config"),
                                                    qt_error_string(readOnlyHome ? EACCES : ENOTDIR)}));
        QVERIFY(rec.messages.isEmpty());
    }

    // A relative XDG_CONFIG_HOME or XDG_DATA_HOME is ignored, as the XDG rules say: the
    // settings and the backups never land under the folder the program was started in.
    void relativeXdgFoldersIgnored()
    {
        SetUserConfigFolder(QString());
        QTemporaryDir dir;
        const QString bin = makeInstalledCopy(dir.path());
        const QString home = dir.path() + QStringLiteral("/home");
        const QString started = dir.path() + QStringLiteral("/started");
        QDir().mkpath(home);
        QDir().mkpath(started);
        // TQ6105_BACKUP_DIR is unset, so the backup folder has to be derived from the XDG
        // variables or HOME.
        EnvironmentGuard env({{"HOME", home},
                              {"XDG_CONFIG_HOME", QStringLiteral("relative/config")},
                              {"XDG_DATA_HOME", QStringLiteral("relative/data")},
                              {"TQ6105_BACKUP_DIR", QString()}});
        const QString before = QDir::currentPath();
        // Moves the working folder into started, where any relative path would resolve, so a stray
        // file would show up there.
        QDir::setCurrent(started);
        StartCore(bin);
        QCOMPARE(UserConfigFolder(), home + QStringLiteral("/.config/tq6105"));
        QCOMPARE(BackupFolder(), home + QStringLiteral("/.local/share/tq6105/backups"));
        QVERIFY(SaveSysInfo());
        // Saving an empty image must still write exactly one backup file.
        QVERIFY(SaveBackup(QStringLiteral("read"), TImageBytes{}).Ok());
        // The working folder is restored before the checks, so a failed check does not leave it
        // changed for later tests.
        QDir::setCurrent(before);
        QVERIFY(QFileInfo::exists(home + QStringLiteral("/.config/tq6105/SysInfo.Ini")));
        QCOMPARE(QDir(home + QStringLiteral("/.local/share/tq6105/backups")).entryList(QDir::Files).size(),
                 1);
        // started must stay empty, hidden entries included.
        QCOMPARE(QDir(started).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());

        // An absolute value is taken as it is.
        EnvironmentGuard absolute({{"XDG_CONFIG_HOME", dir.path() + QStringLiteral("/config")},
                                   {"XDG_DATA_HOME", dir.path() + QStringLiteral("/data")}});
        // No new start is needed, so these folders are read from the environment on each call. The
        // second guard is destroyed before the first, which leaves the variables as they were
        // before the test.
        QCOMPARE(UserConfigFolder(), dir.path() + QStringLiteral("/config/tq6105"));
        QCOMPARE(BackupFolder(), dir.path() + QStringLiteral("/data/tq6105/backups"));
    }

    void fullDiskKeepsSettings()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/SysInfo.Ini");
        const QByteArray old("[SysInfo]\nCom=COM2\nLanguage=Chinese|English\n");
        writeBytes(path, old);
        StartCore(dir.path());
        SetSessionPort(QStringLiteral("COM5"));
        // SetSaveRoomForTests(10) makes the save run out of room, reported below as ENOSPC. -1
        // lifts the limit, and it is lifted before the checks so a failed check cannot leave it in
        // place.
        SetSaveRoomForTests(10);
        MsgRecorder rec;
        const TStatus saved = SaveSysInfo();
        SetSaveRoomForTests(-1);
        QVERIFY(saved.Error().Is(SettingsUnableToWrite));
        QCOMPARE(saved.Error().Args(), QStringList({path, qt_error_string(ENOSPC)}));
        QVERIFY(rec.messages.isEmpty());
        // The old file is intact, and no temporary file, hidden or not, is left beside it.
        QCOMPARE(readBytes(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"SysInfo.Ini"});
    }

#ifdef Q_OS_UNIX
    void fifoSettingsReadAsDefaults()
    {
        // Opening a FIFO waits for a writer; the settings must not.
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/SysInfo.Ini");
        // mkfifo returns 0 on success; mode 0600 lets only the owner read and write.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        TIniFile ini;
        // Load refuses the FIFO instead of blocking on it.
        QVERIFY(!ini.Load(path));
        StartCore(dir.path());
        // With no readable settings, the start falls back to English.
        QCOMPARE(Session().LangName(), QStringLiteral("English"));
        MsgRecorder rec;
        // The save fails, and the FIFO is still there and was not replaced by a regular file.
        QVERIFY(!SaveSysInfo());
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    }
#else
    void fifoSettingsReadAsDefaults()
    {
        // Keeps the test name listed on systems without mkfifo, reported as skipped.
        QSKIP("needs a named pipe (mkfifo), which this system lacks");
    }
#endif

    // Partial.Ini sets ComError and an empty ReadOk. The empty value stays empty instead of taking
    // the built-in text. Keys the file lacks, ModError and Info, take the built-in English texts.
    void messageTable()
    {
        QTemporaryDir dir;
        writeBytes(dir.path() + QStringLiteral("/Partial.Ini"),
                   "[Language]\nComError=Check the cable.\nReadOk=\n");
        StartCore(dir.path());
        LoadMessages(QStringLiteral("Partial"));
        QCOMPARE(myLanguage->ComError, QStringLiteral("Check the cable."));
        QCOMPARE(myLanguage->ReadOk, QString());
        QCOMPARE(myLanguage->ModError, QStringLiteral("The model type is wrong."));
        QCOMPARE(myLanguage->Info, QStringLiteral(" Information"));
        // Another language leaves nothing of the previous one behind.
        LoadMessages(QString());
        // An empty name loads only the built-in English. ComError and ReadOk lose the Partial
        // values, and ReadOk gets its text back.
        QCOMPARE(myLanguage->ComError,
                 QStringLiteral("Please check all connections and the communication port settings."));
        QCOMPARE(myLanguage->ReadOk, QStringLiteral("Reading completed."));
        QCOMPARE(myLanguage->Confirmation, QStringLiteral("Confirmation"));
    }

    // Two answers are queued, MsgNo and 42, then four boxes are shown. The expected results are No
    // and No for the first two questions, Ok for the information box, and Yes for the last
    // question, asked with the queue used up.
    void msgBoxAnswers()
    {
        QTemporaryDir dir;
        StartCore(dir.path());
        MsgRecorder rec;
        rec.answers = {MsgNo, 42};
        QCOMPARE(MsgBox(QStringLiteral("c"), QStringLiteral("t"), MsgQuestion), int(MsgNo));
        QCOMPARE(MsgBox(QStringLiteral("c"), QStringLiteral("t"), MsgQuestion), int(MsgNo));
        QCOMPARE(MsgBox(QStringLiteral("c"), QStringLiteral("t"), MsgInformation), int(MsgOk));
        QCOMPARE(MsgBox(QStringLiteral("c"), QStringLiteral("t"), MsgQuestion), int(MsgYes));
    }
};

// Builds a main that runs the slots under a QCoreApplication, without a GUI. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestIni)
#include "gui/lang/MsgBox.h"
#include "tst_ini.moc"
