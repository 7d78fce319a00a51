#pragma once

#include "model/ImageBytes.h"

#include <QString>

// Fills a fresh image for the current model and band: 0xFF everywhere up to 0x19F,
// the settings defaults, the model/band block and the stamp of this moment.
void NewImage();
// Writes the model/band block at 0x140 from the current model code and band.
void WriteModelBand();
void WriteModelBand(TImageBytes &image);
// Writes the seven stamp bytes at 0x160 from a "yyyy-MM-dd HH:mm:ss" text.
void WriteStamp(const QString &text);
void WriteStamp(TImageBytes &image, const QString &text);
// The seven stamp bytes of a "yyyy-MM-dd HH:mm:ss" text: year (low byte first), month,
// day, hour, minute, second. The data file's header holds the first six as its save time.
using TStampBytes = std::array<uint8_t, 7>;
TStampBytes EncodeStamp(const QString &text);
// Stamp bytes as "yyyy-MM-dd HH:mm" text, with ":ss" when withSeconds.
QString DecodeStamp(const uint8_t *bytes, bool withSeconds);
// The stamp at 0x160 of an image as display text.
QString StampText(const TImageBytes &image);
// Makes the band byte at 0x145 agree with the current band.
void CheckBandCode();
