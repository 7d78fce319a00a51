// write [--port PORT]... [--serial-start TEXT] [--verify] [--force] [--json] FILE: writes a
// data file into one radio, or into several at once.

#include "CliSupport.h"
#include "Commands.h"
#include "LinkCommand.h"
#include "RadioVerify.h"
#include "WriteFleet.h"

#include "functions/SerialNumber.h"
#include "lang/Language.h"
#include "link/DocumentLink.h"
#include "link/WriteSession.h"
#include "model/ImageEdit.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <optional>

namespace {

// Writes the data file's image into the radio on the port, then reads it back when asked.
TRadioOutcome WriteOne(const QString &port, const TParsedDataFile &data, const std::optional<QString> &serial,
                       bool force, bool verify, bool printLines)
{
    TRadioOutcome outcome;
    outcome.Port = port;
    // The image this radio gets, in a document of the command's own: the write renews
    // its model/band block and stamp there.
    TRadioDocument document;
    PutDataFile(document, data);
    if (serial) {
        TImageEdit edit(document, TImagePart::Serial, 0, QStringLiteral("Serial Number"));
        WriteSerialNumber(document, *serial);
    }
    outcome.Serial = SerialText(document.Image()).trimmed();
    const TImageBytes file = document.Image();

    SetCliQuestionAnswer(force ? MsgYes : MsgNo);
    TWriteSession session;
    WriteFromDocument(session, document);
    outcome.Written = RunLinkSession(session, port, QStringLiteral("Writing"));
    SetCliQuestionAnswer(MsgNo);
    if (!outcome.Written) {
        // Declining the question is no failure message of its own; say how to go on.
        outcome.Error = session.FailureReported()
                            ? LastCliMessage()
                            : QStringLiteral("Nothing was written: the radio is of another "
                                             "model. Give --force to write anyway.");
        if (!session.FailureReported())
            Err(outcome.Error + u'\n');
        outcome.Text = outcome.Error;
        if (verify)
            outcome.Verified = false;
        return outcome;
    }
    outcome.Text = myLanguage->WriteOk;
    if (!verify)
        return outcome;

    const TVerifyResult check = VerifyRadio(port, file);
    outcome.Verified = check.Same();
    // A radio whose read-back failed has been written all the same: the outcome says so,
    // as "written" does, so that nobody takes it for a radio that still holds its old data.
    const QString readBackFailed = QStringLiteral("The write finished, but the radio could not be read back");
    if (check.Read)
        outcome.Text = check.Summary;
    else if (check.Reason.isEmpty())
        outcome.Text = readBackFailed + u'.';
    else
        outcome.Text = readBackFailed + QStringLiteral(": ") + check.Reason;
    if (!check.Same())
        outcome.Error = outcome.Text;
    if (printLines)
        for (const QString &line : check.AddressLines + check.FieldLines)
            Out(line + u'\n');
    Err((check.Read ? check.Summary : readBackFailed + u'.') + u'\n');
    return outcome;
}

// The tool itself, to run one child per radio.
QString ToolProgram()
{
    const QString beside = QCoreApplication::applicationDirPath() + u'/' + QLatin1String(CliName);
    return QFileInfo(beside).isExecutable() ? beside : QCoreApplication::applicationFilePath();
}

} // namespace

int RunWrite(const QStringList &args)
{
    TCommandLine cl(
        QStringLiteral("write"),
        QStringLiteral(
            "Writes a data file into the radio on the port. A radio of the other model is refused unless "
            "--force is given. Given --port more than once, writes the file into every radio listed at "
            "the same time, each in a session of its own (at most %1 at once) that succeeds or fails on "
            "its own with its own backup, and prints one line per radio in --port order: the port, the "
            "serial number and the outcome. Exit status 0 when every radio succeeded, 1 when any failed.")
            .arg(MostRadiosAtOnce));
    const auto port = AddPortOption(cl, QStringLiteral("Give it once per radio."));
    const auto force =
        cl.addOption(QStringLiteral("force"),
                     QStringLiteral("Also write to a radio of the other model (answers Yes to \"%1\").")
                         .arg(myLanguage->Modforce));
    const auto serialStart = cl.addOption(
        QStringLiteral("serial-start"),
        QStringLiteral("Give the radios serial numbers in --port order, counting up from TEXT: SN0001, "
                       "SN0002, ... TEXT must end in digits; the number keeps its width. Each serial number "
                       "must be upper case, at most 16 characters of A-Z, 0-9 and blanks."),
        QStringLiteral("TEXT"));
    const auto verify = cl.addOption(
        QStringLiteral("verify"), QStringLiteral("Read each radio back after its write and compare it with "
                                                 "what was written, as the verify command does."));
    const auto json = cl.addOption(
        QStringLiteral("json"),
        QStringLiteral("Print a JSON array with one object per radio: \"port\", \"serial\", \"written\", "
                       "\"verified\" (null without --verify) and \"error\" (null when it succeeded)."));
    cl.addPositional(QStringLiteral("FILE"), QStringLiteral("The data file to write into the radios."));
    if (const auto done = cl.parse(args, 1, 1))
        return *done;

    const QStringList ports = cl.values(port);
    for (int i = 0; i < ports.size(); ++i)
        if (ports.indexOf(ports.at(i)) != i)
            return UsageError(cl.command(), QStringLiteral("port \"%1\" is given twice").arg(ports.at(i)));
    QStringList serials;
    if (const std::optional<QString> start = cl.given(serialStart)) {
        QString why;
        const std::optional<QStringList> made =
            SerialNumberSeries(start->trimmed(), std::max(1, int(ports.size())), &why);
        if (!made)
            return UsageError(cl.command(), QStringLiteral("--serial-start ") + why);
        serials = *made;
    }
    const QString file = cl.positional().at(0);
    const std::optional<TParsedDataFile> data = ReadImageFile(file);
    if (!data)
        return ExitFailed;

    QList<TRadioOutcome> outcomes;
    if (ports.size() > 1) {
        outcomes = WriteFleet(ToolProgram(), ports, serials, file, cl.isSet(force), cl.isSet(verify));
    } else {
        const QString portName = ChosenPort(cl, port);
        outcomes.append(WriteOne(portName, *data,
                                 serials.isEmpty() ? std::nullopt : std::optional(serials.first()),
                                 cl.isSet(force), cl.isSet(verify), !cl.isSet(json)));
    }

    bool allSucceeded = true;
    QList<TJsonObject> items;
    QString lines;
    for (const TRadioOutcome &o : outcomes) {
        allSucceeded = allSucceeded && o.Succeeded();
        items.append(o.Json());
        lines += o.Line() + u'\n';
    }
    if (cl.isSet(json))
        Out(JsonArray(items) + u'\n');
    else if (ports.size() > 1)
        Out(lines);
    return allSucceeded ? ExitDone : ExitFailed;
}
