// diff [--json] A B: what differs between two data files, field by field.

#include "CliSupport.h"
#include "Commands.h"

#include "lib/interchange/ImageDiff.h"

// Exactly two positionals, A and B, are required. Whenever parse returns a status, the command
// stops with it before any file is read.
int RunDiff(const QStringList &args)
{
    TCommandLine cl(
        QStringLiteral("diff"),
        QStringLiteral("Compares two data files by what they mean rather than by their bytes: the model and "
                       "band, the serial number, every channel field (named and shown as \"channels\" shows "
                       "it) and every function setting (as \"settings\" shows it). Prints one line per "
                       "difference, for example \"channel 3 rx: 462.56250 -> 462.58750\" or "
                       "\"squelch_level: 5 -> 3\"."));
    cl.setExitStatus(
        QStringLiteral("Exit status, as diff and cmp: 0 the two files are equal in meaning; 1 they "
                       "differ; 2 trouble: a file cannot be read or is not a data file, or a usage "
                       "error."));
    const auto json = cl.addOption(
        QStringLiteral("json"),
        QStringLiteral("Print a JSON array with one object per difference: \"field\", \"a\", \"b\", and "
                       "\"channel\" for a channel's field (\"field\" is empty when the channel is present in "
                       "one file only)."));
    cl.addPositional(QStringLiteral("A"), QStringLiteral("The first data file."));
    cl.addPositional(QStringLiteral("B"), QStringLiteral("The second data file."));
    if (const auto done = cl.parse(args, 2, 2))
        return *done; // a usage error is ExitUsage, which is ExitTrouble
    // An unreadable file gives trouble (2), not 1, so a script never takes a failed read for a
    // difference. B is not read at all when A fails.
    const std::optional<TParsedDataFile> a = ReadImageFile(cl.positional().at(0));
    if (!a)
        return ExitTrouble;
    const std::optional<TParsedDataFile> b = ReadImageFile(cl.positional().at(1));
    if (!b)
        return ExitTrouble;

    // Only the two images are compared. The file headers are not passed, so files that differ only
    // in their header count as the same.
    const QList<TImageDifference> differences = DiffImages(a->Image, b->Image);
    if (cl.isSet(json)) {
        QList<TJsonObject> items;
        for (const TImageDifference &d : differences) {
            TJsonObject o;
            // Channel is 0 or less for fields outside the channels, such as a setting or the
            // serial, and then the key is left out. A channel field gives, say,
            // {"channel":3,"field":"rx","a":"462.56250","b":"462.58750"}.
            if (d.Channel > 0)
                o.add("channel", d.Channel);
            o.add("field", d.Field).add("a", d.Before).add("b", d.After);
            items.append(o);
        }
        Out(JsonArray(items) + u'\n');
    } else {
        for (const TImageDifference &d : differences)
            Out(d.Line() + u'\n');
    }
    // An empty list gives 0, although --json has still printed [] and the text form has printed
    // nothing.
    return differences.isEmpty() ? ExitSame : ExitDifferent;
}
