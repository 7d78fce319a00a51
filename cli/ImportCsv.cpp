// import-csv [--skip-invalid] [--rows LIST] [--first-channel N] FILE IN: sets channels of a
// data file from a CSV file.

#include "CliSupport.h"
#include "Commands.h"

#include "lib/file/DataFileLock.h"
#include "lib/interchange/ChannelCsv.h"
#include "lib/lang/Language.h"

namespace {

// %2 is filled with CsvRowCap, the highest Location value that --rows accepts.
constexpr TMessageKey badRows{
    "Cli", "BadRows", "--rows \"%1\" is not a list of Location values from 0 to %2, such as 0-7,12,40-43"};
// %2 is the channel count of the file's model, which is known only once the file is open.
constexpr TMessageKey badFirstChannel{"Cli", "BadFirstChannel",
                                      "--first-channel \"%1\" is not a channel number from 1 to %2"};

} // namespace

int RunImportCsv(const QStringList &args)
{
    TCommandLine cl(
        QStringLiteral("import-csv"),
        QStringLiteral(
            "Sets channels of a data file from the rows of a CSV file; the other channels keep what they "
            "hold. The file may come from export-csv, another radio programming tool or a spreadsheet: "
            "columns are found by their header names, and files separated by ';' are read too. Each row "
            "goes to the channel its Location names, unless --first-channel places the rows in file order. "
            "Every row is checked first; when any row is invalid, nothing is written and every invalid row "
            "is listed on stderr with its line number (exit status 2). Cautions (a frequency outside the "
            "band, or moved down onto the channel raster, columns the file lacks) are listed on stderr "
            "too. FILE is rewritten only when the import changed it."));
    const auto skip = cl.addOption(
        QStringLiteral("skip-invalid"),
        QStringLiteral(
            "Import the valid rows and still list the invalid ones; with --first-channel, rows that "
            "do not fit on the channels left are left out and listed as well."));
    const auto rowsOption = cl.addOption(
        QStringLiteral("rows"),
        QStringLiteral("Take only the rows with these Location values, as the file numbers them, for "
                       "example 0-7,12,40-43. They are taken in file order. A file holds no more than "
                       "100000 rows, so the values go from 0 to 100000."),
        QStringLiteral("LIST"));
    const auto firstOption = cl.addOption(
        QStringLiteral("first-channel"),
        QStringLiteral(
            "Place the rows taken on channels N, N+1, ... in file order, whatever their Location."),
        QStringLiteral("N"));
    cl.addPositional(QStringLiteral("FILE"), QStringLiteral("The data file to change."));
    cl.addPositional(QStringLiteral("IN"), QStringLiteral("The CSV file to read."));
    cl.setWritesFile();
    if (const auto done = cl.parse(args, 2, 2))
        return *done;

    TCsvImportOptions options;
    options.SkipInvalid = cl.isSet(skip);
    // --rows is checked before the file is locked and opened, so a bad list fails with nothing
    // locked or read. An empty optional from ParseLocationList is what marks the list as bad.
    if (const auto rows = cl.given(rowsOption)) {
        options.Locations = ParseLocationList(*rows);
        if (!options.Locations)
            return UsageError(cl.command(), TMessage(badRows, {*rows, QString::number(CsvRowCap)}));
    }
    // --first-channel is kept as text here because its range, 1 to the model's channel count, is
    // known only after the file is read.
    const std::optional<QString> firstText = cl.given(firstOption);

    const QString path = cl.positional().at(0);
    // The lock lives to the end of the function, so every early return below releases it.
    const TDataFileLock lock(path); // held from reading the file to saving it
    TRadioDocument document;
    if (!HoldsLock(lock) || !OpenDataFile(document, path))
        return ExitFailed;
    const int channelCount = document.Model().ChannelCount;
    if (firstText) {
        bool ok = false;
        // Blanks around the number are forgiven and only decimal is read: " 12 " gives 12, while
        // "0x0C" or "abc" leaves ok false. With a 16-channel model, 17 fails the range check.
        options.FirstChannel = firstText->trimmed().toInt(&ok, 10);
        if (!ok || options.FirstChannel < 1 || options.FirstChannel > channelCount)
            return UsageError(cl.command(),
                              TMessage(badFirstChannel, {*firstText, QString::number(channelCount)}));
    }
    QString text, why;
    // The CSV is read only after every option has been checked. Its failure text goes to stderr as
    // it is, with status 1.
    if (!ReadCsvFile(cl.positional().at(1), &text, &why)) {
        Err(why + u'\n');
        return ExitFailed;
    }

    const TCsvImport r = ImportChannelsCsv(document, text, options);
    // A usage complaint from the importer ends the command before any caution is printed or
    // anything is saved.
    if (!r.Usage.isEmpty())
        return UsageError(cl.command(), r.Usage);
    for (const QString &line : CsvIssueLines(r.Plan.Cautions))
        PrintCaution(line);
    if (const QString refusal = CsvImportRefusalText(r); !refusal.isEmpty())
        Err(refusal + u'\n');
    // When no row was imported, the file is not saved and the status is 2, the status the help
    // gives for invalid rows.
    if (r.Imported == 0)
        return ExitUsage;
    // Rows that only restate what the channels already hold leave Changed false. The file then
    // keeps its bytes, yet the count below still reports those rows.
    if (r.Changed && !SaveDataFile(document, path))
        return ExitFailed;
    // The count goes to stderr like the cautions, which leaves stdout empty.
    Err(InterchangeText(r.Imported == 1 ? "ImportedOne" : "Imported").arg(r.Imported) + u'\n');
    return ExitDone;
}
