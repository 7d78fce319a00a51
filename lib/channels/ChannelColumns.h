#pragma once

// How the channel grid, the channel edit form, the command line and the printout show a
// channel: one table of columns, with the list texts, the field each column writes and
// the defaults of a channel created from a typed receive frequency.

#include "lib/channels/Channel.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

enum class TColumnKind {
    Number,    // the channel number; hidden value "1" when the channel is present
    Frequency, // typed in MHz
    Tone,      // a tone list: "None", CTCSS tones, DCS codes
    List,      // a two-item list whose index is the value of a flag bit
};

// One column of the channel grid (columns 1 to 11; column 0 of the grid is hidden).
struct TChannelColumn
{
    const char *Title; // built-in title
    int Width;         // built-in width in pixels
    int Align;         // 1 left, 2 centre, 3 right
    TColumnKind Kind;
    int Field;            // the SetChannelField kind it writes; -1 for the channel number
    QStringList Items;    // the list's items in index order (List only)
    const char *ListName; // the grid's in-cell list (object name); "" when typed or fixed
    const char *Key;      // the name scripts use for it
};

// The 11 columns, column 1 first.
const std::vector<TChannelColumn> &ChannelColumns();
constexpr int ChannelColumnCount = 11;
// Grid column c (1 to 11), or nullptr.
const TChannelColumn *ChannelColumn(int c);
// The column that a script name stands for, or 0.
int ChannelColumnByKey(const QString &key);

// Flag bits 0, 4, 5, 6 and 7 are active low: the function is on when the bit is clear.
constexpr bool FlagActiveLow(int bit)
{
    return bit == 0 || bit >= 4;
}
// Bit 7 of the flag byte is Whisper; only the channel edit form writes it, always 1.
constexpr int WhisperBit = 7;
// The flag bit a flag field kind writes.
constexpr int FlagBitOf(int field)
{
    return field - FieldBusyLock;
}

// What a cell shows: the shown text and the hidden value.
struct TChannelCell
{
    QString Text;
    QString Value;
};

// The cell of column c for channel n, decoded as c. An absent channel gives the channel
// number alone. items are the list's shown items (the window's translation); empty takes
// the built-in ones. noTone is the no-tone text; empty takes "None".
TChannelCell ChannelCell(int c, int n, const std::optional<TChannelInfo> &channel,
                         const QStringList &items = {}, const QString &noTone = {});

// The text SetChannelField takes for a cell of column c showing text. Lists take an item's
// text (the given items or the built-in ones, any case) or the index "0"/"1"; tone columns
// take the no-tone text, "None" or empty for no tone, otherwise the text normalised as the
// tone lists do; frequency columns take the text as it is. Nothing when a list text is no
// item, or for the channel number column.
std::optional<QString> ChannelFieldText(int c, const QString &text, const QStringList &items = {},
                                        const QString &noTone = {});

// Creates channel n as the grid does from a typed receive frequency: RX, TX (the given
// one, or RX when empty), no tones, High, Wide, and scan add, compander, scrambler and
// busy lock off. Flag bits 1 and 7 and the unused bytes keep their values. The texts are
// frequency texts as already entered (range-checked and on the raster).
void WriteNewChannel(TRadioDocument &document, int n, const QString &rx, const QString &tx = QString());
// The hidden values of columns 1 to 11 of a channel created so (index 0 = column 1).
QStringList NewChannelValues();
