/*
 * Top-level dispatch. A static table maps each command name to its summary and its run function;
 * the table also builds the overall help. RunCli parses only the options that come before the
 * first positional, then handles them in order: --version, language choice, help, then lookup of
 * the command. The clock variable is applied only once a command has been found, and everything
 * after the command name goes to that command. RunCliProgram calls SetClock(nullptr) and StartCore
 * before RunCli.
 */
#include "Commands.h"

#include "CliSupport.h"

#include "lib/base/Clock.h"
#include "lib/lang/Language.h"
#include "lib/session/Startup.h"

#include <QCommandLineParser>

namespace {

constexpr TMessageKey unknownCommand{"Cli", "UnknownCommand", "unknown command \"%1\""};

} // namespace

const std::vector<TCliCommand> &CliCommands()
{
    // Built once on first use. Its order is the order of the help listing, and lookup takes the
    // first exact, case-sensitive match.
    static const std::vector<TCliCommand> table = {
        {"new", "Write a data file holding a fresh image for a band", RunNew},
        {"info", "Show the model, band, serial number and times of a data file", RunInfo},
        {"channels", "Show the channels of a data file", RunChannels},
        {"settings", "Show the function settings of a data file", RunSettings},
        {"set-channel", "Edit one channel of a data file", RunSetChannel},
        {"clear-channel", "Erase one channel of a data file", RunClearChannel},
        {"set", "Change function settings and the serial number of a data file", RunSet},
        {"ports", "List the serial ports a radio can be on", RunPorts},
        {"read", "Read a radio into a new data file", RunRead},
        {"write", "Write a data file into a radio", RunWrite},
        {"verify", "Compare what a radio holds with a data file", RunVerify},
        {"export-csv", "Write the channels of a data file as CSV", RunExportCsv},
        {"import-csv", "Set channels of a data file from a CSV file", RunImportCsv},
        {"diff", "Show what differs between two data files, field by field", RunDiff},
    };
    return table;
}

namespace {

QString overallHelp()
{
    QString text =
        QStringLiteral(
            "Usage: %1 [--lang NAME] COMMAND [options] [arguments]\n"
            "       %1 --help | --version\n"
            "Reads, edits and writes TQ6105 radios and their data files (*.dat) from the command line.\n\n"
            "Commands:\n")
            .arg(QLatin1String(CliName));
    // Names are padded to 16 characters so the summaries line up; a longer name is not cut.
    for (const TCliCommand &c : CliCommands())
        text += QStringLiteral("  %1%2\n")
                    .arg(QString::fromLatin1(c.name).leftJustified(16), QLatin1String(c.summary));
    text += QStringLiteral(
                "\nRun \"%1 COMMAND --help\" for the options of a command.\n\n"
                "Language:\n"
                "  The tool prints in English, whatever language the desktop program is set to.\n"
                "  --lang NAME (before or after the command) or %3=NAME shows the radio\n"
                "  messages (\"Reading completed.\", \"The model type is wrong.\" ...) from the language\n"
                "  file NAME.Ini instead, for example --lang Chinese. The option wins over the\n"
                "  variable; the tool's own lines, help and JSON stay English.\n\n"
                "Exit status:\n"
                "  0  done\n"
                "  1  the operation failed (the reason is on stderr)\n"
                "  2  usage error or invalid value (the reason is on stderr, nothing written)\n\n"
                "  diff and verify answer whether two images hold the same, as diff and cmp do:\n"
                "  0  the same\n"
                "  1  different\n"
                "  2  trouble: a file that cannot be read, no radio, a port that cannot be opened,\n"
                "     a usage error (the reason is on stderr)\n\n"
                "Environment:\n"
                "  %2=\"yyyy-MM-dd HH:mm:ss\"\n"
                "      fixes the time that is stored in a data file (the save time of its header\n"
                "      and the write stamp of a new image), so scripts can make reproducible files.\n"
                "  TQ6105_BACKUP_DIR=FOLDER\n"
                "      where every read and every write keeps a copy of the radio's memory\n"
                "      (default: the per-user data folder, tq6105/backups).\n"
                "  %3=NAME\n"
                "      the language of the radio messages, as --lang NAME.\n\n"
                "Files:\n"
                "  /usr/share/tq6105/NAME.Ini\n"
                "      the language files for --lang (a copy run from its build folder reads\n"
                "      them beside its binary).\n"
                "  ~/.local/share/tq6105/backups\n"
                "      the copies of the radios' memory kept by read and write, for 365 days.\n")
                .arg(QLatin1String(CliName), QLatin1String(ClockVariable), QLatin1String(LanguageVariable));
    return text;
}

} // namespace

int RunCli(const QStringList &arguments)
{
    // Options before the command belong to the tool; everything from the command on is
    // the command's to parse.
    QCommandLineParser parser;
    // Parsing stops at the first positional, so in "--lang X channels --json f" only --lang
    // belongs to the tool. "channels --json f" stays positional for the command to parse.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the name and version of the tool."));
    const QCommandLineOption language = LanguageOption();
    parser.addOptions({help, version, language});
    if (!parser.parse(QStringList{QString::fromLatin1(CliName)} + arguments))
        return UsageError(QString(), ParserErrorText(parser));
    // --version is answered before the language is chosen, so it works even when the language
    // variable names no file.
    if (parser.isSet(version)) {
        Out(QStringLiteral("%1 %2\n").arg(QLatin1String(CliName), QLatin1String(TQ_VERSION)));
        return ExitDone;
    }

    // The language comes first: every message after this point is in it. The option wins
    // over the variable; given after the command, the command's own parse applies it.
    const bool languageGiven = parser.isSet(language);
    // When the option is absent, an unset or empty variable gives English. The error names
    // whichever of the two the name came from.
    if (!ChooseCliLanguage(languageGiven ? parser.value(language) : qEnvironmentVariable(LanguageVariable),
                           languageGiven ? QStringLiteral("--lang") : QString::fromLatin1(LanguageVariable)))
        return ExitUsage;

    const QStringList args = parser.positionalArguments();
    // An explicit request prints help on stdout with ExitDone. No command at all prints the same
    // help on stderr with ExitUsage.
    if (parser.isSet(help) || args.value(0) == QLatin1String("help")) {
        Out(overallHelp());
        return ExitDone;
    }
    if (args.isEmpty()) {
        Err(overallHelp());
        return ExitUsage;
    }
    for (const TCliCommand &c : CliCommands()) {
        if (args.first() == QLatin1String(c.name)) {
            // The clock variable is checked only when a command runs, so help, version and an
            // unknown command ignore a bad value. A bad value stops the command before it starts,
            // with ExitUsage.
            if (!ApplyClockFromEnvironment())
                return ExitUsage;
            // The command name is removed; TCommandLine::parse adds the tool name back in front
            // for its own parser.
            return c.run(args.mid(1));
        }
    }
    return UsageError(QString(), TMessage(unknownCommand, {args.first()}));
}

int RunCliProgram(const QString &appPath, const QStringList &args)
{
    SetClock(nullptr);
    StartCore(appPath);
    return RunCli(args);
}
