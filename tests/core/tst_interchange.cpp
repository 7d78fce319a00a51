// Channels in and out as CSV, the CSV reader, and the field-by-field diff of two images.

#include "TestSupport.h"
#include "channels/Channel.h"
#include "channels/ChannelColumns.h"
#include "functions/SerialNumber.h"
#include "functions/Settings.h"
#include "interchange/ChannelCsv.h"
#include "interchange/Csv.h"
#include "interchange/ImageDiff.h"
#include "model/ImageEdit.h"
#include "model/MacType.h"
#include "model/RadioImage.h"

#include <QTest>

namespace {

const QString header = QStringLiteral(
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
    "CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE,Compander,Scrambler,BusyLock");

// A channel as the grid makes it, then changed field by field.
void MakeChannel(int n, const QString &rx, const QString &tx, const QString &decode, const QString &encode,
                 const QList<QPair<int, QString>> &flags = {})
{
    const TImageReplacement fixture; // bytes put in place as a file or a radio would
    WriteNewChannel(n, rx);
    SetChannelField(n, FieldTx, tx);
    SetChannelField(n, FieldDecode, decode);
    SetChannelField(n, FieldEncode, encode);
    for (const auto &[field, value] : flags)
        SetChannelField(n, field, value);
}

QByteArray ChannelBytes()
{
    return QByteArray(reinterpret_cast<const char *>(myAll->RadioImage.data()) + 0x010, 0x100);
}

// A row of our own layout from the cells after Location: the cells not given keep what an
// unremarkable channel has.
QString Row(const QString &location, const QString &frequency, const QString &rest = QString())
{
    return location + QStringLiteral(",,") + frequency +
           (rest.isEmpty()
                ? QStringLiteral(",,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,,Off,Off,Off")
                : rest);
}

} // namespace

class TestInterchange : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScratchSession> session;
    std::unique_ptr<MsgRecorder> messages;

private Q_SLOTS:
    void init()
    {
        session = std::make_unique<ScratchSession>();
        messages = std::make_unique<MsgRecorder>();
        ApplyModelBand(244, true); // UHF, 450 - 470MHz
        NewImage();
        SetModified(false);
    }
    void cleanup()
    {
        messages.reset();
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
    void diffNamesEachField();
};

void TestInterchange::csvReader_data()
{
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
    QTest::newRow("byte-order mark, no final break") << QStringLiteral("\xFEFF") + QStringLiteral("x,y")
                                                     << QList<int>{1} << QList<QStringList>{{"x", "y"}};
}

void TestInterchange::csvReader()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, lines);
    QFETCH(QList<QStringList>, records);
    TCsvReader reader(text);
    QList<int> gotLines;
    QList<QStringList> got;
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
    MakeChannel(1, f, f, QString(), QString());
    MakeChannel(2, f, f, QString(), QStringLiteral("67.0"), {{FieldBandwidth, "1"}});
    MakeChannel(3, f, f, QStringLiteral("67.0"), QStringLiteral("67.0"), {{FieldPower, "0"}});
    MakeChannel(4, f, f, QStringLiteral("D023N"), QStringLiteral("D023N"), {{FieldScanAdd, "0"}});
    MakeChannel(5, f, f, QStringLiteral("D754I"), QStringLiteral("D754N"), {{FieldCompander, "0"}});
    MakeChannel(6, f, f, QStringLiteral("71.9"), QStringLiteral("67.0"), {{FieldScrambler, "0"}});
    MakeChannel(7, f, f, QString(), QStringLiteral("D023I"), {{FieldBusyLock, "0"}});
    MakeChannel(8, f, f, QStringLiteral("254.1"), QString());
    MakeChannel(9, f, f, QStringLiteral("D031N"), QString());
    MakeChannel(10, f, f, QStringLiteral("D032I"), QStringLiteral("88.5"));
    MakeChannel(11, f, f, QStringLiteral("100.0"), QStringLiteral("D043N"));
    MakeChannel(12, f, f, QStringLiteral("D047N"), QStringLiteral("D051I"));
    MakeChannel(13, QStringLiteral("451.00625"), QString(), QStringLiteral("67.0"), QString()); // no TX
    MakeChannel(14, QStringLiteral("462.55000"), QStringLiteral("467.56250"), QString(), QString());
    MakeChannel(15, QStringLiteral("467.55000"), QStringLiteral("462.55000"), QString(), QString(),
                {{FieldBandwidth, "1"}, {FieldPower, "0"}});
    const QByteArray original = ChannelBytes();

    const QString csv = ExportChannelsCsv();
    const QStringList lines = csv.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 16); // the header and channels 1 to 15; 16 is absent
    QCOMPARE(lines.at(0), header);
    QCOMPARE(lines.at(3),
             QStringLiteral("3,,462.562500,,0.000000,TSQL,67.0,67.0,023,NN,023,Tone->Tone,FM,6.25,S,"
                            "1.0W,,,,,,Off,Off,Off"));
    QCOMPARE(lines.at(5),
             QStringLiteral("5,,462.562500,,0.000000,DTCS,88.5,88.5,754,NR,754,Tone->Tone,FM,6.25,S,"
                            "5.0W,,,,,,On,Off,Off"));
    QCOMPARE(lines.at(10), QStringLiteral("10,,462.562500,,0.000000,Cross,88.5,88.5,023,NR,032,Tone->DTCS,FM,"
                                          "6.25,S,5.0W,,,,,,Off,Off,Off"));
    QCOMPARE(lines.at(13),
             QStringLiteral("13,,451.006250,off,0.000000,Cross,88.5,67.0,023,NN,023,->Tone,FM,6.25,S,"
                            "5.0W,,,,,,Off,Off,Off"));
    QCOMPARE(lines.at(15),
             QStringLiteral("15,,467.550000,-,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,5.00,S,"
                            "1.0W,,,,,,Off,Off,Off"));
    QVERIFY(lines.at(4).contains(QStringLiteral(",FM,6.25,,5.0W,"))); // in the scan list

    // Into a fresh image: every channel byte comes back, as one edit.
    NewImage();
    SetModified(false);
    QList<TImageStep> steps;
    SetImageStepRecorder([&steps](const TImageStep &s) { steps.append(s); });
    const TCsvImport r = ImportChannelsCsv(csv);
    SetImageStepRecorder(nullptr);
    QVERIFY(r.Invalid.isEmpty());
    QVERIFY(r.Cautions.isEmpty());
    QCOMPARE(r.Imported, 15);
    QVERIFY(r.Changed);
    QVERIFY(IsModified());
    QCOMPARE(steps.size(), 1);
    QCOMPARE(steps.at(0).Description, QStringLiteral("Import Channels"));
    QCOMPARE(ChannelBytes().toHex(' '), original.toHex(' '));

    // The same file again changes nothing.
    SetModified(false);
    QVERIFY(!ImportChannelsCsv(csv).Changed);
    QVERIFY(!IsModified());
    QVERIFY(messages->messages.isEmpty());
}

void TestInterchange::invalidRowChangesNothing_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("reason");
    QTest::newRow("location 0") << Row("0", "462.5625")
                                << "Location \"0\" is not a channel number from 1 to 16";
    QTest::newRow("location 17") << Row("17", "462.5625") << "Location \"17\"";
    QTest::newRow("location not a number") << Row("x", "462.5625") << "Location \"x\"";
    QTest::newRow("location repeated") << Row("1", "462.5625") << "channel 1 is already set by line 2";
    QTest::newRow("frequency not a number") << Row("2", "abc") << "Frequency \"abc\" is not a number";
    QTest::newRow("frequency above the model")
        << Row("2", "700.0") << "Frequency 700.000000 MHz lies outside the model's range of 300 to 650 MHz";
    QTest::newRow("frequency below the model") << Row("2", "299.99") << "Frequency 299.990000 MHz";
    QTest::newRow("split TX outside the model")
        << Row("2", "462.5625", ",split,146.52,,88.5,88.5,023,NN,023,,FM,,,5W,,,,,,,,")
        << "TX 146.520000 MHz";
    QTest::newRow("offset not a number")
        << Row("2", "462.5625", ",+,five,,88.5,88.5,023,NN,023,,FM,,,5W,,,,,,,,") << "Offset \"five\"";
    QTest::newRow("duplex unknown") << Row("2", "462.5625", ",x,5,,88.5,88.5,023,NN,023,,FM,,,5W,,,,,,,,")
                                    << "Duplex \"x\"";
    QTest::newRow("tone mode unknown")
        << Row("2", "462.5625", ",,0,Foo,88.5,88.5,023,NN,023,,FM,,,5W,,,,,,,,")
        << "tone mode \"Foo\" is unknown";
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
    QTest::newRow("DCS two digits") << Row("2", "462.5625",
                                           ",,0,Cross,88.5,88.5,023,NN,23,->DTCS,FM,,,5W,,,,,,,,")
                                    << "RxDtcsCode \"23\"";
    QTest::newRow("fewer fields than the header")
        << QStringLiteral("2,,462.5625,,0") << "the row has 5 fields, fewer than the 24 of the header";
}

void TestInterchange::invalidRowChangesNothing()
{
    QFETCH(QString, row);
    QFETCH(QString, reason);
    MakeChannel(2, QStringLiteral("455.00000"), QStringLiteral("455.00000"), QString(), QString());
    SetModified(false);
    const TImageBytes before = myAll->RadioImage;

    const TCsvImport r = ImportChannelsCsv(header + u'\n' + Row("1", "462.5625") + u'\n' + row + u'\n');
    QCOMPARE(r.Invalid.size(), 1);
    QCOMPARE(r.Invalid.at(0).Line, 3);
    QVERIFY2(r.Invalid.at(0).Text.contains(reason), qPrintable(r.Invalid.at(0).Text));
    QCOMPARE(r.Imported, 0);
    QVERIFY(!r.Changed);
    QVERIFY(myAll->RadioImage == before);
    QVERIFY(!IsModified());
    QCOMPARE(CsvIssueLines(r.Invalid).at(0), QStringLiteral("Line 3: ") + r.Invalid.at(0).Text);
}

void TestInterchange::skipInvalidTakesTheValidRows()
{
    const QString csv = header + u'\n' + Row("1", "462.5625") + u'\n' + Row("2", "abc") + u'\n' +
                        Row("3", "462.6000") + u'\n' + Row("40", "462.6000") + u'\n';
    TCsvImport r = ImportChannelsCsv(csv);
    QCOMPARE(r.Invalid.size(), 2);
    QVERIFY(!DecodeChannel(myAll->RadioImage, 1));

    r = ImportChannelsCsv(csv, true);
    QCOMPARE(r.Invalid.size(), 2);
    QCOMPARE(r.Invalid.at(0).Line, 3);
    QCOMPARE(r.Invalid.at(1).Line, 5);
    QCOMPARE(r.Imported, 2);
    QVERIFY(r.Changed);
    QCOMPARE(DecodeChannel(myAll->RadioImage, 1)->rx, 462.5625);
    QCOMPARE(DecodeChannel(myAll->RadioImage, 3)->rx, 462.6);
    QVERIFY(!DecodeChannel(myAll->RadioImage, 2));

    // A file without the columns a channel needs takes nothing.
    r = ImportChannelsCsv(QStringLiteral("# exported\nName,Frequency\nx,462.5\n"), true);
    QCOMPARE(r.Invalid.size(), 1);
    QCOMPARE(r.Invalid.at(0).Line, 2);
    QCOMPARE(r.Invalid.at(0).Text, QStringLiteral("The header has no Location column."));
    QCOMPARE(ImportChannelsCsv(QString()).Invalid.at(0).Text, QStringLiteral("The file has no header line."));
}

void TestInterchange::cautionsNameTheirLine()
{
    // 480 lies in the model's range but outside the band; 462.5675 is off the raster.
    // A TX equal to RX is not cautioned twice; a shifted TX has cautions of its own.
    const TCsvImport r =
        ImportChannelsCsv(header + u'\n' + Row("1", "480.000000") + u'\n' +
                          Row("2", "462.567500",
                              ",+,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,,Off,Off,Off") +
                          u'\n');
    QVERIFY(r.Invalid.isEmpty());
    QCOMPARE(r.Imported, 2);
    QCOMPARE(
        CsvIssueLines(r.Cautions),
        QStringList({"Line 2: Frequecy is Out of range. (Frequency 480.000000 MHz)",
                     "Line 3: Frequency 462.56750 MHz is off the channel raster; 462.56250 MHz was taken",
                     "Line 3: TX 467.56750 MHz is off the channel raster; 467.56250 MHz was taken"}));
    QCOMPARE(DecodeChannel(myAll->RadioImage, 1)->rx, 480.0);
    QCOMPARE(DecodeChannel(myAll->RadioImage, 2)->rx, 462.5625);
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
    const TCsvImport r = ImportChannelsCsv(csv);
    QVERIFY2(r.Invalid.isEmpty(), qPrintable(CsvIssueLines(r.Invalid).join(u'\n')));
    QCOMPARE(r.Imported, 4);

    const auto c1 = DecodeChannel(myAll->RadioImage, 1);
    QCOMPARE(c1->rx, 462.5625);
    QCOMPARE(*c1->tx, 462.5625);
    QCOMPARE(c1->decode, QStringLiteral("100.0"));
    QCOMPARE(c1->encode, QStringLiteral("100.0"));
    QCOMPARE(ChannelCell(7, 1, c1).Text, QStringLiteral("Narrow"));
    QCOMPARE(ChannelCell(6, 1, c1).Text, QStringLiteral("High"));
    QCOMPARE(ChannelCell(8, 1, c1).Text, QStringLiteral("Yes"));
    QCOMPARE(ChannelCell(9, 1, c1).Text, QStringLiteral("No"));

    const auto c2 = DecodeChannel(myAll->RadioImage, 2);
    QCOMPARE(*c2->tx, 467.6);
    QCOMPARE(c2->encode, QStringLiteral("123.0"));
    QCOMPARE(c2->decode, QString());
    QCOMPARE(ChannelCell(6, 2, c2).Text, QStringLiteral("Low"));
    QCOMPARE(ChannelCell(8, 2, c2).Text, QStringLiteral("No"));

    const auto c3 = DecodeChannel(myAll->RadioImage, 3);
    QVERIFY(!c3->tx);
    QCOMPARE(c3->encode, QString()); // no transmit frequency, so no encode tone either
    QCOMPARE(c3->decode, QStringLiteral("D125N"));

    const auto c4 = DecodeChannel(myAll->RadioImage, 4);
    QCOMPARE(c4->encode, QStringLiteral("D754I"));
    QCOMPARE(c4->decode, QStringLiteral("131.8"));
    QCOMPARE(ChannelCell(6, 4, c4).Text, QStringLiteral("High"));
    QCOMPARE(ChannelCell(8, 4, c4).Text, QStringLiteral("Yes"));
}

void TestInterchange::diffNamesEachField()
{
    const TImageReplacement fixture; // bytes put in place as a file or a radio would
    MakeChannel(3, QStringLiteral("462.56250"), QStringLiteral("462.56250"), QString(), QString());
    MakeChannel(5, QStringLiteral("462.60000"), QStringLiteral("462.60000"), QString(), QString());
    WriteSerialNumber(QStringLiteral("SN0001"));
    const TImageBytes a = myAll->RadioImage;
    QVERIFY(DiffImages(a, a).isEmpty());

    SetChannelField(3, FieldRx, QStringLiteral("462.58750"));
    SetChannelField(3, FieldEncode, QStringLiteral("D023N"));
    SetChannelField(5, FieldRx, QString());
    StoreSettingIndex(*FindSetting(QStringLiteral("squelch_level")), 3);
    StoreSettingChecked(*FindSetting(QStringLiteral("vox_function")), true);
    WriteSerialNumber(QStringLiteral("SN0002"));
    const TImageBytes b = myAll->RadioImage;
    const TALL before = *myAll;

    QStringList lines;
    for (const TImageDifference &d : DiffImages(a, b))
        lines.append(d.Line());
    QCOMPARE(lines, QStringList({"serial: \"SN0001\" -> \"SN0002\"", "channel 3 rx: 462.56250 -> 462.58750",
                                 "channel 3 encode: None -> D023N", "channel 5: present -> absent",
                                 "squelch_level: 5 -> 3", "vox_function: false -> true"}));
    QVERIFY(myAll->RadioImage == before.RadioImage);

    // Another band of the other model.
    TImageBytes vhf = a;
    vhf[0x145] = 242;
    const QList<TImageDifference> d = DiffImages(a, vhf);
    QCOMPARE(d.size(), 2);
    QCOMPARE(d.at(0).Line(), QStringLiteral("model: TQ-6105s(UHF) -> TQ-6105s(VHF)"));
    QCOMPARE(d.at(1).Line(), QStringLiteral("band: 450 - 470MHz -> 136 - 174MHz"));
    QCOMPARE(myAll->BandText, QStringLiteral("450 - 470MHz"));
}

QTEST_GUILESS_MAIN(TestInterchange)
#include "tst_interchange.moc"
