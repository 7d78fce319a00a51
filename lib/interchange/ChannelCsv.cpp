#include "ChannelCsv.h"

#include "Csv.h"

#include "app/All.h"
#include "channels/Channel.h"
#include "codec/Frequency.h"
#include "file/AtomicSave.h"
#include "lang/Language.h"
#include "model/ImageEdit.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>

#include <cmath>
#include <optional>

namespace {

const TBuiltInText builtInTexts[] = {
    {"Line", "Line %1: %2"},
    {"NoHeader", "The file has no header line."},
    {"NoColumn", "The header has no %1 column."},
    {"FewFields", "the row has %1 fields, fewer than the %2 of the header"},
    {"BadLocation", "Location \"%1\" is not a channel number from 1 to %2"},
    {"RepeatLocation", "channel %1 is already set by line %2"},
    {"NotNumber", "%1 \"%2\" is not a number"},
    {"OutsideModel", "%1 %2 MHz lies outside the model's range of %3 to %4 MHz"},
    {"BadDuplex", "Duplex \"%1\" is not one of +, -, split or off"},
    {"UnknownTone", "tone mode \"%1\" is unknown"},
    {"CannotTone", "tone mode \"%1\" is one this radio cannot do"},
    {"BadCross", "CrossMode \"%1\" is unknown"},
    {"BadCtcss", "%1 \"%2\" is not a CTCSS tone from 30.0 to 290.0 Hz"},
    {"BadDcs", "%1 \"%2\" is not three octal digits"},
    {"BadPolarity", "DtcsPolarity \"%1\" is not two letters N or R"},
    {"BadMode", "Mode \"%1\" is not FM or NFM"},
    {"BadPower", "Power \"%1\" is not a wattage, High or Low"},
    {"BadSwitch", "%1 \"%2\" is not On or Off"},
    {"OffRaster", "%1 %2 MHz is off the channel raster; %3 MHz was taken"},
    {"NotImported", "No channel was imported. These rows are invalid:"},
    {"Skipped", "These rows were not imported:"},
    {"Imported", "%1 channels were imported."},
    {"Cautions", "Cautions:"},
    {"ImportTitle", "Import Channels"},
    {"CannotRead", "Cannot read \"%1\": %2"},
    {"CannotWrite", "Cannot write \"%1\": %2"},
};

const char *const csvHeader[] = {
    "Location", "Name",         "Frequency",  "Duplex",    "Offset", "Tone",      "rToneFreq", "cToneFreq",
    "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",   "TStep",     "Skip",      "Power",
    "Comment",  "URCALL",       "RPT1CALL",   "RPT2CALL",  "DVCODE", "Compander", "Scrambler", "BusyLock",
};

// Unused tone columns carry the values other tools write for them.
const char *const defaultCtcss = "88.5";
const char *const defaultDcs = "023";

long long toUnits(double mhz)
{
    return std::llround(mhz * 100000.0);
}

// Units of 10 Hz as MHz with six decimals.
QString mhzText(long long units)
{
    return QStringLiteral("%1.%2").arg(units / 100000).arg((units % 100000) * 10, 6, 10, QLatin1Char('0'));
}

QString onOff(int activeLowBit)
{
    return activeLowBit == 0 ? QStringLiteral("On") : QStringLiteral("Off");
}

// One tone as the CSV columns see it.
struct ToneSide
{
    enum Kind { None, Ctcss, Dcs } kind = None;
    QString value;         // "67.0" or "023"
    QChar polarity = u'N'; // N normal, R inverted
};

ToneSide sideOf(const QString &tone)
{
    if (tone.isEmpty())
        return {};
    if (tone.startsWith(u'D'))
        return {ToneSide::Dcs, tone.mid(1, 3),
                tone.mid(4, 1).compare(QLatin1String("I"), Qt::CaseInsensitive) == 0 ? u'R' : u'N'};
    return {ToneSide::Ctcss, tone, u'N'};
}

QString crossName(const ToneSide &s)
{
    switch (s.kind) {
    case ToneSide::Ctcss:
        return QStringLiteral("Tone");
    case ToneSide::Dcs:
        return QStringLiteral("DTCS");
    case ToneSide::None:
        break;
    }
    return QString();
}

// What a row sets.
struct Row
{
    int channel = 0;
    QString rx, tx, decode, encode;
    bool busyLock = false, narrow = false, high = true, scan = true, compander = false, scrambler = false;
};

class RowCheck
{
public:
    RowCheck(const QHash<QString, int> &columns, const TCsvRecord &record)
        : m_columns(columns), m_record(record)
    {
    }

    QString cell(const char *name) const
    {
        const int i = m_columns.value(QString::fromLatin1(name).toLower(), -1);
        return i < 0 ? QString() : m_record.Fields.value(i).trimmed();
    }

    // The row's values, or nothing with the reason in Why.
    std::optional<Row> Check();

    QString Why;
    QList<TCsvIssue> Cautions;

private:
    bool fail(const QString &why)
    {
        Why = why;
        return false;
    }
    bool frequency(const QString &name, double mhz, QString *text);
    bool tone(ToneSide::Kind kind, const char *column, QChar polarity, QString *text);
    bool onOffCell(const char *column, bool *on);

    const QHash<QString, int> &m_columns;
    const TCsvRecord &m_record;
};

bool RowCheck::frequency(const QString &name, double mhz, QString *text)
{
    const TRangeResult hold = HoldFrequencyInRange(mhz);
    if (hold.caution == TRangeCaution::ErrRange)
        return fail(InterchangeText("OutsideModel")
                        .arg(name, mhzText(toUnits(mhz)), QString::number(myAll->ModelMinFreq),
                             QString::number(myAll->ModelMaxFreq)));
    if (hold.caution == TRangeCaution::OutRange)
        Cautions.append(
            {m_record.Line, QStringLiteral("%1 (%2 %3 MHz)")
                                .arg(RangeCautionText(hold.caution), name, mhzText(toUnits(mhz)))});
    const double aligned = AlignToStep(mhz);
    if (toUnits(aligned) != toUnits(mhz))
        Cautions.append(
            {m_record.Line,
             InterchangeText("OffRaster").arg(name, FormatFrequency(mhz), FormatFrequency(aligned))});
    *text = FormatFrequency(aligned);
    return true;
}

bool RowCheck::tone(ToneSide::Kind kind, const char *column, QChar polarity, QString *text)
{
    const QString value = cell(column);
    const QString name = QString::fromLatin1(column);
    if (kind == ToneSide::None) {
        text->clear();
        return true;
    }
    if (kind == ToneSide::Ctcss) {
        bool ok = false;
        const double hz = QLocale::c().toDouble(value, &ok);
        if (!ok || !(hz >= 30.0 && hz <= 290.0))
            return fail(InterchangeText("BadCtcss").arg(name, value));
        *text = QString::number(hz, 'f', 1);
        return true;
    }
    const bool octal = value.size() == 3 && std::all_of(value.begin(), value.end(),
                                                        [](QChar c) { return c >= u'0' && c <= u'7'; });
    if (!octal)
        return fail(InterchangeText("BadDcs").arg(name, value));
    *text = u'D' + value + (polarity == u'R' ? u'I' : u'N');
    return true;
}

bool RowCheck::onOffCell(const char *column, bool *on)
{
    const QString value = cell(column).toLower();
    if (value.isEmpty() || value == QLatin1String("off")) {
        *on = false;
        return true;
    }
    if (value == QLatin1String("on")) {
        *on = true;
        return true;
    }
    return fail(InterchangeText("BadSwitch").arg(QLatin1String(column), cell(column)));
}

std::optional<Row> RowCheck::Check()
{
    Row row;
    bool ok = false;
    row.channel = cell("Location").toInt(&ok, 10);
    if (!ok || row.channel < 1 || row.channel > myAll->ChannelCount) {
        fail(InterchangeText("BadLocation").arg(cell("Location")).arg(myAll->ChannelCount));
        return std::nullopt;
    }

    // Receive and transmit frequencies.
    const std::optional<double> rx = ParseFrequencyText(cell("Frequency"));
    if (!rx) {
        fail(InterchangeText("NotNumber").arg(QLatin1String("Frequency"), cell("Frequency")));
        return std::nullopt;
    }
    const QString duplex = cell("Duplex").toLower();
    std::optional<double> tx = *rx;
    if (duplex == QLatin1String("off")) {
        tx.reset();
    } else if (duplex == QLatin1String("+") || duplex == QLatin1String("-") ||
               duplex == QLatin1String("split")) {
        const std::optional<double> offset = ParseFrequencyText(cell("Offset"));
        if (!offset) {
            fail(InterchangeText("NotNumber").arg(QLatin1String("Offset"), cell("Offset")));
            return std::nullopt;
        }
        if (duplex == QLatin1String("split"))
            tx = *offset;
        else
            tx = double(toUnits(*rx) + (duplex == QLatin1String("+") ? 1 : -1) * toUnits(*offset)) / 100000.0;
    } else if (!duplex.isEmpty()) {
        fail(InterchangeText("BadDuplex").arg(cell("Duplex")));
        return std::nullopt;
    }
    if (!frequency(QStringLiteral("Frequency"), *rx, &row.rx))
        return std::nullopt;
    // A transmit frequency equal to the receive one has had its cautions already.
    if (tx && toUnits(*tx) == toUnits(*rx))
        row.tx = row.rx;
    else if (tx && !frequency(QStringLiteral("TX"), *tx, &row.tx))
        return std::nullopt;

    // Tones: which kind each direction has and which column holds it.
    const QString mode = cell("Tone").toLower();
    ToneSide::Kind txKind = ToneSide::None, rxKind = ToneSide::None;
    const char *txColumn = "rToneFreq";
    const char *rxColumn = "cToneFreq";
    if (mode == QLatin1String("tone")) {
        txKind = ToneSide::Ctcss;
    } else if (mode == QLatin1String("tsql")) {
        txKind = rxKind = ToneSide::Ctcss;
        txColumn = "cToneFreq";
    } else if (mode == QLatin1String("dtcs")) {
        txKind = rxKind = ToneSide::Dcs;
        txColumn = rxColumn = "DtcsCode";
    } else if (mode == QLatin1String("cross")) {
        const QString cross = cell("CrossMode");
        const int arrow = cross.indexOf(QLatin1String("->"));
        const auto kindOf = [](const QString &side, ToneSide::Kind *kind) {
            const QString s = side.trimmed().toLower();
            *kind = s.isEmpty()                  ? ToneSide::None
                    : s == QLatin1String("tone") ? ToneSide::Ctcss
                                                 : ToneSide::Dcs;
            return s.isEmpty() || s == QLatin1String("tone") || s == QLatin1String("dtcs");
        };
        if (arrow < 0 || !kindOf(cross.left(arrow), &txKind) || !kindOf(cross.mid(arrow + 2), &rxKind)) {
            fail(InterchangeText("BadCross").arg(cross));
            return std::nullopt;
        }
        if (txKind == ToneSide::Dcs)
            txColumn = "DtcsCode";
        if (rxKind == ToneSide::Dcs)
            rxColumn = "RxDtcsCode";
    } else if (mode == QLatin1String("tsql-r") || mode == QLatin1String("dtcs-r")) {
        fail(InterchangeText("CannotTone").arg(cell("Tone")));
        return std::nullopt;
    } else if (!mode.isEmpty()) {
        fail(InterchangeText("UnknownTone").arg(cell("Tone")));
        return std::nullopt;
    }
    QString polarity = cell("DtcsPolarity").toUpper();
    if (polarity.isEmpty())
        polarity = QStringLiteral("NN");
    if ((txKind == ToneSide::Dcs || rxKind == ToneSide::Dcs) &&
        (polarity.size() != 2 ||
         !std::all_of(polarity.begin(), polarity.end(), [](QChar c) { return c == u'N' || c == u'R'; }))) {
        fail(InterchangeText("BadPolarity").arg(cell("DtcsPolarity")));
        return std::nullopt;
    }
    if (!tone(txKind, txColumn, polarity.at(0), &row.encode) ||
        !tone(rxKind, rxColumn, polarity.at(1), &row.decode))
        return std::nullopt;
    // The encode tone goes with the transmit frequency, as in the channel record.
    if (!tx)
        row.encode.clear();

    // Bandwidth, power, scan list and our own switches.
    const QString bandwidth = cell("Mode").toUpper();
    if (bandwidth == QLatin1String("NFM"))
        row.narrow = true;
    else if (!bandwidth.isEmpty() && bandwidth != QLatin1String("FM")) {
        fail(InterchangeText("BadMode").arg(cell("Mode")));
        return std::nullopt;
    }
    QString power = cell("Power").toLower();
    if (power == QLatin1String("low")) {
        row.high = false;
    } else if (!power.isEmpty() && power != QLatin1String("high")) {
        if (power.endsWith(u'w'))
            power.chop(1);
        const double watts = QLocale::c().toDouble(power.trimmed(), &ok);
        if (!ok || !std::isfinite(watts) || watts < 0) {
            fail(InterchangeText("BadPower").arg(cell("Power")));
            return std::nullopt;
        }
        row.high = watts >= 3.0;
    }
    row.scan = cell("Skip").compare(QLatin1String("S"), Qt::CaseInsensitive) != 0;
    if (!onOffCell("Compander", &row.compander) || !onOffCell("Scrambler", &row.scrambler) ||
        !onOffCell("BusyLock", &row.busyLock))
        return std::nullopt;
    return row;
}

// A present channel as its CSV fields, in column order.
QStringList exportRow(int n, const TChannelInfo &c)
{
    const long long rx = toUnits(c.rx);
    QString duplex, offset = mhzText(0);
    if (!c.tx) {
        duplex = QStringLiteral("off");
    } else if (const long long tx = toUnits(*c.tx); tx != rx) {
        duplex = tx > rx ? QStringLiteral("+") : QStringLiteral("-");
        offset = mhzText(std::llabs(tx - rx));
    }

    const ToneSide txTone = sideOf(c.encode);
    const ToneSide rxTone = sideOf(c.decode);
    QString mode, rTone = QLatin1String(defaultCtcss), cTone = QLatin1String(defaultCtcss);
    QString dtcs = QLatin1String(defaultDcs), rxDtcs = QLatin1String(defaultDcs);
    QString polarity = QStringLiteral("NN"), cross = QStringLiteral("Tone->Tone");
    if (txTone.kind == ToneSide::None && rxTone.kind == ToneSide::None) {
    } else if (txTone.kind == ToneSide::Ctcss && rxTone.kind == ToneSide::None) {
        mode = QStringLiteral("Tone");
        rTone = txTone.value;
    } else if (txTone.kind == ToneSide::Ctcss && rxTone.kind == ToneSide::Ctcss &&
               txTone.value == rxTone.value) {
        mode = QStringLiteral("TSQL");
        rTone = cTone = txTone.value;
    } else if (txTone.kind == ToneSide::Dcs && rxTone.kind == ToneSide::Dcs && txTone.value == rxTone.value) {
        mode = QStringLiteral("DTCS");
        dtcs = rxDtcs = txTone.value;
        polarity = QString(txTone.polarity) + rxTone.polarity;
    } else {
        mode = QStringLiteral("Cross");
        cross = crossName(txTone) + QStringLiteral("->") + crossName(rxTone);
        if (txTone.kind == ToneSide::Ctcss)
            rTone = txTone.value;
        if (txTone.kind == ToneSide::Dcs) {
            dtcs = txTone.value;
            polarity[0] = txTone.polarity;
        }
        if (rxTone.kind == ToneSide::Ctcss)
            cTone = rxTone.value;
        if (rxTone.kind == ToneSide::Dcs) {
            rxDtcs = rxTone.value;
            polarity[1] = rxTone.polarity;
        }
    }

    return {QString::number(n),
            QString(),
            mhzText(rx),
            duplex,
            offset,
            mode,
            rTone,
            cTone,
            dtcs,
            polarity,
            rxDtcs,
            cross,
            c.bits[FieldBandwidth - FieldBusyLock] ? QStringLiteral("NFM") : QStringLiteral("FM"),
            rx % 500 == 0 ? QStringLiteral("5.00") : QStringLiteral("6.25"),
            c.bits[FieldScanAdd - FieldBusyLock] == 0 ? QString() : QStringLiteral("S"),
            c.bits[FieldPower - FieldBusyLock] ? QStringLiteral("5.0W") : QStringLiteral("1.0W"),
            QString(),
            QString(),
            QString(),
            QString(),
            QString(),
            onOff(c.bits[FieldCompander - FieldBusyLock]),
            onOff(c.bits[FieldScrambler - FieldBusyLock]),
            onOff(c.bits[FieldBusyLock - FieldBusyLock])};
}

void writeRow(const Row &r)
{
    const auto flag = [](bool set) { return set ? QStringLiteral("1") : QStringLiteral("0"); };
    SetChannelField(r.channel, FieldRx, r.rx);
    SetChannelField(r.channel, FieldTx, r.tx);
    SetChannelField(r.channel, FieldDecode, r.decode);
    SetChannelField(r.channel, FieldEncode, r.encode);
    // The on/off functions are active low.
    SetChannelField(r.channel, FieldBusyLock, flag(!r.busyLock));
    SetChannelField(r.channel, FieldBandwidth, flag(r.narrow));
    SetChannelField(r.channel, FieldPower, flag(r.high));
    SetChannelField(r.channel, FieldScanAdd, flag(!r.scan));
    SetChannelField(r.channel, FieldCompander, flag(!r.compander));
    SetChannelField(r.channel, FieldScrambler, flag(!r.scrambler));
}

} // namespace

const QStringList &ChannelCsvColumns()
{
    static const QStringList columns = [] {
        QStringList out;
        for (const char *name : csvHeader)
            out.append(QString::fromLatin1(name));
        return out;
    }();
    return columns;
}

QString ExportChannelsCsv()
{
    QString text = CsvLine(ChannelCsvColumns()) + u'\n';
    for (int n = 1; n <= myAll->ChannelCount; ++n)
        if (const std::optional<TChannelInfo> c = DecodeChannel(myAll->RadioImage, n))
            text += CsvLine(exportRow(n, *c)) + u'\n';
    return text;
}

TCsvImport ImportChannelsCsv(const QString &text, bool skipInvalid)
{
    TCsvImport result;
    TCsvReader reader(text);
    // Comment lines and blank lines may come before the header.
    while (!reader.AtEnd() && (reader.PeekLine().trimmed().isEmpty() || reader.PeekLine().startsWith(u'#')))
        reader.SkipLine();
    if (reader.AtEnd()) {
        result.Invalid.append({reader.Line(), InterchangeText("NoHeader")});
        return result;
    }
    const TCsvRecord header = reader.Next();
    QHash<QString, int> columns;
    for (int i = 0; i < header.Fields.size(); ++i) {
        const QString name = header.Fields.at(i).trimmed().toLower();
        if (!columns.contains(name))
            columns.insert(name, i);
    }
    for (const char *required : {"Location", "Frequency"}) {
        if (!columns.contains(QString::fromLatin1(required).toLower())) {
            result.Invalid.append({header.Line, InterchangeText("NoColumn").arg(QLatin1String(required))});
            return result;
        }
    }
    const qsizetype headerFields = header.Fields.size();

    QList<Row> rows;
    QHash<int, int> lineOfChannel;
    while (!reader.AtEnd()) {
        if (reader.PeekLine().trimmed().isEmpty()) {
            reader.SkipLine();
            continue;
        }
        const TCsvRecord record = reader.Next();
        ++result.Rows;
        RowCheck check(columns, record);
        std::optional<Row> row;
        if (record.Fields.size() < headerFields) {
            check.Why = InterchangeText("FewFields").arg(record.Fields.size()).arg(headerFields);
        } else {
            bool numbered = false;
            const int channel = check.cell("Location").toInt(&numbered, 10);
            if (numbered && lineOfChannel.contains(channel)) {
                check.Why = InterchangeText("RepeatLocation").arg(channel).arg(lineOfChannel.value(channel));
            } else {
                if (numbered && channel >= 1 && channel <= myAll->ChannelCount)
                    lineOfChannel.insert(channel, record.Line);
                row = check.Check();
            }
        }
        if (!row) {
            result.Invalid.append({record.Line, check.Why});
            continue;
        }
        result.Cautions += check.Cautions;
        rows.append(*row);
    }

    if (!result.Invalid.isEmpty() && !skipInvalid)
        return result;
    if (rows.isEmpty())
        return result;
    TImageEdit edit(TImagePart::All, 0, InterchangeText("ImportTitle"));
    for (const Row &r : rows)
        writeRow(r);
    result.Imported = int(rows.size());
    result.Changed = edit.Commit();
    return result;
}

bool ReadCsvFile(const QString &path, QString *text, QString *why)
{
    QString reason = NotRegularFileReason(path);
    QFile in(path);
    if (reason.isEmpty() && in.open(QIODevice::ReadOnly)) {
        *text = QString::fromUtf8(in.readAll());
        return true;
    }
    *why = InterchangeText("CannotRead")
               .arg(QDir::toNativeSeparators(path), reason.isEmpty() ? in.errorString() : reason);
    return false;
}

QStringList CsvIssueLines(const QList<TCsvIssue> &issues)
{
    QStringList lines;
    for (const TCsvIssue &i : issues)
        lines.append(InterchangeText("Line").arg(i.Line).arg(i.Text));
    return lines;
}

QString InterchangeText(const char *key)
{
    return LanguageText(QStringLiteral("Interchange"), key, builtInTexts);
}
