// The radio image: the model catalogue and band table, the New image and its map,
// the model/band block and write stamp, the settings block and the channel records.

#include "TestSupport.h"
#include "lib/channels/Channel.h"
#include "lib/file/Document.h"
#include "lib/functions/Settings.h"
#include "lib/model/ImageEdit.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioDocument.h"
#include "lib/model/RadioImage.h"

#include <QTest>

// Shows n bytes from address as upper-case, space-separated hex pairs; the range is not checked
// against the image size.
static QByteArray bytesAt(const TImageBytes &image, int address, int n)
{
    return QByteArray(reinterpret_cast<const char *>(image.data()) + address, n).toHex(' ').toUpper();
}

// Decodes the hex string and copies its bytes into the image from address; the string's length
// sets how many are written, with no bounds check.
static void fill(TImageBytes &image, int address, const QByteArray &hexBytes)
{
    const QByteArray b = QByteArray::fromHex(hexBytes);
    std::copy(b.begin(), b.end(), image.begin() + address);
}

class TestImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Unlike tst_edit, init does not call NewDocument; tests that need the New image call it
    // themselves.
    void init()
    {
        session = std::make_unique<ScratchSession>();
        doc = std::make_unique<TRadioDocument>();
        doc->SetModel(StartModelInfo());
    }
    void cleanup()
    {
        doc.reset();
        session.reset();
    }

    // The start model is the UHF one, with a 450-470 MHz band inside model limits of 300-650 MHz,
    // 16 channels, and channel 1 as the current channel.
    void startUpModel()
    {
        const TModelInfo &m = doc->Model();
        QCOMPARE(m.Title, QStringLiteral("TQ-6105s"));
        QCOMPARE(m.ModelName, QStringLiteral("TQ-6105s(UHF)"));
        QCOMPARE(m.BandText, QStringLiteral("450 - 470MHz"));
        QCOMPARE(m.BandMinFreq, 450.0);
        QCOMPARE(m.BandMaxFreq, 470.0);
        QCOMPARE(m.ModelMinFreq, 300.0);
        QCOMPARE(m.ModelMaxFreq, 650.0);
        QCOMPARE(m.ChannelCount, 16);
        QCOMPARE(doc->CurrentChannel(), 1);
    }

    // Each row maps a band code to a model code and band; codes with no model, 0xFF and the 27-72
    // MHz code 253, fall back to model 6105 at 440-480 MHz.
    void modelOfBandCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("band");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::newRow("VHF 150-174") << 0xF0 << "5105"
                                     << "150 - 174MHz" << 150.0 << 174.0;
        QTest::newRow("UHF 470-650") << 0xF6 << "6105"
                                     << "470 - 650MHz" << 470.0 << 650.0;
        QTest::newRow("unknown code") << 0xFF << "6105"
                                      << "440 - 480MHz" << 440.0 << 480.0;
        // The 27 - 72 MHz row belongs to no model: taken like an unknown code.
        QTest::newRow("27-72 no model") << 253 << "6105"
                                        << "440 - 480MHz" << 440.0 << 480.0;
    }
    void modelOfBandCode()
    {
        QFETCH(int, code);
        QFETCH(QString, model);
        QFETCH(QString, band);
        QFETCH(double, min);
        QFETCH(double, max);
        const TModelInfo m = ModelInfoOfBandCode(code);
        QCOMPARE(m.ModelCode, model);
        // CurMacType must be the catalogue entry found by the same model code.
        QCOMPARE(m.CurMacType, myMacList->FindByCode(model));
        QCOMPARE(m.BandText, band);
        QCOMPARE(m.BandMinFreq, min);
        QCOMPARE(m.BandMaxFreq, max);
    }

    void bandTable()
    {
        // Lookup by band text gives the same code with or without the leading space.
        QCOMPARE(myFrqList->CodeOf(QStringLiteral(" 27 -  72MHz")), 253);
        QCOMPARE(myFrqList->CodeOf(QStringLiteral("27 -  72MHz")), 253);
        QCOMPARE(myFrqList->CodeOf(QStringLiteral("150 - 174MHz")), 240);
        QCOMPARE(myFrqList->TextOf(0x12), QStringLiteral("440 - 480MHz"));
        const TBandLimits l = ParseBandLimits(QStringLiteral(" 27 -  72MHz"));
        QCOMPARE(l.min, 27.0);
        QCOMPARE(l.max, 72.0);
        QStringList names;
        myMacList->FillNames(names);
        QCOMPARE(names, QStringList({"TQ-6105s(UHF)", "TQ-6105s(VHF)"}));
        // The catalogue lists two names, and index 2 gives null, one past the last.
        QVERIFY(!myMacList->ByIndex(2));
        QCOMPARE(myMacList->FindByBand(QStringLiteral("216 - 223MHz"))->Code, QStringLiteral("5105"));
    }

    // The image is first filled with 0x11 and then made New: below 0x1A0, every byte becomes 0xFF
    // except the settings at 0x120-0x133, the model/band block at 0x140-0x147 and the stamp at
    // 0x160-0x166, while 0x1A0-0x1AF keep their 0x11, so New does not touch that range.
    void newImageMap()
    {
        {
            const TImageReplacement fixture(*doc); // bytes put in place as a file or a radio would
            std::fill(doc->Bytes().begin(), doc->Bytes().end(), 0x11);
        }
        NewDocument(*doc);
        const TImageBytes &image = doc->Image();
        QCOMPARE(bytesAt(image, 0x140, 8), QByteArray("50 36 31 30 35 F4 00 00"));
        QCOMPARE(bytesAt(image, 0x160, 7), QByteArray("E8 07 05 11 0D 2D 09"));
        QCOMPARE(bytesAt(image, 0x120, 20),
                 QByteArray("01 01 00 00 04 01 01 01 00 01 FF FF FF 01 04 FF 01 05 01 06"));
        for (int a = 0; a < 0x1A0; ++a) {
            const bool written =
                (a >= 0x120 && a < 0x134) || (a >= 0x140 && a < 0x148) || (a >= 0x160 && a < 0x167);
            if (!written)
                QVERIFY2(image[size_t(a)] == 0xFF, qPrintable(QString::number(a, 16)));
        }
        for (int a = 0x1A0; a < 0x1B0; ++a)
            QCOMPARE(image[size_t(a)], uint8_t(0x11));
        QCOMPARE(StampText(image), QStringLiteral("2024-05-17 13:45:09"));
    }

    // Erased stamp bytes are formatted without any check: the first two bytes read together give
    // 65535 and each other byte gives 255.
    void erasedStampText()
    {
        TImageBytes image{};
        fill(image, 0x160, "FFFFFFFFFFFFFF");
        QCOMPARE(StampText(image), QStringLiteral("65535-255-255 255:255:255"));
    }

    // Normalising an all-0xFF image replaces settings that are out of range with fixed values,
    // though some bytes stay 0xFF.
    void normaliseErasedSettings()
    {
        const TModelInfo model = ModelInfoOfBandCode(0xFF);
        TImageBytes image{};
        std::fill(image.begin(), image.end(), 0xFF);
        NormaliseSettings(image);
        QCOMPARE(bytesAt(image, 0x120, 20),
                 QByteArray("01 01 01 01 04 01 01 01 01 01 FF FF 00 00 04 FF FF 05 01 06"));
        // The band byte is no setting: the band check puts it right.
        QCOMPARE(image[0x145], uint8_t(0xFF));
        // CheckBandCode writes the model's code into 0x145; for the fallback model of code 0xFF
        // that is 249.
        CheckBandCode(image, model);
        QCOMPARE(image[0x145], uint8_t(249));
    }

    void normaliseRules_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        // At 0x12c each nibble of 3 becomes 0 while 1 and 2 are kept: 0x23 gives 0x20 and 0x33
        // gives 0x00.
        QTest::newRow("nibbles 21") << 0x12c << 0x21 << 0x21;
        QTest::newRow("nibbles 23") << 0x12c << 0x23 << 0x20;
        QTest::newRow("nibbles 31") << 0x12c << 0x31 << 0x01;
        QTest::newRow("nibbles 33") << 0x12c << 0x33 << 0x00;
        QTest::newRow("flag 2") << 0x125 << 2 << 0;
        QTest::newRow("flag 3") << 0x125 << 3 << 1;
        // A time-out of 20 is kept as a valid value, while 31 is replaced by 6; the other rows
        // show each rule's replacement for a value past its range.
        QTest::newRow("time-out 20 kept") << 0x133 << 20 << 20;
        QTest::newRow("time-out 31") << 0x133 << 31 << 6;
        QTest::newRow("side key 4") << 0x132 << 4 << 1;
        QTest::newRow("vox level 9") << 0x124 << 9 << 4;
        QTest::newRow("battery 5") << 0x12e << 5 << 4;
        QTest::newRow("clew voice untouched") << 0x130 << 0x7E << 0x7E;
    }
    void normaliseRules()
    {
        QFETCH(int, address);
        QFETCH(int, in);
        QFETCH(int, out);
        // Each row starts from the model's fresh image and changes only the byte under test.
        TImageBytes image = FreshImage(doc->Model());
        image[size_t(address)] = uint8_t(in);
        NormaliseSettings(image);
        QCOMPARE(int(image[size_t(address)]), out);
    }

    void settingsAccess()
    {
        NewDocument(*doc);
        const TImageReplacement fixture(*doc); // bytes put in place as a file or a radio would
        TImageBytes &image = doc->Bytes();
        const TSettingInfo *tot = FindSetting(QStringLiteral("tx_time_out"));
        QVERIFY(tot);
        // The fresh time-out shows "180", yet a stored 20, which normalising keeps, shows empty
        // text: a value with no list entry shows blank.
        QCOMPARE(SettingText(image, *tot), QStringLiteral("180"));
        image[0x133] = 20;
        QCOMPARE(SettingText(image, *tot), QString());
        const TSettingInfo *clew = FindSetting(QStringLiteral("clew_voice"));
        image[0x130] = 0xFE;
        // 0xFE reads as unchecked, and storing checked writes 0xFF.
        QVERIFY(!SettingChecked(image, *clew));
        StoreSettingChecked(*doc, *clew, true);
        QCOMPARE(int(image[0x130]), 0xFF);
        // Index -1 stores 0xFF, the erased value.
        StoreSettingIndex(*doc, *tot, -1);
        QCOMPARE(int(image[0x133]), 0xFF);
        QCOMPARE(SettingText(image, *FindSetting(QStringLiteral("vox_gain_level"))), QStringLiteral("5"));
        QCOMPARE(SettingText(image, *FindSetting(QStringLiteral("side_key"))), QStringLiteral("Monitor"));
    }

    // Channel 1 is built one field at a time through SetChannelField, and the whole 16-byte record
    // at 0x010 is compared before decoding it back.
    void channelWorkedExample()
    {
        NewDocument(*doc);
        const TImageReplacement fixture(*doc); // bytes put in place as a file or a radio would
        TImageBytes &image = doc->Bytes();
        SetChannelField(*doc, 1, FieldRx, QStringLiteral("446.00625"));
        SetChannelField(*doc, 1, FieldTx, QStringLiteral("446.00625"));
        SetChannelField(*doc, 1, FieldDecode, QStringLiteral("67.0"));
        SetChannelField(*doc, 1, FieldEncode, QStringLiteral("D023N"));
        SetChannelField(*doc, 1, FieldBusyLock, QStringLiteral("1"));
        SetChannelField(*doc, 1, FieldBandwidth, QStringLiteral("0"));
        SetChannelField(*doc, 1, FieldPower, QStringLiteral("1"));
        SetChannelField(*doc, 1, FieldScanAdd, QStringLiteral("0"));
        SetChannelField(*doc, 1, FieldCompander, QStringLiteral("1"));
        SetChannelField(*doc, 1, FieldScrambler, QStringLiteral("1"));
        SetChannelField(*doc, 1, FieldWhisper, QStringLiteral("1"));
        QCOMPARE(bytesAt(image, 0x010, 16), QByteArray("25 06 60 44 25 06 60 44 70 06 23 80 EB FF FF FF"));

        const std::optional<TChannelInfo> c = DecodeChannel(image, 1);
        QVERIFY(c);
        QCOMPARE(c->rx, 446.00625);
        QCOMPARE(*c->tx, 446.00625);
        QCOMPARE(c->decode, QStringLiteral("67.0"));
        QCOMPARE(c->encode, QStringLiteral("D023N"));
        // bits holds the seven flags in the decoder's order, which is not the order they were set
        // in above.
        const int bits[7] = {1, 1, 0, 1, 0, 1, 1};
        for (int b = 0; b < 7; ++b)
            QCOMPARE(c->bits[b], bits[b]);
    }

    // Clearing TX erases bytes 4-7 and 10-11 of the record and keeps the rest, even the trailing
    // 00 11 22 33, so the channel stays present with no tx; clearing RX erases all 16 bytes and
    // the channel becomes absent.
    void channelEraseRules()
    {
        NewDocument(*doc);
        const TImageReplacement fixture(*doc); // bytes put in place as a file or a radio would
        TImageBytes &image = doc->Bytes();
        fill(image, 0x030, "25066044250660447006238000112233");
        const auto before = image;

        SetChannelField(*doc, 3, FieldTx, QString());
        QCOMPARE(bytesAt(image, 0x030, 16), QByteArray("25 06 60 44 FF FF FF FF 70 06 FF FF 00 11 22 33"));
        QVERIFY(DecodeChannel(image, 3));
        QVERIFY(!DecodeChannel(image, 3)->tx);

        SetChannelField(*doc, 3, FieldRx, QString());
        QCOMPARE(bytesAt(image, 0x030, 16), QByteArray(QByteArray(16, char(0xFF)).toHex(' ').toUpper()));
        QVERIFY(!DecodeChannel(image, 3));

        // Nothing outside channel 3 moved.
        for (int a = 0; a < RadioImageSize; ++a)
            if (a < 0x030 || a > 0x03F)
                QCOMPARE(image[size_t(a)], before[size_t(a)]);
    }

    // Channel 16's record at 0x100 starts with flag byte 0x10C at 0x00; a scan-add value of "1"
    // sets 0x10 there, while "0", "" and "yes" all leave the byte clear.
    void channelFlagBitsAndBounds()
    {
        NewDocument(*doc);
        const TImageReplacement fixture(*doc); // bytes put in place as a file or a radio would
        TImageBytes &image = doc->Bytes();
        fill(image, 0x100, "25066044FFFFFFFFFFFFFFFF00FFFFFF");
        SetChannelField(*doc, 16, FieldScanAdd, QStringLiteral("1"));
        QCOMPARE(int(image[0x10C]), 0x10);
        for (const char *t : {"0", "", "yes"}) {
            SetChannelField(*doc, 16, FieldScanAdd, QString::fromLatin1(t));
            QCOMPARE(int(image[0x10C]), 0x00);
        }
        // A hex nibble in RX makes the channel absent whatever else it holds.
        fill(image, 0x100, "25066A44");
        // Only the first four bytes are replaced, so the rest of the record still holds its
        // earlier values.
        QVERIFY(!DecodeChannel(image, 16));
        // Out-of-range channel numbers touch nothing.
        const auto before = image;
        SetChannelField(*doc, 0, FieldRx, QString());
        SetChannelField(*doc, 17, FieldRx, QString());
        QVERIFY(image == before);
        // Channel 17, past the start model's 16, decodes as absent.
        QVERIFY(!DecodeChannel(image, 17));
    }

private:
    std::unique_ptr<ScratchSession> session;
    std::unique_ptr<TRadioDocument> doc;
};

QTEST_GUILESS_MAIN(TestImage)
#include "tst_image.moc"
