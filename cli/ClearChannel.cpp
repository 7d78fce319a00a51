// clear-channel FILE N: erases one channel.

#include "CliSupport.h"
#include "Commands.h"

#include "lib/channels/Channel.h"
#include "lib/file/DataFileLock.h"
#include "lib/model/ImageEdit.h"

// The channel number is checked before the file is touched, so a bad N exits with ExitUsage and
// nothing is written. The lock is taken before the file is read.
int RunClearChannel(const QStringList &args)
{
    TCommandLine cl(QStringLiteral("clear-channel"),
                    QStringLiteral("Erases channel N of a data file: all 16 bytes of its record become FF."));
    cl.addPositional(QStringLiteral("FILE"), QStringLiteral("The data file to edit."));
    cl.addPositional(QStringLiteral("N"), QStringLiteral("Channel number, 1 to 16."));
    cl.setWritesFile();
    if (const auto done = cl.parse(args, 2, 2))
        return *done;
    const std::optional<int> n = ChannelArgument(cl.command(), cl.positional().at(1));
    if (!n)
        return ExitUsage;

    const QString path = cl.positional().at(0);
    const TDataFileLock lock(path); // held from reading the file to saving it
    TRadioDocument document;
    // Short-circuit order: without the lock, HoldsLock prints why and the file is never opened.
    if (!HoldsLock(lock) || !OpenDataFile(document, path))
        return ExitFailed;
    {
        // The edit lives only inside this block, so it ends before SaveDataFile runs. Its label
        // names the channel, for example "Clear Channel 3".
        TImageEdit edit(document, TImagePart::Channel, *n, QStringLiteral("Clear Channel %1").arg(*n));
        // Setting the receive frequency to empty text is what erases the channel here. The
        // channels command lists only channels that hold one.
        SetChannelField(document, *n, FieldRx, QString());
    }
    return SaveDataFile(document, path) ? ExitDone : ExitFailed;
}
