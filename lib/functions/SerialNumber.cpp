/*
 * Reads, checks and writes the serial number bytes and builds numbered series of them. shown is
 * the one test of a letter or digit for all of these, so text that CheckSerialArgument accepts is
 * text that SerialText shows back as it was written.
 */
#include "SerialNumber.h"

#include "lib/model/ImageMap.h"
#include "lib/model/RadioDocument.h"

namespace {

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool shown(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || isAsciiDigit(c);
}

} // namespace

QString SerialText(const TImageBytes &image)
{
    QString text;
    for (int i = 0; i < SerialLength; ++i) {
        const uint8_t b = image[size_t(SerialAddress + i)];
        // The byte is taken as a Latin-1 character; only ASCII letters and digits pass shown.
        text += shown(b) ? QChar(b) : QChar(u' ');
    }
    return text;
}

QString SerialEntryText(const QString &typed)
{
    return typed.toUpper().left(SerialLength);
}

TResult<QString> CheckSerialArgument(const QString &text)
{
    // Length is checked before characters, so a 20-character text holding a '#' is reported as too
    // long.
    if (text.size() > SerialLength)
        return TMessage(SerialTooLong, {QString::number(text.size()), QString::number(SerialLength)});
    for (QChar c : text) {
        if (!shown(c.unicode()) && c != u' ')
            return TMessage(SerialBadCharacter);
    }
    return text.toUpper().leftJustified(SerialLength, u' ');
}

void WriteSerialNumber(TRadioDocument &document, const QString &text)
{
    WriteSerialNumber(document.Bytes(), text);
}

void WriteSerialNumber(TImageBytes &image, const QString &text)
{
    const QString padded = text.leftJustified(SerialLength, u' ', true);
    for (int i = 0; i < SerialLength; ++i) {
        const char16_t c = padded.at(i).unicode();
        image[size_t(SerialAddress + i)] = c < 0x100 ? uint8_t(c) : uint8_t(' ');
    }
}

TResult<QStringList> SerialSeries(const QString &start, int count)
{
    // The start is the first number written, so it must be one the radio can hold. That
    // also keeps out digits of other scripts, which would count up from nothing.
    const TResult<QString> first = CheckSerialArgument(start);
    if (!first)
        return TMessage(SerialStartRefused, {start, first.Error().Text()});
    qsizetype digits = 0;
    // Counts the ASCII digits at the end only: "A12" gives 2 digits, prefix "A" and number 12,
    // while "SN01 " with a trailing space gives 0 digits and SerialNoDigits.
    while (digits < start.size() && isAsciiDigit(start.at(start.size() - 1 - digits).unicode()))
        ++digits;
    if (digits == 0)
        return TMessage(SerialNoDigits, {start});
    if (start != start.toUpper())
        return TMessage(SerialLowerCase, {start});
    const QString prefix = start.left(start.size() - digits);
    const qulonglong number = start.right(digits).toULongLong();
    QStringList serials;
    for (int i = 0; i < count; ++i) {
        // rightJustified pads but never cuts, so a number that outgrows its width lengthens the
        // serial: "SN99" with count 2 gives "SN99" then "SN100", and a serial past 16 characters
        // ends the series with SerialRunsOut.
        const QString serial = prefix + QString::number(number + qulonglong(i)).rightJustified(digits, u'0');
        const TResult<QString> checked = CheckSerialArgument(serial);
        if (!checked)
            return TMessage(SerialRunsOut, {start, serial, checked.Error().Text()});
        serials.append(serial);
    }
    return serials;
}
