/*
 * Fills and stamps image bytes. NewImage sets the fresh area to 0xFF, then writes the model/band
 * block and a stamp of the current time. The stamp is carried as "yyyy-MM-dd HH:mm:ss" text, which
 * EncodeStamp cuts into seven bytes and DecodeStamp turns back into text. myFrqList is used
 * without a check, so the global tables must be created first.
 */
#include "RadioImage.h"

#include "lib/base/Clock.h"
#include "lib/model/ImageMap.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioDocument.h"

void NewImage(TImageBytes &img, const TModelInfo &model)
{
    std::fill(img.begin(), img.begin() + FreshFillEnd, 0xFF);
    WriteModelBand(img, model);
    WriteStamp(img, CurrentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void WriteModelBand(TImageBytes &img, const TModelInfo &model)
{
    img[ModelBandEnd] = 0;
    img[ModelBandEnd - 1] = 0;
    img[BandCodeAddress] = uint8_t(myFrqList->CodeOf(model.BandText));
    // The true argument truncates a longer code, and a shorter one is padded with trailing spaces,
    // so exactly ModelCodeLength bytes are copied.
    const QByteArray code = model.ModelCode.toLatin1().leftJustified(ModelCodeLength, ' ', true);
    for (int i = 0; i < ModelCodeLength; ++i)
        img[size_t(ModelCodeAddress + i)] = uint8_t(code[i]);
    img[ModelBandAddress] = 0x50;
}

TStampBytes EncodeStamp(const QString &text)
{
    // The fields are read at fixed positions, and a field that fails toInt becomes 0. Year 2000
    // (0x7D0) gives 0xD0 then 0x07, followed by month, day, hour, minute and second.
    const int year = text.mid(0, 4).toInt();
    return {uint8_t(year & 0xFF),
            uint8_t((year >> 8) & 0xFF),
            uint8_t(text.mid(5, 2).toInt()),
            uint8_t(text.mid(8, 2).toInt()),
            uint8_t(text.mid(11, 2).toInt()),
            uint8_t(text.mid(14, 2).toInt()),
            uint8_t(text.mid(17, 2).toInt())};
}

QString DecodeStamp(const uint8_t *bytes, bool withSeconds)
{
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // The year is rebuilt low byte first, so 0xD0, 0x07 gives 7*256+208 = 2000. The other fields
    // are zero-padded to two digits.
    const QString text = QStringLiteral("%1-%2-%3 %4:%5")
                             .arg(bytes[1] * 256 + bytes[0])
                             .arg(two(bytes[2]), two(bytes[3]), two(bytes[4]), two(bytes[5]));
    return withSeconds ? text + u':' + two(bytes[6]) : text;
}

void WriteStamp(TImageBytes &image, const QString &text)
{
    const TStampBytes b = EncodeStamp(text);
    std::copy(b.begin(), b.end(), image.begin() + StampAddress);
}

QString StampText(const TImageBytes &image)
{
    return DecodeStamp(image.data() + StampAddress, true);
}

void CheckBandCode(TImageBytes &image, const TModelInfo &model)
{
    const int code = myFrqList->CodeOf(model.BandText);
    // Writes only when the byte differs, so an image whose band already agrees is left untouched.
    if (image[BandCodeAddress] != code)
        image[BandCodeAddress] = uint8_t(code);
}
