// Frequency and tone codecs: the byte forms the radio keeps, the display texts the
// user sees, the raster and the range warnings of frequency entry.

#include "TestSupport.h"
#include "lib/codec/Frequency.h"
#include "lib/codec/Tone.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioDocument.h"

#include <QTest>

// Renders n bytes as upper-case hex pairs split by spaces, so {0x25, 0x06, 0x60, 0x44} becomes "25
// 06 60 44", the form the data rows give for expected fields.
static QByteArray hex(const uint8_t *b, int n)
{
    return QByteArray(reinterpret_cast<const char *>(b), n).toHex(' ').toUpper();
}

// One ScratchSession lives from initTestCase to cleanupTestCase, so every test here runs with the
// core started in a temporary folder and the clock fixed.
class TestCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { session = std::make_unique<ScratchSession>(); }
    void cleanupTestCase() { session.reset(); }

    void frequencyRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        // The rows show the field as packed decimal digits, lowest pair first: 446.00625 is
        // 44600625, stored as 25 06 60 44. An empty text gives all FF.
        QTest::newRow("446.00625") << "446.00625" << QByteArray("25 06 60 44") << "446.00625";
        QTest::newRow("136.0125") << "136.0125" << QByteArray("50 12 60 13") << "136.01250";
        QTest::newRow("MHz suffix") << "446.1MHz" << QByteArray("00 00 61 44") << "446.10000";
        QTest::newRow("empty") << "" << QByteArray("FF FF FF FF") << "";
    }
    // An empty optional from decoding is compared as an empty string, so the empty row checks that
    // an all-FF field decodes to nothing. The display always has five decimals, so 136.0125 shows
    // as 136.01250.
    void frequencyRoundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const TFrequencyField f = EncodeFrequency(text);
        QCOMPARE(hex(f.data(), 4), bytes);
        const std::optional<double> back = DecodeFrequency(f.data());
        QCOMPARE(back ? FormatFrequency(*back) : QString(), shown);
    }

    // 0x6A has the nibble A, which is no decimal digit, so the whole field decodes to no
    // frequency.
    void frequencyWithHexNibbleIsNone()
    {
        const uint8_t field[4] = {0x25, 0x06, 0x6A, 0x44};
        QVERIFY(!DecodeFrequency(field));
    }

    void alignToStep_data()
    {
        QTest::addColumn<double>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("on raster") << 446.00625 << "446.00625";
        // Row names give the offset above 446 MHz in kHz. 7.5 kHz goes down to 6.25 kHz, but 12
        // kHz goes down to 10 kHz, so these rows fix which neighbouring raster point wins.
        QTest::newRow("7.5k") << 446.0075 << "446.00625";
        QTest::newRow("6.3k") << 446.0063 << "446.00625";
        QTest::newRow("3k") << 446.003 << "446.00000";
        QTest::newRow("12k") << 446.012 << "446.01000";
        QTest::newRow("12.5k") << 446.0125 << "446.01250";
        QTest::newRow("18.75k") << 446.01875 << "446.01875";
        QTest::newRow("2.5k") << 446.0025 << "446.00000";
    }
    void alignToStep()
    {
        QFETCH(double, in);
        QFETCH(QString, out);
        QCOMPARE(FormatFrequency(AlignToStep(in)), out);
        // Entering the result again is stable.
        QCOMPARE(FormatFrequency(AlignToStep(AlignToStep(in))), out);
    }

    void rangeCheck_data()
    {
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::addColumn<QString>("warning");
        // With band code 244 the band is 450 - 470 MHz, and both edges count as inside.
        QTest::newRow("in band") << 460.0 << 460.0 << "";
        QTest::newRow("band low edge") << 450.0 << 450.0 << "";
        QTest::newRow("band high edge") << 470.0 << 470.0 << "";
        // Outside the band but within the model: the value is kept and only the outside-band
        // caution is given.
        QTest::newRow("outside band") << 480.0 << 480.0 << "The frequency is outside the band.";
        QTest::newRow("model top") << 650.0 << 650.0 << "The frequency is outside the band.";
        // Beyond what the model can use: the value is pulled to the nearer band edge, so 700
        // becomes 470 and 200 becomes 450.
        QTest::newRow("above model") << 700.0 << 470.0 << "This model cannot use this frequency.";
        QTest::newRow("below model") << 200.0 << 450.0 << "This model cannot use this frequency.";
    }
    void rangeCheck()
    {
        QFETCH(double, in);
        QFETCH(double, out);
        QFETCH(QString, warning);
        const TFrequencyLimits limits = ModelInfoOfBandCode(244).Limits();
        // The recorder catches any MsgBox, so the last check proves that neither call showed a
        // message.
        MsgRecorder rec;
        // The check corrects the value and names the caution; it shows nothing itself.
        const TRangeResult r = HoldFrequencyInRange(in, limits);
        QCOMPARE(r.value, out);
        QCOMPARE(r.warned, !warning.isEmpty());
        QCOMPARE(RangeCautionText(r.caution), warning);
        // Frequency entry hands the same caution up for the window or the tool to show.
        TMessage caution;
        EnterFrequency(in, limits, &caution);
        QCOMPARE(caution.IsEmpty(), warning.isEmpty());
        // Maps the kind of caution in the range result to the message key that EnterFrequency is
        // expected to set.
        if (!warning.isEmpty())
            QVERIFY(caution.Is(r.caution == TRangeCaution::ErrRange ? CautionErrRange : CautionOutRange));
        QVERIFY(rec.messages.isEmpty());
    }

    void frequencyEntry()
    {
        const TFrequencyLimits limits = ModelInfoOfBandCode(247).Limits(); // 400 - 470 MHz
        MsgRecorder rec;
        // Called with no caution pointer. 446.0075 is aligned to 446.00625, and the returned text
        // encodes to the same bytes as the first round-trip row.
        const QString shown = EnterFrequency(446.0075, limits);
        QCOMPARE(shown, QStringLiteral("446.00625"));
        QCOMPARE(hex(EncodeFrequency(shown).data(), 4), QByteArray("25 06 60 44"));
        QVERIFY(rec.messages.isEmpty());
    }

    void parseFrequencyText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        // Only a point works as the decimal separator. Blanks around the number and a MHz suffix
        // are accepted, but commas in any role, "inf" and full-width digits are refused.
        QTest::newRow("plain") << "446.1" << true << 446.1;
        QTest::newRow("blanks and MHz") << " 446.1 MHz " << true << 446.1;
        QTest::newRow("comma is not a separator") << "446,1" << false << 0.0;
        QTest::newRow("no thousands") << "446,500" << false << 0.0;
        QTest::newRow("no thousands before the point") << "1,446.5" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("GBK digits") << QString::fromUtf8("４４６") << false << 0.0;
    }
    void parseFrequencyText()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const std::optional<double> v = ParseFrequencyText(text);
        QCOMPARE(bool(v), ok);
        // The value is compared only when parsing succeeded, because the failing rows carry a
        // placeholder 0.0.
        if (ok)
            QCOMPARE(*v, value);
    }

    void toneRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        // CTCSS is stored as tenths of a hertz in packed digits, low byte first: 67.0 is 0670,
        // stored as 70 06. DCS keeps the code digits with the high nibble 8 for N and C for I. In
        // D754N the 7 fills the low nibble of the second byte, giving 54 87.
        QTest::newRow("67.0") << "67.0" << QByteArray("70 06") << "67.0";
        QTest::newRow("250.3") << "250.3" << QByteArray("03 25") << "250.3";
        QTest::newRow("67Hz") << "67Hz" << QByteArray("70 06") << "67.0";
        QTest::newRow("D023N") << "D023N" << QByteArray("23 80") << "D023N";
        QTest::newRow("D023I") << "D023I" << QByteArray("23 C0") << "D023I";
        QTest::newRow("D754N") << "D754N" << QByteArray("54 87") << "D754N";
        // Encoding accepts a lower-case polarity letter, and decoding shows it in upper case.
        QTest::newRow("lower polarity") << "D023n" << QByteArray("23 80") << "D023N";
        QTest::newRow("none") << "" << QByteArray("FF FF") << "";
        QTest::newRow("group separator is no tone") << "0,067" << QByteArray("FF FF") << "";
    }
    void toneRoundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const TToneField t = EncodeTone(text);
        QCOMPARE(hex(t.data(), 2), bytes);
        QCOMPARE(DecodeTone(t.data()), shown);
    }

    void toneDecodeOddFields_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        // One FF byte in either position is enough to make the field decode to no tone, while 00
        // 00 decodes to 0.0 and is not taken as empty.
        QTest::newRow("FF 70") << QByteArray::fromHex("FF70") << "";
        QTest::newRow("06 FF") << QByteArray::fromHex("06FF") << "";
        QTest::newRow("00 00") << QByteArray::fromHex("0000") << "0.0";
    }
    void toneDecodeOddFields()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(DecodeTone(reinterpret_cast<const uint8_t *>(bytes.constData())), shown);
    }

    void normaliseTone_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Numbers are clamped to 30.0 - 290.0, so 25 gives 30.0 and 300 gives 290.0. Text that is
        // no number, comma grouping included, also gives 290.0.
        QTest::newRow("100") << "100"
                             << "100.0";
        QTest::newRow("25 low") << "25"
                                << "30.0";
        QTest::newRow("300 high") << "300"
                                  << "290.0";
        QTest::newRow("not a number") << "1x"
                                      << "290.0";
        QTest::newRow("group separator") << "0,100"
                                         << "290.0";
        QTest::newRow("D023N") << "D023N"
                               << "D023N";
        // Well-formed DCS text is kept exactly as typed, lower-case polarity included. A non-octal
        // digit, a wrong length or a lower-case d gives D777N. Empty text stays empty.
        QTest::newRow("D023n") << "D023n"
                               << "D023n";
        QTest::newRow("8 not octal") << "D028N"
                                     << "D777N";
        QTest::newRow("four chars") << "D23N"
                                    << "D777N";
        QTest::newRow("lower d") << "d023N"
                                 << "D777N";
        QTest::newRow("empty") << ""
                               << "";
    }
    void normaliseTone()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(NormaliseTone(in), out);
    }

    void toneLists()
    {
        const QStringList &drop = DropDownToneList();
        QCOMPARE(drop.size(), 205);
        QCOMPARE(drop.first(), QStringLiteral("None"));
        // Not every inverted code is offered: D145I is in the list, D245I and D351I are not,
        // though D351N is.
        QVERIFY(drop.contains(QStringLiteral("D145I")));
        QVERIFY(!drop.contains(QStringLiteral("D245I")));
        QVERIFY(!drop.contains(QStringLiteral("D351I")));
        QVERIFY(drop.contains(QStringLiteral("D351N")));
        // Every item of the list survives a trip through the radio's bytes.
        for (int i = 1; i < drop.size(); ++i)
            QCOMPARE(DecodeTone(EncodeTone(drop.at(i)).data()), drop.at(i));

        // Picker entries are numbered from one: the CTCSS index is hex, so entry 14 is 0F and
        // entry 41 is 2A. The DCS index is decimal, so entry 84 is 85.
        QCOMPARE(CtcssPickerList().size(), 45);
        QCOMPARE(CtcssPickerList().first(), QStringLiteral("01-67.0-XZ"));
        QCOMPARE(CtcssPickerList().at(14), QStringLiteral("0F-107.2-1B"));
        QCOMPARE(CtcssPickerList().at(41), QStringLiteral("2A-254.1-0Z"));
        QCOMPARE(DcsPickerList().size(), 88);
        QCOMPARE(DcsPickerList().first(), QStringLiteral("1-D023"));
        QVERIFY(DcsPickerList().contains(QStringLiteral("64-D525")));
        QCOMPARE(DcsPickerList().at(84), QStringLiteral("85-D754"));
    }

private:
    // Held by pointer so the scratch folder and session are built in initTestCase and torn down in
    // cleanupTestCase.
    std::unique_ptr<ScratchSession> session;
};

// Runs the test slots with a QCoreApplication and no GUI application.
QTEST_GUILESS_MAIN(TestCodec)
#include "tst_codec.moc"
