/*
 * Compares two radio images by what they decode to. viewOf turns each image into a View: the
 * model, the band, the quoted serial number, each channel's decoded info and each setting's shown
 * text. DiffImages builds both views first. It then compares the top-level fields, then channels
 * up to the larger of the two channel counts, then settings in the settings table's order, and
 * keeps only the pairs whose text differs. TImageDifference::Line formats one such entry.
 */
#include "ImageDiff.h"

#include "lib/channels/Channel.h"
#include "lib/channels/ChannelColumns.h"
#include "lib/functions/SerialNumber.h"
#include "lib/functions/Settings.h"
#include "lib/model/ImageMap.h"
#include "lib/model/MacType.h"

#include <optional>
#include <vector>

namespace {

// What one image means, decoded with the program's own readers.
struct View
{
    QString model;
    QString band;
    QString serial;
    std::vector<std::optional<TChannelInfo>> channels; // index 0 is channel 1
    QStringList settings;                              // in the settings table's order
};

// Each image is read with the model and band its own band byte names.
View viewOf(const TImageBytes &bytes)
{
    // The model comes from the image's own band byte, so two images of different models each
    // decode with their own channel count.
    const TModelBand named = ModelOfBandCode(bytes[BandCodeAddress]);
    View v;
    v.model = named.Model->Name;
    v.band = named.Band;
    // The serial number is trimmed and quoted, so an empty serial shows as "" rather than nothing.
    v.serial = u'"' + SerialText(bytes).trimmed() + u'"';
    for (int n = 1; n <= named.Model->ChannelCount; ++n)
        v.channels.push_back(DecodeChannel(bytes, n));
    for (const TSettingInfo &s : SettingsTable())
        v.settings.append(SettingShownText(bytes, s));
    return v;
}

QString shown(const QString &text)
{
    // An empty cell shows as "(none)", so a change to or from empty still reads as two values.
    return text.isEmpty() ? QStringLiteral("(none)") : text;
}

} // namespace

QString TImageDifference::Line() const
{
    const QString change = QStringLiteral("%1 -> %2").arg(Before, After);
    // Model, band, serial number and settings carry channel 0 and print as "field: before ->
    // after".
    if (Channel == 0)
        return Field + QStringLiteral(": ") + change;
    if (Field.isEmpty())
        return QStringLiteral("channel %1: %2").arg(Channel).arg(change);
    return QStringLiteral("channel %1 %2: %3").arg(Channel).arg(Field, change);
}

QList<TImageDifference> DiffImages(const TImageBytes &a, const TImageBytes &b)
{
    const View va = viewOf(a);
    const View vb = viewOf(b);
    // Each image has the channels of its own model; one beyond a model's count is absent.
    const int channelCount = int(std::max(va.channels.size(), vb.channels.size()));
    const auto channelOf = [](const View &v, int n) {
        // A channel number past a view's count gives an empty optional. For example, if one view
        // has 8 channels and the other 16, channels 9 to 16 count as absent in the first.
        return size_t(n) <= v.channels.size() ? v.channels[size_t(n - 1)] : std::optional<TChannelInfo>();
    };

    QList<TImageDifference> out;
    const auto compare = [&out](int channel, const QString &field, const QString &before,
                                const QString &after) {
        if (before != after)
            out.append({channel, field, before, after});
    };
    compare(0, QStringLiteral("model"), va.model, vb.model);
    compare(0, QStringLiteral("band"), va.band, vb.band);
    compare(0, QStringLiteral("serial"), va.serial, vb.serial);
    for (int n = 1; n <= channelCount; ++n) {
        const std::optional<TChannelInfo> ca = channelOf(va, n);
        const std::optional<TChannelInfo> cb = channelOf(vb, n);
        // When either side is missing, only present or absent is reported, and no columns are
        // compared.
        if (!ca || !cb) {
            compare(n, QString(), ca ? QStringLiteral("present") : QStringLiteral("absent"),
                    cb ? QStringLiteral("present") : QStringLiteral("absent"));
            continue;
        }
        // Columns are compared from column 2 up. Each is named by its column key and shown by its
        // cell text.
        for (int c = 2; c <= ChannelColumnCount; ++c)
            compare(n, QLatin1String(ChannelColumn(c)->Key), shown(ChannelCell(c, n, ca).Text),
                    shown(ChannelCell(c, n, cb).Text));
    }
    const std::vector<TSettingInfo> &settings = SettingsTable();
    // Both settings lists were built from this same table in viewOf, so index i names the same
    // setting in each.
    for (size_t i = 0; i < settings.size(); ++i)
        compare(0, QLatin1String(settings[i].key), va.settings.at(qsizetype(i)),
                vb.settings.at(qsizetype(i)));
    return out;
}
