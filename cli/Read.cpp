// read [--port PORT] FILE: reads a radio into a new data file.

#include "CliSupport.h"
#include "Commands.h"
#include "LinkCommand.h"

#include "lib/link/DocumentLink.h"
#include "lib/link/ReadSession.h"

int RunRead(const QStringList &args)
{
    TCommandLine cl(
        QStringLiteral("read"),
        QStringLiteral("Reads the radio on the port and saves what it holds as a data file. When the "
                       "read fails, the reason is on stderr and FILE is neither created nor changed."));
    const auto port = AddPortOption(cl);
    cl.addPositional(QStringLiteral("FILE"), QStringLiteral("The data file to write."));
    cl.setWritesFile();
    if (const auto done = cl.parse(args, 1, 1))
        return *done;
    // An empty name is passed on as it is, and the session then reports that no port is chosen.
    const QString portName = ChosenPort(cl, port);

    TRadioDocument document;
    TReadSession session;
    // ReadIntoDocument is given document before the session runs, and that same document is the
    // one saved afterwards.
    ReadIntoDocument(session, document);
    // FILE is saved only after the session has completed, so a failed read returns 1 and leaves
    // FILE neither created nor changed.
    if (!RunLinkSession(session, portName, QStringLiteral("Reading")))
        return ExitFailed;
    return SaveDataFile(document, cl.positional().at(0)) ? ExitDone : ExitFailed;
}
