#pragma once

#include "lib/model/ImageBytes.h"

class TRadioDocument;

#include <QString>
#include <QStringList>

#include <vector>

// How a setting is held in its byte of the settings block (0x120 to 0x133).
enum class TSettingEncoding {
    ListIndex, // the byte is the index of the shown list item
    FlagByte,  // checked when the byte equals 1; stores 1 or 0
    Bit0,      // bit 0 of the byte; storing keeps bits 1 to 7
};

// One user-visible function setting, as the Optional, Key and Vox Function windows
// show it. key is the name scripts use for it.
struct TSettingInfo
{
    const char *key;
    int address;
    TSettingEncoding encoding;
    QStringList items; // list texts in list order (ListIndex only)
    const char *caption;
    // Texts earlier versions gave some items, index for index ("" where the text is the
    // same), so that a script written for them still works.
    QStringList formerItems = {};
};

// Every edited setting, in the order the command-line tool lists them.
const std::vector<TSettingInfo> &SettingsTable();
const TSettingInfo *FindSetting(const QString &key);
// The item of a list setting a value names: its text exactly, else its text or a former
// text without regard to case; -1 when none.
int SettingItemIndex(const TSettingInfo &s, const QString &value);

// The shown item text of a list setting in an image, or "" when the byte has no item.
QString SettingText(const TImageBytes &image, const TSettingInfo &s);
// The list index a list setting shows, or -1 when the byte has no item.
int SettingIndex(const TImageBytes &image, const TSettingInfo &s);
// A setting as the settings command and the diff show it: the list item, "(no item)"
// when the byte has none, or "true"/"false" for a check box.
QString SettingShownText(const TImageBytes &image, const TSettingInfo &s);
// Whether a check-box setting is checked.
bool SettingChecked(const TImageBytes &image, const TSettingInfo &s);
// Stores a list index into a document (inside an edit) (-1 writes 0xFF, as a list with no selection does).
void StoreSettingIndex(TRadioDocument &document, const TSettingInfo &s, int index);
void StoreSettingChecked(TRadioDocument &document, const TSettingInfo &s, bool checked);

// Writes the settings defaults of a fresh image into 0x120..0x133.
void WriteSettingsDefaults(TImageBytes &image);
// Forces every setting byte into its range after a read or an open. The band byte is
// not a setting: the reader makes it agree with the band (CheckBandCode).
void NormaliseSettings(TImageBytes &image);
