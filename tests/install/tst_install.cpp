// What the package installs besides the programs, checked in the build tree: the shell
// completion, the manual pages made from --help, the data file type, and --version and
// --help answering without a display.

#include "CliRunner.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"

#include "lib/file/DataFile.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs a program without a display: no DISPLAY, WAYLAND_DISPLAY or Qt platform.
CliRun runWithoutDisplay(const QString &program, const QStringList &args)
{
    // Starts from the whole current environment, so PATH and everything else still reach the
    // program; only the three display variables are taken out.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these, a Qt program that tries to open a window has no display or platform to reach,
    // so the run shows whether the program answers without one.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    return RunProgram(program, args, env);
}

QString readText(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty string, so a missing page fails the startsWith
    // and contains checks later instead of stopping here.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The option names ("--rx") a command's --help lists.
QStringList optionsOf(const char *command)
{
    // Only the command's --help output is used; its exit code is not checked.
    const CliRun r =
        runWithoutDisplay(QStringLiteral(TQ_CLI_EXE), {QLatin1String(command), QStringLiteral("--help")});
    QStringList names;
    // Matches lines indented by spaces, with an optional short form first, and captures the long
    // name: "  -r, --rx <MHz>" gives "--rx" and "  --help" gives "--help". MultilineOption makes ^
    // match at each line's start, and being static the pattern is compiled once for all commands.
    static const QRegularExpression option(QStringLiteral("^ +(?:-\\w, )?(--[a-z0-9-]+)"),
                                           QRegularExpression::MultilineOption);
    for (auto it = option.globalMatch(r.out); it.hasNext();)
        names.append(it.next().captured(1));
    return names;
}

} // namespace

// bash is found once in initTestCase; when it is empty, the completion tests skip instead of
// failing.
class TestInstall : public QObject
{
    Q_OBJECT

    QString bash;

    // What the completion offers for the words typed so far (the last one is being
    // completed), as bash would call it on Tab.
    QStringList complete(const QStringList &words)
    {
        // Each word is wrapped in single quotes so an empty word still takes its place in
        // COMP_WORDS: {"tq6105-cli", ""} becomes ('tq6105-cli' '') with COMP_CWORD 1.
        QStringList quoted;
        for (const QString &w : words)
            quoted.append(u'\'' + w + u'\'');
        // The first arg fills %1 and %2 and the second fills %3; printf's %s is no arg marker and
        // is left alone. A completion file that fails to source makes bash exit with 9.
        const QString script = QStringLiteral("source '%1' || exit 9\n"
                                              "COMP_WORDS=(%2)\nCOMP_CWORD=%3\n"
                                              "_tq6105_cli\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n")
                                   .arg(QStringLiteral(TQ_COMPLETION), quoted.join(u' '))
                                   .arg(words.size() - 1);
        QProcess p;
        // --norc keeps the user's own startup file out, so only the sourced completion decides
        // what is offered.
        p.start(bash, {QStringLiteral("--norc"), QStringLiteral("-c"), script});
        // A timeout or any nonzero exit returns one marker entry holding stderr, so the comparison
        // that follows fails and shows that text.
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return {QStringLiteral("<bash failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()))};
        // SkipEmptyParts drops the final newline's empty piece and, when COMPREPLY is empty, the
        // single empty line printf prints then, so no offers gives an empty list.
        return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    // findExecutable gives an empty string when bash is not on PATH.
    void initTestCase() { bash = QStandardPaths::findExecutable(QStringLiteral("bash")); }

    void completionOffersEveryCommand()
    {
        if (bash.isEmpty())
            QSKIP("no bash on this system");
        QStringList commands;
        for (const TCliCommand &c : CliCommands())
            commands.append(QLatin1String(c.name));
        // An empty last word asks for everything allowed first; each command must be among the
        // offers, and extra offers do not fail the check.
        QStringList offered = complete({QStringLiteral("tq6105-cli"), QString()});
        for (const QString &c : commands)
            QVERIFY2(offered.contains(c),
                     qPrintable(c + QStringLiteral(" not offered: ") + offered.join(u' ')));
        // A prefix must narrow the offers to exactly one command.
        QCOMPARE(complete({QStringLiteral("tq6105-cli"), QStringLiteral("exp")}), QStringList{"export-csv"});
        // After --lang and its value the command is still the next word.
        offered = complete({QStringLiteral("tq6105-cli"), QStringLiteral("--lang"), QStringLiteral("English"),
                            QStringLiteral("ch")});
        QCOMPARE(offered, QStringList{"channels"});
    }

    // Each command's options, as its own --help lists them, so an option added to a
    // command is offered without touching the completion.
    void completionOffersEachCommandsOptions()
    {
        if (bash.isEmpty())
            QSKIP("no bash on this system");
        for (const TCliCommand &c : CliCommands()) {
            const QStringList expected = optionsOf(c.name);
            // Requiring --help in every list also catches a pattern that matched nothing, for
            // example when the help could not be run.
            QVERIFY2(expected.contains(QStringLiteral("--help")), c.name);
            // A current word of "--" asks for the command's options.
            const QStringList offered = complete({QStringLiteral("tq6105-cli"), QLatin1String(c.name), "--"});
            for (const QString &o : expected)
                QVERIFY2(offered.contains(o), qPrintable(QLatin1String(c.name) + u' ' + o));
        }
        // A value that is no file gets no file names; a file argument does.
        QCOMPARE(complete({QStringLiteral("tq6105-cli"), QStringLiteral("set-channel"),
                           QStringLiteral("--rx"), QString()}),
                 QStringList());
        QTemporaryDir dir;
        // Opening for writing creates the empty file; the unnamed QFile closes it at the end of
        // the statement.
        QFile(dir.filePath(QStringLiteral("site.dat"))).open(QIODevice::WriteOnly);
        // The ports are what "PROGRAM ports" lists, its first column.
        const QString fake = dir.filePath(QStringLiteral("tq6105-cli"));
        QFile script(fake);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script answers only "ports", printing two lines, one with a tab and a description;
        // the completion must run the first word as the program and keep each line's text before
        // the tab.
        script.write(
            "#!/bin/sh\n[ \"$1\" = ports ] && printf '/dev/ttyUSB0\\tUSB serial\\n/dev/ttyACM1\\n'\n");
        script.close();
        // Owner execute permission lets the completion run the script directly.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(complete({fake, QStringLiteral("read"), QStringLiteral("--port"), QString()}),
                 QStringList({"/dev/ttyUSB0", "/dev/ttyACM1"}));
        // "H" must complete to the single power value starting with it.
        QCOMPARE(complete({QStringLiteral("tq6105-cli"), QStringLiteral("set-channel"),
                           QStringLiteral("--power"), QStringLiteral("H")}),
                 QStringList{"High"});
        // A partial path completes to the file in the directory, so a file argument gets file
        // names.
        QCOMPARE(complete({QStringLiteral("tq6105-cli"), QStringLiteral("channels"),
                           dir.filePath(QStringLiteral("si"))}),
                 QStringList{dir.filePath(QStringLiteral("site.dat"))});
    }

    // The pages are made from --help: every command, each with every option its help
    // lists, and the exit statuses and files.
    void manualPagesFollowTheHelp()
    {
        const QString cli = readText(QStringLiteral(TQ_MAN_DIR "/tq6105-cli.1"));
        QVERIFY(cli.startsWith(QStringLiteral(".\\\" Made from")));
        QVERIFY(cli.contains(QStringLiteral(".SH NAME\ntq6105-cli \\- ")));
        QVERIFY(cli.contains(QStringLiteral(".SH \"EXIT STATUS\"")));
        QVERIFY(cli.contains(QStringLiteral(".SH \"FILES\"")));
        for (const TCliCommand &c : CliCommands()) {
            // Each command has its own .SS subsection; at > 0 also rejects a match at position 0.
            const int at = cli.indexOf(QStringLiteral(".SS \"%1\"").arg(QLatin1String(c.name)));
            QVERIFY2(at > 0, c.name);
            // The section runs to the next .SS, or to the end of the page for the last one, where
            // mid with -1 takes the rest.
            const int end = cli.indexOf(QStringLiteral(".SS"), at + 1);
            const QString section = cli.mid(at, end < 0 ? -1 : end - at);
            // o is a copy so replace may change it; roff writes hyphens as \-, so "--rx" is looked
            // for as "\-\-rx".
            for (QString o : optionsOf(c.name))
                QVERIFY2(section.contains(o.replace(QStringLiteral("-"), QStringLiteral("\\-"))),
                         qPrintable(QLatin1String(c.name) + u' ' + o));
        }
        const QString gui = readText(QStringLiteral(TQ_MAN_DIR "/tq6105.1"));
        for (const char *text : {".SH \"OPTIONS\"", "\\-\\-port", "\\-\\-export\\-pdf", ".SH \"EXIT STATUS\"",
                                 ".SH \"FILES\"", "SysInfo.Ini"})
            QVERIFY2(gui.contains(QLatin1String(text)), text);
        const QString sim = readText(QStringLiteral(TQ_MAN_DIR "/tq6105-sim.1"));
        for (const char *text : {"\\-\\-fault", "\\-\\-link", ".SH \"EXIT STATUS\""})
            QVERIFY2(sim.contains(QLatin1String(text)), text);
    }

    // groff reads every page without a warning.
    void manualPagesFormatCleanly()
    {
        const QString man = QStandardPaths::findExecutable(QStringLiteral("man"));
        if (man.isEmpty())
            QSKIP("no man on this system");
        for (const char *page : {"tq6105.1", "tq6105-cli.1", "tq6105-sim.1"}) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // A fixed width and locale make the formatting the same whatever terminal or language
            // runs the test.
            env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
            env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
            p.setProcessEnvironment(env);
            // -l formats the given file instead of looking a page up by name, and --warnings makes
            // groff report problems on stderr, where any text fails the check.
            p.start(man, {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                          QStringLiteral("-l"), QStringLiteral(TQ_MAN_DIR "/") + QLatin1String(page)});
            QVERIFY(p.waitForFinished(30000));
            const QString err = QString::fromUtf8(p.readAllStandardError());
            QVERIFY2(p.exitCode() == 0 && err.isEmpty(), qPrintable(QLatin1String(page) + u'\n' + err));
            // The rendered heading must be in the output, so the page was really formatted and not
            // just accepted.
            QVERIFY(p.readAllStandardOutput().contains("EXIT STATUS"));
        }
    }

    void versionAndHelpWithoutDisplay_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("name");
        QTest::newRow("tq6105") << QStringLiteral(TQ_GUI_EXE) << "tq6105";
        QTest::newRow("tq6105-sim") << QStringLiteral(TQ_SIM_EXE) << "tq6105-sim";
        QTest::newRow("tq6105-cli") << QStringLiteral(TQ_CLI_EXE) << "tq6105-cli";
    }

    void versionAndHelpWithoutDisplay()
    {
        QFETCH(QString, program);
        QFETCH(QString, name);
        const CliRun version = runWithoutDisplay(program, {QStringLiteral("--version")});
        QCOMPARE(version.code, 0);
        // TQ_VERSION is joined to " " at compile time, so the expected line is the program name, a
        // space, the version and a newline.
        QCOMPARE(version.out, name + QStringLiteral(" " TQ_VERSION "\n"));
        const CliRun help = runWithoutDisplay(program, {QStringLiteral("--help")});
        QCOMPARE(help.code, 0);
        QVERIFY2(help.out.contains(QStringLiteral("--version")) &&
                     help.out.contains(QStringLiteral("Exit status:")),
                 qPrintable(help.out));
        // An unknown option must end with a nonzero code and name the option on stderr.
        const CliRun wrong = runWithoutDisplay(program, {QStringLiteral("--no-such-option")});
        QVERIFY2(wrong.code != 0 && wrong.err.contains(QStringLiteral("no-such-option")),
                 qPrintable(wrong.err));
    }

    // The data file type matches a data file by its start and size, whatever its name,
    // and nothing else that merely ends in .dat.
    void dataFileTypeMatchesByContent()
    {
        QTemporaryDir dir;
        // The temporary directory serves as the data directory holding mime/packages/tq6105.xml;
        // XDG_DATA_HOME points inside it too, so the user's own definitions stay out. Both are set
        // before the database below is made.
        const QString packages = dir.filePath(QStringLiteral("mime/packages"));
        QVERIFY(QDir().mkpath(packages));
        QVERIFY(QFile::copy(QStringLiteral(TQ_MIME_XML), packages + QStringLiteral("/tq6105.xml")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(dir.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));

        // A full-size file filled with 0xFF and starting "P6105", and a copy starting "P5105",
        // must both match; one byte short, "P7105" at the start, or a file of only 'P' must not.
        QByteArray uhf(DataFileSize, char(0xFF));
        uhf.replace(0, 5, "P6105");
        QByteArray vhf = uhf;
        vhf.replace(0, 5, "P5105");
        const QList<QPair<QByteArray, bool>> cases = {{uhf, true},
                                                      {vhf, true},
                                                      {uhf.left(DataFileSize - 1), false},
                                                      {QByteArray(uhf).replace(1, 4, "7105"), false},
                                                      {QByteArray(DataFileSize, 'P'), false}};
        QMimeDatabase db;
        int n = 0;
        // The names end in .bin and MatchContent is used, so only the bytes can give the type.
        for (const auto &[bytes, ours] : cases) {
            const QString path = dir.filePath(QStringLiteral("radio%1.bin").arg(n++));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            f.close();
            const QString type = db.mimeTypeForFile(path, QMimeDatabase::MatchContent).name();
            QCOMPARE(type == QLatin1String("application/x-tq6105-data"), ours);
        }
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed here either.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
