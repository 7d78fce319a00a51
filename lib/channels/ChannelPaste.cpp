/*
 * Copies channels to tab-separated text and pastes such text back into a document. ChannelsToText
 * writes a header line of column titles, then one line per channel for grid columns 2 to 11.
 * ReadChannelPaste splits pasted text into rows starting at channel first and checks each cell
 * through readRow. It collects refusals in Bad and range or tone notes in Cautions.
 * ApplyChannelPaste then writes all rows in one TImageEdit, but only when nothing was refused, and
 * PasteRefusedText and PasteCautionText turn the two lists into messages.
 */
#include "ChannelPaste.h"

#include "lib/channels/Channel.h"
#include "lib/channels/ChannelColumns.h"
#include "lib/codec/Decimal.h"
#include "lib/codec/Frequency.h"
#include "lib/codec/Tone.h"
#include "lib/lang/Language.h"
#include "lib/model/ImageEdit.h"

namespace {

// The channel number column stays off the clipboard, so each line carries 10 cells.
constexpr int FirstPasted = 2; // the grid's columns 2 to 11 travel on the clipboard
constexpr int PastedColumns = ChannelColumnCount - 1;

// Built-in English for the Editing keys, which EditingText hands to LanguageText.
const TBuiltInText builtInTexts[] = {
    {"PasteRefused", "Nothing was pasted. Cells that cannot be read:"},
    {"BadCell", "Channel %1, %2: \"%3\""},
    {"NoRx", "Channel %1: the row has no %2"},
    {"TooManyCells", "Channel %1: the row has more than %2 cells"},
    {"PastLastChannel", "The rows after channel %1 have no channel to go to."},
    {"PasteCautions", "Values pasted after a caution:"},
    {"CautionCell", "Channel %1, %2 %3: %4"},
    {"ToneBecame", "Channel %1, %2: %3 became %4"},
    {"OutsideBand", "Outside the band %1"},
    {"CutStep", "Cut Channels"},
    {"DeleteStep", "Delete Channels"},
    {"PasteStep", "Paste Channels"},
};

// Whether a tone cell holds only what a tone box lets the user type.
bool typableTone(const QString &text)
{
    for (const QChar ch : text) {
        if (!ch.isDigit() && ch != u'.' && !QStringLiteral("DINdin").contains(ch))
            return false;
    }
    return true;
}

// Whether the tone list's form of a typed tone is another tone than the one typed, not
// just another way of writing it ("67" for 67.0, "d023n" for D023N).
bool toneChanged(const QString &typed, const QString &tone)
{
    // The same text ignoring case, or two texts that read as the same decimal ("67" and "67.0"),
    // counts as unchanged. Anything else, including a text that does not parse, counts as changed.
    if (typed.compare(tone, Qt::CaseInsensitive) == 0)
        return false;
    const std::optional<double> a = ParseDecimal(typed);
    const std::optional<double> b = ParseDecimal(tone);
    return !(a && b && *a == *b);
}

// Whether a line of text holds only words: a spreadsheet's own header ("RX<TAB>TX").
bool wordsOnly(const QString &line)
{
    const QStringList cells = line.split(u'\t');
    // An empty first cell is never a header, however the rest of the line reads.
    if (cells.first().trimmed().isEmpty())
        return false;
    return std::none_of(cells.begin(), cells.end(),
                        [](const QString &cell) { return ParseFrequencyText(cell).has_value(); });
}

// One row of pasted cells for channel n: the field texts, or why a cell cannot be read.
QStringList readRow(const QStringList &cells, int n, const TModelInfo &model, const TGridTexts &texts,
                    QStringList *bad, QStringList *cautions)
{
    const QStringList defaults = NewChannelValues();
    QStringList fields;
    for (int c = FirstPasted; c <= ChannelColumnCount; ++c) {
        const TChannelColumn *col = ChannelColumn(c);
        const QString typed = cells.value(c - FirstPasted).trimmed();
        // A refused cell still appends an empty field, which keeps each field at index c - 2.
        const auto refuse = [&] {
            bad->append(EditingText("BadCell").arg(n).arg(texts.Title(c), typed));
            fields.append(QString());
        };
        switch (col->Kind) {
        case TColumnKind::Frequency: {
            // An empty TX takes the RX field already appended at index 0. An empty RX never
            // reaches here, because ReadChannelPaste refuses rows whose first cell is empty.
            if (typed.isEmpty()) {
                // A channel created in the grid transmits on its receive frequency.
                fields.append(col->Field == FieldTx ? fields.value(0) : QString());
                break;
            }
            const std::optional<double> mhz = ParseFrequencyText(typed);
            if (!mhz) {
                refuse();
                break;
            }
            // The value kept is the one HoldFrequencyInRange gives for the model's limits, aligned
            // to the step. A warning adds a caution, not a refusal.
            const TRangeResult held = HoldFrequencyInRange(*mhz, model.Limits());
            if (held.warned)
                cautions->append(EditingText("CautionCell")
                                     .arg(n)
                                     .arg(texts.Title(c), typed, RangeCautionText(held.caution)));
            fields.append(FormatFrequency(AlignToStep(held.value)));
            break;
        }
        case TColumnKind::Tone: {
            // An empty cell also ends up as no tone: it passes typableTone, and ChannelFieldText
            // turns it into the empty string.
            const bool noTone = typed.compare(texts.NoTone, Qt::CaseInsensitive) == 0 ||
                                typed.compare(QLatin1String(NoToneText), Qt::CaseInsensitive) == 0;
            if (!noTone && !typableTone(typed)) {
                refuse();
                break;
            }
            // ChannelFieldText returns a value for every text in a tone column, and the
            // dereference relies on that.
            const QString tone = *ChannelFieldText(c, noTone ? QString() : typed.toUpper(), {}, texts.NoTone);
            if (!noTone && toneChanged(typed, tone))
                cautions->append(EditingText("ToneBecame").arg(n).arg(texts.Title(c), typed, tone));
            fields.append(tone);
            break;
        }
        case TColumnKind::List: {
            // An empty list cell takes the new-channel default, for example "1" (High) for TX
            // Power.
            if (typed.isEmpty()) {
                fields.append(defaults.value(c - 1));
                break;
            }
            const std::optional<QString> value = ChannelFieldText(c, typed, texts.ItemsOf(c));
            if (value)
                fields.append(*value);
            else
                refuse();
            break;
        }
        case TColumnKind::Number:
            break;
        }
    }
    return fields;
}

// The part of the image an edit of these channels touches.
TImagePart partOf(int count)
{
    // One channel is recorded as a channel edit; more than one is recorded as an edit of the whole
    // image.
    return count == 1 ? TImagePart::Channel : TImagePart::All;
}

} // namespace

QString TGridTexts::Title(int c) const
{
    // A missing or empty window title falls back to the built-in one, and an invalid column gives
    // empty text.
    const QString t = Titles.value(c - 1);
    if (!t.isEmpty())
        return t;
    const TChannelColumn *col = ChannelColumn(c);
    return col ? QString::fromLatin1(col->Title) : QString();
}

QString ChannelsToText(const TImageBytes &image, const QList<int> &channels, const TGridTexts &texts)
{
    QStringList line;
    for (int c = FirstPasted; c <= ChannelColumnCount; ++c)
        line.append(texts.Title(c));
    QString out = line.join(u'\t') + u'\n';
    for (const int n : channels) {
        // An absent channel gives empty cells, a line of tabs alone. That line pastes back as an
        // empty row, which erases its channel.
        const std::optional<TChannelInfo> channel = DecodeChannel(image, n);
        line.clear();
        for (int c = FirstPasted; c <= ChannelColumnCount; ++c)
            line.append(ChannelCell(c, n, channel, texts.ItemsOf(c), texts.NoTone).Text);
        out += line.join(u'\t') + u'\n';
    }
    return out;
}

TChannelPaste ReadChannelPaste(const QString &text, int first, const TModelInfo &model,
                               const TGridTexts &texts)
{
    TChannelPaste paste;
    paste.First = first;
    // CRLF becomes LF. The empty piece after a final newline is dropped so that it does not erase
    // one more channel.
    QStringList lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (!lines.isEmpty()) {
        const QString head = lines.first().section(u'\t', 0, 0).trimmed();
        // Our own header, or a spreadsheet's: a first line of words where numbers belong.
        if (head.compare(texts.Title(FirstPasted), Qt::CaseInsensitive) == 0 ||
            head.compare(QLatin1String(ChannelColumn(FirstPasted)->Title), Qt::CaseInsensitive) == 0 ||
            wordsOnly(lines.first()))
            lines.removeFirst();
    }

    for (int i = 0; i < lines.size(); ++i) {
        const int n = first + i;
        // Rows past the model's last channel refuse the paste. For example, 5 lines pasted at
        // channel 126 of 128 stop at the fourth.
        if (n > model.ChannelCount) {
            paste.Bad.append(EditingText("PastLastChannel").arg(model.ChannelCount));
            break;
        }
        QStringList cells = lines.at(i).split(u'\t');
        // Trailing empty cells are dropped before counting, so spreadsheet padding does not count
        // against the 10-cell limit.
        while (!cells.isEmpty() && cells.last().trimmed().isEmpty())
            cells.removeLast();
        if (cells.isEmpty()) {
            paste.Rows.append(QStringList()); // an empty row erases its channel
            continue;
        }
        if (cells.size() > PastedColumns) {
            paste.Bad.append(EditingText("TooManyCells").arg(n).arg(PastedColumns));
            continue;
        }
        if (cells.first().trimmed().isEmpty()) {
            paste.Bad.append(EditingText("NoRx").arg(n).arg(texts.Title(FirstPasted)));
            continue;
        }
        paste.Rows.append(readRow(cells, n, model, texts, &paste.Bad, &paste.Cautions));
    }
    return paste;
}

bool ApplyChannelPaste(TRadioDocument &document, const TChannelPaste &paste, const QString &step,
                       QObject *source)
{
    // Nothing is written when any cell was refused or no row was read. Otherwise the whole paste
    // becomes one TImageEdit, anchored at First and committed once.
    if (!paste.Bad.isEmpty() || paste.Rows.isEmpty())
        return false;
    TImageEdit edit(document, partOf(int(paste.Rows.size())), paste.First, step, source);
    for (int i = 0; i < paste.Rows.size(); ++i) {
        const int n = paste.First + i;
        const QStringList &fields = paste.Rows.at(i);
        if (fields.isEmpty()) {
            SetChannelField(document, n, FieldRx, QString());
            continue;
        }
        // RX first, as the grid creates a channel; the record's other bytes stay.
        for (int c = FirstPasted; c <= ChannelColumnCount; ++c)
            SetChannelField(document, n, ChannelColumn(c)->Field, fields.at(c - FirstPasted));
    }
    return edit.Commit();
}

bool EraseChannels(TRadioDocument &document, const QList<int> &channels, const QString &step, QObject *source)
{
    if (channels.isEmpty())
        return false;
    // The edit is anchored at the first listed channel, and each channel is erased by writing an
    // empty RX.
    TImageEdit edit(document, partOf(int(channels.size())), channels.first(), step, source);
    for (const int n : channels)
        SetChannelField(document, n, FieldRx, QString());
    return edit.Commit();
}

QString EditingText(const char *key)
{
    return LanguageText(QStringLiteral("Editing"), key, builtInTexts);
}

QString PasteRefusedText(const TChannelPaste &paste)
{
    if (paste.Bad.isEmpty())
        return QString();
    return EditingText("PasteRefused") + u'\n' + paste.Bad.join(u'\n');
}

QString PasteCautionText(const TChannelPaste &paste)
{
    // Cautions are shown only when nothing was refused, never alongside refusals.
    if (paste.Cautions.isEmpty() || !paste.Bad.isEmpty())
        return QString();
    return EditingText("PasteCautions") + u'\n' + paste.Cautions.join(u'\n');
}

QString OutsideBandTip(double mhz, const TModelInfo &model)
{
    // The band limits are inclusive, so a frequency equal to BandMinFreq or BandMaxFreq gives no
    // tip.
    if (mhz >= model.BandMinFreq && mhz <= model.BandMaxFreq)
        return QString();
    return EditingText("OutsideBand").arg(model.BandText);
}
