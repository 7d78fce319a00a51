// verify [--port PORT] FILE: compares what a radio holds with a data file.

#include "CliSupport.h"
#include "Commands.h"
#include "LinkCommand.h"
#include "RadioVerify.h"

#include "lib/interchange/ImageDiff.h"
#include "lib/link/RadioCompare.h"
#include "lib/link/ReadSession.h"

// Reads the radio back through a fresh read session, for verify here and for write --verify;
// VerifyRadio is handed the step that runs the link on the port under the label "Reading" and
// compares what comes back with the file's image.
TResult<TRadioCheck> ReadBackRadio(const QString &port, const TImageBytes &file)
{
    TReadSession session;
    return VerifyRadio(session, file,
                       [&] { return RunLinkSession(session, port, QStringLiteral("Reading")); });
}

// One line per difference DiffImages finds, taking the file's image as expected and the radio's as
// found, so each reads file -> radio.
QStringList FieldLines(const TRadioCheck &check)
{
    QStringList lines;
    for (const TImageDifference &d : DiffImages(check.Expected, check.Radio))
        lines.append(d.Line());
    return lines;
}

int RunVerify(const QStringList &args)
{
    TCommandLine cl(
        QStringLiteral("verify"),
        QStringLiteral("Reads the radio on the port and compares radio addresses 0x000 to 0x16F with "
                       "the data file, leaving out the model/band block (0x140-0x147) and the write "
                       "stamp (0x160-0x166), which every write rewrites. Prints each address that "
                       "differs, then the same differences field by field as \"diff\" shows them "
                       "(file -> radio)."));
    cl.setExitStatus(
        QStringLiteral("Exit status, as diff and cmp: 0 the radio holds the file's data; 1 it "
                       "holds other data; 2 trouble: the file cannot be read or is not a data file, "
                       "the port cannot be opened, the radio does not answer or cannot be read, "
                       "or a usage error."));
    const auto port = AddPortOption(cl);
    cl.addPositional(QStringLiteral("FILE"), QStringLiteral("The data file to compare with."));
    if (const auto done = cl.parse(args, 1, 1))
        return *done;
    // The port is settled before the file is read, so a usage error about it comes first.
    const QString portName = ChosenPort(cl, port);
    const std::optional<TParsedDataFile> file = ReadImageFile(cl.positional().at(0));
    // A file that cannot be read is trouble (2), kept apart from 1, which only means the radio
    // holds other data.
    if (!file)
        return ExitTrouble;

    // Why the radio could not be read is on stderr already.
    const TResult<TRadioCheck> check = ReadBackRadio(portName, file->Image);
    if (!check)
        return ExitTrouble;
    // Address lines come first, then the same differences by field, all on stdout; the summary
    // goes to stderr, so stdout holds nothing but differences.
    for (const QString &line : check->AddressLines + FieldLines(*check))
        Out(line + u'\n');
    Err(check->Summary().Text() + u'\n');
    return check->Same() ? ExitSame : ExitDifferent;
}
