#pragma once

// The command line of one command: its options and positional arguments, --help and
// --lang, and the check of the argument count.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

// The parser's error in the chosen language.
QString ParserErrorText(const QCommandLineParser &parser);

class TCommandLine
{
public:
    TCommandLine(const QString &command, const QString &description);

    void addPositional(const QString &name, const QString &description, const QString &syntax = QString());
    QCommandLineOption addOption(const QString &name, const QString &description,
                                 const QString &valueName = QString(),
                                 const QString &defaultValue = QString());
    // Adds a note on TQ6105_NOW to the help of a command that writes a file.
    void setWritesFile() { m_writesFile = true; }
    // Replaces the help's line on the exit status, for a command whose status means
    // something else than done, failed or usage error.
    void setExitStatus(const QString &text) { m_exitStatus = text; }

    // Parses the arguments. Returns nothing when the command should go on; otherwise the
    // exit code, after printing the help (--help) or a usage error. maxPositional -1
    // allows any number.
    std::optional<int> parse(const QStringList &args, int minPositional, int maxPositional);

    QString helpText() const;
    const QString &command() const { return m_command; }
    QStringList positional() const { return m_parser.positionalArguments(); }
    bool isSet(const QCommandLineOption &o) const { return m_parser.isSet(o); }
    QString value(const QCommandLineOption &o) const { return m_parser.value(o); }
    QStringList values(const QCommandLineOption &o) const { return m_parser.values(o); }
    // The option's value, or nothing when the option was not given.
    std::optional<QString> given(const QCommandLineOption &o) const;

private:
    QString m_command;
    QCommandLineParser m_parser;
    bool m_writesFile = false;
    QString m_exitStatus;
};

// The --lang option, before the command and after it: the language of the radio
// messages.
QCommandLineOption LanguageOption();
