// info [--json] FILE: model, band, serial number, write time and the file header.

#include "CliSupport.h"
#include "Commands.h"

#include "app/All.h"
#include "file/DataFile.h"
#include "functions/SerialNumber.h"
#include "model/RadioImage.h"

#include <QFile>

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
    if (!OpenDataFile(path))
        return ExitFailed;
    QFile file(path);
    const TDataFileHeader h =
        ReadDataFileHeader(file.open(QIODevice::ReadOnly) ? file.read(DataFileHeaderSize) : QByteArray());

    if (cl.isSet(json)) {
        TJsonObject header;
        header.add("model_code", h.ModelCode).add("band_digits", h.BandDigits).add("saved", h.Saved);
        TJsonObject o;
        o.add("model_code", myAll->ModelCode)
            .add("model", myAll->ModelName)
            .add("band", myAll->BandText)
            .add("serial", SerialText(myAll->RadioImage))
            .add("write_time", StampText(myAll->RadioImage))
            .add("header", header);
        Out(o.text() + u'\n');
        return ExitDone;
    }

    Out(QStringLiteral("Model Type:      %1 (model code %2)\n"
                       "Frequency (MHz): %3\n"
                       "Serial Number:   \"%4\"\n"
                       "Write Time:      %5\n"
                       "File header:     model code %6, band digits %7, saved %8\n")
            .arg(myAll->ModelName, myAll->ModelCode, myAll->BandText, SerialText(myAll->RadioImage),
                 StampText(myAll->RadioImage), h.ModelCode, h.BandDigits, h.Saved));
    return ExitDone;
}
