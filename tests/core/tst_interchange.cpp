// Channels in and out as CSV, the CSV reader, and the field-by-field diff of two images.

#include "TestSupport.h"
#include "lib/channels/Channel.h"
#include "lib/channels/ChannelColumns.h"
#include "lib/codec/Frequency.h"
#include "lib/file/Document.h"
#include "lib/functions/SerialNumber.h"
#include "lib/functions/Settings.h"
#include "lib/interchange/ChannelCsv.h"
#include "lib/interchange/Csv.h"
#include "lib/interchange/ImageDiff.h"
#include "lib/model/ImageEdit.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioDocument.h"
#include "lib/model/RadioImage.h"

#include <QFile>
#include <QTest>

namespace {

// The 24 column names in the order the export writes them. The export's first line must equal this
// text, and invalid rows report their field count against these 24.
const QString header = QStringLiteral(
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
    "CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE,Compander,Scrambler,BusyLock");

// A channel as the grid makes it, then changed field by field.
void MakeChannel(TRadioDocument &doc, int n, const QString &rx, const QString &tx, const QString &decode,
                 const QString &encode, const QList<QPair<int, QString>> &flags = {})
{
    const TImageReplacement fixture(doc); // bytes put in place as a file or a radio would
    // Creates channel n with the given RX. TX, decode and encode are then set one field at a time,
    // and the flags are applied last.
    WriteNewChannel(doc, n, rx);
    SetChannelField(doc, n, FieldTx, tx);
    SetChannelField(doc, n, FieldDecode, decode);
    SetChannelField(doc, n, FieldEncode, encode);
    // Each pair is a field id and its text, such as {FieldPower, "0"}.
    for (const auto &[field, value] : flags)
        SetChannelField(doc, n, field, value);
}

TCsvImport Import(TRadioDocument &doc, const QString &text, const TCsvImportOptions &options = {})
{
    return ImportChannelsCsv(doc, text, options);
}

// Default options apart from SkipInvalid. With it set, the valid rows are taken and the invalid
// ones are only listed.
TCsvImport Import(TRadioDocument &doc, const QString &text, bool skipInvalid)
{
    TCsvImportOptions options;
    options.SkipInvalid = skipInvalid;
    return Import(doc, text, options);
}

// Copies 256 bytes starting at offset 16 of the image. The image must hold at least 0x110 bytes.
QByteArray ChannelBytes(const TImageBytes &image)
{
    return QByteArray(reinterpret_cast<const char *>(image.data()) + 0x010, 0x100);
}

// A row of our own layout from the cells after Location: the cells not given keep what an
// unremarkable channel has.
QString Row(const QString &location, const QString &frequency, const QString &rest = QString())
{
    // Row("2", "abc") gives "2,,abc,,0.000000,…": the empty cell after the location is Name. A
    // non-empty rest replaces every cell after the frequency and must begin with its own comma.
    return location + QStringLiteral(",,") + frequency +
           (rest.isEmpty()
                ? QStringLiteral(",,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,,Off,Off,Off")
                : rest);
}

} // namespace

// Each member is made again for every test function in init and released in cleanup, so no test
// sees another's document or messages.
class TestInterchange : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScratchSession> session;
    std::unique_ptr<TRadioDocument> doc;
    // Collects the message boxes that would be shown, so tests can require that none were.
    std::unique_ptr<MsgRecorder> messages;

private Q_SLOTS:
    // Qt Test calls init before and cleanup after each test function, and for each data row of
    // one. Every row starts from an empty document of the UHF model.
    void init()
    {
        session = std::make_unique<ScratchSession>();
        messages = std::make_unique<MsgRecorder>();
        doc = std::make_unique<TRadioDocument>();
        doc->SetModel(ModelInfoOfBandCode(244)); // UHF, 450 - 470MHz
        // The model is set before NewDocument, so the new image is laid out for that model.
        NewDocument(*doc);
    }
    // Releases the members in the reverse order of their creation in init.
    void cleanup()
    {
        messages.reset();
        doc.reset();
        session.reset();
    }

    void csvReader_data();
    void csvReader();
    void exportThenImportKeepsEveryChannelByte();
    void invalidRowChangesNothing_data();
    void invalidRowChangesNothing();
    void skipInvalidTakesTheValidRows();
    void cautionsNameTheirLine();
    void fileInAnotherToolsStyle();
    void variantsOfRealFiles_data();
    void variantsOfRealFiles();
    void rowsAndFirstChannel_data();
    void rowsAndFirstChannel();
    void hostileFiles();
    void shownText_data();
    void shownText();
    void controlTextStaysOnOneLine();
    void locationLists_data();
    void locationLists();
    void largeFilesAreBounded();
    void diffNamesEachField();
};

void TestInterchange::csvReader_data()
{
    // Columns: the CSV text, the 1-based line on which each record starts, and each record's
    // fields.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QList<QStringList>>("records");
    QTest::newRow("plain, CRLF") << QStringLiteral("a,b,c\r\n1,,3\r\n") << QList<int>{1, 2}
                                 << QList<QStringList>{{"a", "b", "c"}, {"1", "", "3"}};
    QTest::newRow("quotes, commas, doubled quotes")
        << QStringLiteral("\"Location\",\"Na,me\"\n\"say \"\"hi\"\"\",x") << QList<int>{1, 2}
        << QList<QStringList>{{"Location", "Na,me"}, {"say \"hi\"", "x"}};
    QTest::newRow("line break inside quotes counts its line")
        << QStringLiteral("\"two\nlines\",a\rnext,b\n") << QList<int>{1, 3}
        << QList<QStringList>{{"two\nlines", "a"}, {"next", "b"}};
    // A quote in the middle of an unquoted field is plain text and opens nothing.
    QTest::newRow("a quote inside an unquoted field is text")
        << QStringLiteral("a,5\" whip,c\nd,e\n") << QList<int>{1, 2}
        << QList<QStringList>{{"a", "5\" whip", "c"}, {"d", "e"}};
    // A U+FEFF at the very start is dropped, and the last record is kept although no line break
    // follows it.
    QTest::newRow("byte-order mark, no final break") << QStringLiteral("\xFEFF") + QStringLiteral("x,y")
                                                     << QList<int>{1} << QList<QStringList>{{"x", "y"}};
    // A quote that nothing closes costs the line it opens on; the lines after it are read
    // on their own.
    QTest::newRow("every line opens a quote nothing closes")
        << QStringLiteral("a\",\"\na\",\"\na\",\"\n") << QList<int>{1, 2, 3}
        << QList<QStringList>{{"a\"", "\""}, {"a\"", "\""}, {"a\"", "\""}};
    // Each line comes back as one record with its quotes kept as written, so a quoted field
    // followed by more text does not join lines.
    QTest::newRow("quotes that close and reopen on every line")
        << QStringLiteral("\"x\"y,\"z\n\"x\"y,\"z\n") << QList<int>{1, 2}
        << QList<QStringList>{{"\"x\"y", "\"z"}, {"\"x\"y", "\"z"}};
    QTest::newRow("quotes closed on their own line after one that never closes")
        << QStringLiteral("1,\"open\n\"\",\"\"\nb,\"\"\"\"\n") << QList<int>{1, 2, 3}
        << QList<QStringList>{{"1", "\"open"}, {"", ""}, {"b", "\""}};
}

void TestInterchange::csvReader()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, lines);
    QFETCH(QList<QStringList>, records);
    TCsvReader reader(text);
    QList<int> gotLines;
    QList<QStringList> got;
    // Reads records until the end, keeping each record's starting line apart from its fields.
    while (!reader.AtEnd()) {
        const TCsvRecord r = reader.Next();
        gotLines.append(r.Line);
        got.append(r.Fields);
    }
    QCOMPARE(got, records);
    QCOMPARE(gotLines, lines);
    // What the writer quotes, the reader gives back.
    for (const QStringList &r : records)
        QCOMPARE(TCsvReader(CsvLine(r) + u'\n').Next().Fields, r);
}

void TestInterchange::exportThenImportKeepsEveryChannelByte()
{
    const QString f = QStringLiteral("462.56250");
    // Every row of the tone table and every cross mode, with Narrow, Low, no TX, split TX
    // and the on/off functions spread over them.
    MakeChannel(*doc, 1, f, f, QString(), QString());
    MakeChannel(*doc, 2, f, f, QString(), QStringLiteral("67.0"), {{FieldBandwidth, "1"}});
    MakeChannel(*doc, 3, f, f, QStringLiteral("67.0"), QStringLiteral("67.0"), {{FieldPower, "0"}});
    MakeChannel(*doc, 4, f, f, QStringLiteral("D023N"), QStringLiteral("D023N"), {{FieldScanAdd, "0"}});
    MakeChannel(*doc, 5, f, f, QStringLiteral("D754I"), QStringLiteral("D754N"), {{FieldCompander, "0"}});
    MakeChannel(*doc, 6, f, f, QStringLiteral("71.9"), QStringLiteral("67.0"), {{FieldScrambler, "0"}});
    MakeChannel(*doc, 7, f, f, QString(), QStringLiteral("D023I"), {{FieldBusyLock, "0"}});
    MakeChannel(*doc, 8, f, f, QStringLiteral("254.1"), QString());
    MakeChannel(*doc, 9, f, f, QStringLiteral("D031N"), QString());
    MakeChannel(*doc, 10, f, f, QStringLiteral("D032I"), QStringLiteral("88.5"));
    MakeChannel(*doc, 11, f, f, QStringLiteral("100.0"), QStringLiteral("D043N"));
    MakeChannel(*doc, 12, f, f, QStringLiteral("D047N"), QStringLiteral("D051I"));
    MakeChannel(*doc, 13, QStringLiteral("451.00625"), QString(), QStringLiteral("67.0"), QString()); // no TX
    MakeChannel(*doc, 14, QStringLiteral("462.55000"), QStringLiteral("467.56250"), QString(), QString());
    MakeChannel(*doc, 15, QStringLiteral("467.55000"), QStringLiteral("462.55000"), QString(), QString(),
                {{FieldBandwidth, "1"}, {FieldPower, "0"}});
    // Keeps the channel bytes before export, to compare them with the image rebuilt from the CSV.
    const QByteArray original = ChannelBytes(doc->Image());

    const QString csv = ExportChannelsCsv(doc->Image(), CsvRadioOf(doc->Model()));
    const QStringList lines = csv.split(u'\n', Qt::SkipEmptyParts);
    // The export writes no line for an absent channel.
    QCOMPARE(lines.size(), 16); // the header and channels 1 to 15; 16 is absent
    QCOMPARE(lines.at(0), header);
    // Channel 3 decodes and encodes 67.0, so it exports as TSQL. Power 0 gives 1.0W, and S in Skip
    // marks a channel left out of the scan list.
    QCOMPARE(lines.at(3),
             QStringLiteral("3,,462.562500,,0.000000,TSQL,67.0,67.0,023,NN,023,Tone->Tone,FM,6.25,S,"
                            "1.0W,,,,,,Off,Off,Off"));
    QCOMPARE(lines.at(5),
             QStringLiteral("5,,462.562500,,0.000000,DTCS,88.5,88.5,754,NR,754,Tone->Tone,FM,6.25,S,"
                            "5.0W,,,,,,On,Off,Off"));
    // Decode D032I with encode 88.5 is Cross Tone->DTCS. The receive code 032 goes to RxDtcsCode,
    // while DtcsCode keeps the unused 023.
    QCOMPARE(lines.at(10), QStringLiteral("10,,462.562500,,0.000000,Cross,88.5,88.5,023,NR,032,Tone->DTCS,FM,"
                                          "6.25,S,5.0W,,,,,,Off,Off,Off"));
    // A channel with no TX exports Duplex off and Cross ->Tone, with its decode tone 67.0 in
    // cToneFreq.
    QCOMPARE(lines.at(13),
             QStringLiteral("13,,451.006250,off,0.000000,Cross,88.5,67.0,023,NN,023,->Tone,FM,6.25,S,"
                            "5.0W,,,,,,Off,Off,Off"));
    // RX 467.55 with TX 462.55 gives Duplex - and Offset 5.000000. Narrow exports as NFM, Power 0
    // as 1.0W, and this frequency gets TStep 5.00.
    QCOMPARE(lines.at(15),
             QStringLiteral("15,,467.550000,-,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,5.00,S,"
                            "1.0W,,,,,,Off,Off,Off"));
    // Channel 4 had FieldScanAdd 0, and its Skip cell is empty.
    QVERIFY(lines.at(4).contains(QStringLiteral(",FM,6.25,,5.0W,"))); // in the scan list

    // Into a fresh image: every channel byte comes back, as one edit.
    NewDocument(*doc);
    doc->SetModified(false);
    QList<TImageStep> steps;
    // The recorder collects every undo step, so the import can be checked to make exactly one.
    doc->SetStepRecorder([&steps](const TImageStep &s) { steps.append(s); });
    const TCsvImport r = Import(*doc, csv);
    doc->SetStepRecorder(nullptr);
    QVERIFY(r.Plan.Invalid.isEmpty());
    QVERIFY(r.Plan.Cautions.isEmpty());
    QCOMPARE(r.Imported, 15);
    QVERIFY(r.Changed);
    QVERIFY(doc->Modified());
    QCOMPARE(steps.size(), 1);
    QCOMPARE(steps.at(0).Description, QStringLiteral("Import Channels"));
    // Compared as spaced hex, so a failure prints the bytes that differ.
    QCOMPARE(ChannelBytes(doc->Image()).toHex(' '), original.toHex(' '));

    // The same file again changes nothing.
    doc->SetModified(false);
    // Importing the same file again must report no change and leave the document unmodified.
    QVERIFY(!Import(*doc, csv).Changed);
    QVERIFY(!doc->Modified());
    QVERIFY(messages->messages.isEmpty());
}

void TestInterchange::invalidRowChangesNothing_data()
{
    // reason is matched as a substring of the problem text, so a short reason checks only the
    // start of the message.
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("reason");
    // Locations must be 1 to 16, the model's channel count named in the message.
    QTest::newRow("location 0") << Row("0", "462.5625")
                                << "Location \"0\" is not a channel number from 1 to 16";
    QTest::newRow("location 17") << Row("17", "462.5625") << "Location \"17\"";
    QTest::newRow("location not a number") << Row("x", "462.5625") << "Location \"x\"";
    // The % sign in the cell must come out unchanged in the message; nothing substitutes it.
    QTest::newRow("location with a percent sign")
        << Row("%2", "462.5625") << "Location \"%2\" is not a channel number from 1 to 16";
    QTest::newRow("frequency not a number") << Row("2", "abc") << "Frequency \"abc\" is not a number";
    // The model's range of 300 to 650 MHz is wider than its 450 - 470 band, and only the range is
    // a hard limit.
    QTest::newRow("frequency above the model")
        << Row("2", "700.0") << "Frequency 700.0 MHz lies outside the model's range of 300 to 650 MHz";
    QTest::newRow("frequency below the model") << Row("2", "299.99") << "Frequency 299.99 MHz";
    // With Duplex split, Offset holds the TX frequency, and 146.52 lies outside the range.
    QTest::newRow("split TX outside the model")
        << Row("2", "462.5625", ",split,146.52,,88.5,88.5,023,NN,023,,FM,,,5W,,,,,,,,") << "TX 146.52 MHz";
    QTest::newRow("offset not a number")
        << Row("2", "462.5625", ",+,five,,88.5,88.5,023,NN,023,,FM,,,5W,,,,,,,,") << "Offset \"five\"";
    QTest::newRow("duplex unknown") << Row("2", "462.5625", ",x,5,,88.5,88.5,023,NN,023,,FM,,,5W,,,,,,,,")
                                    << "Duplex \"x\"";
    QTest::newRow("tone mode unknown")
        << Row("2", "462.5625", ",,0,Foo,88.5,88.5,023,NN,023,,FM,,,5W,,,,,,,,")
        << "tone mode \"Foo\" is unknown";
    // TSQL-R and DTCS-R are known tone modes, but this radio cannot do them, which is a different
    // message from an unknown mode.
    QTest::newRow("TSQL-R") << Row("2", "462.5625", ",,0,TSQL-R,88.5,88.5,023,NN,023,,FM,,,5W,,,,,,,,")
                            << "tone mode \"TSQL-R\" is one this radio cannot do";
    QTest::newRow("DTCS-R") << Row("2", "462.5625", ",,0,DTCS-R,88.5,88.5,023,NN,023,,FM,,,5W,,,,,,,,")
                            << "tone mode \"DTCS-R\" is one this radio cannot do";
    QTest::newRow("cross mode unknown")
        << Row("2", "462.5625", ",,0,Cross,88.5,88.5,023,NN,023,DV->Tone,FM,,,5W,,,,,,,,")
        << "CrossMode \"DV->Tone\"";
    QTest::newRow("CTCSS below 30") << Row("2", "462.5625", ",,0,Tone,29.9,88.5,023,NN,023,,FM,,,5W,,,,,,,,")
                                    << "rToneFreq \"29.9\" is not a CTCSS tone from 30.0 to 290.0 Hz";
    QTest::newRow("CTCSS above 290") << Row("2", "462.5625",
                                            ",,0,TSQL,88.5,290.1,023,NN,023,,FM,,,5W,,,,,,,,")
                                     << "cToneFreq \"290.1\"";
    QTest::newRow("DCS not octal") << Row("2", "462.5625", ",,0,DTCS,88.5,88.5,028,NN,023,,FM,,,5W,,,,,,,,")
                                   << "DtcsCode \"028\" is not three octal digits";
    QTest::newRow("DCS short but not octal")
        << Row("2", "462.5625", ",,0,Cross,88.5,88.5,023,NN,8,->DTCS,FM,,,5W,,,,,,,,") << "RxDtcsCode \"8\"";
    // Frequencies that overflow or are huge or negative are reported as out of range, not as
    // unreadable.
    QTest::newRow("frequency enormous")
        << Row("2", "66666666666666462250") << "Frequency 66666666666666462250 MHz lies outside";
    QTest::newRow("frequency negative") << Row("2", "-462.55") << "Frequency -462.55 MHz lies outside";
    QTest::newRow("frequency 1e308") << Row("2", "1e308") << "Frequency 1e308 MHz lies outside";
    // An offset of 1e308 added to the RX frequency prints the TX as 1e+308.
    QTest::newRow("offset enormous") << Row("2", "462.5625",
                                            ",+,1e308,,88.5,88.5,023,NN,023,,FM,,,5W,,,,,,,,")
                                     << "TX 1e+308 MHz lies outside";
    // A one-letter polarity is refused when a DCS code is in use; hostileFiles shows it ignored
    // with a Tone channel.
    QTest::newRow("one-letter polarity with DCS")
        << Row("2", "462.5625", ",,0,DTCS,88.5,88.5,023,N,023,,FM,,,5W,,,,,,,,") << "DtcsPolarity \"N\"";
    QTest::newRow("mode the radio cannot do")
        << Row("2", "462.5625", ",,0,,88.5,88.5,023,NN,023,,DMR,,,5W,,,,,,,,")
        << "Mode \"DMR\" is one this radio cannot do";
    // A row shorter than the header names its field count, with the singular "field" for one.
    QTest::newRow("fewer fields than the header")
        << QStringLiteral("2,,462.5625,,0") << "the row has 5 fields, fewer than the 24 of the header";
    QTest::newRow("one field") << QStringLiteral("2")
                               << "the row has 1 field, fewer than the 24 of the header";
}

void TestInterchange::invalidRowChangesNothing()
{
    QFETCH(QString, row);
    QFETCH(QString, reason);
    // Channel 2 exists beforehand, so an untouched image shows that nothing was cleared either.
    MakeChannel(*doc, 2, QStringLiteral("455.00000"), QStringLiteral("455.00000"), QString(), QString());
    doc->SetModified(false);
    const TImageBytes before = doc->Image();

    const TCsvImport r = Import(*doc, header + u'\n' + Row("1", "462.5625") + u'\n' + row + u'\n');
    QCOMPARE(r.Plan.Invalid.size(), 1);
    QCOMPARE(r.Plan.Invalid.at(0).Line, 3);
    QVERIFY2(r.Plan.Invalid.at(0).Text.contains(reason), qPrintable(r.Plan.Invalid.at(0).Text));
    QCOMPARE(r.Imported, 0);
    QVERIFY(!r.Changed);
    QVERIFY(doc->Image() == before);
    QVERIFY(!doc->Modified());
    // CsvIssueLines prefixes each issue with "Line N: ".
    QCOMPARE(CsvIssueLines(r.Plan.Invalid).at(0), QStringLiteral("Line 3: ") + r.Plan.Invalid.at(0).Text);
}

void TestInterchange::skipInvalidTakesTheValidRows()
{
    const QString csv = header + u'\n' + Row("1", "462.5625") + u'\n' + Row("2", "abc") + u'\n' +
                        Row("3", "462.6000") + u'\n' + Row("40", "462.6000") + u'\n';
    TCsvImport r = Import(*doc, csv);
    QCOMPARE(r.Plan.Invalid.size(), 2);
    // Without skipping, even the valid channel 1 is not written.
    QVERIFY(!DecodeChannel(doc->Image(), 1));

    // With skipping, channels 1 and 3 are written and the two bad rows are still listed.
    r = Import(*doc, csv, true);
    QCOMPARE(r.Plan.Invalid.size(), 2);
    QCOMPARE(r.Plan.Invalid.at(0).Line, 3);
    QCOMPARE(r.Plan.Invalid.at(1).Line, 5);
    QCOMPARE(r.Imported, 2);
    QVERIFY(r.Changed);
    QCOMPARE(DecodeChannel(doc->Image(), 1)->rx, 462.5625);
    QCOMPARE(DecodeChannel(doc->Image(), 3)->rx, 462.6);
    QVERIFY(!DecodeChannel(doc->Image(), 2));

    // A file without the columns a channel needs takes nothing.
    r = Import(*doc, QStringLiteral("# exported\nName,Frequency\nx,462.5\n"), true);
    QCOMPARE(r.Problems.size(), 1);
    QCOMPARE(r.Problems.at(0).Line, 2);
    QCOMPARE(r.Problems.at(0).Text, QStringLiteral("The header has no Location column."));
    // Empty text has no header at all, which is a problem of the file, not of a row.
    QCOMPARE(Import(*doc, QString()).Problems.at(0).Text, QStringLiteral("The file has no header line."));
}

void TestInterchange::cautionsNameTheirLine()
{
    // 480 lies in the model's range but outside the band; 462.5675 is off the raster.
    // A TX equal to RX is not cautioned twice; a shifted TX has cautions of its own.
    const TCsvImport r =
        Import(*doc, header + u'\n' + Row("1", "480.000000") + u'\n' +
                         Row("2", "462.567500",
                             ",+,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,,Off,Off,Off") +
                         u'\n');
    // Cautions do not make a row invalid, so both rows are imported.
    QVERIFY(r.Plan.Invalid.isEmpty());
    QCOMPARE(r.Imported, 2);
    QCOMPARE(
        CsvIssueLines(r.Plan.Cautions),
        QStringList({"Line 2: The frequency is outside the band. (Frequency 480.000000 MHz)",
                     "Line 3: Frequency 462.56750 MHz is off the channel raster; 462.56250 MHz was taken",
                     "Line 3: TX 467.56750 MHz is off the channel raster; 467.56250 MHz was taken"}));
    // 480 is kept as given, while the off-raster 462.5675 was moved to 462.5625.
    QCOMPARE(DecodeChannel(doc->Image(), 1)->rx, 480.0);
    QCOMPARE(DecodeChannel(doc->Image(), 2)->rx, 462.5625);
    QVERIFY(messages->messages.isEmpty()); // gathered, not shown
}

void TestInterchange::fileInAnotherToolsStyle()
{
    // Comments and a byte-order mark before a quoted header, columns in another order,
    // a column we do not know, no Compander, Scrambler or BusyLock; TSQL with only
    // cToneFreq set, split and off.
    const QString csv =
        QStringLiteral("\xFEFF") +
        QStringLiteral("# channels for the site\n"
                       "\"Location\",\"Name\",\"Frequency\",\"Duplex\",\"Offset\",\"Tone\","
                       "\"rToneFreq\",\"cToneFreq\",\"DtcsCode\",\"DtcsPolarity\",\"CrossMode\","
                       "\"Mode\",\"Power\",\"Skip\",\"Bank\"\r\n"
                       "1,\"Gate, north\",462.562500,,0.000000,TSQL,,100.0,023,NN,,NFM,50W,,A\r\n"
                       "2,Yard,462.600000,SPLIT,467.600000,Tone,123.0,,,,,FM,0.5W,S,B\r\n"
                       "3,Listen,462.650000,off,0.000000,DTCS,88.5,88.5,125,RN,,FM,High,,\r\n"
                       "4,Relay,462.675000,,,Cross,,131.8,754,RN,DTCS->Tone,FM,,P,\r\n");
    // The problem lines are printed on failure, so a refused row shows why.
    const TCsvImport r = Import(*doc, csv);
    QVERIFY2(r.Plan.Invalid.isEmpty(), qPrintable(CsvIssueLines(r.Plan.Invalid).join(u'\n')));
    QCOMPARE(r.Imported, 4);

    const auto c1 = DecodeChannel(doc->Image(), 1);
    QCOMPARE(c1->rx, 462.5625);
    // TSQL with only cToneFreq set uses 100.0 for both directions.
    QCOMPARE(*c1->tx, 462.5625);
    QCOMPARE(c1->decode, QStringLiteral("100.0"));
    QCOMPARE(c1->encode, QStringLiteral("100.0"));
    // ChannelCell's first argument is the grid column. Here column 7 shows Narrow for NFM, 6 shows
    // High for 50W, and 8 shows Yes for an empty Skip.
    QCOMPARE(ChannelCell(7, 1, c1).Text, QStringLiteral("Narrow"));
    QCOMPARE(ChannelCell(6, 1, c1).Text, QStringLiteral("High"));
    QCOMPARE(ChannelCell(8, 1, c1).Text, QStringLiteral("Yes"));
    QCOMPARE(ChannelCell(9, 1, c1).Text, QStringLiteral("No"));

    const auto c2 = DecodeChannel(doc->Image(), 2);
    // Upper-case SPLIT is read like split: Offset 467.6 is the TX frequency itself.
    QCOMPARE(*c2->tx, 467.6);
    QCOMPARE(c2->encode, QStringLiteral("123.0"));
    QCOMPARE(c2->decode, QString());
    // 0.5W gives Low, and Skip S gives No in column 8.
    QCOMPARE(ChannelCell(6, 2, c2).Text, QStringLiteral("Low"));
    QCOMPARE(ChannelCell(8, 2, c2).Text, QStringLiteral("No"));

    const auto c3 = DecodeChannel(doc->Image(), 3);
    // Duplex off leaves the channel without TX.
    QVERIFY(!c3->tx);
    QCOMPARE(c3->encode, QString()); // no transmit frequency, so no encode tone either
    // Polarity RN puts N on the receive side, so DTCS 125 decodes as D125N.
    QCOMPARE(c3->decode, QStringLiteral("D125N"));

    const auto c4 = DecodeChannel(doc->Image(), 4);
    // In DTCS->Tone, DtcsCode 754 with the R of RN is the encode side (D754I), and cToneFreq 131.8
    // is the decode. An empty Power gives High, and Skip P keeps the channel in the list.
    QCOMPARE(c4->encode, QStringLiteral("D754I"));
    QCOMPARE(c4->decode, QStringLiteral("131.8"));
    QCOMPARE(ChannelCell(6, 4, c4).Text, QStringLiteral("High"));
    QCOMPARE(ChannelCell(8, 4, c4).Text, QStringLiteral("Yes"));
}

void TestInterchange::variantsOfRealFiles_data()
{
    // Columns: the file, the decode and encode expected, and whether the channel should be narrow.
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("decode");
    QTest::addColumn<QString>("encode");
    QTest::addColumn<bool>("narrow");
    // Cross with no CrossMode reads as Tone->Tone: rToneFreq 67.0 encodes and cToneFreq 71.9
    // decodes.
    QTest::newRow("Cross without a CrossMode column")
        << "Location,Name,Frequency,Tone,rToneFreq,cToneFreq,Mode\n1,Old,462.5625,Cross,67.0,71.9,FM\n"
        << "71.9"
        << "67.0" << false;
    QTest::newRow("Cross with an empty CrossMode")
        << "Location,Frequency,Tone,rToneFreq,cToneFreq,CrossMode\n1,462.5625,Cross,67.0,71.9,\n"
        << "71.9"
        << "67.0" << false;
    // Comment rows are skipped after the header too, including the commented-out channel 2.
    QTest::newRow("comment rows after the header")
        << "Location,Frequency,Tone,rToneFreq\n# repeaters\n1,462.5625,Tone,100.0\n#2,462.6,,\n"
        << ""
        << "100.0" << false;
    QTest::newRow("short DCS codes")
        << "Location,Frequency,Tone,DtcsCode,DtcsPolarity\n1,462.5625,DTCS,23,NR\n"
        << "D023I"
        << "D023N" << false;
    // DtcsCode 7 becomes encode D007N, and RxDtcsCode 23 becomes decode D023N.
    QTest::newRow("one-digit DCS code")
        << "Location,Frequency,Tone,DtcsCode,RxDtcsCode,CrossMode\n1,462.5625,Cross,7,23,DTCS->DTCS\n"
        << "D023N"
        << "D007N" << false;
    // TSQL with no cToneFreq column uses rToneFreq for both directions.
    QTest::newRow("TSQL without cToneFreq") << "Location,Frequency,Tone,rToneFreq\n1,462.5625,TSQL,88.5\n"
                                            << "88.5"
                                            << "88.5" << false;
    // Mode Auto is accepted and gives a wide channel with no tones.
    QTest::newRow("Auto mode") << "Location,Frequency,Mode\n1,462.5625,Auto\n"
                               << ""
                               << "" << false;
    // The separator is found to be a semicolon, and decimal commas are read as points. The quoted
    // Name "Gate; north" stays one cell, and NFM makes the channel narrow.
    QTest::newRow("separated by semicolons, decimal comma")
        << "Location;Name;Frequency;Duplex;Offset;Tone;rToneFreq;cToneFreq;Mode\n"
           "1;\"Gate; north\";462,562500;;0,000000;TSQL;67,0;67,0;NFM\n"
        << "67.0"
        << "67.0" << true;
    // Spreadsheets write an empty row as its separators.
    QTest::newRow("empty rows of a spreadsheet")
        << ",,,\n , ;\t,\nLocation,Frequency,Tone,rToneFreq\n,,,\n1,462.5625,Tone,100.0\n;;;;\n , , ,\n"
        << ""
        << "100.0" << false;
    // The same holds with semicolons: rows made only of separators and blanks are skipped.
    QTest::newRow("empty rows of a spreadsheet, semicolons")
        << ";;;\nLocation;Frequency;Mode\n;;\n1;462,5625;NFM\n ; ; \n"
        << ""
        << "" << true;
}

void TestInterchange::variantsOfRealFiles()
{
    QFETCH(QString, csv);
    QFETCH(QString, decode);
    QFETCH(QString, encode);
    QFETCH(bool, narrow);
    // On failure, the refusal text is printed.
    const TCsvImport r = Import(*doc, csv);
    QVERIFY2(r.Problems.isEmpty() && r.Plan.Invalid.isEmpty(), qPrintable(CsvImportRefusalText(r)));
    // Empty and comment rows are not counted in Rows.
    QCOMPARE(r.Rows, 1);
    QCOMPARE(r.Imported, 1);
    const QByteArray imported = ChannelBytes(doc->Image());

    // The same channel made field by field: in the scan list, High.
    NewDocument(*doc);
    const QString f = QStringLiteral("462.56250");
    // Only the scan flag and the bandwidth are set, with "1" when the file asks for NFM.
    MakeChannel(*doc, 1, f, f, decode, encode, {{FieldScanAdd, "0"}, {FieldBandwidth, narrow ? "1" : "0"}});
    QCOMPARE(imported.toHex(' '), ChannelBytes(doc->Image()).toHex(' '));
}

void TestInterchange::rowsAndFirstChannel_data()
{
    // Columns: the Locations option (empty for none), FirstChannel (0 places rows by Location),
    // SkipInvalid, the channels written and a message expected.
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("skip");
    QTest::addColumn<QString>("written"); // channel=RX of what the image holds afterwards
    QTest::addColumn<QString>("said");    // a text the messages hold
    const QString hint = "Use --first-channel 1 to place the rows on channels 1 to 16 in file order";
    // Placing by Location, the rows at 0, 17 and 40 and the abc row are invalid, so nothing is
    // written. The hint toward --first-channel 1 is offered.
    QTest::newRow("by Location: 0 and above 16 are invalid, with one hint") << "" << 0 << false << "" << hint;
    QTest::newRow("by Location, skipping: the later row of a Location wins")
        << "" << 0 << true << "1=462.56250 2=462.60000"
        << "Line 6: Location 2 is also on line 4";
    QTest::newRow("first channel 1, skipping the unreadable row")
        << "" << 1 << true << "1=462.55000 2=462.56250 3=462.57500 4=462.60000 5=462.61250 6=462.62500"
        << "Line 5: Frequency \"abc\"";
    // From channel 12, 16 - 12 + 1 = 5 channels are free, fewer than the rows taken, so without
    // skipping nothing is written.
    QTest::newRow("more rows than channels from 12")
        << "" << 12 << false << ""
        << "7 rows were taken, but only 5 channels are free from channel 12.";
    QTest::newRow("more rows than channels from 12, skipping")
        << "" << 12 << true << "12=462.55000 13=462.56250 14=462.57500 15=462.60000 16=462.61250"
        << "Rows that did not fit on channels 12 to 16:\nLine 8: did not fit";
    QTest::newRow("more rows than channels from 16")
        << "" << 16 << false << ""
        << "7 rows were taken, but only 1 channel is free from channel 16.";
    QTest::newRow("more rows than channels from 16, skipping")
        << "" << 16 << true << "16=462.55000"
        << "Rows that did not fit on channel 16:\nLine 3: did not fit";
    // The list 0-2 selects Locations 0, 1 and 2. Both rows with Location 2 are taken, so four rows
    // fill channels 3 to 6 in file order.
    QTest::newRow("chosen rows from channel 3, in file order")
        << "0-2" << 3 << false << "3=462.55000 4=462.56250 5=462.57500 6=462.60000"
        << "";
    // Location 41 has no row, so nothing is written even though Location 40 exists.
    QTest::newRow("a Location the file lacks") << "40,41" << 1 << false << ""
                                               << "no row with Location 41.";
    // Location 0 cannot be placed by Location, so choosing it gives the hint again.
    QTest::newRow("Location 0 chosen, placed by Location") << "0" << 0 << false << "" << hint;
}

void TestInterchange::rowsAndFirstChannel()
{
    QFETCH(QString, rows);
    QFETCH(int, first);
    QFETCH(bool, skip);
    QFETCH(QString, written);
    QFETCH(QString, said);
    const QString csv = QStringLiteral("Location,Frequency\n0,462.5500\n1,462.5625\n2,462.5750\n3,abc\n"
                                       "2,462.6000\n17,462.6125\n40,462.6250\n");
    TCsvImportOptions options;
    options.SkipInvalid = skip;
    options.FirstChannel = first;
    if (!rows.isEmpty())
        options.Locations = ParseLocationList(rows);
    const TCsvImport r = Import(*doc, csv, options);
    QStringList got;
    // Lists every channel present after the import, as "n=RX".
    for (int n = 1; n <= 16; ++n)
        if (const auto c = DecodeChannel(doc->Image(), n))
            got.append(QStringLiteral("%1=%2").arg(n).arg(FormatFrequency(c->rx)));
    QCOMPARE(got.join(u' '), written);
    QCOMPARE(r.Imported, int(got.size()));
    // Joins the usage, refusal and caution texts, so one search finds the expected message
    // wherever it went.
    const QString messages = r.Usage + u'\n' + CsvImportRefusalText(r) + u'\n' + CsvImportCautionText(r.Plan);
    QVERIFY2(messages.contains(said), qPrintable(messages));
    QVERIFY(messages.count(QStringLiteral("--first-channel 1")) <= 1); // the hint comes once
}

void TestInterchange::hostileFiles()
{
    // A quote that is never closed costs its own row, named by its line, not the rows after it.
    const QString open = QStringLiteral(
        "Location,Frequency,Comment\n3,462.6250,\"Main repeater\n4,462.6375,Second\n5,462.6500,Third\n");
    TCsvImport r = Import(*doc, open);
    QCOMPARE(r.Imported, 0);
    QCOMPARE(CsvIssueLines(r.Plan.Invalid),
             QStringList{"Line 2: a quote opened on this line is never closed"});
    r = Import(*doc, open, true);
    // With skipping, rows 4 and 5 after the broken row are still taken.
    QCOMPARE(r.Imported, 2);
    QVERIFY(!DecodeChannel(doc->Image(), 3) && DecodeChannel(doc->Image(), 4) &&
            DecodeChannel(doc->Image(), 5));

    // A quote inside an unquoted extra column is text.
    NewDocument(*doc);
    // Row 3 has four cells against three in the header, and an extra cell is allowed.
    r = Import(*doc,
               QStringLiteral("Location,Frequency,Comment\n3,462.6250,5\" whip,x\n4,462.6375,Second\n"));
    QCOMPARE(r.Imported, 2);

    // A one-letter polarity where no DCS code is used is not read at all.
    r = Import(*doc, header + u'\n' + Row("1", "462.5625", ",,0,Tone,88.5,88.5,023,N,023,,FM,,,5W,,,,,,,,") +
                         u'\n');
    // The Tone channel's N polarity is ignored, so the row imports.
    QCOMPARE(r.Imported, 1);

    // A header and no rows, and a file that lacks columns a channel needs.
    r = Import(*doc, QStringLiteral("Location,Frequency\n\n# none yet\n"));
    // A header with only an empty row and a comment has no channel rows.
    QCOMPARE(CsvIssueLines(r.Problems), QStringList{"Line 1: The file has no channel rows."});
    // Only Location and Frequency are present. A single caution names every missing column and the
    // value each channel takes instead.
    r = Import(*doc, QStringLiteral("Location,Frequency\n1,462.5625\n"));
    QCOMPARE(
        CsvIssueLines(r.Plan.Cautions),
        QStringList{"Line 1: The file has no columns Duplex, Tone, Mode, Power, Skip, Compander, Scrambler, "
                    "BusyLock, so every channel it sets gets: TX on the RX frequency, no tones, FM, High, "
                    "in the scan list, Compander Off, Scrambler Off, BusyLock Off"});
    // section(',', 0, -2) drops the last column, BusyLock, from both the header and the row, so
    // only that default is named.
    r = Import(*doc, header.section(u',', 0, -2) + u'\n' + Row("1", "462.5625").section(u',', 0, -2) + u'\n');
    QCOMPARE(
        CsvIssueLines(r.Plan.Cautions),
        QStringList{"Line 1: The file has no column BusyLock, so every channel it sets gets: BusyLock Off"});

    // Many invalid rows: the first hundred are listed.
    QString many = QStringLiteral("Location,Frequency\n");
    // 150 rows with an unreadable frequency: 100 issue lines are listed, then one line counts the
    // other 50.
    for (int i = 0; i < 150; ++i)
        many += QStringLiteral("1,x\n");
    const QStringList lines = CsvIssueLines(Import(*doc, many).Plan.Invalid);
    QCOMPARE(lines.size(), 101);
    QCOMPARE(lines.last(), QStringLiteral("and 50 more"));

    // A file over the cap is refused before it is read.
    const QString big = session->path(QStringLiteral("big.csv"));
    QFile f(big);
    // resize extends the file with zero bytes to one past CsvFileCap. ReadCsvFile refuses it by
    // size and leaves text empty.
    QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(CsvFileCap + 1));
    f.close();
    QString text, why;
    QVERIFY(!ReadCsvFile(big, &text, &why));
    QVERIFY2(why.contains(QStringLiteral("larger than 16 MB")), qPrintable(why));
    QVERIFY(text.isEmpty());
}

void TestInterchange::shownText_data()
{
    // Columns: the cell text, the most characters to show, and the text expected.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QStringLiteral("Gate, north \u00e9") << 100
                           << QStringLiteral("Gate, north \u00e9");
    // CR, LF and tab are shown as backslash escapes.
    QTest::newRow("breaks and tabs") << QStringLiteral("a\r\nb\tc") << 100 << QStringLiteral("a\\r\\nb\\tc");
    // ESC, NUL, DEL and the C1 character 0x9B are shown as \xHH.
    QTest::newRow("escape sequence, NUL, DEL, C1")
        << QStringLiteral("\x1B[2J") + QChar(0) + QChar(0x7F) + QChar(0x9B) << 100
        << QStringLiteral("\\x1B[2J\\x00\\x7F\\x9B");
    QTest::newRow("direction override, line separator")
        << QStringLiteral("ab\u202Ecd\u2028") << 100 << QStringLiteral("ab\\u202Ecd\\u2028");
    // The limit counts shown characters, and "..." is added after the cut: 5 characters of
    // "462.5625 MHz" give "462.5...".
    QTest::newRow("cut") << QStringLiteral("462.5625 MHz") << 5 << QStringLiteral("462.5...");
    // The \n takes two shown characters, so abc plus it would be 5, over the limit of 4. The
    // escape is dropped whole.
    QTest::newRow("an escape is not cut in half") << QStringLiteral("abc\n") << 4 << QStringLiteral("abc...");
    // The symbol after "ab" is a surrogate pair. A limit of 3 would split it, so the pair is
    // dropped whole.
    QTest::newRow("a character outside the first plane is not cut in half")
        << QStringLiteral("ab\U0001F4E1") << 3 << QStringLiteral("ab...");
    // Text exactly at the limit gets no "...".
    QTest::newRow("exactly the limit") << QStringLiteral("abc") << 3 << QStringLiteral("abc");
}

void TestInterchange::shownText()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, shown);
    QCOMPARE(ShownCsvText(text, limit), shown);
}

void TestInterchange::controlTextStaysOnOneLine()
{
    // A quoted cell may hold line breaks and escape sequences: each problem stays one line,
    // and nothing of the cell reaches a terminal as a control character.
    const QString fake = QStringLiteral("\"462.6x\nLine 9: fake\n16 channels were imported.\"");
    const QString csv = QStringLiteral("Location,Name,Frequency,Tone\n") + QStringLiteral("1,,") + fake +
                        QStringLiteral(",\n2,\"Gate\x1B[31m\",462.5625,\"\x1B]0;x\x07") + QChar(0) +
                        QStringLiteral("\"\n3,,") + QString(500, u'9') + QStringLiteral(",\n4,,462.6,\n");
    const TCsvImport r = Import(*doc, csv);
    // In problem lines a cell is cut at 60 characters: 500 nines show as 60 and "...".
    QCOMPARE(CsvIssueLines(r.Plan.Invalid),
             QStringList(
                 {"Line 2: Frequency \"462.6x\\nLine 9: fake\\n16 channels were imported.\" is not a number",
                  "Line 5: tone mode \"\\x1B]0;x\\x07\\x00\" is unknown",
                  "Line 6: Frequency \"" + QString(60, u'9') + "...\" is not a number"}));
    QCOMPARE(r.Imported, 0);

    // The import window shows the cells the same way.
    const TCsvFile file = ReadChannelsCsv(csv, CsvRadioOf(doc->Model()));
    // Shown in the import window escapes the same way but cuts at 100 characters. Rows index 0 is
    // the first data row.
    QCOMPARE(file.Rows.at(1).Shown(TCsvRow::Name), QStringLiteral("Gate\\x1B[31m"));
    QCOMPARE(file.Rows.at(0).Shown(TCsvRow::Frequency),
             QStringLiteral("462.6x\\nLine 9: fake\\n16 channels were imported."));
    QCOMPARE(file.Rows.at(2).Shown(TCsvRow::Frequency), QString(100, u'9') + QStringLiteral("..."));
    QCOMPARE(file.Rows.at(3).Shown(TCsvRow::Frequency), QStringLiteral("462.6"));
}

void TestInterchange::locationLists_data()
{
    // A single number n is written as n-n. "refused" means ParseLocationList returned no list.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ranges"); // "from-to ..."; "refused" when it is no list
    QTest::newRow("list") << "0-7,12,40-43"
                          << "0-7 12-12 40-43";
    QTest::newRow("blanks") << " 3 - 5 , 9"
                            << "3-5 9-9";
    // 100000 is the highest Location accepted; 100001 is refused.
    QTest::newRow("the most rows a file holds") << "0-100000"
                                                << "0-100000";
    QTest::newRow("past the most rows a file holds") << "100001"
                                                     << "refused";
    QTest::newRow("the largest int") << "2147483647"
                                     << "refused";
    // A number past any int is refused rather than wrapped.
    QTest::newRow("past any int") << "0-99999999999"
                                  << "refused";
    QTest::newRow("backwards") << "5-3"
                               << "refused";
    QTest::newRow("two dashes") << "1-2-3"
                                << "refused";
    // "-1" reads as a range with no start, so it is refused.
    QTest::newRow("negative") << "-1"
                              << "refused";
    // An empty part between commas refuses the whole list.
    QTest::newRow("empty part") << "1,,2"
                                << "refused";
}

void TestInterchange::locationLists()
{
    QFETCH(QString, text);
    QFETCH(QString, ranges);
    const std::optional<TLocationList> list = ParseLocationList(text);
    QStringList got;
    // value_or gives an empty list when parsing was refused, so only the check below tells refused
    // from empty.
    for (const TLocationRange &r : list.value_or(TLocationList{}))
        got.append(QStringLiteral("%1-%2").arg(r.From).arg(r.To));
    QCOMPARE(list ? got.join(u' ') : QStringLiteral("refused"), ranges);
}

void TestInterchange::largeFilesAreBounded()
{
    // Wide ranges are never expanded: the rows are found and the missing Locations named
    // in the order given, each once.
    TCsvFile file =
        ReadChannelsCsv(QStringLiteral("Location,Frequency\n3,462.55\n1,462.5625\n2,462.575\n5,462.6\n"),
                        CsvRadioOf(doc->Model()));
    QList<int> missing;
    TLocationList wide;
    // 200 copies of 0 to CsvRowCap. Stepping through every number in each range would take 200
    // times CsvRowCap steps, so the result must come from the rows instead.
    for (int i = 0; i < 200; ++i)
        wide.append({0, CsvRowCap});
    // The result holds the indexes of the matching rows in file order, here all four rows.
    QCOMPARE(RowsWithLocations(file, wide, &missing, 20), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(missing.size(), 21); // 20 to name, and one to say there are more
    // The first missing Locations come in order: 0, then 4, 6 and 7, since 1, 2, 3 and 5 have
    // rows.
    QCOMPARE(missing.mid(0, 4), (QList<int>{0, 4, 6, 7}));
    // Rows are file indexes 0 (Location 3) and 2 (Location 2), returned in file order. The missing
    // 7 and 4 are named in the order asked, with 4 once though it was asked for twice.
    QCOMPARE(RowsWithLocations(file, {{7, 7}, {2, 4}, {4, 4}}, &missing), (QList<int>{0, 2}));
    QCOMPARE(missing, (QList<int>{7, 4}));

    // Columns: those past the header's are counted, not kept; a header naming more than
    // the cap is refused.
    const QString many = QString(5000, u',');
    file = ReadChannelsCsv(QStringLiteral("Location,Frequency") + many + QStringLiteral("\n1,462.5625") +
                               many + QStringLiteral("\n2,462.6") + many + QStringLiteral("x,y\n"),
                           CsvRadioOf(doc->Model()));
    // The header's 5000 trailing cells are empty. That header passes while one naming CsvColumnCap
    // + 2 columns is refused below, and the rows' extra cells, "x,y" included, do not make them
    // unusable.
    QVERIFY(file.Problems.isEmpty());
    QCOMPARE(file.Rows.size(), 2);
    QVERIFY(file.Rows.at(0).Usable() && file.Rows.at(1).Usable());
    QString named = QStringLiteral("Location,Frequency");
    for (int i = 0; i < CsvColumnCap; ++i)
        named += QStringLiteral(",c");
    file = ReadChannelsCsv(named + QStringLiteral("\n1,462.5625\n"), CsvRadioOf(doc->Model()));
    QCOMPARE(
        CsvIssueLines(file.Problems),
        QStringList{"Line 1: The header has more than 1000 columns, far more than any list of channels."});

    // Rows: the cap, then one more. Comments and empty rows do not count.
    QString rows = QStringLiteral("Location,Frequency\n# list\n");
    // Each row "1,462.5625\n" is 11 characters, so this reserves room for all rows at once.
    rows.reserve(rows.size() + 11 * CsvRowCap + 20);
    for (int i = 0; i < CsvRowCap; ++i)
        rows += QStringLiteral("1,462.5625\n");
    // A row of only a separator and an empty line: neither counts toward the cap.
    rows += QStringLiteral(",\n\n");
    file = ReadChannelsCsv(rows, CsvRadioOf(doc->Model()));
    QVERIFY(file.Problems.isEmpty());
    // Exactly CsvRowCap rows are accepted.
    QCOMPARE(file.Rows.size(), CsvRowCap);
    rows += QStringLiteral("1,x\n");
    file = ReadChannelsCsv(rows, CsvRadioOf(doc->Model()));
    QCOMPARE(CsvIssueLines(file.Problems),
             QStringList{"Line 100005: The file has more than 100000 channel rows, far more than any list of "
                         "channels."});
    // A file over the cap keeps no rows at all.
    QVERIFY(file.Rows.isEmpty());
}

void TestInterchange::diffNamesEachField()
{
    const TImageReplacement fixture(*doc); // bytes put in place as a file or a radio would
    MakeChannel(*doc, 3, QStringLiteral("462.56250"), QStringLiteral("462.56250"), QString(), QString());
    MakeChannel(*doc, 5, QStringLiteral("462.60000"), QStringLiteral("462.60000"), QString(), QString());
    WriteSerialNumber(*doc, QStringLiteral("SN0001"));
    const TImageBytes a = doc->Image();
    // An image compared with itself gives no differences.
    QVERIFY(DiffImages(a, a).isEmpty());

    SetChannelField(*doc, 3, FieldRx, QStringLiteral("462.58750"));
    SetChannelField(*doc, 3, FieldEncode, QStringLiteral("D023N"));
    // Clearing channel 5's RX removes the channel, which the diff reports as "present -> absent".
    SetChannelField(*doc, 5, FieldRx, QString());
    StoreSettingIndex(*doc, *FindSetting(QStringLiteral("squelch_level")), 3);
    StoreSettingChecked(*doc, *FindSetting(QStringLiteral("vox_function")), true);
    WriteSerialNumber(*doc, QStringLiteral("SN0002"));
    const TImageBytes b = doc->Image();
    const TModelInfo model = doc->Model();

    QStringList lines;
    for (const TImageDifference &d : DiffImages(a, b))
        lines.append(d.Line());
    // Differences come in a fixed order: the serial first, then channels by number and field, then
    // settings. The squelch level was 5 before.
    QCOMPARE(lines, QStringList({"serial: \"SN0001\" -> \"SN0002\"", "channel 3 rx: 462.56250 -> 462.58750",
                                 "channel 3 encode: None -> D023N", "channel 5: present -> absent",
                                 "squelch_level: 5 -> 3", "vox_function: false -> true"}));
    // DiffImages only reads. The document's image and model are what they were.
    QVERIFY(doc->Image() == b);
    QVERIFY(doc->Model() == model);

    // Another band of the other model.
    TImageBytes vhf = a;
    // vhf is a copy of a with byte 0x145 set to 242. The diff then reports only the model and band
    // lines.
    vhf[0x145] = 242;
    const QList<TImageDifference> d = DiffImages(a, vhf);
    QCOMPARE(d.size(), 2);
    QCOMPARE(d.at(0).Line(), QStringLiteral("model: TQ-6105s(UHF) -> TQ-6105s(VHF)"));
    QCOMPARE(d.at(1).Line(), QStringLiteral("band: 450 - 470MHz -> 136 - 174MHz"));
    // The document keeps its own UHF band, since only the copy was changed.
    QCOMPARE(doc->Model().BandText, QStringLiteral("450 - 470MHz"));
}

// Builds a main that runs the slots under a QCoreApplication. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestInterchange)
#include "tst_interchange.moc"
