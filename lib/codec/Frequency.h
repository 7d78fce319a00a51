#pragma once

#include "lib/lang/Language.h"
#include "lib/lang/Message.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

using TFrequencyField = std::array<uint8_t, 4>;

// Reads a typed number with the point as the only separator whatever the locale
// (ParseDecimal), ignoring surrounding blanks and an optional "MHz" suffix.
std::optional<double> ParseFrequencyText(const QString &text);

// Display text (or empty text) to the four BCD bytes, lowest digit pair first.
TFrequencyField EncodeFrequency(const QString &text);
// The field in MHz, or nothing when a nibble is not a decimal digit (0xFF: empty).
std::optional<double> DecodeFrequency(const uint8_t *bytes);
// MHz as "0.00000".
QString FormatFrequency(double mhz);
// Moves a frequency down onto the 5 kHz or 6.25 kHz channel raster.
double AlignToStep(double mhz);

// The limits a frequency entry is held to: the model's range, and the band inside it.
struct TFrequencyLimits
{
    double ModelMin = 0;
    double ModelMax = 0;
    double BandMin = 0;
    double BandMax = 0;
};

// Which caution a frequency entry earns: outside the model's range (corrected to the
// band's edge), or outside the band but inside the model's range (taken as it is).
enum class TRangeCaution { None, ErrRange, OutRange };

struct TRangeResult
{
    double value = 0;
    TRangeCaution caution = TRangeCaution::None;
    bool warned = false;
};
// Holds a frequency against the model and band limits and says which caution applies,
// without showing anything, so that an import can gather the cautions of many values.
TRangeResult HoldFrequencyInRange(double mhz, const TFrequencyLimits &limits);
// The two cautions, shown under the Caution caption.
inline constexpr const TMessageKey &CautionErrRange = LanguageKey::ErrRange;
inline constexpr const TMessageKey &CautionOutRange = LanguageKey::OutRange;
// The message of a caution; empty for none.
TMessage RangeCautionMessage(TRangeCaution caution);
// The message table's text of a caution; empty for none.
QString RangeCautionText(TRangeCaution caution);

// What the channel editors do with a typed, parseable frequency: the range check,
// the raster, then the display text. The caution the value earned, if any, goes to
// caution, for the caller to show.
QString EnterFrequency(double mhz, const TFrequencyLimits &limits, TMessage *caution = nullptr);
