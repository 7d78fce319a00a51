/*
 * Reads and writes channel records of a radio image, spaced 16 bytes apart from 0x010: RX
 * frequency at byte 0, TX at 4, decode and encode tones at 8 and 10, and flags at 12.
 */
#include "Channel.h"

#include "lib/codec/Frequency.h"
#include "lib/codec/Tone.h"
#include "lib/model/ImageEdit.h"
#include "lib/model/ImageMap.h"

void SetChannelField(TRadioDocument &document, int channel, int kind, const QString &text)
{
    if (channel < 1 || channel > document.Model().ChannelCount || kind < 0 || kind > FieldWhisper)
        return;
    uint8_t *rec = document.Bytes().data() + ChannelAddress(channel);
    switch (kind) {
    case FieldRx: {
        const TFrequencyField f = EncodeFrequency(text);
        std::copy(f.begin(), f.end(), rec);
        // A first byte of 0xFF means no frequency, so the whole record from byte 4 on becomes 0xFF
        // as well.
        if (f[0] == 0xFF)
            std::fill(rec + 4, rec + ChannelRecordSize, 0xFF);
        break;
    }
    case FieldTx: {
        const TFrequencyField f = EncodeFrequency(text);
        std::copy(f.begin(), f.end(), rec + 4);
        if (f[0] == 0xFF) {
            rec[10] = 0xFF;
            rec[11] = 0xFF;
        }
        break;
    }
    case FieldDecode:
    case FieldEncode: {
        const TToneField t = EncodeTone(text);
        std::copy(t.begin(), t.end(), rec + (kind == FieldDecode ? 8 : 10));
        break;
    }
    default: {
        // FieldPower (7) gives 1 << 3 = 0x08. Only the text "1" sets the bit; any other text
        // clears it.
        const uint8_t bit = uint8_t(1u << (kind - FieldBusyLock));
        if (text == QLatin1String("1"))
            rec[12] |= bit;
        else
            rec[12] &= uint8_t(~bit);
        break;
    }
    }
}

std::optional<TChannelInfo> DecodeChannel(const TImageBytes &image, int channel)
{
    // This is checked against ChannelTableSize, not a model's count, and bit 7 of the flag byte is
    // not decoded.
    if (channel < 1 || channel > ChannelTableSize)
        return std::nullopt;
    const uint8_t *rec = image.data() + ChannelAddress(channel);
    const std::optional<double> rx = DecodeFrequency(rec);
    if (!rx)
        return std::nullopt;
    TChannelInfo c;
    c.rx = *rx;
    c.tx = DecodeFrequency(rec + 4);
    c.decode = DecodeTone(rec + 8);
    c.encode = DecodeTone(rec + 10);
    for (int b = 0; b < 7; ++b)
        c.bits[b] = (rec[12] >> b) & 1;
    return c;
}
