/*
 * Implements the settings setters through one helper that assigns and signals only on a real
 * change. Session() returns a single function-local instance that holds these values.
 */
#include "SessionSettings.h"

#include "lib/base/Folders.h"
#include "lib/lang/Language.h"

namespace {

// signal is a pointer to one of the class's own signals and is emitted on settings with the new
// value, so each setter names its own signal.
template <typename Value, typename Signal>
void change(TSessionSettings *settings, Value &field, const Value &value, Signal signal)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT(settings->*signal)(value);
}

} // namespace

void TSessionSettings::SetComPort(const QString &port)
{
    change(this, m_comPort, port, &TSessionSettings::ComPortChanged);
}

void TSessionSettings::SetLangName(const QString &name)
{
    // The text language is set before the comparison, so it is applied even when the name is
    // unchanged and no signal fires. SetAppPath does the same with the program folder.
    SetTextLanguage(name);
    change(this, m_langName, name, &TSessionSettings::LangNameChanged);
}

void TSessionSettings::SetLangIndex(int index)
{
    change(this, m_langIndex, index, &TSessionSettings::LangIndexChanged);
}

void TSessionSettings::SetAppPath(const QString &path)
{
    SetProgramFolder(path);
    change(this, m_appPath, path, &TSessionSettings::AppPathChanged);
}

void TSessionSettings::SetHelpPrefix(const QString &prefix)
{
    change(this, m_helpPrefix, prefix, &TSessionSettings::HelpPrefixChanged);
}

void TSessionSettings::SetPicID(int value)
{
    change(this, m_picId, value, &TSessionSettings::PicIDChanged);
}

void TSessionSettings::Reset()
{
    m_comPort.clear();
    m_langName.clear();
    m_langIndex = 0;
    m_appPath.clear();
    // Fields are assigned directly so no change signal fires, yet the program folder and text
    // language, which are held elsewhere, are still cleared.
    SetProgramFolder(QString());
    SetTextLanguage(QString());
    m_helpPrefix.clear();
    m_picId = 0;
}

TSessionSettings &Session()
{
    static TSessionSettings settings;
    return settings;
}

void SetSessionPort(const QString &port)
{
    Session().SetComPort(port);
}
