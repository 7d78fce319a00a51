// Channels as clipboard text: what the grid copies reads back to the same records, text
// from a spreadsheet goes through the rules of typing into the cells, and a paste with a
// cell that cannot be read changes nothing.

#include "TestSupport.h"
#include "lib/channels/Channel.h"
#include "lib/channels/ChannelColumns.h"
#include "lib/channels/ChannelPaste.h"
#include "lib/file/Document.h"
#include "lib/model/ImageEdit.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioDocument.h"
#include "lib/model/RadioImage.h"

#include <QTest>

// Tests that channels copied as tab-separated text paste back to the same records, and that pasted
// text is checked before anything is written. Qt Test runs init before each slot and cleanup after
// it, so every slot starts from a new document on the 450 - 470MHz model. ReadChannelPaste turns
// text into a TChannelPaste whose Bad list holds cells that cannot be read and whose Cautions hold
// values that were changed or are outside the band. ApplyChannelPaste writes the rows and returns
// false, changing nothing, when Bad is not empty. Records are compared as hex text so a failure
// shows which bytes differ.
static QByteArray record(const TImageBytes &image, int n)
{
    // The 16 bytes from ChannelAddress(n) become upper-case hex separated by blanks, so two
    // channels compare byte for byte; the image is expected to hold 16 bytes at that address.
    return QByteArray(reinterpret_cast<const char *>(image.data()) + ChannelAddress(n), 16)
        .toHex(' ')
        .toUpper();
}

class TestPaste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The session is made first and the document last but one, and cleanup drops them in the
    // reverse order.
    void init()
    {
        session = std::make_unique<ScratchSession>();
        doc = std::make_unique<TRadioDocument>();
        doc->SetModel(ModelInfoOfBandCode(244)); // UHF, 450 - 470MHz
        NewDocument(*doc);
        // Several slots expect this recorder to stay empty, which shows that a paste, even with
        // cautions, raises no message of its own.
        messages = std::make_unique<MsgRecorder>();
    }
    void cleanup()
    {
        messages.reset();
        doc.reset();
        session.reset();
    }

    void copiedChannelsReadBack()
    {
        const TImageReplacement fixture(*doc); // bytes put in place as a file or a radio would
        WriteNewChannel(*doc, 1, QStringLiteral("446.00625"), QStringLiteral("451.01250"));
        SetChannelField(*doc, 1, FieldDecode, QStringLiteral("67.0"));
        SetChannelField(*doc, 1, FieldEncode, QStringLiteral("D023I"));
        SetChannelField(*doc, 1, FieldBandwidth, QStringLiteral("1"));
        SetChannelField(*doc, 1, FieldScanAdd, QStringLiteral("0"));
        WriteNewChannel(*doc, 3, QStringLiteral("460.00000"));

        // Channel 2 is empty, so the copy has a header line and three rows, one of them with no
        // values.
        const QString text = ChannelsToText(doc->Image(), {1, 2, 3});
        const QStringList lines = text.split(u'\n');
        QCOMPARE(lines.at(0), QStringLiteral("RX Frequency\tTX Frequency\tQT/DQT Dec\tQT/DQT Enc\tTX Power\t"
                                             "W/N\tScan Add\tCompander\tScrambler\tBusy Lock"));
        QCOMPARE(lines.at(1),
                 QStringLiteral("446.00625\t451.01250\t67.0\tD023I\tHigh\tNarrow\tYes\tNo\tNo\tNo"));
        // An empty channel copies as nine tabs, ten empty cells, so every later row still lines up
        // with its channel.
        QCOMPARE(lines.at(2), QStringLiteral("\t\t\t\t\t\t\t\t\t"));
        QVERIFY(text.endsWith(u'\n'));

        // Pasted onto three present channels, the absent one erases its target.
        WriteNewChannel(*doc, 11, QStringLiteral("455.00000"));
        // The three rows land on channels 10, 11 and 12; channel 11 held 455.00000, and the empty
        // row erases it.
        const TChannelPaste paste = ReadChannelPaste(text, 10, doc->Model());
        QVERIFY(paste.Bad.isEmpty());
        QVERIFY(ApplyChannelPaste(*doc, paste, QStringLiteral("Paste Channels")));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(record(doc->Image(), 10 + i), record(doc->Image(), 1 + i));

        // Translated texts copy and read back in the grid's language.
        TGridTexts chinese;
        // Titles and Items are indexed by grid column, one past the text's columns: Titles[1]
        // heads the text's first column, RX Frequency, and an empty title falls back to English,
        // as the next check expects.
        chinese.Titles = QStringList(ChannelColumnCount, QString());
        chinese.Titles[1] = QStringLiteral("接收频率");
        chinese.Items = QList<QStringList>(ChannelColumnCount);
        // Grid column 5 is TX Power, whose items are low and high; channel 3 was written with high
        // power.
        chinese.Items[5] = QStringList{QStringLiteral("低"), QStringLiteral("高")};
        chinese.NoTone = QStringLiteral("无");
        const QString translated = ChannelsToText(doc->Image(), {3}, chinese);
        QVERIFY(translated.startsWith(QStringLiteral("接收频率\tTX Frequency")));
        QVERIFY(translated.contains(QStringLiteral("\t无\t无\t高\t")));
        // Reading with the same texts maps the translated words back, so channel 16 must equal
        // channel 3.
        QVERIFY(ApplyChannelPaste(*doc, ReadChannelPaste(translated, 16, doc->Model(), chinese),
                                  QStringLiteral("Paste")));
        QCOMPARE(record(doc->Image(), 16), record(doc->Image(), 3));
    }

    // A spreadsheet's text: a header of its own is optional, rows may be short, tones
    // and items are typed as a user would.
    void spreadsheetText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("records");
        // The record a new channel gets for RX 455.0075 alone; rows one and two of the second case
        // expect it as well.
        const QString created = QStringLiteral("25 06 50 45 25 06 50 45 FF FF FF FF FB FF FF FF");
        QTest::newRow("rx alone, no header") << "455.0075\n" << QStringList{created};
        // The header line is passed over, so three rows fill channels 5, 6 and 7. The last row has
        // twelve cells, all past the sixth empty, and is accepted, while an eleventh cell holding
        // a value is refused below.
        QTest::newRow("header, short rows, tones typed, items in any case")
            << "RX Frequency\tTX Frequency\tQT/DQT Dec\tQT/DQT Enc\r\n"
               "455.0075\r\n"
               "450.1\t\t67\td023n\tlow\tnarrow\tno\tyes\r\n"
               "450.1MHz\t451\tnone\t\t0\t1\t\t\t\t\t\t\r\n"
            << QStringList{created, QStringLiteral("00 00 01 45 00 00 01 45 70 06 23 80 D7 FF FF FF"),
                           QStringLiteral("00 00 01 45 00 00 10 45 FF FF FF FF F7 FF FF FF")};
    }
    void spreadsheetText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, records);
        const TChannelPaste paste = ReadChannelPaste(text, 5, doc->Model());
        QCOMPARE(paste.Bad, QStringList());
        QVERIFY(paste.Cautions.isEmpty());
        QVERIFY(ApplyChannelPaste(*doc, paste, QStringLiteral("Paste Channels")));
        for (int i = 0; i < records.size(); ++i)
            QCOMPARE(QString::fromLatin1(record(doc->Image(), 5 + i)), records.at(i));
        // Only as many channels as rows are written, so the channel after the last row stays
        // empty.
        QVERIFY(!DecodeChannel(doc->Image(), 5 + int(records.size())));
        QVERIFY(messages->messages.isEmpty());
    }

    // Anything that cannot be read refuses the whole paste, naming every bad cell.
    void badCellsChangeNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("first");
        QTest::addColumn<QStringList>("bad");
        QTest::newRow("frequency and words")
            << "446.0\n"
               "abc\t446.1\n"
               "446.2\t1.2.3\t67Hz\tNone\tmedium\n"
            << 1
            << QStringList{"Channel 2, RX Frequency: \"abc\"", "Channel 3, TX Frequency: \"1.2.3\"",
                           "Channel 3, QT/DQT Dec: \"67Hz\"", "Channel 3, TX Power: \"medium\""};
        // Rows start at 15, so the third row would go past channel 16; the whole paste is refused,
        // and channels 15 and 16 stay as they were.
        QTest::newRow("past the last channel")
            << "446.0\n446.1\n446.2\n"
            << 15 << QStringList{"The rows after channel 16 have no channel to go to."};
        // The first row's RX cell is empty and only TX is given; the second row has eleven cells,
        // the last one holding Yes.
        QTest::newRow("row without RX, row too wide")
            << "\t446.1\n446.0\t\t\t\t\t\t\t\t\t\tYes\n"
            << 1
            << QStringList{"Channel 1: the row has no RX Frequency",
                           "Channel 2: the row has more than 10 cells"};
    }
    void badCellsChangeNothing()
    {
        QFETCH(QString, text);
        QFETCH(int, first);
        QFETCH(QStringList, bad);
        // The image is copied before the read so the refused apply can be shown to change no byte.
        const TImageBytes before = doc->Image();
        const TChannelPaste paste = ReadChannelPaste(text, first, doc->Model());
        // Every bad cell is named, in the order of the rows and then of the columns, not only the
        // first.
        QCOMPARE(paste.Bad, bad);
        QVERIFY(PasteRefusedText(paste).startsWith(QStringLiteral("Nothing was pasted.")));
        QVERIFY(!ApplyChannelPaste(*doc, paste, QStringLiteral("Paste Channels")));
        QVERIFY(doc->Image() == before);
        // A refused paste leaves no edit, so the document does not count as changed.
        QVERIFY(!doc->Modified());
    }

    // Range cautions do not stop a paste; they are gathered, not shown one by one.
    void cautionsAreGathered()
    {
        const TChannelPaste paste = ReadChannelPaste(QStringLiteral("480\t700\n200\n"), 1, doc->Model());
        QVERIFY(paste.Bad.isEmpty());
        QCOMPARE(paste.Cautions,
                 (QStringList{"Channel 1, RX Frequency 480: The frequency is outside the band.",
                              "Channel 1, TX Frequency 700: This model cannot use this frequency.",
                              "Channel 2, RX Frequency 200: This model cannot use this frequency."}));
        QVERIFY(PasteCautionText(paste).startsWith(QStringLiteral("Values pasted after")));
        QVERIFY(ApplyChannelPaste(*doc, paste, QStringLiteral("Paste Channels")));
        // An RX of 480 is outside the band but kept as typed, with a caution.
        QCOMPARE(DecodeChannel(doc->Image(), 1)->rx, 480.0);
        // A TX of 700 is one this model cannot use; it is written as 470, the top of the band, and
        // cautioned.
        QCOMPARE(*DecodeChannel(doc->Image(), 1)->tx, 470.0);
        // An RX of 200 is pulled up to the band's bottom, 450.
        QCOMPARE(DecodeChannel(doc->Image(), 2)->rx, 450.0);
        QVERIFY(messages->messages.isEmpty());
    }

    // Tones the tone list's form changes are cautioned too; another way of writing the same
    // tone is not.
    void changedTonesAreCautioned()
    {
        const TChannelPaste paste =
            ReadChannelPaste(QStringLiteral("450.1\t\t023\tD023\n450.2\t\t67\td023n\n"), 3, doc->Model());
        QVERIFY(paste.Bad.isEmpty());
        QCOMPARE(paste.Cautions, (QStringList{"Channel 3, QT/DQT Dec: 023 became 30.0",
                                              "Channel 3, QT/DQT Enc: D023 became D777N"}));
    }

    // A spreadsheet's own header line of words is passed over; words elsewhere are still bad.
    void spreadsheetHeader()
    {
        // The first line, all words, is passed over as a header, so one row is left.
        TChannelPaste paste = ReadChannelPaste(QStringLiteral("RX\tTX\n450.1\t450.2\n"), 1, doc->Model());
        QCOMPARE(paste.Bad, QStringList());
        QCOMPARE(paste.Rows.size(), 1);
        // With 450.2 beside RX the first line is read as a row, and a word alone on the next line
        // is bad as well.
        paste = ReadChannelPaste(QStringLiteral("RX\t450.2\nTX\n"), 1, doc->Model());
        QCOMPARE(paste.Bad,
                 (QStringList{"Channel 1, RX Frequency: \"RX\"", "Channel 2, RX Frequency: \"TX\""}));
    }

    void eraseIsOneEdit()
    {
        const TImageReplacement fixture(*doc); // bytes put in place as a file or a radio would
        WriteNewChannel(*doc, 2, QStringLiteral("450.0"));
        WriteNewChannel(*doc, 4, QStringLiteral("451.0"));
        QList<TImageStep> steps;
        // The recorder gathers each edit step the document makes, so the count shows how many undo
        // steps the erase becomes.
        doc->SetStepRecorder([&steps](const TImageStep &s) { steps.append(s); });
        QVERIFY(EraseChannels(*doc, {2, 3, 4}, QStringLiteral("Delete Channels")));
        doc->SetStepRecorder(nullptr);
        // Three channels, one of them already empty, are erased as a single step under the given
        // description.
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps[0].Description, QStringLiteral("Delete Channels"));
        QVERIFY(!DecodeChannel(doc->Image(), 2) && !DecodeChannel(doc->Image(), 4));
        // Channel 2 is already empty, so there is nothing to erase and the call reports false.
        QVERIFY(!EraseChannels(*doc, {2}, QStringLiteral("Delete Channels")));
    }

    void outsideTheBand()
    {
        // Values just below 450 and just above 470 get the tip; both edges count as inside the
        // band.
        QCOMPARE(OutsideBandTip(449.99375, doc->Model()), QStringLiteral("Outside the band 450 - 470MHz"));
        QCOMPARE(OutsideBandTip(470.00001, doc->Model()), QStringLiteral("Outside the band 450 - 470MHz"));
        QCOMPARE(OutsideBandTip(450.0, doc->Model()), QString());
        QCOMPARE(OutsideBandTip(470.0, doc->Model()), QString());
    }

private:
    std::unique_ptr<ScratchSession> session;
    std::unique_ptr<TRadioDocument> doc;
    std::unique_ptr<MsgRecorder> messages;
};

QTEST_GUILESS_MAIN(TestPaste)
#include "tst_paste.moc"
