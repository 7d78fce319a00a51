// export-csv FILE [OUT]: the channels of a data file as CSV.

#include "CliSupport.h"
#include "Commands.h"

#include "lib/base/AtomicSave.h"
#include "lib/interchange/ChannelCsv.h"

#include <QDir>

int RunExportCsv(const QStringList &args)
{
    TCommandLine cl(
        QStringLiteral("export-csv"),
        QStringLiteral("Writes the channels of a data file as CSV, one row per channel that holds a receive "
                       "frequency, in the generic column layout that other radio programming tools and "
                       "spreadsheets read (Location, Name, Frequency, Duplex, Offset, Tone, ... DVCODE), "
                       "followed by the columns Compander, Scrambler and BusyLock (On/Off). Without OUT the "
                       "CSV goes to stdout."));
    cl.addPositional(QStringLiteral("FILE"), QStringLiteral("The data file to read."));
    cl.addPositional(QStringLiteral("OUT"), QStringLiteral("The CSV file to write (replaced as a whole)."),
                     QStringLiteral("[OUT]"));
    // FILE is required and OUT is optional, so one or two positionals are accepted.
    if (const auto done = cl.parse(args, 1, 2))
        return *done;
    // A CSV aimed at FILE itself would replace the data file with text, so that case is a usage
    // error raised before anything is read.
    if (cl.positional().size() == 2 && IsSameFile(cl.positional().at(0), cl.positional().at(1)))
        return UsageError(cl.command(), InterchangeText("SameFile").arg(cl.positional().at(1)));
    const std::optional<TParsedDataFile> file = ReadImageFile(cl.positional().at(0));
    // Here a bad data file gives 1, unlike diff, because export-csv answers no question.
    if (!file)
        return ExitFailed;

    // The radio description handed to the exporter comes from the model the file was parsed as,
    // not from any option.
    const QString csv = ExportChannelsCsv(file->Image, CsvRadioOf(file->Model));
    // Without OUT the CSV goes to stdout exactly as produced, with no newline added.
    if (cl.positional().size() < 2) {
        Out(csv);
        return ExitDone;
    }
    QString why;
    // The CSV is stored as UTF-8. On failure why holds the reason, which FileReasonText turns into
    // the message's text.
    if (!SaveFileAtomically(cl.positional().at(1), csv.toUtf8(), &why)) {
        Err(InterchangeText("CannotWrite")
                .arg(QDir::toNativeSeparators(cl.positional().at(1)), FileReasonText(why)) +
            u'\n');
        return ExitFailed;
    }
    return ExitDone;
}
