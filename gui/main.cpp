// The desktop program: starts the session, shows the main window and runs until it closes.

#include "app/Artwork.h"
#include "app/MainFrm.h"
#include "app/Maindb.h"
#include "file/Document.h"
#include "lang/MessageBoxes.h"
#include "print/ExportPdf.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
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

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    if (WantsExportPdf(argc, argv))
        UseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tq6105"));
    QApplication::setApplicationVersion(QStringLiteral(TQ_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("tq6105"));
    QApplication::setWindowIcon(ApplicationIcon());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Programming software for the TQ6105 handheld radios."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Use this serial port for this run only (not saved), for "
                                                 "example /dev/ttyUSB0 or a simulated radio's /dev/pts/N."),
                                  QStringLiteral("port"));
    const QCommandLineOption report(QStringLiteral("startup-report"),
                                    QStringLiteral("Print how long the start took and the peak memory, then "
                                                   "quit (for the start-up benchmark)."));
    const QCommandLineOption exportPdf(
        QStringLiteral("export-pdf"),
        QStringLiteral("Save the printout of the file (or of a fresh image) as a PDF "
                       "file and quit, without a window."),
        QStringLiteral("pdf"));
    parser.addOption(port);
    parser.addOption(report);
    parser.addOption(exportPdf);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A data file (*.dat) to open."),
                                 QStringLiteral("[file]"));
    parser.process(app);

    fMaindb = new TfMaindb(QCoreApplication::applicationDirPath(), &app);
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
        TDocument::Instance()->Open(QFileInfo(parser.positionalArguments().constFirst()).absoluteFilePath());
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
