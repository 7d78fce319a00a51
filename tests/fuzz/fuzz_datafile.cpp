// Data file reader: any bytes on disk either open or are refused with the image left
// as it was; what opens shows in every window, and saving it reads back the same.

#include "FuzzSession.h"

#include "lib/channels/Channel.h"
#include "lib/codec/Frequency.h"
#include "lib/file/DataFile.h"
#include "lib/functions/Settings.h"
#include "lib/model/RadioImage.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSession &session = FuzzSession::get();
    const QString path = session.path(QStringLiteral("input.dat"));
    TRadioDocument document;
    FuzzSession::startDocument(document, "450 - 470MHz");
    const auto fresh = document.Image();
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!writeFile(path, input))
        return 0;

    // The bytes as a value and the file read into the document agree.
    const TParsedDataFile parsed = ParseDataFile(input);
    if (!ReadDataFile(document, path)) {
        FUZZ_CHECK(!parsed.Ok());
        FUZZ_CHECK(document.Image() == fresh);
        FUZZ_CHECK(document.Model().BandText == QLatin1String("450 - 470MHz"));
        return 0;
    }
    FUZZ_CHECK(parsed.Ok());
    FUZZ_CHECK(parsed.Image == document.Image());
    FUZZ_CHECK(parsed.Model == document.Model());
    const TModelInfo &model = document.Model();
    FUZZ_CHECK(model.CurMacType != nullptr);
    FUZZ_CHECK(myMacList->FindByBand(model.BandText) == model.CurMacType);

    // What the channel grid, the settings windows and the radio information show.
    const TImageBytes &image = document.Image();
    for (int n = 1; n <= model.ChannelCount; ++n)
        if (const auto c = DecodeChannel(image, n)) {
            FUZZ_CHECK(!FormatFrequency(c->rx).isEmpty());
            if (c->tx)
                FUZZ_CHECK(!FormatFrequency(*c->tx).isEmpty());
        }
    for (const TSettingInfo &s : SettingsTable())
        (void)(s.encoding == TSettingEncoding::ListIndex ? SettingText(image, s).size()
                                                         : qsizetype(SettingChecked(image, s)));
    FUZZ_CHECK(!StampText(image).isEmpty());

    // Saving what was opened and opening it again gives the same image and model.
    const auto opened = image;
    const QString band = model.BandText;
    // (BuildDataFile is what WriteDataFile saves; writing it here spares a disk sync per
    // input.)
    FUZZ_CHECK(writeFile(path, BuildDataFile(image)));
    FUZZ_CHECK(bool(ReadDataFile(document, path)));
    FUZZ_CHECK(document.Image() == opened);
    FUZZ_CHECK(document.Model().BandText == band);
    return 0;
}
