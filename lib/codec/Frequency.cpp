/*
 * Converts channel frequencies between typed text, MHz values and four BCD bytes, and applies the
 * entry rules. Typed text goes through ParseFrequencyText. EnterFrequency then holds the value to
 * the limits, moves it onto the raster and formats it. EncodeFrequency and DecodeFrequency store
 * and read the field. All rounding runs in whole 10 Hz units through toUnits.
 */
#include "Frequency.h"

#include "lib/codec/Decimal.h"

#include <cmath>

namespace {

// Frequency in units of 10 Hz, rounded half away from zero.
long long toUnits(double mhz)
{
    // For example, 446.5 MHz gives 44650000 units.
    return std::llround(mhz * 100000.0);
}

} // namespace

std::optional<double> ParseFrequencyText(const QString &text)
{
    QString t = text.trimmed();
    const int mhz = t.indexOf(QLatin1String("MHz"));
    if (mhz >= 0)
        t = t.left(mhz).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return ParseDecimal(t);
}

TFrequencyField EncodeFrequency(const QString &text)
{
    TFrequencyField f{0xFF, 0xFF, 0xFF, 0xFF};
    QString t = text;
    const int mhz = t.indexOf(QLatin1String("MHz"));
    if (mhz >= 0)
        t = t.left(mhz);
    if (t.isEmpty())
        return f;
    const std::optional<double> v = ParseFrequencyText(t);
    if (!v)
        return f;
    long long n = toUnits(*v);
    // Eight BCD digits hold at most 99999999 units, and the pairs are stored lowest first, so
    // 446.5 MHz (44650000) becomes the bytes 00 00 65 44.
    n = std::clamp(n, 0LL, 99999999LL);
    for (int i = 0; i < 4; ++i) {
        const int pair = int(n % 100);
        n /= 100;
        f[size_t(i)] = uint8_t(((pair / 10) << 4) | (pair % 10));
    }
    return f;
}

std::optional<double> DecodeFrequency(const uint8_t *bytes)
{
    long long n = 0;
    for (int i = 3; i >= 0; --i) {
        const int hi = bytes[i] >> 4;
        const int lo = bytes[i] & 0x0F;
        if (hi > 9 || lo > 9)
            return std::nullopt;
        n = n * 100 + hi * 10 + lo;
    }
    return double(n) / 100000.0;
}

QString FormatFrequency(double mhz)
{
    return QString::number(mhz, 'f', 5);
}

double AlignToStep(double mhz)
{
    const long long n = toUnits(mhz);
    // Whole-kHz values take the 5 kHz step and others the 6.25 kHz step. For example, 446.003 MHz
    // is 44600300 units: the step is 500 and the remainder 300, which gives 446.0.
    const long long step = (n % 100 == 0) ? 500 : 625;
    const long long r = n % step;
    if (r == 0)
        return mhz;
    return double(n - r) / 100000.0;
}

TRangeResult HoldFrequencyInRange(double v, const TFrequencyLimits &limits)
{
    TRangeResult r{v, TRangeCaution::None, false};
    // With a model range of 400-480 and a band of 450-470, 490 becomes 470 with ErrRange, while
    // 440 stays as it is with OutRange.
    if (v > limits.ModelMax) {
        r.value = limits.BandMax;
        r.caution = TRangeCaution::ErrRange;
    } else if (v < limits.ModelMin) {
        r.value = limits.BandMin;
        r.caution = TRangeCaution::ErrRange;
    } else if (v > limits.BandMax || v < limits.BandMin) {
        r.caution = TRangeCaution::OutRange;
    }
    r.warned = r.caution != TRangeCaution::None;
    return r;
}

TMessage RangeCautionMessage(TRangeCaution caution)
{
    switch (caution) {
    case TRangeCaution::ErrRange:
        return TMessage(CautionErrRange);
    case TRangeCaution::OutRange:
        return TMessage(CautionOutRange);
    case TRangeCaution::None:
        break;
    }
    return {};
}

QString RangeCautionText(TRangeCaution caution)
{
    return RangeCautionMessage(caution).Text();
}

QString EnterFrequency(double mhz, const TFrequencyLimits &limits, TMessage *caution)
{
    const TRangeResult r = HoldFrequencyInRange(mhz, limits);
    if (caution)
        *caution = RangeCautionMessage(r.caution);
    return FormatFrequency(AlignToStep(r.value));
}
