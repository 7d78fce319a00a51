#include "CliSupport.h"

#include "Commands.h"

#include "base/Folders.h"
#include "base/Clock.h"
#include "session/SessionSettings.h"
#include "file/DataFile.h"
#include "lang/Language.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

int questionAnswer = MsgNo;
QString lastMessage;
QString *capturedOut = nullptr;
QString *capturedErr = nullptr;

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

int cliResponder(const QString &caption, const QString &text, int kind)
{
    // Frequency warnings carry a fixed English prefix whatever the language, so that
    // scripts can tell them from failures.
    if (myLanguage && caption == myLanguage->Caution)
        Err(QStringLiteral("Caution: ") + text + u'\n');
    else
        Err(text + u'\n');
    if (kind != MsgQuestion) {
        lastMessage = text;
        return MsgOk;
    }
    return questionAnswer;
}

QString shownName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The language files beside the program and in the installed data folder, by name
// (Chinese for Chinese.Ini).
QStringList languageNames()
{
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
        UsageError(QString(),
                   QStringLiteral("%1 \"%2\": there is no language file %2.Ini; the languages are: %3")
                       .arg(from, wanted, names.join(QStringLiteral(", "))));
        return false;
    }
    Session().SetLangName(chosen);
    LoadMessages(chosen);
    return true;
}

int UsageError(const QString &command, const QString &text)
{
    const QString who =
        command.isEmpty() ? QString::fromLatin1(CliName) : QString::fromLatin1(CliName) + u' ' + command;
    Err(QStringLiteral("%1: %2\nTry \"%1 --help\".\n").arg(who, text));
    return ExitUsage;
}

void InstallCliResponder()
{
    SetMsgBoxResponder(cliResponder);
}

void SetCliQuestionAnswer(int answer)
{
    questionAnswer = answer == MsgYes ? MsgYes : MsgNo;
}

QString LastCliMessage()
{
    return lastMessage;
}

bool ApplyClockFromEnvironment()
{
    if (qEnvironmentVariableIsEmpty(ClockVariable))
        return true;
    const QString text = qEnvironmentVariable(ClockVariable);
    const QDateTime fixed = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!fixed.isValid()) {
        UsageError(QString(), QStringLiteral("%1=\"%2\" is not a time of the form yyyy-MM-dd HH:mm:ss")
                                  .arg(QLatin1String(ClockVariable), text));
        return false;
    }
    SetClock([fixed] { return fixed; });
    return true;
}

std::optional<TParsedDataFile> ReadImageFile(const QString &path)
{
    if (QFileInfo(path).isDir()) {
        Err(QStringLiteral("Cannot open \"%1\": it is a folder, not a data file.\n").arg(shownName(path)));
        return std::nullopt;
    }
    const TLoadedDataFile loaded = LoadDataFile(path);
    switch (loaded.Result) {
    case TReadResult::Ok:
        return loaded.File;
    case TReadResult::ModelWrong:
        // The reader has shown "The model type is wrong."; say which file and what it holds.
        Err(QStringLiteral("\"%1\" was not opened: its header names model \"%2\", which is not a model of "
                           "this program.\n")
                .arg(shownName(path), loaded.File.Header.ModelCode));
        return std::nullopt;
    case TReadResult::Failed:
        break;
    }
    return std::nullopt;
}

bool OpenDataFile(TRadioDocument &document, const QString &path)
{
    const std::optional<TParsedDataFile> file = ReadImageFile(path);
    if (!file)
        return false;
    PutDataFile(document, *file);
    document.Replaced(path, false);
    return true;
}

bool SaveDataFile(TRadioDocument &document, const QString &path)
{
    if (QFileInfo(path).isDir()) {
        Err(QStringLiteral("Cannot save \"%1\": it is a folder.\n").arg(shownName(path)));
        return false;
    }
    return WriteDataFile(document, path);
}

std::optional<bool> ParseSwitch(const QString &text)
{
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
    const int n = text.trimmed().toInt(&ok, 10);
    if (ok && n >= 1 && n <= 16)
        return n;
    UsageError(command, QStringLiteral("%1 \"%2\" is not a number from 1 to 16").arg(what, text));
    return std::nullopt;
}
