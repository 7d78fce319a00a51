// import-csv [--skip-invalid] FILE IN: sets channels of a data file from a CSV file.

#include "CliSupport.h"
#include "Commands.h"

#include "file/DataFileLock.h"
#include "interchange/ChannelCsv.h"
#include "lang/Language.h"

int RunImportCsv(const QStringList &args)
{
    CommandLine cl(
        QStringLiteral("import-csv"),
        QStringLiteral(
            "Sets the channels that a CSV file lists (column Location) in a data file; the other channels "
            "keep what they hold. The file may come from export-csv, another radio programming tool or a "
            "spreadsheet: columns are found by their header names. Every row is checked first; when any "
            "row is invalid, nothing is written and every invalid row is listed on stderr with its line "
            "number (exit status 2). Cautions (a frequency outside the band, or moved down onto the "
            "channel raster) are listed on stderr too. FILE is rewritten only when the import changed it."));
    const auto skip = cl.addOption(QStringLiteral("skip-invalid"),
                                   QStringLiteral("Import the valid rows and still list the invalid ones."));
    cl.addPositional(QStringLiteral("FILE"), QStringLiteral("The data file to change."));
    cl.addPositional(QStringLiteral("IN"), QStringLiteral("The CSV file to read."));
    cl.setWritesFile();
    if (const auto done = cl.parse(args, 2, 2))
        return *done;
    const QString path = cl.positional().at(0);
    const TDataFileLock lock(path); // held from reading the file to saving it
    if (!lock.IsLocked() || !OpenDataFile(path))
        return ExitFailed;
    QString text, why;
    if (!ReadCsvFile(cl.positional().at(1), &text, &why)) {
        Err(why + u'\n');
        return ExitFailed;
    }

    const TCsvImport r = ImportChannelsCsv(text, cl.isSet(skip));
    for (const QString &line : CsvIssueLines(r.Cautions))
        Err(QStringLiteral("Caution: ") + line + u'\n');
    if (!r.Invalid.isEmpty())
        Err((r.Imported == 0 ? InterchangeText("NotImported") : InterchangeText("Skipped")) + u'\n' +
            CsvIssueLines(r.Invalid).join(u'\n') + u'\n');
    if (r.Imported == 0)
        return r.Invalid.isEmpty() ? int(ExitDone) : int(ExitUsage);
    if (r.Changed && !SaveDataFile(path))
        return ExitFailed;
    Err(InterchangeText("Imported").arg(r.Imported) + u'\n');
    return ExitDone;
}
