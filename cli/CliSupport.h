#pragma once

// Helpers that every command shares: output and messages, the language and the clock,
// opening and saving a data file, the switch and channel-number values. With them come
// the command line (CommandLine.h) and the JSON output (JsonObject.h).

#include "CommandLine.h"
#include "JsonObject.h"

#include "lib/file/DataFile.h"
#include "lib/lang/Message.h"

#include <QString>
#include <QStringList>

#include <optional>

class TDataFileLock;

// The name the tool calls itself in its messages and help.
inline const char *const CliName = "tq6105-cli";

// Writes text to stdout or stderr as UTF-8. Every line the tool prints goes through
// these two, so that a caller can capture them (the tests run commands in-process).
void Out(const QString &text);
void Err(const QString &text);
// Sends Out and Err to the two strings instead; nullptr goes back to stdout and stderr.
void CaptureCliOutput(QString *out, QString *err);
// Whether Err reaches a terminal, where progress is redrawn in place.
bool ErrIsTerminal();

// Prints "tq6105-cli COMMAND: text" and a pointer to the command's help on stderr and
// returns ExitUsage.
int UsageError(const QString &command, const QString &text);

// Prints "tq6105-cli COMMAND: message" and a pointer to the command's help on stderr, in
// the chosen language, and returns ExitUsage.
int UsageError(const QString &command, const TMessage &message);
// Prints a failure's message on stderr in the chosen language; returns false.
bool PrintError(const TMessage &message);
// Prints a caution ("Caution: text" in English) on stderr in the chosen language.
void PrintCaution(const QString &text);
void PrintCaution(const TMessage &caution);
// Whether the lock of a data file is held; prints why not when it is not.
bool HoldsLock(const TDataFileLock &lock);

// Fixes the clock from TQ6105_NOW ("yyyy-MM-dd HH:mm:ss") when it is set. Returns
// false with a message on stderr when it holds no such time.
bool ApplyClockFromEnvironment();
inline const char *const ClockVariable = "TQ6105_NOW";

// The language of the messages the tool shares with the desktop program (the language
// file's message table). The tool speaks English whatever the desktop program is set
// to, unless --lang NAME or TQ6105_LANG=NAME names a language file (Chinese for
// Chinese.Ini, any case). Returns false with a usage error naming where the name came
// from (from: "--lang" or the variable) when there is no such file.
bool ChooseCliLanguage(const QString &name, const QString &from);
inline const char *const LanguageVariable = "TQ6105_LANG";

// Reads FILE once, into a value of its own: the image with its model, and the header.
// Nothing, with the reason on stderr, when it cannot be read or is no data file.
std::optional<TParsedDataFile> ReadImageFile(const QString &path);
// Reads FILE into a command's document, which then belongs to it; on failure the reason
// is on stderr, the document stays as it was and false is returned.
bool OpenDataFile(TRadioDocument &document, const QString &path);
// Saves the document's image to FILE; on failure the reason is on stderr.
bool SaveDataFile(TRadioDocument &document, const QString &path);

// yes/no (also true/false), any case: true, false, or nothing for other text.
std::optional<bool> ParseSwitch(const QString &text);
// The channel number given as `what` ("channel", or an option such as "--first-channel"),
// 1 to 16. For other text, prints the usage error of the command and gives nothing.
std::optional<int> ChannelArgument(const QString &command, const QString &text,
                                   const QString &what = QStringLiteral("channel"));
