// write [--port PORT]... [--jobs N] [--serial-start TEXT] [--verify] [--force] [--json] FILE: writes a
// data file into one radio, or into several at once.

#include "CliSupport.h"
#include "Commands.h"
#include "LinkCommand.h"
#include "RadioVerify.h"
#include "WriteFleet.h"

#include "lib/functions/SerialNumber.h"
#include "lib/link/DocumentLink.h"
#include "lib/link/LinkMessages.h"
#include "lib/link/WriteSession.h"
#include "lib/model/ImageEdit.h"

#include <optional>

namespace {

// Writes the data file's image into the radio on the port, then reads it back when asked.
TRadioReport WriteOne(const QString &port, const TParsedDataFile &data, const std::optional<QString> &serial,
                      bool force, bool verify, bool printLines)
{
    // Port and Verify are filled in first, so every early return below still reports which radio
    // it was and whether a read back was asked for.
    TRadioReport report;
    report.Port = port;
    report.Verify = verify;
    TFleetOutcome &outcome = report.Outcome;
    // The image this radio gets, in a document of the command's own: the write renews
    // its model/band block and stamp there.
    TRadioDocument document;
    // The serial number is written into this command's own document, so the parsed data file is
    // left as it was.
    PutDataFile(document, data);
    if (serial) {
        TImageEdit edit(document, TImagePart::Serial, 0, QStringLiteral("Serial Number"));
        WriteSerialNumber(document, *serial);
    }
    // Taken after any --serial-start number is written, so the report shows the serial this radio
    // is given.
    report.Serial = SerialText(document.Image()).trimmed();
    // Copied before the session runs; a read back is compared with this image, and the model/band
    // block and stamp that the write renews are among the addresses the comparison leaves out.
    const TImageBytes file = document.Image();

    TWriteSession session;
    WriteFromDocument(session, document);
    // The question goes to stderr with the other messages; --force answers it.
    session.SetOtherModelQuestion([force](const TMessage &question) {
        Err(question.Text() + u'\n');
        return force;
    });
    outcome.Written = RunLinkSession(session, port, QStringLiteral("Writing"));
    if (!outcome.Written) {
        outcome.State = TRadioState::Failed;
        outcome.Failure = session.Failure();
        // A session that ends unwritten with no failure message is taken as the other-model
        // question answered No; TRadioReport::Text then tells the user to give --force.
        outcome.Declined = outcome.Failure.IsEmpty();
        // The session's failure is on stderr already; a declined radio is not.
        if (outcome.Declined)
            Err(report.Text() + u'\n');
        return report;
    }
    outcome.State = TRadioState::Done;
    // Without --verify a finished write is the whole outcome: State Done, Differences untouched.
    if (!verify)
        return report;

    // The read back compares the radio with the copy made before the write, not with the document
    // the session changed.
    const TResult<TRadioCheck> check = ReadBackRadio(port, file);
    if (!check) {
        outcome.State = TRadioState::Failed;
        outcome.Failure = check.Error();
        Err(MessageText(WriteText::WrittenNotReadBack) + u'\n');
        return report;
    }
    // Differences counts differing addresses; the radio counts as Done only when none differ, so a
    // write that landed but reads back different ends Failed.
    outcome.Differences = check->AddressLines.size();
    outcome.State = check->Same() ? TRadioState::Done : TRadioState::Failed;
    // Under --json the difference lines are held back, so stdout carries only the JSON array.
    if (printLines)
        for (const QString &line : check->AddressLines + FieldLines(*check))
            Out(line + u'\n');
    Err(check->Summary().Text() + u'\n');
    return report;
}

// --jobs: how many radios are written at one time.
std::optional<int> JobsArgument(const QString &text)
{
    // Trimmed base-10 whole number of 1 or more: " 4 " gives 4; "0", "-2", "3x", "" and a number
    // too large for int all give nothing.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok, 10);
    if (ok && n >= 1)
        return n;
    return std::nullopt;
}

} // namespace

int RunWrite(const QStringList &args)
{
    TCommandLine cl(
        QStringLiteral("write"),
        QStringLiteral(
            "Writes a data file into the radio on the port. A radio of the other model is refused unless "
            "--force is given. Given --port more than once, writes the file into every radio listed at "
            "the same time, each in a session of its own (at most %1 at once, or as --jobs says) that "
            "succeeds or fails on its own with its own backup, and prints one line per radio in --port "
            "order: the port, the serial number and the outcome. Exit status 0 when every radio succeeded, 1 "
            "when any failed.")
            .arg(TFleetWrite::DefaultAtOnce));
    const auto port = AddPortOption(cl, QStringLiteral("Give it once per radio."));
    const auto force =
        cl.addOption(QStringLiteral("force"),
                     QStringLiteral("Also write to a radio of the other model (answers Yes to \"%1\").")
                         .arg(MessageText(LinkText::OtherModel)));
    const auto serialStart = cl.addOption(
        QStringLiteral("serial-start"),
        QStringLiteral("Give the radios serial numbers in --port order, counting up from TEXT: SN0001, "
                       "SN0002, ... TEXT must end in digits; the number keeps its width. Each serial number "
                       "must be upper case, at most 16 characters of A-Z, 0-9 and blanks."),
        QStringLiteral("TEXT"));
    const auto verify = cl.addOption(
        QStringLiteral("verify"), QStringLiteral("Read each radio back after its write and compare it with "
                                                 "what was written, as the verify command does."));
    const auto jobs = cl.addOption(
        QStringLiteral("jobs"),
        QStringLiteral("Write at most N radios at one time (%1 unless given); the other ports wait for a "
                       "free place. N is a whole number of 1 or more.")
            .arg(TFleetWrite::DefaultAtOnce),
        QStringLiteral("N"));
    const auto json = cl.addOption(
        QStringLiteral("json"),
        QStringLiteral("Print a JSON array with one object per radio: \"port\", \"serial\", \"written\", "
                       "\"verified\" (null without --verify) and \"error\" (null when it succeeded)."));
    cl.addPositional(QStringLiteral("FILE"), QStringLiteral("The data file to write into the radios."));
    if (const auto done = cl.parse(args, 1, 1))
        return *done;

    // indexOf finds the first match, so with ports A, B, A the check at i = 2 finds A at 0 and
    // refuses A as given twice; names are compared exactly as typed.
    const QStringList ports = cl.values(port);
    for (int i = 0; i < ports.size(); ++i)
        if (ports.indexOf(ports.at(i)) != i)
            return UsageError(cl.command(), TMessage(WriteText::PortTwice, {ports.at(i)}));
    QStringList serials;
    if (const std::optional<QString> start = cl.given(serialStart)) {
        // At least one serial is made even when --port is given once or not at all, for the single
        // radio written below; with two ports and SN0001 the series is SN0001, SN0002.
        const TResult<QStringList> made = SerialSeries(start->trimmed(), std::max(1, int(ports.size())));
        if (!made)
            return UsageError(cl.command(), QStringLiteral("--serial-start ") + made.Error().Text());
        serials = *made;
    }
    // Only the several-radio path uses atOnce; a single write ignores --jobs once it has been
    // checked.
    int atOnce = TFleetWrite::DefaultAtOnce;
    if (const std::optional<QString> given = cl.given(jobs)) {
        const std::optional<int> n = JobsArgument(*given);
        if (!n)
            return UsageError(cl.command(), MessageText(WriteText::JobsWrong, {*given}));
        atOnce = *n;
    }
    const QString file = cl.positional().at(0);
    const std::optional<TParsedDataFile> data = ReadImageFile(file);
    if (!data)
        return ExitFailed;

    QList<TRadioReport> outcomes;
    // More than one --port runs the fleet engine; with one or none, ChosenPort settles the port
    // and the write runs here through WriteOne.
    if (ports.size() > 1) {
        TRadioDocument document;
        // The fleet takes the image and model from a document built from the data, and each
        // radio's serial comes from serials by position.
        PutDataFile(document, *data);
        outcomes = WriteFleet(document.Image(), document.Model(), ports, serials, cl.isSet(force),
                              cl.isSet(verify), atOnce);
        // A failed backup is reported on stderr with its port, whatever became of that radio's
        // write.
        for (const TRadioReport &o : outcomes)
            if (!o.Outcome.BackupFailure.IsEmpty())
                Err(o.Port + QStringLiteral(": ") + o.Outcome.BackupFailure.Text() + u'\n');
    } else {
        const QString portName = ChosenPort(cl, port);
        outcomes.append(WriteOne(portName, *data,
                                 serials.isEmpty() ? std::nullopt : std::optional(serials.first()),
                                 cl.isSet(force), cl.isSet(verify), !cl.isSet(json)));
    }

    bool allSucceeded = true;
    QList<TJsonObject> items;
    QString lines;
    for (const TRadioReport &o : outcomes) {
        // Succeeded needs the write and, under --verify, a read back that matched; one failed
        // radio makes the exit status 1.
        allSucceeded = allSucceeded && o.Succeeded();
        items.append(o.Json());
        lines += o.Line() + u'\n';
    }
    // --json prints the array even for a single radio; the one-line-per-radio text goes to stdout
    // only when several ports were given.
    if (cl.isSet(json))
        Out(JsonArray(items) + u'\n');
    else if (ports.size() > 1)
        Out(lines);
    return allSucceeded ? ExitDone : ExitFailed;
}
