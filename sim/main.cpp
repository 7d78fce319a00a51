// tq6105-sim: a simulated radio on a pseudo-terminal, to try the program without a radio
// and to test it. The program opens the terminal as its serial port.

#include "RadioSim.h"

#include "lib/base/AtomicSave.h"
#include "lib/file/DataFile.h"
#include "lib/model/ImageMap.h"
#include "lib/model/MacType.h"
#include "lib/session/Startup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

// The radio the signal handler stops; null outside Run.
TRadioSim *runningRadio = nullptr;

// Only calls RequestStop, which sets a flag and writes one byte to the wake pipe.
void StopOnSignal(int)
{
    if (runningRadio)
        runningRadio->RequestStop();
}

void Fail(const QString &text)
{
    std::fprintf(stderr, "tq6105-sim: %s\n", qPrintable(text));
}

// The memory as a data file, with the header the program writes for its band and model.
bool SaveMemory(const QByteArray &memory, const QString &fileName)
{
    TImageBytes image{};
    // Copies the first RadioImageSize bytes of the radio's memory into the image, which assumes
    // memory holds at least that many.
    std::copy(memory.begin(), memory.begin() + RadioImageSize, image.begin());
    QString error;
    // BuildDataFile adds the header, and the file is written in one step, so a reader never sees
    // half a file.
    if (!SaveFileAtomically(fileName, BuildDataFile(image), &error)) {
        Fail(QStringLiteral("cannot save %1: %2").arg(fileName, error));
        return false;
    }
    std::fprintf(stderr, "tq6105-sim: saved the written memory to %s\n", qPrintable(fileName));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tq6105-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral(
            "A simulated TQ6105 radio on a pseudo-terminal. Point the program's serial port at the\n"
            "terminal (its path is printed as the first line, or use --link) and read or write\n"
            "as with a radio on a cable.\n\nFaults for --fault:\n") +
        TRadioSim::FaultHelp());
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption imageOption(QStringLiteral("image"),
                                         QStringLiteral("Start with the memory of this data file (*.dat) "
                                                        "instead of an erased radio."),
                                         QStringLiteral("FILE"));
    const QCommandLineOption modelOption(QStringLiteral("model-code"),
                                         QStringLiteral("The model code the radio reports (default 6105)."),
                                         QStringLiteral("CODE"), QStringLiteral("6105"));
    const QCommandLineOption linkOption(QStringLiteral("link"),
                                        QStringLiteral("Make PATH a symbolic link to the terminal instead of "
                                                       "printing its path."),
                                        QStringLiteral("PATH"));
    const QCommandLineOption baudOption(
        QStringLiteral("baud"),
        QStringLiteral("Pace the line at this speed (default 2400); 0 answers "
                       "at once."),
        QStringLiteral("N"), QStringLiteral("2400"));
    const QCommandLineOption saveOption(
        QStringLiteral("save"),
        QStringLiteral("After each completed write, save the radio's memory to "
                       "this data file."),
        QStringLiteral("FILE"));
    const QCommandLineOption onceOption(QStringLiteral("once"),
                                        QStringLiteral("Serve one session, then exit."));
    const QCommandLineOption faultOption(
        QStringLiteral("fault"),
        QStringLiteral("Inject a fault (listed above); may be given more than once."),
        QStringLiteral("KIND[@N]"));
    parser.addOptions(
        {imageOption, modelOption, linkOption, baudOption, saveOption, onceOption, faultOption});
    if (!parser.parse(QCoreApplication::arguments())) {
        Fail(parser.errorText());
        return 2;
    }
    // showVersion prints the version and exits the process.
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    // Help is printed by hand so the exit statuses can be added below Qt's text.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(parser.helpText() +
                              QStringLiteral("\nExit status:\n"
                                             "  0  stopped (SIGINT, SIGTERM or SIGHUP), or --once served its "
                                             "session\n"
                                             "  1  the terminal or the link could not be made, or the line "
                                             "failed\n"
                                             "  2  an unknown option or a wrong value\n")),
                   stdout);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        Fail(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));
        return 2;
    }

    TRadioSim radio;
    if (parser.isSet(imageOption)) {
        QFile file(parser.value(imageOption));
        if (!file.open(QIODevice::ReadOnly)) {
            Fail(QStringLiteral("cannot open %1: %2").arg(file.fileName(), file.errorString()));
            return 2;
        }
        // Reading one byte past DataFileSize means an oversized file shows up as a wrong size too.
        const QByteArray bytes = file.read(DataFileSize + 1);
        if (bytes.size() != DataFileSize) {
            Fail(QStringLiteral("%1 is not a data file: it holds %2 bytes, a data file holds %3")
                     .arg(file.fileName())
                     .arg(bytes.size())
                     .arg(DataFileSize));
            return 2;
        }
        // The header is skipped. SetMemory cuts or pads the rest to MemorySize.
        radio.SetMemory(bytes.mid(DataFileHeaderSize));
    }
    const QByteArray code = parser.value(modelOption).toLatin1();
    // Checked here because SetModelCode would silently cut or pad the code.
    if (code.size() != 4) {
        Fail(QStringLiteral("the model code must be four characters"));
        return 2;
    }
    radio.SetModelCode(code);
    bool baudOk = false;
    const int baud = parser.value(baudOption).toInt(&baudOk);
    if (!baudOk || baud < 0) {
        Fail(QStringLiteral("--baud takes a number, 0 or more"));
        return 2;
    }
    radio.SetBaud(baud);
    // Faults are added in the order given, and the first one that fails to parse ends the program
    // with status 2.
    for (const QString &text : parser.values(faultOption)) {
        TRadioSim::Fault fault;
        QString error;
        if (!TRadioSim::ParseFault(text, &fault, &error)) {
            Fail(error);
            return 2;
        }
        radio.AddFault(fault);
    }

    if (parser.isSet(saveOption)) {
        // Done only when saving is requested, before the callback can run.
        StartCore(QCoreApplication::applicationDirPath());
        const QString saveFile = parser.value(saveOption);
        // The file name is captured by value. The callback runs in the serving thread, which here
        // is this one, inside Run.
        radio.OnWritten = [saveFile](const QByteArray &memory) { SaveMemory(memory, saveFile); };
    }

    QString error;
    if (!radio.Open(&error)) {
        Fail(error);
        return 1;
    }
    const bool linked = parser.isSet(linkOption);
    if (linked && !radio.SetLink(parser.value(linkOption), &error)) {
        Fail(error);
        return 1;
    }
    // Flushed at once, so a process reading stdout through a pipe gets the path without waiting
    // for more output.
    const auto announce = [](const QString &path) {
        std::printf("%s\n", qPrintable(path));
        std::fflush(stdout);
    };
    if (!linked) {
        announce(radio.TerminalPath());
        // After each hang-up the new path is printed the same way. With --link, the link is
        // updated instead.
        radio.OnNewTerminal = announce;
    }

    runningRadio = &radio;
    // No SA_RESTART flag is set, so a signal interrupts pselect and Run sees the stop flag on its
    // next pass.
    struct sigaction action = {};
    action.sa_handler = StopOnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);

    const bool served = radio.Run(parser.isSet(onceOption), &error);
    // Cleared before radio goes out of scope, so a late signal does not reach a destroyed object.
    runningRadio = nullptr;
    if (!served) {
        Fail(error);
        return 1;
    }
    return 0;
}
