#pragma once

#include "model/ImageBytes.h"

class TRadioDocument;

#include <QString>
#include <QStringList>

#include <optional>

// The radio's serial number: 16 character bytes at 0x150, padded with spaces, with no
// terminator and no length byte.

// The serial number as the radio information window shows it: letters and digits as
// they are, every other byte (0xFF included) as a space, always 16 characters.
QString SerialText(const TImageBytes &image);
// What the window's serial box makes of typed text: upper case, at most 16 characters.
QString SerialEntryText(const QString &typed);
// Text that a script gives as a serial number, checked against what the window shows
// back (letters, digits and spaces, at most 16), upper case and padded to 16. Nothing,
// with the reason in why, for other text.
std::optional<QString> SerialArgument(const QString &text, QString *why);
// Writes the text padded with spaces (cut to 16) into the serial number bytes. A
// character outside Latin-1 is written as a space.
void WriteSerialNumber(TRadioDocument &document, const QString &text);
void WriteSerialNumber(TImageBytes &image, const QString &text);
// The serial numbers of count radios written one after another, counting up from start:
// the trailing number counts up and keeps its width ("SN0098", "SN0099", "SN0100"). Start
// must end in digits and be upper case, and every number must be one SerialArgument takes.
// Nothing, with the reason in why, otherwise.
std::optional<QStringList> SerialNumberSeries(const QString &start, int count, QString *why);
