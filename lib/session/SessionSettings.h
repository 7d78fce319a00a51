#pragma once

#include <QObject>
#include <QString>

// What holds for the whole run of the program rather than for one radio image: the
// serial port, the language, the program folder and the values SysInfo.Ini keeps beside
// them. Each value has one getter, one setter and a change signal; a setter signals only
// when the value really changes.
class TSessionSettings : public QObject
{
    Q_OBJECT

public:
    // The serial port a link session opens ("Com1" on Windows, a device name or a path
    // elsewhere).
    QString ComPort() const { return m_comPort; }
    void SetComPort(const QString &port);

    // The language's name (the language file is Lang<name>.Ini) and its place in
    // SysInfo.Ini's language list (0 is the built-in language).
    QString LangName() const { return m_langName; }
    void SetLangName(const QString &name);
    int LangIndex() const { return m_langIndex; }
    void SetLangIndex(int index);

    // The program folder, with a trailing separator.
    QString AppPath() const { return m_appPath; }
    void SetAppPath(const QString &path);

    // The first part of the help file's name (<prefix>_<language>.chm).
    QString HelpPrefix() const { return m_helpPrefix; }
    void SetHelpPrefix(const QString &prefix);

    // The PicID value SysInfo.Ini carries; kept and written back as read.
    int PicID() const { return m_picId; }
    void SetPicID(int value);

    // Back to the values of a program that has read nothing yet, without signals (the
    // start of a run).
    void Reset();

Q_SIGNALS:
    void ComPortChanged(const QString &port);
    void LangNameChanged(const QString &name);
    void LangIndexChanged(int index);
    void AppPathChanged(const QString &path);
    void HelpPrefixChanged(const QString &prefix);
    void PicIDChanged(int value);

private:
    QString m_comPort;
    QString m_langName;
    int m_langIndex = 0;
    QString m_appPath;
    QString m_helpPrefix;
    int m_picId = 0;
};

// The settings of this run.
TSessionSettings &Session();

// Makes port the session's serial port.
void SetSessionPort(const QString &port);
