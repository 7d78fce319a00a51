// channels [--json] FILE: the present channels, as the channel grid shows them.

#include "CliSupport.h"
#include "Commands.h"

#include "lib/channels/Channel.h"
#include "lib/channels/ChannelColumns.h"

namespace {

// The scripts' view of a channel: tones empty for none, the on/off functions as
// booleans (on when their active-low bit is clear), power and bandwidth as the grid's texts.
TJsonObject channelJson(int n, const TChannelInfo &c)
{
    // Column 1 is left out here, unlike channelRow, which starts at 1; the object carries the
    // channel number n under "channel" instead. Every other column adds one key, so the keys
    // follow the order of the column numbers.
    TJsonObject o;
    o.add("channel", n);
    // Columns are numbered from 1, and ChannelColumnCount is the last one, so the bound is
    // inclusive.
    for (int col = 2; col <= ChannelColumnCount; ++col) {
        const TChannelColumn &column = *ChannelColumn(col);
        const TChannelCell cell = ChannelCell(col, n, c);
        // Exactly one of three forms is chosen per column. A tone column gives the decoded tone
        // text. A list column whose flag is active-low gives a boolean, true only when the cell's
        // raw value is "0". Any other column gives the cell's display text.
        if (column.Kind == TColumnKind::Tone)
            // The tone as the grid shows it, whatever the bytes hold; empty for none.
            o.add(column.Key, column.Field == FieldDecode ? c.decode : c.encode);
        else if (column.Kind == TColumnKind::List && FlagActiveLow(FlagBitOf(column.Field)))
            o.add(column.Key, cell.Value == QLatin1String("0"));
        else
            o.add(column.Key, cell.Text);
    }
    return o;
}

// One display text per column, from 1 to ChannelColumnCount: the row that the plain-text table
// lines up under the titles.
QStringList channelRow(int n, const TChannelInfo &c)
{
    QStringList row;
    for (int col = 1; col <= ChannelColumnCount; ++col)
        row.append(ChannelCell(col, n, c).Text);
    return row;
}

} // namespace

// Prints only the channels that DecodeChannel returns, either as JSON or as an aligned text table.
// A file that cannot be read gives ExitFailed; ReadImageFile has already printed the reason.
int RunChannels(const QStringList &args)
{
    TCommandLine cl(QStringLiteral("channels"),
                    QStringLiteral("Shows the channels of a data file that hold a receive frequency, as the "
                                   "channel grid shows them."));
    const auto json = cl.addOption(QStringLiteral("json"),
                                   QStringLiteral("Print a JSON array with one object per present channel."));
    cl.addPositional(QStringLiteral("FILE"), QStringLiteral("The data file to read."));
    // Exactly one positional argument is required. A returned value is the exit code after --help,
    // a --lang failure or a usage error.
    if (const auto done = cl.parse(args, 1, 1))
        return *done;
    const std::optional<TParsedDataFile> file = ReadImageFile(cl.positional().at(0));
    if (!file)
        return ExitFailed;

    if (cl.isSet(json)) {
        QList<TJsonObject> items;
        // Channels for which DecodeChannel gives nothing are skipped. A file with no present
        // channel therefore prints an array with no items.
        for (int n = 1; n <= file->Model.ChannelCount; ++n)
            if (const auto c = DecodeChannel(file->Image, n))
                items.append(channelJson(n, *c));
        Out(JsonArray(items) + u'\n');
        return ExitDone;
    }

    QStringList titles;
    for (const TChannelColumn &col : ChannelColumns())
        titles.append(QString::fromLatin1(col.Title));
    QList<QStringList> rows{titles};
    for (int n = 1; n <= file->Model.ChannelCount; ++n)
        if (const auto c = DecodeChannel(file->Image, n))
            rows.append(channelRow(n, *c));
    // Each column's width is the longest text in that column, the title included. For example, a
    // title of 2 characters over values of up to 9 characters gives the column 9.
    QList<qsizetype> widths(rows.first().size(), 0);
    for (const QStringList &r : rows)
        for (qsizetype i = 0; i < r.size(); ++i)
            widths[i] = std::max(widths[i], r[i].size());
    QString text;
    for (const QStringList &r : rows) {
        QStringList cells;
        for (qsizetype i = 0; i < r.size(); ++i)
            cells.append(r[i].leftJustified(widths[i]));
        // Cells are padded to their column's width and joined by two blanks. trimmed then drops
        // the padding of the last cell, so lines carry no trailing blanks.
        text += cells.join(QStringLiteral("  ")).trimmed() + u'\n';
    }
    Out(text);
    return ExitDone;
}
