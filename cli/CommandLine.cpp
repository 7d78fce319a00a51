/*
 * TCommandLine wraps one QCommandLineParser for each command. The constructor registers --help and
 * --lang and a wrapped description; the command then adds its positionals and options and calls
 * parse once. parse prints help or a usage error and returns the exit code, or returns nothing to
 * let the command go on, after which the accessors read the values. ParserErrorText turns the
 * parser's English errors into messages in the chosen language.
 */
#include "CommandLine.h"

#include "CliSupport.h"
#include "Commands.h"

namespace {

constexpr TMessageKey missingArguments{"Cli", "MissingArguments", "missing arguments"};
constexpr TMessageKey unexpectedArgument{"Cli", "UnexpectedArgument", "unexpected argument \"%1\""};
constexpr TMessageKey unknownOption{"Cli", "UnknownOption", "Unknown option '%1'."};
constexpr TMessageKey unknownOptions{"Cli", "UnknownOptions", "Unknown options: %1."};
constexpr TMessageKey missingValue{"Cli", "MissingValue", "Missing value after '%1'."};
constexpr TMessageKey unexpectedValue{"Cli", "UnexpectedValue", "Unexpected value after '%1'."};

} // namespace

namespace {

// Breaks running text into lines of at most 79 characters; lines that start with a
// blank (lists) are kept as they are.
QString wrapped(const QString &text)
{
    QStringList out;
    for (const QString &line : text.split(u'\n')) {
        // Lines that start with a blank, or are 79 characters or fewer, are kept unchanged. Longer
        // lines are refilled word by word, and runs of blanks between words shrink to one.
        if (line.startsWith(u' ') || line.size() <= 79) {
            out.append(line);
            continue;
        }
        QString current;
        for (const QString &word : line.split(u' ', Qt::SkipEmptyParts)) {
            // A new line starts when the next word would pass 79. For example, 75 characters plus
            // a blank plus a 4-letter word makes 80. A single word longer than 79 characters stays
            // whole on its own line.
            if (!current.isEmpty() && current.size() + 1 + word.size() > 79) {
                out.append(current);
                current.clear();
            }
            current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        out.append(current);
    }
    return out.join(u'\n');
}

} // namespace

// The same option is registered by RunCli and by each TCommandLine, so --lang is accepted both
// before and after the command.
QCommandLineOption LanguageOption()
{
    return QCommandLineOption(
        QStringLiteral("lang"),
        QStringLiteral("The language of the radio messages: a language file, for example Chinese "
                       "(default: %1, else English).")
            .arg(QLatin1String(LanguageVariable)),
        QStringLiteral("NAME"));
}

TCommandLine::TCommandLine(const QString &command, const QString &description) : m_command(command)
{
    m_parser.setApplicationDescription(wrapped(description));
    m_parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                          QStringLiteral("Shows this help.")));
    m_parser.addOption(LanguageOption());
}

void TCommandLine::addPositional(const QString &name, const QString &description, const QString &syntax)
{
    m_parser.addPositionalArgument(name, description, syntax);
}

// The returned option is what the caller later passes to isSet, value or given.
QCommandLineOption TCommandLine::addOption(const QString &name, const QString &description,
                                           const QString &valueName, const QString &defaultValue)
{
    QCommandLineOption o(name, description, valueName, defaultValue);
    m_parser.addOption(o);
    return o;
}

QString ParserErrorText(const QCommandLineParser &parser)
{
    // The parser's own sentences are English; the same sentences in the chosen language.
    const QStringList unknown = parser.unknownOptionNames();
    // One unknown option and several get different sentences; several are joined by ", ".
    if (unknown.size() == 1)
        return MessageText(unknownOption, {unknown.first()});
    if (unknown.size() > 1)
        return MessageText(unknownOptions, {unknown.join(QStringLiteral(", "))});
    const QString text = parser.errorText();
    // Only these two parser sentences are translated, and only by matching their English start and
    // the ending "'.". For example, "Missing value after '--lang'." yields "--lang" as the
    // argument. Any other error text is returned in English.
    for (const auto &[english, key] : {std::pair{"Missing value after '", &missingValue},
                                       std::pair{"Unexpected value after '", &unexpectedValue}}) {
        const QString start = QLatin1String(english);
        if (text.startsWith(start) && text.endsWith(QLatin1String("'.")))
            return MessageText(*key, {text.mid(start.size(), text.size() - start.size() - 2)});
    }
    return text;
}

std::optional<int> TCommandLine::parse(const QStringList &args, int minPositional, int maxPositional)
{
    // The parser takes the first entry for the program name.
    if (!m_parser.parse(QStringList{QString::fromLatin1(CliName)} + args))
        return UsageError(m_command, ParserErrorText(m_parser));
    // Help is checked before the language and the argument count, so "--help" works even when
    // arguments are missing.
    if (m_parser.isSet(QStringLiteral("help"))) {
        Out(helpText());
        return int(ExitDone);
    }
    // Given after the command, the option wins over what was chosen before it.
    const QString lang = QStringLiteral("lang");
    if (m_parser.isSet(lang) && !ChooseCliLanguage(m_parser.value(lang), QStringLiteral("--lang")))
        return int(ExitUsage);
    const qsizetype n = m_parser.positionalArguments().size();
    if (n < minPositional)
        return UsageError(m_command, TMessage(missingArguments));
    // The argument named is the first one beyond the limit. For example, with a maximum of 1 and
    // the arguments "a b", it names "b".
    if (maxPositional >= 0 && n > maxPositional)
        return UsageError(m_command,
                          TMessage(unexpectedArgument, {m_parser.positionalArguments().at(maxPositional)}));
    return std::nullopt;
}

QString TCommandLine::helpText() const
{
    QString text = m_parser.helpText();
    // The parser names the program as it was started; the help names the command.
    const int lineEnd = text.indexOf(u'\n');
    const int options = text.indexOf(QLatin1String(" [options]"));
    if (lineEnd > 0 && options > 0 && options < lineEnd)
        text.replace(0, options, QStringLiteral("Usage: %1 %2").arg(QLatin1String(CliName), m_command));
    // A custom exit-status text replaces the default one and is wrapped like the description.
    text += u'\n' +
            wrapped(m_exitStatus.isEmpty()
                        ? QStringLiteral("Exit status: 0 done; 1 the operation failed; 2 usage "
                                         "error or invalid value (nothing written).")
                        : m_exitStatus) +
            u'\n';
    if (m_writesFile)
        text += QStringLiteral("Set %1=\"yyyy-MM-dd HH:mm:ss\" to fix the time stored in the file.\n")
                    .arg(QLatin1String(ClockVariable));
    return text;
}

// Unlike value, this separates "not given" from a given empty value or a default value.
std::optional<QString> TCommandLine::given(const QCommandLineOption &o) const
{
    if (!m_parser.isSet(o))
        return std::nullopt;
    return m_parser.value(o);
}
