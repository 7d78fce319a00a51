#pragma once

#include "lib/lang/Message.h"
#include "lib/model/ImageBytes.h"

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
// Why text is no serial number (%1 the text's length, %2 the most the radio keeps), and
// why a series of them cannot be written (%1 the start, %2 a serial number, %3 the reason).
inline constexpr TMessageKey SerialTooLong{"Serial", "TooLong",
                                           "it has %1 characters; the radio keeps at most %2"};
inline constexpr TMessageKey SerialBadCharacter{
    "Serial", "BadCharacter", "it may hold only the letters A to Z, the digits 0 to 9 and spaces"};
inline constexpr TMessageKey SerialStartRefused{"Serial", "StartRefused", "\"%1\" cannot be written: %2"};
inline constexpr TMessageKey SerialNoDigits{"Serial", "NoDigits", "\"%1\" must end in digits"};
inline constexpr TMessageKey SerialLowerCase{"Serial", "LowerCase", "\"%1\" must be in upper case"};
inline constexpr TMessageKey SerialRunsOut{
    "Serial", "RunsOut", "\"%1\" gives the serial number \"%2\", which cannot be written: %3"};

// Text that a script gives as a serial number, checked against what the window shows
// back (letters, digits and spaces, at most 16), upper case and padded to 16, or why it
// is none (SerialTooLong, SerialBadCharacter).
TResult<QString> CheckSerialArgument(const QString &text);
// Writes the text padded with spaces (cut to 16) into the serial number bytes. A
// character outside Latin-1 is written as a space.
void WriteSerialNumber(TRadioDocument &document, const QString &text);
void WriteSerialNumber(TImageBytes &image, const QString &text);
// The serial numbers of count radios written one after another, counting up from start:
// the trailing number counts up and keeps its width ("SN0098", "SN0099", "SN0100"). Start
// must end in digits and be upper case, and every number must be one CheckSerialArgument takes.
// Otherwise why not: SerialStartRefused, SerialNoDigits, SerialLowerCase or SerialRunsOut.
TResult<QStringList> SerialSeries(const QString &start, int count);
