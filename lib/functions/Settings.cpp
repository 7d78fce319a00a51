/*
 * Maps each user-visible setting to its byte in the settings block and reads, stores, defaults and
 * clamps those bytes. SettingsTable is the single list the lookups walk; each entry's encoding
 * decides whether a reader uses SettingIndex and SettingText or SettingChecked, and whether a
 * store writes an index or a flag. NormaliseSettings works by address rather than through the
 * table.
 */
#include "Settings.h"

#include "lib/model/ImageMap.h"
#include "lib/model/RadioDocument.h"

namespace {

// A byte above hi is replaced by fallback; bytes from 0 to hi stay as they are.
void keepRange(TImageBytes &image, int address, int hi, int fallback)
{
    if (image[size_t(address)] > hi)
        image[size_t(address)] = uint8_t(fallback);
}

QStringList numbers(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(QString::number(i));
    return out;
}

} // namespace

const std::vector<TSettingInfo> &SettingsTable()
{
    static const std::vector<TSettingInfo> table = {
        {"squelch_level", 0x131, TSettingEncoding::ListIndex, numbers(0, 9), "Squelch Level"},
        {"tx_time_out",
         0x133,
         TSettingEncoding::ListIndex,
         {"Off", "30", "60", "90", "120", "150", "180", "210", "240", "270", "300"},
         "TX Timeout"},
        {"voice", 0x120, TSettingEncoding::ListIndex, {"Off", "On"}, "Voice"},
        {"voice_annunciation",
         0x121,
         TSettingEncoding::ListIndex,
         {"English", "Chinese"},
         "Voice Annunciation"},
        {"scan", 0x122, TSettingEncoding::ListIndex, {"Off", "On"}, "Scan"},
        {"fm_function",
         0x129,
         TSettingEncoding::ListIndex,
         {"Off", "On"},
         "FM Function",
         {"Interdict", "Turn on"}},
        {"incept_alarm", 0x128, TSettingEncoding::ListIndex, {"Off", "On"}, "Incept Alarm"},
        {"epilogue", 0x12d, TSettingEncoding::ListIndex, {"Off", "Type-1", "Type-2"}, "Epilogue"},
        {"battery_save",
         0x12e,
         TSettingEncoding::ListIndex,
         {"Off", "1:1", "1:2", "1:3", "1:4"},
         "Battery Save"},
        {"whisper", 0x12f, TSettingEncoding::ListIndex, {"On", "Off"}, "Whisper"},
        {"side_key",
         0x132,
         TSettingEncoding::ListIndex,
         {"Off", "Monitor", "H/L Power", "Alarm"},
         "Side Key",
         {"", "Monmome"}},
        {"vox_gain_level", 0x124, TSettingEncoding::ListIndex, numbers(1, 9), "VOX Gain Level"},
        {"clew_voice", 0x130, TSettingEncoding::Bit0, {}, "Clew Voice"},
        {"high_vol_inhibit_tx", 0x127, TSettingEncoding::FlagByte, {}, "High Vol Inhibit TX"},
        {"low_vol_inhibit_tx", 0x126, TSettingEncoding::FlagByte, {}, "Low Vol Inhibit TX"},
        {"vox_function", 0x123, TSettingEncoding::FlagByte, {}, "VOX Function"},
        {"vox_inhibit_on_receive", 0x125, TSettingEncoding::FlagByte, {}, "VOX Inhibit on Receive"},
    };
    return table;
}

int SettingItemIndex(const TSettingInfo &s, const QString &value)
{
    // An exact match wins even over an earlier case-insensitive one; otherwise the current texts
    // are tried before the former ones, and empty former entries never match. For fm_function,
    // "interdict" matches no current item and finds index 0 through formerItems.
    const int exact = int(s.items.indexOf(value));
    if (exact >= 0)
        return exact;
    for (const QStringList *list : {&s.items, &s.formerItems}) {
        for (int i = 0; i < list->size(); ++i) {
            if (!list->at(i).isEmpty() && list->at(i).compare(value, Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -1;
}

const TSettingInfo *FindSetting(const QString &key)
{
    // Keys compare exactly, case included; an unknown key gives nullptr.
    for (const TSettingInfo &s : SettingsTable())
        if (key == QLatin1String(s.key))
            return &s;
    return nullptr;
}

QString SettingText(const TImageBytes &image, const TSettingInfo &s)
{
    const int i = SettingIndex(image, s);
    return i >= 0 ? s.items.at(i) : QString();
}

QString SettingShownText(const TImageBytes &image, const TSettingInfo &s)
{
    if (s.encoding != TSettingEncoding::ListIndex)
        return SettingChecked(image, s) ? QStringLiteral("true") : QStringLiteral("false");
    const QString text = SettingText(image, s);
    return text.isEmpty() ? QStringLiteral("(no item)") : text;
}

int SettingIndex(const TImageBytes &image, const TSettingInfo &s)
{
    const int v = image[size_t(s.address)];
    // The byte is the index itself; a byte past the last item, such as the 0xFF that
    // StoreSettingIndex writes for -1, gives -1, so a two-item list shows "(no item)" for 0xFF.
    return v < s.items.size() ? v : -1;
}

bool SettingChecked(const TImageBytes &image, const TSettingInfo &s)
{
    const uint8_t v = image[size_t(s.address)];
    // FlagByte counts only the value 1 as checked, so a byte of 2 reads unchecked, while Bit0
    // looks at bit 0 alone.
    return s.encoding == TSettingEncoding::Bit0 ? (v & 1) != 0 : v == 1;
}

void StoreSettingIndex(TRadioDocument &document, const TSettingInfo &s, int index)
{
    document.Bytes()[size_t(s.address)] = index < 0 ? 0xFF : uint8_t(index);
}

void StoreSettingChecked(TRadioDocument &document, const TSettingInfo &s, bool checked)
{
    uint8_t &byte = document.Bytes()[size_t(s.address)];
    if (s.encoding == TSettingEncoding::Bit0)
        byte = uint8_t((byte & 0xFE) | (checked ? 1 : 0));
    else
        byte = checked ? 1 : 0;
}

void WriteSettingsDefaults(TImageBytes &image)
{
    // The 20 bytes cover SettingsAddress to SettingsAddress + 19 in order.
    static const uint8_t defaults[20] = {1,    1,    0,    0, 4, 1,    1, 1, 0, 1,
                                         0xFF, 0xFF, 0xFF, 1, 4, 0xFF, 1, 5, 1, 6};
    for (int i = 0; i < 20; ++i)
        image[size_t(SettingsAddress + i)] = defaults[i];
}

void NormaliseSettings(TImageBytes &image)
{
    // The first four bytes and 0x125 to 0x129 keep only bit 0, so any value becomes 0 or 1.
    for (int a : {SettingsAddress, SettingsAddress + 1, SettingsAddress + 2, SettingsAddress + 3})
        image[size_t(a)] &= 1;
    keepRange(image, 0x124, 8, 4);
    for (int a : {0x125, 0x126, 0x127, 0x128, 0x129})
        image[size_t(a)] &= 1;
    // The byte at 0x12c holds two values, one per nibble, each kept only while it is at most 2; an
    // out-of-range nibble is cleared on its own. For 0x35 the low nibble 5 clears to give 0x30,
    // then the high nibble 3 clears to give 0x00.
    uint8_t v = image[size_t(0x12c)];
    if ((v & 0x0F) > 2)
        v &= 0xF0;
    if ((v >> 4) > 2)
        v &= 0x0F;
    image[size_t(0x12c)] = v;
    keepRange(image, 0x12d, 2, 0);
    keepRange(image, 0x12e, 4, 4);
    keepRange(image, 0x131, 9, 5);
    keepRange(image, 0x132, 3, 1);
    keepRange(image, 0x133, 30, 6);
}
