// The desktop program: starts the session, shows the main window and runs until it closes.

#include "gui/app/Artwork.h"
#include "gui/app/MainFrm.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/print/ExportPdf.h"
#include "lib/file/Document.h"
#include "lib/session/Startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

long peakMemoryKb()
{
#ifdef Q_OS_UNIX
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        return usage.ru_maxrss;
#endif
    return -1;
}

// A windowed program on Windows has no console of its own: --help, --version and the PDF
// export print into the one it was started from, when there is one.
void UseParentConsole()
{
#ifdef Q_OS_WIN
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        FILE *stream = nullptr;
        freopen_s(&stream, "CONOUT$", "w", stdout);
        freopen_s(&stream, "CONOUT$", "w", stderr);
    }
#endif
}

// The program's options. The text after them (exit status, files) is shown by --help and
// ends up in the manual page, which is made from this help.
struct TOptions
{
    QCommandLineOption port{QStringLiteral("port"),
                            QStringLiteral("Use this serial port for this run only (not saved), for "
                                           "example /dev/ttyUSB0 or a simulated radio's /dev/pts/N."),
                            QStringLiteral("port")};
    QCommandLineOption report{QStringLiteral("startup-report"),
                              QStringLiteral("Print how long the start took and the peak memory, then "
                                             "quit (for the start-up benchmark).")};
    QCommandLineOption exportPdf{
        QStringLiteral("export-pdf"),
        QStringLiteral("Save the printout of the file (or of a fresh image) as a PDF "
                       "file and quit, without a window."),
        QStringLiteral("pdf")};

    explicit TOptions(QCommandLineParser &parser)
    {
        parser.setApplicationDescription(
            QStringLiteral("Programming software for the TQ6105 handheld radios.\n"
                           "Reads, edits, prints and writes the channels and "
                           "settings of a radio and keeps them in data files (*.dat)."));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOption(port);
        parser.addOption(report);
        parser.addOption(exportPdf);
        parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A data file (*.dat) to open."),
                                     QStringLiteral("[file]"));
    }
};

const char *const helpEpilog =
    "\nExit status:\n"
    "  0  the program was closed, or the PDF was saved\n"
    "  1  the PDF could not be made (the reason is on stderr), or an unknown option\n"
    "\nFiles:\n"
    "  ~/.config/tq6105/SysInfo.Ini\n"
    "      the serial port and the language, written when the program is closed; an\n"
    "      installed copy keeps them here and starts from the shipped defaults. A copy run\n"
    "      from its build folder keeps them beside its binary.\n"
    "  /usr/share/tq6105\n"
    "      the shipped defaults (SysInfo.Ini), the language files (English.Ini, Chinese.Ini)\n"
    "      and the help pages.\n"
    "  ~/.local/share/tq6105/backups\n"
    "      a copy of every radio's memory read or written, kept for 365 days.\n";

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::setApplicationName(QStringLiteral("tq6105"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TQ_VERSION));

    // The options are read before the window system is started, so that --help,
    // --version and a wrong option answer on a machine without a display.
    QCommandLineParser parser;
    const TOptions options(parser);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const bool parsed = parser.parse(arguments);
    const bool textOnly =
        parsed && (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version")) ||
                   parser.isSet(QStringLiteral("help-all")));
    // An option this parser does not know may be one of the window system's own
    // (-platform, -display ...), which only the application object takes out; without a
    // display there is none to take, and the error is told here.
    if (textOnly || (!parsed && !HasDisplay())) {
        UseParentConsole();
        QCoreApplication text(argc, argv);
        if (parsed && !parser.isSet(QStringLiteral("version"))) {
            std::fputs(qPrintable(parser.helpText() + QLatin1String(helpEpilog)), stdout);
            return 0;
        }
        parser.process(text); // prints the version, or the error, and exits
        return 1;
    }

    if (parsed && parser.isSet(options.exportPdf)) {
        UseParentConsole();
        UseOffscreenWithoutDisplay();
    }
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("tq6105"));
    QApplication::setWindowIcon(ApplicationIcon());
    parser.process(app); // again, without the window system's own options
    const QCommandLineOption &port = options.port;
    const QCommandLineOption &report = options.report;
    const QCommandLineOption &exportPdf = options.exportPdf;

    // The start-up steps that need no window come first.
    StartCore(QCoreApplication::applicationDirPath());
    if (parser.isSet(exportPdf)) {
        const QStringList files = parser.positionalArguments();
        return RunExportPdf(parser.value(exportPdf), files.isEmpty() ? QString() : files.constFirst());
    }
    InstallMessageBoxes();

    auto *mainWindow = new TfMainFrm;
    if (parser.isSet(port))
        mainWindow->SetPortOverride(parser.value(port));
    mainWindow->showMaximized();
    const qint64 shownMs = clock.elapsed();
    if (!parser.positionalArguments().isEmpty())
        ShowMessage(OpenDocument(mainWindow->Document(),
                                 QFileInfo(parser.positionalArguments().constFirst()).absoluteFilePath())
                        .Error());
    const qint64 openedMs = clock.elapsed();

    if (parser.isSet(report)) {
        QTimer::singleShot(0, &app, [&] {
            const qint64 eventsMs = clock.elapsed();
            // The editor windows rebuilt as after a read, New or Open.
            QElapsedTimer refresh;
            refresh.start();
            mainWindow->RefreshWindows();
            const double refreshMs = double(refresh.nsecsElapsed()) / 1e6;
            std::printf("shown_ms=%lld opened_ms=%lld events_ms=%lld peak_rss_kb=%ld refresh_ms=%.2f\n",
                        shownMs, openedMs, eventsMs, peakMemoryKb(), refreshMs);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }
    const int result = app.exec();
    delete mainWindow;
    return result;
}
