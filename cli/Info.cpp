// info [--json] FILE: model, band, serial number, write time and the file header.

#include "CliSupport.h"
#include "Commands.h"

#include "lib/functions/SerialNumber.h"
#include "lib/model/RadioImage.h"

int RunInfo(const QStringList &args)
{
    TCommandLine cl(
        QStringLiteral("info"),
        QStringLiteral("Shows the model, band, serial number and write time of a data file, and what "
                       "its header says."));
    const auto json = cl.addOption(QStringLiteral("json"), QStringLiteral("Print one JSON object."));
    cl.addPositional(QStringLiteral("FILE"), QStringLiteral("The data file to read."));
    if (const auto done = cl.parse(args, 1, 1))
        return *done;

    const QString path = cl.positional().at(0);
    // One read gives the image, its model and what the header says.
    const std::optional<TParsedDataFile> file = ReadImageFile(path);
    // A file that cannot be read ends the command with status 1 and nothing on stdout.
    if (!file)
        return ExitFailed;
    // model is what the file was parsed as, while h is what its header states. Both are printed,
    // so a mismatch between them is visible.
    const TModelInfo &model = file->Model;
    const TDataFileHeader &h = file->Header;

    if (cl.isSet(json)) {
        TJsonObject header;
        // In JSON the header fields form a nested object under "header", while the top-level
        // model_code is the parsed model's.
        header.add("model_code", h.ModelCode).add("band_digits", h.BandDigits).add("saved", h.Saved);
        TJsonObject o;
        // The serial and the write time are taken from the image bytes, not from the header.
        o.add("model_code", model.ModelCode)
            .add("model", model.ModelName)
            .add("band", model.BandText)
            .add("serial", SerialText(file->Image))
            .add("write_time", StampText(file->Image))
            .add("header", header);
        Out(o.text() + u'\n');
        return ExitDone;
    }

    // The serial is shown between quotes so that leading or trailing spaces in it can be seen.
    Out(QStringLiteral("Model Type:      %1 (model code %2)\n"
                       "Frequency (MHz): %3\n"
                       "Serial Number:   \"%4\"\n"
                       "Write Time:      %5\n"
                       "File header:     model code %6, band digits %7, saved %8\n")
            .arg(model.ModelName, model.ModelCode, model.BandText, SerialText(file->Image),
                 StampText(file->Image), h.ModelCode, h.BandDigits, h.Saved));
    return ExitDone;
}
