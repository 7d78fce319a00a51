/*
 * Turns a radio's channels into CSV text and CSV text back into channel writes, using the columns
 * of csvHeader. Export decodes each present channel and exportRow gives its fields. Import runs in
 * stages that ImportChannelsCsv chains: ReadChannelsCsv finds the header, retrying with ';', and
 * checks each row with RowCheck into a TCsvRow; RowsWithLocations or AllCsvRows choose rows;
 * PlanCsvImport maps them to channels and gathers invalid rows and cautions; ApplyCsvImport writes
 * the plan in one TImageEdit. Any stage can stop the import, and the text functions at the end
 * turn its reports into messages.
 */
#include "ChannelCsv.h"

#include "Csv.h"
#include "lib/file/DataFile.h"

#include "lib/base/AtomicSave.h"
#include "lib/channels/Channel.h"
#include "lib/codec/Frequency.h"
#include "lib/lang/Language.h"
#include "lib/model/ImageEdit.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <cmath>
#include <optional>

namespace {

// Fallback texts by key, given to LanguageText under the group "Interchange" by InterchangeText;
// each %n is filled by the callers' arg calls in number order.
const TBuiltInText builtInTexts[] = {
    {"Line", "Line %1: %2"},
    {"NoHeader", "The file has no header line."},
    {"NoColumn", "The header has no %1 column."},
    {"Semicolons", "The file is separated by ';'."},
    {"NoRows", "The file has no channel rows."},
    {"ManyRows", "The file has more than %1 channel rows, far more than any list of channels."},
    {"ManyColumns", "The header has more than %1 columns, far more than any list of channels."},
    {"FewFields", "the row has %1 fields, fewer than the %2 of the header"},
    {"FewFieldsOne", "the row has %1 field, fewer than the %2 of the header"},
    {"OpenQuote", "a quote opened on this line is never closed"},
    {"BadLocation", "Location \"%1\" is not a channel number from 1 to %2"},
    {"PlaceHint",
     "Use --first-channel 1 to place the rows on channels 1 to %1 in file order, or --rows to choose them."},
    {"RepeatLocation", "Location %1 is also on line %2; this later row replaces it"},
    {"NoSuchRows", "The file has no row with Location %1."},
    {"TooManyRows", "%1 rows were taken, but only %2 channels are free from channel %3."},
    {"TooManyRowsOne", "%1 rows were taken, but only %2 channel is free from channel %3."},
    {"DidNotFit", "Rows that did not fit on channels %1 to %2:"},
    {"DidNotFitOne", "Rows that did not fit on channel %1:"},
    {"NotFitted", "did not fit"},
    {"NotNumber", "%1 \"%2\" is not a number"},
    {"OutsideModel", "%1 %2 MHz lies outside the model's range of %3 to %4 MHz"},
    {"BadDuplex", "Duplex \"%1\" is not one of +, -, split or off"},
    {"UnknownTone", "tone mode \"%1\" is unknown"},
    {"CannotTone", "tone mode \"%1\" is one this radio cannot do"},
    {"BadCross", "CrossMode \"%1\" is unknown"},
    {"BadCtcss", "%1 \"%2\" is not a CTCSS tone from 30.0 to 290.0 Hz"},
    {"BadDcs", "%1 \"%2\" is not three octal digits"},
    {"BadPolarity", "DtcsPolarity \"%1\" is not two letters, each N or R"},
    {"BadMode", "Mode \"%1\" is one this radio cannot do (FM or NFM)"},
    {"BadPower", "Power \"%1\" is not a wattage, High or Low"},
    {"BadSwitch", "%1 \"%2\" is not On or Off"},
    {"OffRaster", "%1 %2 MHz is off the channel raster; %3 MHz was taken"},
    {"MissingColumns", "The file has no columns %1, so every channel it sets gets: %2"},
    {"MissingColumnsOne", "The file has no column %1, so every channel it sets gets: %2"},
    {"MissingDuplex", "TX on the RX frequency"},
    {"MissingTone", "no tones"},
    {"MissingMode", "FM"},
    {"MissingPower", "High"},
    {"MissingSkip", "in the scan list"},
    {"MissingSwitch", "%1 Off"},
    {"NotImported", "No channel was imported. Invalid rows:"},
    {"Skipped", "Rows not imported:"},
    {"More", "and %1 more"},
    {"Imported", "%1 channels were imported."},
    {"ImportedOne", "%1 channel was imported."},
    {"Cautions", "Cautions:"},
    {"ImportTitle", "Import Channels"},
    {"CannotRead", "Cannot read \"%1\": %2"},
    {"TooBig", "it is larger than %1 MB, far more than any list of channels"},
    {"CannotWrite", "Cannot write \"%1\": %2"},
    {"SameFile", "\"%1\" is the data file being read; choose another file to write to."},
    {"OutsideBandCell", "%1 (%2 %3 MHz)"},
};

// The texts of one import, each looked up in the language file once: a file of many rows
// must not read the language file again for every message.
class TTexts
{
public:
    // The first request for a key asks InterchangeText and stores the answer; later ones return
    // the stored copy. The key is copied into a QByteArray so that equal texts share one entry
    // whatever pointer they come from.
    QString operator()(const char *key)
    {
        const QByteArray k(key);
        auto it = m_texts.constFind(k);
        if (it == m_texts.constEnd())
            it = m_texts.insert(k, InterchangeText(key));
        return *it;
    }

private:
    QHash<QByteArray, QString> m_texts;
};

// The column order of every exported line: exportRow returns its fields in this same order, and
// ChannelCsvColumns builds the header from it.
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
    // MHz to units of 10 Hz, rounded to the nearest: 146.52 MHz gives 14652000. Comparing these
    // integers rather than doubles decides equal frequencies and raster moves.
    return std::llround(mhz * 100000.0);
}

// Units of 10 Hz as MHz with six decimals.
QString mhzText(long long units)
{
    // The remainder counts 10 Hz steps, so it is scaled by 10 into Hz and padded to six digits:
    // 14652000 gives "146" and 520000, hence "146.520000".
    return QStringLiteral("%1.%2").arg(units / 100000).arg((units % 100000) * 10, 6, 10, QLatin1Char('0'));
}

// A frequency worked out from other cells (a receive frequency and an offset), for a
// message: short and never garbled, however large.
QString computedText(double mhz)
{
    // Below a million MHz the number gets six fixed decimals (146.52 - 0.6 gives "145.920000");
    // larger results, which fixed notation would spell out digit by digit, switch to twelve
    // significant digits.
    return std::fabs(mhz) < 1e6 ? QString::number(mhz, 'f', 6) : QString::number(mhz, 'g', 12);
}

QString onOff(int activeLowBit)
{
    // The channel switches are active low: a stored 0 means the function is on.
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
    // Tone texts take three forms: empty for none, "D" then a three-digit code and a letter for
    // DCS ("D023N", or "D023I", which becomes polarity R), and anything else a CTCSS value kept as
    // text.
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

// The columns of a file's header, by lower-case name.
struct Columns
{
    // Lower-cased header names to their column; columnsOf keeps the first column when a name
    // repeats.
    QHash<QString, int> index;
    bool semicolons = false; // numbers then have a decimal comma

    bool has(const char *name) const { return indexOf(name) >= 0; }
    // The column of a name; -1 when the file lacks it. The names are the literals of this
    // file, so each is looked up by name once and then by its address: a long file asks
    // for some twenty cells of every row.
    int indexOf(const char *name) const
    {
        // The address cache is tried first and also keeps -1 for absent columns; the same text
        // reached through another pointer is looked up by name again and cached under that pointer
        // too.
        if (const auto it = byAddress.constFind(name); it != byAddress.constEnd())
            return *it;
        const int i = index.value(QString::fromLatin1(name).toLower(), -1);
        byAddress.insert(name, i);
        return i;
    }

private:
    mutable QHash<const char *, int> byAddress;
};

// The most of a cell the import window shows.
constexpr qsizetype shownCellLimit = 100;

// A text of the file as a message quotes it: enough to find it in the file.
QString quoted(QStringView text)
{
    return ShownCsvText(text, 60);
}

// Columns whose numbers a ';'-separated file writes with a decimal comma.
bool numericColumn(const char *name)
{
    for (const char *n : {"Frequency", "Offset", "rToneFreq", "cToneFreq", "Power", "TStep"})
        if (qstrcmp(n, name) == 0)
            return true;
    return false;
}

// Checks one record against the header's columns and the model's ranges. ReadChannelsCsv makes one
// per record; cell serves both Check and the cells kept for display, and TxTyped holds something
// only after Check.
class RowCheck
{
public:
    RowCheck(const Columns &columns, const TCsvRecord &record, const TCsvRadio &radio, TTexts &texts)
        : m_columns(columns), m_record(record), m_radio(radio), m_text(texts)
    {
    }

    QString cell(const char *name) const
    {
        const int i = m_columns.indexOf(name);
        // A column the header lacks, or a row with fewer fields than its index, reads as an empty
        // cell, which the checks below treat as the column's default. In a ';' file only the
        // numeric columns get ',' turned to '.', so "146,520" becomes "146.520" while other cells
        // keep their commas.
        QString value = i < 0 ? QString() : m_record.Fields.value(i).trimmed();
        if (m_columns.semicolons && numericColumn(name))
            value.replace(u',', u'.');
        return value;
    }

    // A cell as a message quotes it.
    QString shown(const char *name) const { return quoted(cell(name)); }

    // Checks the row's values into row; false with the reason in row->Why.
    bool Check(TCsvRow *row);
    // The transmit frequency as the file gives it, once checked.
    QString TxTyped() const { return m_txTyped; }

private:
    bool fail(const QString &why)
    {
        // Records the reason in the row Check is filling; m_row is set only at the start of Check,
        // so fail may be called only from within it.
        m_row->Why = why;
        return false;
    }
    // A frequency within the model's range, put on the raster; typed is what the file
    // says, for messages.
    bool frequency(const QString &name, double mhz, const QString &typed, qint32 *units,
                   TCsvRow::FrequencyCaution *caution);
    bool tone(ToneSide::Kind kind, const char *column, QChar polarity, std::array<char, 6> *text);
    bool onOffCell(const char *column, bool *on);

    const Columns &m_columns;
    const TCsvRecord &m_record;
    const TCsvRadio &m_radio;
    TTexts &m_text;
    TCsvRow *m_row = nullptr;
    QString m_txTyped;
};

// The range test is written negated so that a NaN, for which both comparisons are false, fails as
// out of range.
bool RowCheck::frequency(const QString &name, double mhz, const QString &typed, qint32 *units,
                         TCsvRow::FrequencyCaution *caution)
{
    // The range comes first, so that no number too large for the raster's arithmetic
    // gets that far.
    if (!(mhz >= m_radio.ModelMinFreq && mhz <= m_radio.ModelMaxFreq))
        return fail(m_text("OutsideModel")
                        .arg(name, quoted(typed), QString::number(m_radio.ModelMinFreq),
                             QString::number(m_radio.ModelMaxFreq)));
    // The caution keeps the typed MHz, whether it lies outside the band though inside the model's
    // range, and whether the raster moved it, judged in whole 10 Hz units so that rounding noise
    // is no move; the stored units are the aligned ones.
    const double aligned = AlignToStep(mhz);
    *caution = {mhz, mhz < m_radio.BandMinFreq || mhz > m_radio.BandMaxFreq,
                toUnits(aligned) != toUnits(mhz)};
    *units = qint32(toUnits(aligned));
    return true;
}

bool RowCheck::tone(ToneSide::Kind kind, const char *column, QChar polarity, std::array<char, 6> *text)
{
    const QString value = cell(column);
    const QString name = QString::fromLatin1(column);
    // Fills the six-byte field with the Latin-1 text and NUL padding, always keeping a NUL at the
    // end; the longest form, "D023N", is five characters.
    const auto set = [text](const QString &tone) {
        const QByteArray latin = tone.toLatin1();
        Q_ASSERT(latin.size() < qsizetype(text->size()));
        text->fill(0);
        std::copy_n(latin.constData(), std::min(latin.size(), qsizetype(text->size() - 1)), text->begin());
        return true;
    };
    // No tone in this direction clears the field without reading the column, so its cell may hold
    // anything.
    if (kind == ToneSide::None)
        return set(QString());
    if (kind == ToneSide::Ctcss) {
        bool ok = false;
        // The C locale reads '.' as the decimal point whatever the system locale; ';' files had
        // their commas turned in cell. The negated range test also rejects NaN, and the value is
        // kept with one decimal, so "67" becomes "67.0".
        const double hz = QLocale::c().toDouble(value, &ok);
        if (!ok || !(hz >= 30.0 && hz <= 290.0))
            return fail(m_text("BadCtcss").arg(name, quoted(value)));
        return set(QString::number(hz, 'f', 1));
    }
    // Some files drop the leading zeros of a code ("23" for 023).
    const QString code = value.size() >= 1 && value.size() < 3 ? value.rightJustified(3, u'0') : value;
    // After padding, "7" is "007" and "23" is "023"; the code then needs exactly three digits from
    // 0 to 7, so "8", "0238" and an empty cell all fail as BadDcs.
    const bool octal = code.size() == 3 &&
                       std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'7'; });
    if (!octal)
        return fail(m_text("BadDcs").arg(name, quoted(value)));
    return set(u'D' + code + (polarity == u'R' ? u'I' : u'N'));
}

bool RowCheck::onOffCell(const char *column, bool *on)
{
    const QString value = cell(column).toLower();
    // An empty cell, as from a missing column, means Off; case is ignored.
    if (value.isEmpty() || value == QLatin1String("off")) {
        *on = false;
        return true;
    }
    if (value == QLatin1String("on")) {
        *on = true;
        return true;
    }
    return fail(m_text("BadSwitch").arg(QLatin1String(column), shown(column)));
}

bool RowCheck::Check(TCsvRow *out)
{
    // Check fills out->Channel and both cautions in place and stops at the first bad cell, so
    // later fields keep what the row already held; ReadChannelsCsv clears them for a row that is
    // not usable.
    m_row = out;
    TCsvChannel &ch = out->Channel;

    // Receive and transmit frequencies.
    const QString rxText = cell("Frequency");
    const std::optional<double> rx = ParseFrequencyText(rxText);
    // An unparsable Frequency is reported as not a number before any range check.
    if (!rx)
        return fail(m_text("NotNumber").arg(QLatin1String("Frequency"), quoted(rxText)));
    if (!frequency(QStringLiteral("Frequency"), *rx, rxText, &ch.Rx, &out->RxCaution))
        return false;

    const QString duplex = cell("Duplex").toLower();
    // Transmit starts as the receive frequency, so an empty Duplex means simplex. "off" leaves no
    // transmit frequency, "+" and "-" add or subtract Offset, and "split" takes Offset as the
    // transmit frequency itself. For 146.52 with "-" and 0.6 the TX is 145.92, and txTyped is the
    // computed "145.920000" since no cell holds it.
    std::optional<double> tx = *rx;
    QString txTyped = rxText;
    if (duplex == QLatin1String("off")) {
        tx.reset();
    } else if (duplex == QLatin1String("+") || duplex == QLatin1String("-") ||
               duplex == QLatin1String("split")) {
        const QString offsetText = cell("Offset");
        const std::optional<double> offset = ParseFrequencyText(offsetText);
        if (!offset)
            return fail(m_text("NotNumber").arg(QLatin1String("Offset"), quoted(offsetText)));
        if (duplex == QLatin1String("split")) {
            tx = *offset;
            txTyped = offsetText;
        } else {
            tx = *rx + (duplex == QLatin1String("+") ? 1 : -1) * *offset;
            txTyped = computedText(*tx);
        }
    } else if (!duplex.isEmpty()) {
        return fail(m_text("BadDuplex").arg(shown("Duplex")));
    }
    // A TX equal to RX in 10 Hz units copies the checked RX units, so one frequency is not
    // cautioned twice; any other TX, one outside the model's range included, goes through
    // frequency under the name TX and can fail the row.
    if (tx && *tx >= m_radio.ModelMinFreq && *tx <= m_radio.ModelMaxFreq && toUnits(*tx) == toUnits(*rx))
        ch.Tx = ch.Rx; // the same frequency has had its cautions already
    else if (tx && !frequency(QStringLiteral("TX"), *tx, txTyped, &ch.Tx, &out->TxCaution))
        return false;
    // TxTyped is kept only for a TX outside the band, the one caution that quotes it; Cautions
    // reads it back from the row's cells.
    if (out->TxCaution.OutsideBand)
        m_txTyped = txTyped; // for the caution

    // Tones: which kind each direction has and which column holds it. Old files have no
    // cToneFreq column and keep the one tone in rToneFreq.
    const QString mode = cell("Tone").toLower();
    ToneSide::Kind txKind = ToneSide::None, rxKind = ToneSide::None;
    const char *txColumn = "rToneFreq";
    // A tone kind per direction and the column each reads: Tone encodes from rToneFreq with no
    // decode, TSQL reads both from the decode column, DTCS reads both from DtcsCode, and Cross
    // reads each side as CrossMode names it.
    const char *rxColumn = m_columns.has("cToneFreq") ? "cToneFreq" : "rToneFreq";
    if (mode == QLatin1String("tone")) {
        txKind = ToneSide::Ctcss;
    } else if (mode == QLatin1String("tsql")) {
        txKind = rxKind = ToneSide::Ctcss;
        txColumn = rxColumn;
    } else if (mode == QLatin1String("dtcs")) {
        txKind = rxKind = ToneSide::Dcs;
        txColumn = rxColumn = "DtcsCode";
    } else if (mode == QLatin1String("cross")) {
        // Files from before the CrossMode column, and rows that leave it empty, mean
        // Tone->Tone.
        QString cross = cell("CrossMode");
        if (cross.isEmpty())
            cross = QStringLiteral("Tone->Tone");
        const int arrow = cross.indexOf(QLatin1String("->"));
        // Parses one side of CrossMode: empty is no tone, "tone" CTCSS and "dtcs" DCS, case and
        // spaces ignored, and anything else returns false. "Tone->DTCS" gives a CTCSS encode from
        // rToneFreq and a DCS decode from RxDtcsCode; "->Tone" gives a decode only.
        const auto kindOf = [](const QString &side, ToneSide::Kind *kind) {
            const QString s = side.trimmed().toLower();
            *kind = s.isEmpty()                  ? ToneSide::None
                    : s == QLatin1String("tone") ? ToneSide::Ctcss
                                                 : ToneSide::Dcs;
            return s.isEmpty() || s == QLatin1String("tone") || s == QLatin1String("dtcs");
        };
        if (arrow < 0 || !kindOf(cross.left(arrow), &txKind) || !kindOf(cross.mid(arrow + 2), &rxKind))
            return fail(m_text("BadCross").arg(quoted(cross)));
        if (txKind == ToneSide::Dcs)
            txColumn = "DtcsCode";
        if (rxKind == ToneSide::Dcs)
            rxColumn = "RxDtcsCode";
    } else if (mode == QLatin1String("tsql-r") || mode == QLatin1String("dtcs-r")) {
        // The reversed modes get their own message, apart from a mode nobody knows.
        return fail(m_text("CannotTone").arg(shown("Tone")));
    } else if (!mode.isEmpty()) {
        return fail(m_text("UnknownTone").arg(shown("Tone")));
    }
    const QString polarity = cell("DtcsPolarity").toUpper();
    const bool dcs = txKind == ToneSide::Dcs || rxKind == ToneSide::Dcs;
    // DtcsPolarity is checked only when a side uses DCS, so a CTCSS row ignores whatever it holds;
    // when checked it must be empty or two letters, each N or R.
    if (dcs && !polarity.isEmpty() &&
        (polarity.size() != 2 ||
         !std::all_of(polarity.begin(), polarity.end(), [](QChar c) { return c == u'N' || c == u'R'; })))
        return fail(m_text("BadPolarity").arg(shown("DtcsPolarity")));
    // The first letter is the encode polarity and the second the decode one: "NR" gives an encode
    // in N and a decode in R; without two letters both are N.
    const auto polarityAt = [&](int i) { return dcs && polarity.size() == 2 ? polarity.at(i) : QChar(u'N'); };
    // Both tones are checked even when the row has no transmit frequency; the encode is dropped
    // only afterwards, so a bad encode cell still fails the row.
    if (!tone(txKind, txColumn, polarityAt(0), &ch.Encode) ||
        !tone(rxKind, rxColumn, polarityAt(1), &ch.Decode))
        return false;
    // The encode tone goes with the transmit frequency, as in the channel record.
    if (!tx)
        ch.Encode = {};

    // Bandwidth, power, scan list and our own switches. Auto is what other tools write
    // for a channel that takes the band's usual mode: FM here.
    const QString bandwidth = cell("Mode").toUpper();
    // Only NFM sets Narrow; FM, Auto and an empty cell leave the row's value.
    if (bandwidth == QLatin1String("NFM"))
        ch.Narrow = true;
    else if (!bandwidth.isEmpty() && bandwidth != QLatin1String("FM") && bandwidth != QLatin1String("AUTO"))
        return fail(m_text("BadMode").arg(shown("Mode")));
    // Power may be Low, High or watts with an optional W: 3 W and up counts as high, so "5.0W" is
    // High and "1.0W" is Low; a negative, infinite or unreadable wattage fails the row.
    QString power = cell("Power").toLower();
    if (power == QLatin1String("low")) {
        ch.High = false;
    } else if (!power.isEmpty() && power != QLatin1String("high")) {
        if (power.endsWith(u'w'))
            power.chop(1);
        bool ok = false;
        const double watts = QLocale::c().toDouble(power.trimmed(), &ok);
        if (!ok || !std::isfinite(watts) || watts < 0)
            return fail(m_text("BadPower").arg(shown("Power")));
        ch.High = watts >= 3.0;
    }
    // Only an S, in either case, leaves the channel out of the scan list; any other text, empty
    // included, puts it in.
    ch.Scan = cell("Skip").compare(QLatin1String("S"), Qt::CaseInsensitive) != 0;
    if (!onOffCell("Compander", &ch.Compander) || !onOffCell("Scrambler", &ch.Scrambler) ||
        !onOffCell("BusyLock", &ch.BusyLock))
        return false;
    return true;
}

// A present channel as its CSV fields, in column order.
QStringList exportRow(int n, const TChannelInfo &c)
{
    // Writes a channel the way Check reads it back. No TX gives Duplex "off"; a TX equal to RX in
    // 10 Hz units gives an empty Duplex and offset 0; otherwise the sign and size of TX - RX: RX
    // 14652000 and TX 14592000 give "-" and "0.600000".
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
    // The tone mode is the simplest one that says both tones: none, Tone for a CTCSS encode alone,
    // TSQL for one CTCSS value both ways, DTCS for one DCS code both ways, and Cross for every
    // other pair, such as a decode alone or two different CTCSS values; unused tone columns keep
    // the defaults.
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

    // The channel bits are indexed from FieldBusyLock. TStep is 5.00 when RX is a whole number of
    // 5 kHz (500 units), else 6.25; power is written as 5.0W or 1.0W, which Check reads back as
    // High and Low.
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

// Writes the channel as field texts through SetChannelField. FieldScanAdd is stored inverted like
// the switches: a channel in the scan list stores "0".
void writeChannel(TRadioDocument &document, int n, const TCsvChannel &r)
{
    const auto flag = [](bool set) { return set ? QStringLiteral("1") : QStringLiteral("0"); };
    SetChannelField(document, n, FieldRx, r.RxText());
    SetChannelField(document, n, FieldTx, r.TxText());
    SetChannelField(document, n, FieldDecode, r.DecodeText());
    SetChannelField(document, n, FieldEncode, r.EncodeText());
    // The on/off functions are active low.
    SetChannelField(document, n, FieldBusyLock, flag(!r.BusyLock));
    SetChannelField(document, n, FieldBandwidth, flag(r.Narrow));
    SetChannelField(document, n, FieldPower, flag(r.High));
    SetChannelField(document, n, FieldScanAdd, flag(!r.Scan));
    SetChannelField(document, n, FieldCompander, flag(!r.Compander));
    SetChannelField(document, n, FieldScrambler, flag(!r.Scrambler));
}

// Lines passed over: blank lines, comments, and the rows of nothing but separators that
// spreadsheets write for an empty row (of either separator: the line before the header
// cannot know which one the file uses, and neither kind of row holds anything).
bool passedOver(QStringView line)
{
    // A blank line trims to nothing, and all_of over nothing is true, so it is passed over with
    // the separator-only rows.
    const QStringView t = line.trimmed();
    return t.startsWith(u'#') ||
           std::all_of(t.begin(), t.end(), [](QChar c) { return c.isSpace() || c == u',' || c == u';'; });
}

// The header of a file, from the line the reader is at.
TCsvRecord readHeader(TCsvReader &reader)
{
    // The field limit bounds how many fields of a huge header line are kept; ReadChannelsCsv
    // reports a header with text past the limit as ManyColumns.
    reader.SetFieldLimit(CsvColumnCap);
    return reader.Next();
}

Columns columnsOf(const TCsvRecord &header)
{
    Columns c;
    for (int i = 0; i < header.Fields.size(); ++i) {
        // A line of nothing but commas must not cost a lookup per comma.
        if (header.Fields.at(i).isEmpty())
            continue;
        const QString name = header.Fields.at(i).trimmed().toLower();
        // When two columns share a name, the first one is the one every lookup reads.
        if (!c.index.contains(name))
            c.index.insert(name, i);
    }
    return c;
}

// One caution naming the columns a file lacks and what every channel gets instead: a
// row still sets the whole channel.
QString missingColumnsText(const Columns &columns, TTexts &text)
{
    // Lists only the columns whose absence changes what a channel gets: a file lacking Mode and
    // Power gives "The file has no columns Mode, Power, so every channel it sets gets: FM, High".
    QStringList missing, become;
    const auto lacks = [&](const char *column, const QString &instead) {
        if (columns.has(column))
            return;
        missing.append(QString::fromLatin1(column));
        become.append(instead);
    };
    lacks("Duplex", text("MissingDuplex"));
    lacks("Tone", text("MissingTone"));
    lacks("Mode", text("MissingMode"));
    lacks("Power", text("MissingPower"));
    lacks("Skip", text("MissingSkip"));
    for (const char *column : {"Compander", "Scrambler", "BusyLock"})
        lacks(column, text("MissingSwitch").arg(QLatin1String(column)));
    if (missing.isEmpty())
        return QString();
    return text(missing.size() == 1 ? "MissingColumnsOne" : "MissingColumns")
        .arg(missing.join(QStringLiteral(", ")), become.join(QStringLiteral(", ")));
}

} // namespace

TCsvRadio CsvRadioOf(const TModelInfo &model)
{
    return {model.ChannelCount, model.ModelMinFreq, model.ModelMaxFreq, model.BandMinFreq, model.BandMaxFreq};
}

const QStringList &ChannelCsvColumns()
{
    // Built once, on first use, from csvHeader.
    static const QStringList columns = [] {
        QStringList out;
        for (const char *name : csvHeader)
            out.append(QString::fromLatin1(name));
        return out;
    }();
    return columns;
}

QString ExportChannelsCsv(const TImageBytes &image, const TCsvRadio &radio)
{
    // Empty channels, for which DecodeChannel gives nothing, write no line, so Locations may skip
    // numbers; every line ends in '\n', the header's included.
    QString text = CsvLine(ChannelCsvColumns()) + u'\n';
    for (int n = 1; n <= radio.ChannelCount; ++n)
        if (const std::optional<TChannelInfo> c = DecodeChannel(image, n))
            text += CsvLine(exportRow(n, *c)) + u'\n';
    return text;
}

TCsvFile ReadChannelsCsv(const QString &text, const TCsvRadio &radio)
{
    TCsvFile file;
    TTexts tr;
    // Comment lines, blank lines and empty rows may come before the header, and anywhere
    // after it.
    const auto atHeader = [&text](QChar separator) {
        // Each call starts a fresh reader over the whole text, so the ',' and ';' attempts each
        // find the header on their own.
        TCsvReader reader(text, separator);
        while (!reader.AtEnd() && passedOver(reader.PeekLine()))
            reader.SkipLine();
        return reader;
    };
    QChar separator = u',';
    TCsvReader reader = atHeader(separator);
    // A text of nothing but comments, blank lines and empty rows has no header.
    if (reader.AtEnd()) {
        file.Problems.append({reader.Line(), tr("NoHeader")});
        return file;
    }
    TCsvRecord header = readHeader(reader);
    // The ';' reading replaces the ',' one only when it finds Location; otherwise the ',' header
    // stays and the checks below report on it.
    if (!columnsOf(header).has("Location")) {
        // A file written where the decimal separator is a comma separates its fields
        // with ';'.
        TCsvReader semicolons = atHeader(u';');
        const TCsvRecord semicolonHeader = readHeader(semicolons);
        if (columnsOf(semicolonHeader).has("Location")) {
            separator = u';';
            reader = semicolons;
            header = semicolonHeader;
        }
    }
    // Checked on the header actually chosen, whichever separator won.
    if (header.TextPastLimit) {
        file.Problems.append({header.Line, tr("ManyColumns").arg(CsvColumnCap)});
        return file;
    }
    Columns columns = columnsOf(header);
    // Decides whether cell turns decimal commas into points in the numeric columns.
    columns.semicolons = separator == u';';
    for (const char *required : {"Location", "Frequency"}) {
        if (!columns.has(required)) {
            // A ',' header of one field holding ';' means the ';' reading found no Location
            // either; the message then points at the separator rather than at a column.
            const bool semicolons =
                separator == u',' && header.Fields.size() == 1 && header.Fields.at(0).count(u';') > 0;
            file.Problems.append(
                {header.Line, semicolons ? tr("Semicolons") : tr("NoColumn").arg(QLatin1String(required))});
            return file;
        }
    }
    if (const QString missing = missingColumnsText(columns, tr); !missing.isEmpty())
        file.Cautions.append({header.Line, missing});
    // The cells past the header's columns are never read.
    reader.SetFieldLimit(header.Fields.size());

    while (!reader.AtEnd()) {
        if (passedOver(reader.PeekLine())) {
            reader.SkipLine();
            continue;
        }
        // Checked before the next row is read, so exactly CsvRowCap rows are taken and one more
        // line that is not passed over rejects the file, its rows dropped so that nothing from it
        // can be planned.
        if (file.Rows.size() == CsvRowCap) {
            file.Problems.append({reader.Line(), tr("ManyRows").arg(CsvRowCap)});
            file.Rows.clear();
            return file;
        }
        const TCsvRecord record = reader.Next();
        TCsvRow row;
        row.Line = record.Line;
        RowCheck check(columns, record, radio, tr);
        const QString location = check.cell("Location");
        bool numbered = false;
        // Number is set only when the whole Location cell reads as a base-10 integer; it is kept
        // even on an invalid row, which RowsWithLocations still matches.
        const int number = location.toInt(&numbered, 10);
        if (numbered)
            row.Number = number;
        // An open quote is reported before a short row, and both before any value check: with a
        // 24-column header, a row of 23 fields reports "the row has 23 fields, fewer than the 24
        // of the header".
        if (record.Unterminated)
            row.Why = tr("OpenQuote");
        else if (record.FieldCount < header.FieldCount)
            row.Why = tr(record.FieldCount == 1 ? "FewFieldsOne" : "FewFields")
                          .arg(record.FieldCount)
                          .arg(header.FieldCount);
        else
            check.Check(&row);
        if (!row.Usable()) {
            // An invalid row keeps no more than its report.
            row.Channel = {};
            row.RxCaution = row.TxCaution = {};
        }
        // Cells are kept for every row, usable or not, so that it can be shown; their order is the
        // TCsvRow cell order that cell slices by.
        row.SetCells({location, check.cell("Name"), check.cell("Frequency"), check.cell("Mode"),
                      check.cell("Power"), check.cell("Comment"), check.TxTyped()});
        file.Rows.append(row);
    }
    // A header followed only by passed-over lines is a problem, not an empty import.
    if (file.Rows.isEmpty())
        file.Problems.append({header.Line, tr("NoRows")});
    return file;
}

QString TCsvChannel::RxText() const
{
    // Rx is in 10 Hz units: 14652000 / 100000 is 146.52 MHz.
    return FormatFrequency(Rx / 100000.0);
}

QString TCsvChannel::TxText() const
{
    // A negative Tx gives an empty text, as for a channel with no transmit frequency.
    return Tx < 0 ? QString() : FormatFrequency(Tx / 100000.0);
}

QList<TCsvIssue> TCsvRow::Cautions() const
{
    QList<TCsvIssue> out;
    if (!Usable())
        return out;
    // Each frequency may give two cautions: outside the band, quoting the typed text, and moved
    // onto the raster, naming the typed MHz and the frequency taken.
    const auto add = [&](const QString &name, const FrequencyCaution &c, QStringView typed,
                         const QString &taken) {
        if (c.OutsideBand)
            out.append({Line, InterchangeText("OutsideBandCell")
                                  .arg(RangeCautionText(TRangeCaution::OutRange), name, quoted(typed))});
        if (c.Moved)
            out.append({Line, InterchangeText("OffRaster").arg(name, FormatFrequency(c.Typed), taken)});
    };
    add(QStringLiteral("Frequency"), RxCaution, cell(Frequency), Channel.RxText());
    add(QStringLiteral("TX"), TxCaution, cell(TxTyped), Channel.TxText());
    return out;
}

QStringView TCsvRow::cell(Cell cell) const
{
    // m_ends holds each cell's end offset in m_cells, so cell k runs from end k-1 (0 for the
    // first) to end k: cells "12", "" and "146.52" give ends 2, 2 and 8, and the third is the
    // slice from 2 to 8.
    const qsizetype start = cell == 0 ? 0 : m_ends.at(cell - 1);
    return QStringView(m_cells).sliced(start, m_ends.at(cell) - start);
}

QString TCsvRow::Shown(Cell cell) const
{
    return ShownCsvText(this->cell(cell), shownCellLimit);
}

void TCsvRow::SetCells(const std::array<QString, CellCount> &cells)
{
    // One character past the limit tells Shown that the cell goes on.
    m_cells.clear();
    for (int i = 0; i < CellCount; ++i) {
        // Each cell keeps at most shownCellLimit + 1 characters, and squeeze drops spare capacity,
        // since a file may keep many rows.
        m_cells += QStringView(cells.at(i)).first(std::min(cells.at(i).size(), shownCellLimit + 1));
        m_ends[i] = quint16(m_cells.size());
    }
    m_cells.squeeze();
}

std::optional<TLocationList> ParseLocationList(const QString &text)
{
    TLocationList out;
    // Parses comma-separated Locations and ranges: "1-5, 8" gives 1 to 5 and 8 to 8. A part that
    // is not a number or a from-to pair, a negative start, a reversed range or an end above
    // CsvRowCap makes the whole list invalid; "-3" fails because its start is empty.
    for (const QStringView part : QStringView(text).tokenize(u',')) {
        const QStringView range = part.trimmed();
        const qsizetype dash = range.indexOf(u'-');
        bool ok1 = false, ok2 = false;
        const int from = (dash < 0 ? range : range.first(dash)).trimmed().toInt(&ok1, 10);
        const int to = dash < 0 ? from : range.sliced(dash + 1).trimmed().toInt(&ok2, 10);
        if (!ok1 || (dash >= 0 && !ok2) || from < 0 || to < from || to > CsvRowCap)
            return std::nullopt;
        out.append({from, to});
    }
    return out;
}

namespace {

// Sorted ranges that neither overlap nor touch, from any ranges.
TLocationList mergedRanges(TLocationList ranges)
{
    // Sorted by start, then each range joins the previous one when it overlaps or touches it: 4-6,
    // 1-3 and 9-9 give 1-6 and 9-9. The sum is taken in qint64 so that an end of INT_MAX does not
    // overflow.
    std::sort(ranges.begin(), ranges.end(),
              [](const TLocationRange &a, const TLocationRange &b) { return a.From < b.From; });
    TLocationList out;
    for (const TLocationRange &r : ranges) {
        if (!out.isEmpty() && qint64(r.From) <= qint64(out.last().To) + 1)
            out.last().To = std::max(out.last().To, r.To);
        else
            out.append(r);
    }
    return out;
}

// The range of merged ranges that holds n, or nullptr.
const TLocationRange *rangeHolding(const TLocationList &merged, qint64 n)
{
    // Finds by binary search the first range ending at or after n; it holds n only if it also
    // starts at or before n. With 1-6 and 10-12, n = 8 finds 10-12 and gives nullptr.
    const auto it = std::lower_bound(merged.begin(), merged.end(), n,
                                     [](const TLocationRange &r, qint64 v) { return r.To < v; });
    return it != merged.end() && it->From <= n ? &*it : nullptr;
}

} // namespace

QList<int> RowsWithLocations(const TCsvFile &file, const TLocationList &locations, QList<int> *missing,
                             int limit)
{
    const TLocationList wanted = mergedRanges(locations);
    TLocationList found;
    QList<int> rows;
    // Rows are taken in file order, every row whose Location lies in a wanted range, repeats
    // included, so that PlanCsvImport can let the later one win.
    for (int i = 0; i < file.Rows.size(); ++i) {
        const std::optional<int> n = file.Rows.at(i).Number;
        if (n && rangeHolding(wanted, *n)) {
            rows.append(i);
            found.append({*n, *n});
        }
    }
    if (missing) {
        // Each range is walked from missing Location to missing Location, over the runs
        // of Locations the file has: a wide range costs no more than the names it gives.
        found = mergedRanges(found);
        missing->clear();
        // The walk goes over the ranges as given, not merged: wanting 1-5 from a file with
        // Locations 2 and 3 gives missing 1, 4 and 5. It stops once it holds limit + 1 numbers,
        // enough to tell the caller there are more, and contains keeps overlapping ranges from
        // naming a number twice.
        for (const TLocationRange &r : locations) {
            qint64 n = r.From;
            while (n <= r.To && missing->size() <= limit) {
                if (const TLocationRange *run = rangeHolding(found, n)) {
                    n = qint64(run->To) + 1;
                    continue;
                }
                if (!missing->contains(int(n)))
                    missing->append(int(n));
                ++n;
            }
        }
    }
    return rows;
}

QList<int> AllCsvRows(const TCsvFile &file)
{
    QList<int> rows;
    for (int i = 0; i < file.Rows.size(); ++i)
        rows.append(i);
    return rows;
}

// Taken counts the rows asked for, valid or not, and unusable rows go to Invalid with their
// reason. With firstChannel 0 each row goes to the channel its Location names, which must be 1 to
// ChannelCount; otherwise rows go one after another from firstChannel in the order of rows.
TCsvPlan PlanCsvImport(const TCsvFile &file, const QList<int> &rows, int firstChannel, bool skipInvalid,
                       const TCsvRadio &radio)
{
    TCsvPlan plan;
    TTexts tr;
    plan.Cautions = file.Cautions;
    plan.Taken = int(rows.size());
    QList<int> usable;
    bool hint = false;
    for (const int i : rows) {
        const TCsvRow &row = file.Rows.at(i);
        if (!row.Usable()) {
            plan.Invalid.append({row.Line, row.Why});
            continue;
        }
        if (firstChannel == 0 && (!row.Number || *row.Number < 1 || *row.Number > radio.ChannelCount)) {
            plan.Invalid.append(
                {row.Line,
                 tr("BadLocation").arg(row.Shown(TCsvRow::Location), QString::number(radio.ChannelCount))});
            // The hint about placing rows is given only when a rejected Location was a number,
            // such as 0 or one past the last channel, not for text.
            hint = hint || row.Number;
            continue;
        }
        usable.append(i);
    }
    if (hint)
        plan.Hint = tr("PlaceHint").arg(radio.ChannelCount);

    if (firstChannel == 0) {
        // By Location: a later row of the same Location replaces the earlier one.
        plan.Free = radio.ChannelCount;
        QHash<int, int> writeOf; // channel -> index in Writes
        for (const int i : usable) {
            const TCsvRow &row = file.Rows.at(i);
            const int n = *row.Number;
            if (const auto it = writeOf.constFind(n); it != writeOf.constEnd()) {
                const int earlier = file.Rows.at(plan.Writes.at(*it).first).Line;
                plan.Cautions.append({row.Line, tr("RepeatLocation").arg(n).arg(earlier)});
                plan.Writes[*it].first = i;
                continue;
            }
            writeOf.insert(n, int(plan.Writes.size()));
            plan.Writes.append({i, n});
        }
    } else {
        // Free counts channels from firstChannel to the last: with 128 channels, channel 120 gives
        // 9, and a firstChannel past the end gives 0.
        plan.Free = std::max(0, radio.ChannelCount - firstChannel + 1);
        // Without skipInvalid every taken row counts, invalid ones included, and too many refuse
        // the whole import; with it only usable rows count and nothing is refused. Either way
        // usable rows past Free go to DidNotFit: 12 usable rows with Free 9 fill channels 120 to
        // 128 and leave 3 unfitted.
        const qsizetype counted = skipInvalid ? usable.size() : rows.size();
        if (counted > plan.Free && !skipInvalid)
            plan.Refused = tr(plan.Free == 1 ? "TooManyRowsOne" : "TooManyRows")
                               .arg(counted)
                               .arg(plan.Free)
                               .arg(firstChannel);
        for (int k = 0; k < usable.size(); ++k) {
            const TCsvRow &row = file.Rows.at(usable.at(k));
            if (k < plan.Free)
                plan.Writes.append({usable.at(k), firstChannel + k});
            else
                plan.DidNotFit.append({row.Line, tr("NotFitted")});
        }
    }
    // Only rows that will be written add their frequency cautions; the stable sort orders all
    // cautions by line and keeps their order within one line.
    for (const auto &[i, channel] : plan.Writes)
        plan.Cautions += file.Rows.at(i).Cautions();
    std::stable_sort(plan.Cautions.begin(), plan.Cautions.end(),
                     [](const TCsvIssue &a, const TCsvIssue &b) { return a.Line < b.Line; });
    return plan;
}

bool ApplyCsvImport(TRadioDocument &document, const TCsvFile &file, const TCsvPlan &plan, QObject *source)
{
    // An empty plan opens no edit and reports no change.
    if (plan.Writes.isEmpty())
        return false;
    // All writes happen inside one TImageEdit over the whole image; the result is Commit's, which
    // ImportChannelsCsv keeps as Changed.
    TImageEdit edit(document, TImagePart::All, 0, InterchangeText("ImportTitle"), source);
    for (const auto &[i, channel] : plan.Writes)
        writeChannel(document, channel, file.Rows.at(i).Channel);
    return edit.Commit();
}

TCsvImport ImportChannelsCsv(TRadioDocument &document, const QString &text, const TCsvImportOptions &options)
{
    const TCsvRadio radio = CsvRadioOf(document.Model());
    TCsvImport result;
    const TCsvFile file = ReadChannelsCsv(text, radio);
    result.Rows = int(file.Rows.size());
    result.Problems = file.Problems;
    // File problems stop the import before any rows are chosen; Rows still tells how many rows
    // were read.
    if (!file.Problems.isEmpty())
        return result;
    QList<int> rows = AllCsvRows(file);
    if (options.Locations) {
        // A wide range typed by mistake must not make a message of thousands of numbers.
        constexpr int named = 20;
        QList<int> missing;
        // RowsWithLocations stops collecting missing Locations after named + 1, so at most 20 are
        // named and a 21st only adds "..."; any missing Location refuses the import.
        rows = RowsWithLocations(file, *options.Locations, &missing, named);
        if (!missing.isEmpty()) {
            QStringList names;
            for (const int n : missing.mid(0, named))
                names.append(QString::number(n));
            if (missing.size() > named)
                names.append(QStringLiteral("..."));
            result.Usage = InterchangeText("NoSuchRows").arg(names.join(QStringLiteral(", ")));
            return result;
        }
    }
    result.Plan = PlanCsvImport(file, rows, options.FirstChannel, options.SkipInvalid, radio);
    // Imported and Changed keep their defaults when the plan may not be written.
    if (!result.Plan.Writable(options.SkipInvalid))
        return result;
    result.Imported = int(result.Plan.Writes.size());
    result.Changed = ApplyCsvImport(document, file, result.Plan);
    return result;
}

bool ReadCsvFile(const QString &path, QString *text, QString *why)
{
    // A path that is not a regular file is refused before opening, with that reason; otherwise a
    // failed open falls through to the file's own error text.
    QString reason = FileReasonText(NotRegularFileReason(path));
    QFile in(path);
    if (reason.isEmpty() && in.open(QIODevice::ReadOnly)) {
        // Read no more than the cap: the size on disk may change while the file is read.
        const QByteArray bytes = in.read(CsvFileCap + 1);
        // One byte more than the cap is read so that a larger file shows as more than CsvFileCap
        // bytes; accepted bytes are decoded as UTF-8.
        if (bytes.size() <= CsvFileCap && in.error() == QFileDevice::NoError) {
            *text = QString::fromUtf8(bytes);
            return true;
        }
        reason = bytes.size() > CsvFileCap ? InterchangeText("TooBig").arg(CsvFileCap / (1024 * 1024))
                                           : in.errorString();
    }
    *why = InterchangeText("CannotRead")
               .arg(QDir::toNativeSeparators(path), reason.isEmpty() ? in.errorString() : reason);
    return false;
}

QStringList CsvIssueLines(const QList<TCsvIssue> &issues, int limit)
{
    const QString format = InterchangeText("Line");
    QStringList lines;
    for (const TCsvIssue &i : issues) {
        // At most limit lines are listed, then one line counting the rest: 25 issues with a limit
        // of 20 give 20 lines and "and 5 more".
        if (lines.size() == limit) {
            lines.append(InterchangeText("More").arg(issues.size() - limit));
            break;
        }
        lines.append(format.arg(i.Line).arg(i.Text));
    }
    return lines;
}

QString InterchangeText(const char *key)
{
    return LanguageText(QStringLiteral("Interchange"), key, builtInTexts);
}

QString CsvImportRefusalText(const TCsvImport &r)
{
    QStringList parts;
    // The parts come in a fixed order: file problems, the missing-Location usage, invalid rows,
    // the refusal, then rows that did not fit. Invalid rows are headed as not imported when
    // nothing was imported, else as skipped.
    if (!r.Problems.isEmpty())
        parts.append(CsvIssueLines(r.Problems).join(u'\n'));
    if (!r.Usage.isEmpty())
        parts.append(r.Usage);
    const TCsvPlan &p = r.Plan;
    if (!p.Invalid.isEmpty()) {
        QString text = (r.Imported == 0 ? InterchangeText("NotImported") : InterchangeText("Skipped")) +
                       u'\n' + CsvIssueLines(p.Invalid).join(u'\n');
        if (!p.Hint.isEmpty())
            text += u'\n' + p.Hint;
        parts.append(text);
    }
    if (!p.Refused.isEmpty())
        parts.append(p.Refused);
    // Rows that did not fit are shown only when the import was not refused, since the refusal
    // already says there were too many. The heading names the channels filled, from the first
    // write's channel to first + Free - 1: 120 with Free 9 gives channels 120 to 128.
    if (!p.DidNotFit.isEmpty() && p.Refused.isEmpty()) {
        const int first = p.Writes.isEmpty() ? 0 : p.Writes.first().second;
        const QString heading = p.Free == 1 ? InterchangeText("DidNotFitOne").arg(first)
                                            : InterchangeText("DidNotFit").arg(first).arg(first + p.Free - 1);
        parts.append(heading + u'\n' + CsvIssueLines(p.DidNotFit).join(u'\n'));
    }
    return parts.join(u'\n');
}

QString CsvImportCautionText(const TCsvPlan &plan)
{
    // No cautions give an empty text, so the caller can show nothing.
    if (plan.Cautions.isEmpty())
        return QString();
    return InterchangeText("Cautions") + u'\n' + CsvIssueLines(plan.Cautions).join(u'\n');
}
