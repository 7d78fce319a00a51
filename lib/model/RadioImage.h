#pragma once

#include "lib/model/ImageBytes.h"

#include <QString>

struct TModelInfo;

// Fills a fresh image for a model and band: 0xFF everywhere up to 0x19F, the model/band
// block and the stamp of this moment. The settings defaults are the settings code's to
// write (WriteSettingsDefaults).
void NewImage(TImageBytes &image, const TModelInfo &model);
// Writes the model/band block at 0x140 from the model's code and band.
void WriteModelBand(TImageBytes &image, const TModelInfo &model);
// Writes the seven stamp bytes at 0x160 from a "yyyy-MM-dd HH:mm:ss" text.
void WriteStamp(TImageBytes &image, const QString &text);
// The seven stamp bytes of a "yyyy-MM-dd HH:mm:ss" text: year (low byte first), month,
// day, hour, minute, second. The data file's header holds the first six as its save time.
using TStampBytes = std::array<uint8_t, 7>;
TStampBytes EncodeStamp(const QString &text);
// Stamp bytes as "yyyy-MM-dd HH:mm" text, with ":ss" when withSeconds.
QString DecodeStamp(const uint8_t *bytes, bool withSeconds);
// The stamp at 0x160 of an image as display text.
QString StampText(const TImageBytes &image);
// Makes the band byte at 0x145 agree with the model's band.
void CheckBandCode(TImageBytes &image, const TModelInfo &model);
