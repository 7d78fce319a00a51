// set-channel FILE N [options]: edits one channel the way the channel grid does.

#include "CliSupport.h"
#include "Commands.h"

#include "lib/channels/Channel.h"
#include "lib/channels/ChannelColumns.h"
#include "lib/codec/Decimal.h"
#include "lib/codec/Frequency.h"
#include "lib/codec/Tone.h"
#include "lib/file/DataFileLock.h"
#include "lib/interchange/ChannelCsv.h"
#include "lib/model/ImageEdit.h"

namespace {

constexpr TMessageKey notFrequency{"Cli", "NotFrequency",
                                   "%1: \"%2\" is not a frequency in MHz (for example 446.00625)"};
constexpr TMessageKey notTone{
    "Cli", "NotTone",
    "--%1: \"%2\" is not a tone: give a CTCSS tone in Hz (67.0), a DCS code (D023N, "
    "D023I) or None"};
constexpr TMessageKey notEither{"Cli", "NotEither", "--%1: \"%2\" is not %3 or %4"};
constexpr TMessageKey eraseAlone{"Cli", "EraseAlone",
                                 "--rx \"\" erases the channel; give no other option with it"};
constexpr TMessageKey nothingToChange{"Cli", "NothingToChange",
                                      "nothing to change: give at least one option"};
constexpr TMessageKey channelEmpty{"Cli", "ChannelEmpty", "channel %1 is empty: give --rx to create it"};
constexpr TMessageKey encodeNeedsTx{"Cli", "EncodeNeedsTx",
                                    "channel %1 has no transmit frequency: an encode tone needs one (--tx)"};

} // namespace

namespace {

// A tone as the tone boxes store it: "" for no tone ("", "None"), a CTCSS tone in
// Hz or a DCS code. Nothing for text that is neither; the tone boxes would turn
// such text into 290.0 or D777N, which is never what a script meant.
std::optional<QString> toneArgument(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty() || t.compare(QLatin1String(NoToneText), Qt::CaseInsensitive) == 0)
        return QString();
    if (t.endsWith(QLatin1String("Hz")))
        t = t.chopped(2).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.at(0) >= u'0' && t.at(0) <= u'9')
        return ParseDecimal(t) ? std::optional(NormaliseTone(t)) : std::nullopt;
    t = t.toUpper();
    if (NormaliseTone(t) != t)
        return std::nullopt;
    return t;
}

struct FieldWrite
{
    int kind;
    QString text;
};

} // namespace

int RunSetChannel(const QStringList &args)
{
    TCommandLine cl(
        QStringLiteral("set-channel"),
        QStringLiteral("Edits channel N of a data file as the channel grid does: frequencies go down "
                       "onto the channel raster, tones follow the tone boxes' rules. A frequency outside "
                       "the model's range is refused (exit status 2, nothing written); one outside the "
                       "band but inside the model's range is kept with a caution. Only the "
                       "fields given are written. An empty channel is created by --rx with TX equal to "
                       "RX, no tones, High, Wide and the four options off; the other options given then "
                       "apply."));
    const auto rx =
        cl.addOption(QStringLiteral("rx"),
                     QStringLiteral("Receive frequency in MHz, for example 446.00625. An empty value "
                                    "(--rx \"\") erases the channel."),
                     QStringLiteral("F"));
    const auto tx =
        cl.addOption(QStringLiteral("tx"),
                     QStringLiteral("Transmit frequency in MHz. An empty value clears it together with "
                                    "the encode tone."),
                     QStringLiteral("F"));
    const auto decode =
        cl.addOption(QStringLiteral("decode"),
                     QStringLiteral("Decode tone: a CTCSS tone in Hz (67.0), a DCS code (D023N, "
                                    "D023I), or None."),
                     QStringLiteral("T"));
    const auto encode = cl.addOption(QStringLiteral("encode"),
                                     QStringLiteral("Encode tone, as --decode. Needs a transmit frequency."),
                                     QStringLiteral("T"));
    const auto power =
        cl.addOption(QStringLiteral("power"), QStringLiteral("Transmit power."), QStringLiteral("High|Low"));
    const auto bandwidth = cl.addOption(QStringLiteral("bandwidth"), QStringLiteral("Bandwidth."),
                                        QStringLiteral("Wide|Narrow"));
    struct Switch
    {
        QCommandLineOption option;
        int kind;
    };
    const Switch switches[] = {
        {cl.addOption(QStringLiteral("scan-add"), QStringLiteral("In the scan list."),
                      QStringLiteral("yes|no")),
         FieldScanAdd},
        {cl.addOption(QStringLiteral("compander"), QStringLiteral("Compander on."), QStringLiteral("yes|no")),
         FieldCompander},
        {cl.addOption(QStringLiteral("scrambler"), QStringLiteral("Scrambler on."), QStringLiteral("yes|no")),
         FieldScrambler},
        {cl.addOption(QStringLiteral("busy-lock"), QStringLiteral("Busy channel lockout on."),
                      QStringLiteral("yes|no")),
         FieldBusyLock},
    };
    cl.addPositional(QStringLiteral("FILE"), QStringLiteral("The data file to edit."));
    cl.addPositional(QStringLiteral("N"), QStringLiteral("Channel number, 1 to 16."));
    cl.setWritesFile();
    if (const auto done = cl.parse(args, 2, 2))
        return *done;

    // Every value is checked before the file is opened, so a bad one writes nothing.
    const QString path = cl.positional().at(0);
    const std::optional<int> channel = ChannelArgument(cl.command(), cl.positional().at(1));
    if (!channel)
        return ExitUsage;
    const int n = *channel;

    std::optional<double> rxMHz, txMHz;
    const std::optional<QString> rxText = cl.given(rx), txText = cl.given(tx);
    const bool erase = rxText && rxText->trimmed().isEmpty();
    const bool clearTx = txText && txText->trimmed().isEmpty();
    if (rxText && !erase && !(rxMHz = ParseFrequencyText(*rxText)))
        return UsageError(cl.command(), TMessage(notFrequency, {QStringLiteral("--rx"), *rxText}));
    if (txText && !clearTx && !(txMHz = ParseFrequencyText(*txText)))
        return UsageError(cl.command(), TMessage(notFrequency, {QStringLiteral("--tx"), *txText}));

    QList<FieldWrite> writes; // after the frequencies, in this order
    std::optional<QString> encodeTone;
    for (const auto &[option, kind] :
         {std::pair{decode, int(FieldDecode)}, std::pair{encode, int(FieldEncode)}}) {
        if (const auto text = cl.given(option)) {
            const std::optional<QString> tone = toneArgument(*text);
            if (!tone)
                return UsageError(cl.command(), TMessage(notTone, {option.names().first(), *text}));
            writes.append({kind, *tone});
            if (kind == FieldEncode)
                encodeTone = *tone;
        }
    }
    for (const auto &[option, key, allowed] :
         {std::tuple{power, "power", std::pair{"High", "Low"}},
          std::tuple{bandwidth, "bandwidth", std::pair{"Wide", "Narrow"}}}) {
        if (const auto text = cl.given(option)) {
            const int column = ChannelColumnByKey(QLatin1String(key));
            const std::optional<QString> index = ChannelFieldText(column, *text);
            if (!index)
                return UsageError(cl.command(), TMessage(notEither, {option.names().first(), *text,
                                                                     QLatin1String(allowed.first),
                                                                     QLatin1String(allowed.second)}));
            writes.append({ChannelColumn(column)->Field, *index});
        }
    }
    for (const Switch &s : switches) {
        if (const auto text = cl.given(s.option)) {
            const std::optional<bool> on = ParseSwitch(*text);
            if (!on)
                return UsageError(cl.command(),
                                  TMessage(notEither, {s.option.names().first(), *text, QStringLiteral("yes"),
                                                       QStringLiteral("no")}));
            // These functions are on when their bit is clear.
            writes.append({s.kind, *on ? QStringLiteral("0") : QStringLiteral("1")});
        }
    }
    if (erase && (txText || !writes.isEmpty()))
        return UsageError(cl.command(), TMessage(eraseAlone));
    if (!rxText && !txText && writes.isEmpty())
        return UsageError(cl.command(), TMessage(nothingToChange));

    const TDataFileLock lock(path); // held from reading the file to saving it
    TRadioDocument document;
    if (!HoldsLock(lock) || !OpenDataFile(document, path))
        return ExitFailed;
    const TModelInfo &model = document.Model();
    TImageEdit edit(document, TImagePart::Channel, n, QStringLiteral("Channel %1").arg(n));
    if (erase) {
        SetChannelField(document, n, FieldRx, QString());
        edit.Commit();
        return SaveDataFile(document, path) ? ExitDone : ExitFailed;
    }
    const std::optional<TChannelInfo> before = DecodeChannel(document.Image(), n);
    if (!before && !rxMHz)
        return UsageError(cl.command(), TMessage(channelEmpty, {QString::number(n)}));
    // The grid offers the encode tone only to a channel with a transmit frequency.
    const bool hasTx = txText ? !clearTx : (!before || before->tx.has_value());
    if (encodeTone && !encodeTone->isEmpty() && !hasTx)
        return UsageError(cl.command(), TMessage(encodeNeedsTx, {QString::number(n)}));

    // The grid moves a frequency the model cannot use to the band's edge, where the user
    // sees it at once; a script would not, and would program a frequency nobody asked
    // for. Such a value is refused here. Outside the band but inside the model's range,
    // the radio can hold it: the grid's caution is printed and the value kept.
    for (const auto &[name, mhz, typed] :
         {std::tuple{"--rx", rxMHz, rxText}, std::tuple{"--tx", txMHz, txText}}) {
        if (!mhz || (*mhz >= model.ModelMinFreq && *mhz <= model.ModelMaxFreq))
            continue;
        QString shown = typed->trimmed(); // as typed, without its "MHz"
        shown = shown.left(shown.indexOf(QLatin1String("MHz"))).trimmed();
        return UsageError(cl.command(),
                          InterchangeText("OutsideModel")
                              .arg(QLatin1String(name), shown, QString::number(model.ModelMinFreq),
                                   QString::number(model.ModelMaxFreq)));
    }
    // Frequency entry: the range check may print a Caution warning; the raster may move
    // the value down, as the grid does.
    TMessage rxCaution;
    TMessage txCaution;
    const QString rxEntered = rxMHz ? EnterFrequency(*rxMHz, model.Limits(), &rxCaution) : QString();
    PrintCaution(rxCaution);
    const QString txEntered = txMHz ? EnterFrequency(*txMHz, model.Limits(), &txCaution) : QString();
    PrintCaution(txCaution);
    if (!before) {
        // A new channel, as the grid creates one from a typed receive frequency.
        WriteNewChannel(document, n, rxEntered);
    } else if (rxMHz) {
        SetChannelField(document, n, FieldRx, rxEntered);
    }
    if (txText)
        SetChannelField(document, n, FieldTx, txEntered);
    for (const FieldWrite &w : writes)
        SetChannelField(document, n, w.kind, w.text);
    edit.Commit();
    return SaveDataFile(document, path) ? ExitDone : ExitFailed;
}
