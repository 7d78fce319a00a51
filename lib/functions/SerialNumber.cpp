#include "SerialNumber.h"

#include "model/ImageMap.h"
#include "model/RadioDocument.h"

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
        text += shown(b) ? QChar(b) : QChar(u' ');
    }
    return text;
}

QString SerialEntryText(const QString &typed)
{
    return typed.toUpper().left(SerialLength);
}

std::optional<QString> SerialArgument(const QString &text, QString *why)
{
    if (text.size() > SerialLength) {
        *why = QStringLiteral("it has %1 characters; the radio keeps at most %2")
                   .arg(text.size())
                   .arg(SerialLength);
        return std::nullopt;
    }
    for (QChar c : text) {
        if (!shown(c.unicode()) && c != u' ') {
            *why = QStringLiteral("it may hold only the letters A to Z, the digits 0 to 9 and spaces");
            return std::nullopt;
        }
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

std::optional<QStringList> SerialNumberSeries(const QString &start, int count, QString *why)
{
    // The start is the first number written, so it must be one the radio can hold. That
    // also keeps out digits of other scripts, which would count up from nothing.
    QString reason;
    if (!SerialArgument(start, &reason)) {
        *why = QStringLiteral("\"%1\" cannot be written: %2").arg(start, reason);
        return std::nullopt;
    }
    qsizetype digits = 0;
    while (digits < start.size() && isAsciiDigit(start.at(start.size() - 1 - digits).unicode()))
        ++digits;
    if (digits == 0) {
        *why = QStringLiteral("\"%1\" must end in digits").arg(start);
        return std::nullopt;
    }
    if (start != start.toUpper()) {
        *why = QStringLiteral("\"%1\" must be in upper case").arg(start);
        return std::nullopt;
    }
    const QString prefix = start.left(start.size() - digits);
    const qulonglong first = start.right(digits).toULongLong();
    QStringList serials;
    for (int i = 0; i < count; ++i) {
        const QString serial = prefix + QString::number(first + qulonglong(i)).rightJustified(digits, u'0');
        if (!SerialArgument(serial, &reason)) {
            *why = QStringLiteral("\"%1\" gives the serial number \"%2\", which cannot be written: %3")
                       .arg(start, serial, reason);
            return std::nullopt;
        }
        serials.append(serial);
    }
    return serials;
}
