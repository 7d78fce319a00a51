/*
 * Shared command helpers. All output passes through one writer, which either appends to strings
 * set by CaptureCliOutput or writes UTF-8 to the real stream. The message language is chosen among
 * the .Ini files found beside the program and in the data folder, with English as the built-in
 * fallback. The error helpers return ExitUsage or false, so callers can chain them into a return.
 * The data-file helpers refuse folders, print load and save failures, and read into a separate
 * value before a document is changed.
 */
#include "CliSupport.h"

#include "Commands.h"

#include "lib/base/Clock.h"
#include "lib/base/Folders.h"
#include "lib/file/DataFile.h"
#include "lib/file/DataFileLock.h"
#include "lib/lang/Language.h"
#include "lib/session/SessionSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The tool's own sentences about files, the language, the clock and channel numbers.
constexpr TMessageKey tryHelp{"Cli", "TryHelp", "Try \"%1 --help\"."};
constexpr TMessageKey cautionLine{"Cli", "Caution", "Caution: %1"};
constexpr TMessageKey noLanguage{"Cli", "NoLanguage",
                                 "%1 \"%2\": there is no language file %2.Ini; the languages are: %3"};
constexpr TMessageKey badClock{"Cli", "BadClock", "%1=\"%2\" is not a time of the form yyyy-MM-dd HH:mm:ss"};
constexpr TMessageKey openFolder{"Cli", "OpenFolder", "Cannot open \"%1\": it is a folder, not a data file."};
constexpr TMessageKey saveFolder{"Cli", "SaveFolder", "Cannot save \"%1\": it is a folder."};
constexpr TMessageKey otherModel{
    "Cli", "OtherModel",
    "\"%1\" was not opened: its header names model \"%2\", which is not a model of "
    "this program."};
constexpr TMessageKey channelWord{"Cli", "ChannelWord", "channel"};
constexpr TMessageKey notChannel{"Cli", "NotChannel", "%1 \"%2\" is not a number from 1 to 16"};

// When these are null, output goes to stdout and stderr. The strings belong to the caller of
// CaptureCliOutput and must outlive the capture.
QString *capturedOut = nullptr;
QString *capturedErr = nullptr;

// Captured text is appended as it is. Otherwise each call is encoded as UTF-8 and flushed at once,
// so lines on stdout and stderr keep their order.
void write(FILE *stream, QString *captured, const QString &text)
{
    if (captured) {
        *captured += text;
        return;
    }
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

QString shownName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The language files beside the program and in the installed data folder, by name
// (Chinese for Chinese.Ini).
QStringList languageNames()
{
    // Each name is kept once, even when the same file is in both folders, and SysInfo.Ini is
    // skipped in any case. The name is everything before the last dot, so "Chinese.Ini" gives
    // "Chinese".
    QStringList names;
    for (const QString &folder : {Session().AppPath(), DataFolder()})
        for (const QFileInfo &f : QDir(folder).entryInfoList({QStringLiteral("*.Ini")}, QDir::Files))
            if (f.fileName().compare(QLatin1String("SysInfo.Ini"), Qt::CaseInsensitive) != 0 &&
                !names.contains(f.completeBaseName()))
                names.append(f.completeBaseName());
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace

void Out(const QString &text)
{
    write(stdout, capturedOut, text);
}

void Err(const QString &text)
{
    write(stderr, capturedErr, text);
}

void CaptureCliOutput(QString *out, QString *err)
{
    capturedOut = out;
    capturedErr = err;
}

bool ErrIsTerminal()
{
#ifdef Q_OS_UNIX
    return !capturedErr && ::isatty(STDERR_FILENO);
#else
    return false;
#endif
}

bool ChooseCliLanguage(const QString &name, const QString &from)
{
    const QString english = QStringLiteral("English");
    // A blank or missing name means English. The match is case-insensitive, so "chinese" chooses
    // the file's own spelling, "Chinese". If more than one name matches, the last in sorted order
    // wins.
    const QString wanted = name.trimmed().isEmpty() ? english : name.trimmed();
    const QStringList names = languageNames();
    QString chosen;
    for (const QString &n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            chosen = n;
    // English needs no file: the messages have English texts of their own.
    if (chosen.isEmpty() && wanted.compare(english, Qt::CaseInsensitive) == 0)
        chosen = english;
    if (chosen.isEmpty()) {
        UsageError(QString(), TMessage(noLanguage, {from, wanted, names.join(QStringLiteral(", "))}));
        return false;
    }
    // The session name is set before the messages are loaded, and each later message is in this
    // language.
    Session().SetLangName(chosen);
    LoadMessages(chosen);
    return true;
}

int UsageError(const QString &command, const QString &text)
{
    // With a command, the prefix is the tool name, a blank and the command; without one, it is the
    // tool name alone. The help hint repeats the same prefix.
    const QString who =
        command.isEmpty() ? QString::fromLatin1(CliName) : QString::fromLatin1(CliName) + u' ' + command;
    Err(QStringLiteral("%1: %2\n%3\n").arg(who, text, MessageText(tryHelp, {who})));
    return ExitUsage;
}

int UsageError(const QString &command, const TMessage &message)
{
    return UsageError(command, message.Text());
}

// It always returns false, so callers can write `return ok || PrintError(...)`.
bool PrintError(const TMessage &message)
{
    Err(message.Text() + u'\n');
    return false;
}

void PrintCaution(const QString &text)
{
    Err(MessageText(cautionLine, {text}) + u'\n');
}

void PrintCaution(const TMessage &caution)
{
    if (!caution.IsEmpty())
        PrintCaution(caution.Text());
}

bool HoldsLock(const TDataFileLock &lock)
{
    return lock.IsLocked() || PrintError(lock.Error());
}

bool ApplyClockFromEnvironment()
{
    // A variable that is unset or empty leaves the clock untouched.
    if (qEnvironmentVariableIsEmpty(ClockVariable))
        return true;
    const QString text = qEnvironmentVariable(ClockVariable);
    // The whole trimmed text must match, seconds included. A value without seconds fails and gives
    // a usage error.
    const QDateTime fixed = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!fixed.isValid()) {
        UsageError(QString(), TMessage(badClock, {QLatin1String(ClockVariable), text}));
        return false;
    }
    // The lambda holds its own copy of the time, so every clock read returns the same instant.
    SetClock([fixed] { return fixed; });
    return true;
}

std::optional<TParsedDataFile> ReadImageFile(const QString &path)
{
    // A folder is refused here, before LoadDataFile is tried.
    if (QFileInfo(path).isDir()) {
        PrintError(TMessage(openFolder, {shownName(path)}));
        return std::nullopt;
    }
    TResult<TParsedDataFile> loaded = LoadDataFile(path);
    if (loaded)
        return std::move(*loaded);
    PrintError(loaded.Error());
    // "The model type is wrong." says nothing of the file: say which file and what it holds.
    if (loaded.Error().Is(FileModelWrong))
        PrintError(TMessage(otherModel, {shownName(path), loaded.Error().Args().value(1)}));
    return std::nullopt;
}

bool OpenDataFile(TRadioDocument &document, const QString &path)
{
    // The file is parsed into a separate value first, so on failure the document is never touched.
    const std::optional<TParsedDataFile> file = ReadImageFile(path);
    if (!file)
        return false;
    PutDataFile(document, *file);
    document.Replaced(path, false);
    return true;
}

bool SaveDataFile(TRadioDocument &document, const QString &path)
{
    // PrintError returns false, so a folder path fails without writing anything.
    if (QFileInfo(path).isDir())
        return PrintError(TMessage(saveFolder, {shownName(path)}));
    const TStatus saved = WriteDataFile(document, path);
    return saved || PrintError(saved.Error());
}

std::optional<bool> ParseSwitch(const QString &text)
{
    // Blanks and case are ignored, so " YES " gives true. Other text, such as "1" or "on", gives
    // nothing.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("yes") || t == QLatin1String("true"))
        return true;
    if (t == QLatin1String("no") || t == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<int> ChannelArgument(const QString &command, const QString &text, const QString &what)
{
    bool ok = false;
    // Base 10 after trimming. " 5 " gives 5, while "0", "17" and "3x" fail and print a usage
    // error.
    const int n = text.trimmed().toInt(&ok, 10);
    if (ok && n >= 1 && n <= 16)
        return n;
    // The positional channel is named by the word, in the chosen language; an option by
    // its name.
    const QString named = what == QLatin1String("channel") ? MessageText(channelWord) : what;
    UsageError(command, TMessage(notChannel, {named, text}));
    return std::nullopt;
}
