// Drives the desktop program's "Write to Several Radios" window without a user: writes a
// data file into the radios on the given ports and prints how long the run took, from
// Start to the summary line. bench/fleet runs it against simulated radios. With --shot,
// it also saves pictures of the window halfway through the run and at its end; with
// --compare, it shows the compare window for a second file instead and saves its picture.
//
// usage: bench_fleet_window [--lang NAME] [--verify] [--shot PREFIX] FILE PORT...
//        bench_fleet_window [--lang NAME] --compare OTHER --shot PREFIX FILE

#include "gui/interchange/Compare.h"
#include "gui/lang/MsgBox.h"
#include "gui/link/WriteMany.h"
#include "lib/file/DataFile.h"
#include "lib/lang/Language.h"
#include "lib/link/LinkSession.h"
#include "lib/link/Ports.h"
#include "lib/session/SessionSettings.h"
#include "lib/session/Startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption lang(QStringLiteral("lang"), QStringLiteral("Language file name."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption verify(QStringLiteral("verify"), QStringLiteral("Verify after writing."));
    const QCommandLineOption shot(QStringLiteral("shot"), QStringLiteral("Save pictures as PREFIX-*.png."),
                                  QStringLiteral("PREFIX"));
    const QCommandLineOption compare(QStringLiteral("compare"), QStringLiteral("Compare with this file."),
                                     QStringLiteral("OTHER"));
    parser.addOptions({lang, verify, shot, compare});
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty()) {
        std::fprintf(stderr,
                     "usage: bench_fleet_window [--lang NAME] [--verify] [--shot PREFIX] FILE PORT...\n");
        return 2;
    }

    StartCore(QCoreApplication::applicationDirPath() + u'/');
    if (parser.isSet(lang)) {
        Session().SetLangName(parser.value(lang));
        Session().SetLangIndex(1);
        LoadMessages(Session().LangName());
    }
    SetMsgBoxResponder([](const QString &, const QString &text, int kind) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return kind == MsgQuestion ? int(MsgNo) : int(MsgOk);
    });
    // The document the main window would hold.
    TRadioDocument document;
    if (const TStatus read = ReadDataFile(document, args.at(0)); !read) {
        std::fprintf(stderr, "message: %s\n", qPrintable(read.Error().Text()));
        return 1;
    }
    const QString prefix = parser.value(shot);

    if (parser.isSet(compare)) {
        const TResult<TParsedDataFile> other = LoadDataFile(parser.value(compare));
        if (!other) {
            std::fprintf(stderr, "message: %s\n", qPrintable(other.Error().Text()));
            return 1;
        }
        TfCompare window(document.Image(), other->Image, args.at(0), parser.value(compare), false);
        window.show();
        QTimer::singleShot(300, &window, [&] {
            window.grab().save(prefix + QStringLiteral("-compare.png"));
            window.accept();
        });
        window.exec();
        return 0;
    }

    // Only the ports given are listed.
    SetPortFinder([] { return QList<TPortInfo>(); });
    TfWriteMany window(document);
    for (const QString &port : args.mid(1))
        window.AddPort(port);
    window.findChild<QLineEdit *>(QStringLiteral("edSerialStart"))->setText(QStringLiteral("SN0001"));
    Q_EMIT window.findChild<QLineEdit *>(QStringLiteral("edSerialStart"))
        ->textEdited(QStringLiteral("SN0001"));
    window.findChild<QCheckBox *>(QStringLiteral("chVerify"))->setChecked(parser.isSet(verify));
    window.resize(720, 150 + 32 * int(args.size()));
    window.show();

    QElapsedTimer clock;
    bool halfwayShot = prefix.isEmpty();
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, &window, [&] {
        if (!halfwayShot) {
            const auto *table = window.findChild<QTableWidget *>(QStringLiteral("tbRadios"));
            const auto *bar = qobject_cast<QProgressBar *>(table->cellWidget(0, TfWriteMany::ColProgress));
            if (bar && bar->value() >= TLinkSession::ProgressMax / 2) {
                halfwayShot = true;
                window.grab().save(prefix + QStringLiteral("-running.png"));
            }
        }
    });
    QObject::connect(window.Fleet(), &TFleetWrite::Finished, &window, [&] {
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        std::printf("%.3f %s\n", seconds, qPrintable(window.Summary()));
        std::fflush(stdout);
        QTimer::singleShot(100, &window, [&] {
            if (!prefix.isEmpty())
                window.grab().save(prefix + QStringLiteral("-done.png"));
            window.reject();
        });
    });
    QTimer::singleShot(200, &window, [&] {
        watch.start();
        clock.start();
        window.findChild<QPushButton *>(QStringLiteral("btStart"))->click();
    });
    window.exec();
    return 0;
}
