/*
 * Describes each channel grid column once and converts between a decoded channel and cell texts.
 * ChannelCell turns a TChannelInfo into a shown text and a hidden value. ChannelFieldText turns
 * typed or pasted text into the text SetChannelField expects. WriteNewChannel uses
 * NewChannelValues to fill a fresh record field by field.
 */
#include "ChannelColumns.h"

#include "lib/codec/Frequency.h"
#include "lib/codec/Tone.h"

namespace {

// The item index equals the flag bit's value: Low 0 and High 1, Wide 0 and Narrow 1, Yes 0 and No
// 1. This matches the active-low scan add, compander, scrambler and busy lock bits.
const QStringList powerItems{QStringLiteral("Low"), QStringLiteral("High")};
const QStringList widthItems{QStringLiteral("Wide"), QStringLiteral("Narrow")};
const QStringList yesNoItems{QStringLiteral("Yes"), QStringLiteral("No")};

QString noToneOr(const QString &noTone)
{
    return noTone.isEmpty() ? QString::fromLatin1(NoToneText) : noTone;
}

} // namespace

const std::vector<TChannelColumn> &ChannelColumns()
{
    static const std::vector<TChannelColumn> columns{
        {"Channel No.", 70, 2, TColumnKind::Number, -1, {}, "", "channel"},
        {"RX Frequency", 90, 3, TColumnKind::Frequency, FieldRx, {}, "", "rx"},
        {"TX Frequency", 90, 3, TColumnKind::Frequency, FieldTx, {}, "", "tx"},
        {"QT/DQT Dec", 80, 3, TColumnKind::Tone, FieldDecode, {}, "cbQT", "decode"},
        {"QT/DQT Enc", 80, 3, TColumnKind::Tone, FieldEncode, {}, "cbDQT", "encode"},
        {"TX Power", 60, 2, TColumnKind::List, FieldPower, powerItems, "cbfsgl", "power"},
        {"W/N", 60, 2, TColumnKind::List, FieldBandwidth, widthItems, "cbkz", "bandwidth"},
        {"Scan Add", 60, 2, TColumnKind::List, FieldScanAdd, yesNoItems, "cbHave", "scan_add"},
        {"Compander", 60, 2, TColumnKind::List, FieldCompander, yesNoItems, "cbHave", "compander"},
        {"Scrambler", 60, 2, TColumnKind::List, FieldScrambler, yesNoItems, "cbHave", "scrambler"},
        {"Busy Lock", 60, 2, TColumnKind::List, FieldBusyLock, yesNoItems, "cbHave", "busy_lock"},
    };
    return columns;
}

const TChannelColumn *ChannelColumn(int c)
{
    // Columns are numbered from 1, so column c is entry c - 1; 0 and anything past 11 give
    // nullptr.
    if (c < 1 || c > ChannelColumnCount)
        return nullptr;
    return &ChannelColumns()[size_t(c - 1)];
}

int ChannelColumnByKey(const QString &key)
{
    // A linear, case-sensitive match on Key; 0 means no column.
    for (int c = 1; c <= ChannelColumnCount; ++c)
        if (key == QLatin1String(ChannelColumn(c)->Key))
            return c;
    return 0;
}

TChannelCell ChannelCell(int c, int n, const std::optional<TChannelInfo> &channel, const QStringList &items,
                         const QString &noTone)
{
    const TChannelColumn *col = ChannelColumn(c);
    if (!col)
        return {};
    // The number column shows n even for an absent channel; its hidden value "1" marks that the
    // channel is present.
    if (col->Kind == TColumnKind::Number)
        return {QString::number(n), channel ? QStringLiteral("1") : QString()};
    if (!channel)
        return {};
    switch (col->Kind) {
    case TColumnKind::Frequency:
        if (col->Field == FieldRx)
            return {FormatFrequency(channel->rx), {}};
        return {channel->tx ? FormatFrequency(*channel->tx) : QString(), {}};
    case TColumnKind::Tone: {
        const QString &tone = col->Field == FieldDecode ? channel->decode : channel->encode;
        return {tone.isEmpty() ? noToneOr(noTone) : tone, {}};
    }
    case TColumnKind::List: {
        // For example, the TX Power column reads bits[3], and a 1 shows items[1] or "High" with
        // value "1". The window's items are used only when the list reaches that index.
        const int bit = channel->bits[FlagBitOf(col->Field)];
        const QStringList &shown = items.size() > bit ? items : col->Items;
        return {shown.value(bit), QString::number(bit)};
    }
    case TColumnKind::Number:
        break;
    }
    return {};
}

std::optional<QString> ChannelFieldText(int c, const QString &text, const QStringList &items,
                                        const QString &noTone)
{
    const TChannelColumn *col = ChannelColumn(c);
    if (!col)
        return std::nullopt;
    const QString t = text.trimmed();
    switch (col->Kind) {
    case TColumnKind::Number:
        return std::nullopt;
    case TColumnKind::Frequency:
        return t;
    case TColumnKind::Tone:
        // An empty, no-tone or "None" text becomes the empty string, the no-tone form that
        // SetChannelField takes.
        if (t.isEmpty() || t == noToneOr(noTone) ||
            t.compare(QLatin1String(NoToneText), Qt::CaseInsensitive) == 0)
            return QString();
        return NormaliseTone(t);
    case TColumnKind::List:
        if (t == QLatin1String("0") || t == QLatin1String("1"))
            return t;
        // The given items are tried before the built-in ones, each without regard to case, so
        // "narrow" in W/N gives "1".
        for (const QStringList *list : {&items, &col->Items})
            for (int i = 0; i < list->size(); ++i)
                if (t.compare(list->at(i), Qt::CaseInsensitive) == 0)
                    return QString::number(i);
        return std::nullopt;
    }
    return std::nullopt;
}

QStringList NewChannelValues()
{
    // No tones, High, Wide, and scan add, compander, scrambler and busy lock off.
    return {QStringLiteral("1"), QString(),           QString(),           QString(),
            QString(),           QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"),
            QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
}

void WriteNewChannel(TRadioDocument &document, int n, const QString &rx, const QString &tx)
{
    // The grid stores the new row cell by cell, columns 2 to 11 in order.
    const QStringList values = NewChannelValues();
    // RX is written before TX and the rest, and TX falls back to rx when tx is empty.
    SetChannelField(document, n, FieldRx, rx);
    SetChannelField(document, n, FieldTx, tx.isEmpty() ? rx : tx);
    // The loop starts at column 4 because columns 2 and 3 are written above, and it reads
    // values.at(c - 1) because index 0 is column 1. Columns 4 and 5 get empty tones, and no column
    // writes flag bits 1 or 7.
    for (int c = 4; c <= ChannelColumnCount; ++c)
        SetChannelField(document, n, ChannelColumn(c)->Field, values.at(c - 1));
}
