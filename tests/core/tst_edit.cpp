// The one edit path of the image, the channel column rules and the serial number.

#include "TestSupport.h"
#include "lib/channels/Channel.h"
#include "lib/channels/ChannelColumns.h"
#include "lib/file/Document.h"
#include "lib/functions/SerialNumber.h"
#include "lib/model/ImageEdit.h"
#include "lib/model/ImageMap.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioDocument.h"
#include "lib/model/RadioImage.h"

#include <QSignalSpy>
#include <QTest>

// Shows n bytes of the image from address as upper-case hex pairs split by spaces, such as "25 06
// 60 44", so expected records read as plain strings; nothing checks that address + n stays inside
// the image.
static QByteArray bytesAt(const TImageBytes &image, int address, int n)
{
    return QByteArray(reinterpret_cast<const char *>(image.data()) + address, n).toHex(' ').toUpper();
}

class TestEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test starts from a scratch session and a New document of the start model, which must
    // not be modified; the recorder is installed only after NewDocument, so the New itself leaves
    // nothing in steps and only the test's own edits are recorded.
    void init()
    {
        session = std::make_unique<ScratchSession>();
        doc = std::make_unique<TRadioDocument>();
        doc->SetModel(StartModelInfo());
        NewDocument(*doc);
        QVERIFY(!doc->Modified());
        steps.clear();
        doc->SetStepRecorder([this](const TImageStep &s) { steps.append(s); });
    }
    void cleanup()
    {
        // Teardown runs in the reverse order of init, so the document is released before the
        // session.
        doc.reset();
        session.reset();
    }

    // Inside an open edit, a field set to the value it already holds leaves the bytes equal, so
    // closing the edit emits no ImageChanged, records no step and leaves Modified false.
    void storeThatChangesNothingRecordsNothing()
    {
        const TImageReplacement fixture(*doc); // bytes put in place as a file or a radio would
        QSignalSpy changed(doc.get(), &TRadioDocument::ImageChanged);
        {
            TImageEdit edit(*doc, TImagePart::Channel, 3, QStringLiteral("Channel 3"));
            SetChannelField(*doc, 3, FieldRx, QString()); // already absent: all 0xFF
        }
        QCOMPARE(changed.count(), 0);
        QVERIFY(steps.isEmpty());
        QVERIFY(!doc->Modified());
    }

    // The edit commits when its scope ends: one ImageChanged with the part, the index and the
    // object given as the last constructor argument, one step with the description, and the before
    // and after images.
    void storeSignalsOnceAndSetsTheFlag()
    {
        const TImageReplacement fixture(*doc); // bytes put in place as a file or a radio would
        QSignalSpy changed(doc.get(), &TRadioDocument::ImageChanged);
        const TImageBytes before = doc->Image();
        {
            TImageEdit edit(*doc, TImagePart::Channel, 1, QStringLiteral("Channel 1 RX Frequency"), this);
            WriteNewChannel(*doc, 1, QStringLiteral("446.00625"));
            QCOMPARE(changed.count(), 0); // nothing is said before the commit
        }
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<TImagePart>(), TImagePart::Channel);
        QCOMPARE(changed.at(0).at(1).toInt(), 1);
        // The third signal argument is the object handed to TImageEdit, here the test, so a
        // listener can tell its own edits from those of others.
        QCOMPARE(changed.at(0).at(2).value<QObject *>(), this);
        QVERIFY(doc->Modified());
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps[0].Description, QStringLiteral("Channel 1 RX Frequency"));
        // Before is taken when the edit opens and After when it commits, so the step covers the
        // whole edit.
        QVERIFY(steps[0].Before == before);
        QVERIFY(steps[0].After == doc->Image());
        // The record of a channel created from a typed receive frequency.
        QCOMPARE(bytesAt(doc->Image(), 0x010, 16),
                 QByteArray("25 06 60 44 25 06 60 44 FF FF FF FF FB FF FF FF"));
    }

    // Edits opened while another is open on the same document join it: inner and other close
    // without signalling, and only the outer commit emits one signal and records one step under
    // the outermost description, "Paste".
    void nestedEditsCommitOnceAsAWhole()
    {
        const TImageReplacement fixture(*doc); // bytes put in place as a file or a radio would
        QSignalSpy changed(doc.get(), &TRadioDocument::ImageChanged);
        {
            TImageEdit outer(*doc, TImagePart::Channel, 2, QStringLiteral("Paste"));
            {
                TImageEdit inner(*doc, TImagePart::Channel, 2, QStringLiteral("inner"));
                WriteNewChannel(*doc, 2, QStringLiteral("446.10000"));
            }
            QCOMPARE(changed.count(), 0);
            TImageEdit other(*doc, TImagePart::Channel, 3, QStringLiteral("inner"));
            WriteNewChannel(*doc, 3, QStringLiteral("446.20000"));
        }
        QCOMPARE(changed.count(), 1);
        // Channels 2 and 3 both changed under one commit, and the signal reports TImagePart::All,
        // not the outer edit's Channel part.
        QCOMPARE(changed.at(0).at(0).value<TImagePart>(), TImagePart::All);
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps[0].Description, QStringLiteral("Paste"));
    }

    // Cancel brings back the image as it was when the edit opened, so the scope end that follows
    // emits nothing and Modified stays false.
    void cancelPutsTheBytesBack()
    {
        const TImageReplacement fixture(*doc); // bytes put in place as a file or a radio would
        QSignalSpy changed(doc.get(), &TRadioDocument::ImageChanged);
        const TImageBytes before = doc->Image();
        {
            // Serial edits use part Serial with index 0, as there is one serial number per image.
            TImageEdit edit(*doc, TImagePart::Serial, 0, QStringLiteral("Serial Number"));
            WriteSerialNumber(*doc, QStringLiteral("ABC"));
            edit.Cancel();
        }
        QVERIFY(doc->Image() == before);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!doc->Modified());
    }

    // ApplyBytes, used here with no edit open, replaces the image and emits ImageChanged once, but
    // nothing reaches the step recorder.
    void applyBytesSignalsWithoutAStep()
    {
        QSignalSpy changed(doc.get(), &TRadioDocument::ImageChanged);
        TImageBytes bytes = doc->Image();
        bytes[0x150] = 'Z';
        doc->ApplyBytes(bytes);
        QCOMPARE(doc->Image()[0x150], uint8_t('Z'));
        QCOMPARE(changed.count(), 1);
        QVERIFY(steps.isEmpty());
    }

    // Each document has its own edit: an edit of one is no part of an edit open on
    // another, and neither records into the other's history.
    void editsOfTwoDocumentsStayApart()
    {
        TRadioDocument other;
        other.SetModel(doc->Model());
        NewDocument(other);
        QList<TImageStep> otherSteps;
        other.SetStepRecorder([&otherSteps](const TImageStep &s) { otherSteps.append(s); });
        QSignalSpy changed(doc.get(), &TRadioDocument::ImageChanged);
        QSignalSpy otherChanged(&other, &TRadioDocument::ImageChanged);
        {
            TImageEdit edit(*doc, TImagePart::Channel, 1, QStringLiteral("Channel 1"));
            WriteNewChannel(*doc, 1, QStringLiteral("446.00625"));
            // While this document has an edit open, the other document reports neither an open
            // edit nor that a change is allowed, so the open-edit state is held per document.
            QVERIFY(!other.EditOpen() && !other.ChangeAllowed());
            {
                TImageEdit otherEdit(other, TImagePart::Channel, 2, QStringLiteral("Channel 2"));
                WriteNewChannel(other, 2, QStringLiteral("446.10000"));
            }
            // The other document's edit committed on its own, while this one is still open.
            QCOMPARE(otherChanged.count(), 1);
            QCOMPARE(changed.count(), 0);
            QVERIFY(doc->EditOpen());
        }
        QCOMPARE(changed.count(), 1);
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps[0].Description, QStringLiteral("Channel 1"));
        QCOMPARE(otherSteps.size(), 1);
        QCOMPARE(otherSteps[0].Description, QStringLiteral("Channel 2"));
        // Each image holds only the channel written through its own document's edit.
        QVERIFY(DecodeChannel(doc->Image(), 1) && !DecodeChannel(doc->Image(), 2));
        QVERIFY(DecodeChannel(other.Image(), 2) && !DecodeChannel(other.Image(), 1));
        QVERIFY(doc->Modified() && other.Modified());
    }

    // The document says what changed, once, and nothing when a value is set again: the
    // windows listen instead of being told.
    void documentSignalsRealChangesOnly()
    {
        QSignalSpy model(doc.get(), &TRadioDocument::ModelChanged);
        QSignalSpy fileName(doc.get(), &TRadioDocument::FileNameChanged);
        QSignalSpy modified(doc.get(), &TRadioDocument::ModifiedChanged);
        QSignalSpy channel(doc.get(), &TRadioDocument::CurrentChannelChanged);
        // The second round sets the same values again, so every spy must still count exactly one.
        for (int round = 0; round < 2; ++round) {
            doc->SetModel(ModelInfoOfBandCode(240));
            doc->SetFileName(QStringLiteral("a.dat"));
            doc->SetModified(true);
            doc->SetCurrentChannel(5, this);
        }
        QCOMPARE(model.count(), 1);
        // Band code 240 selects the model whose code is "5105".
        QCOMPARE(doc->Model().ModelCode, QStringLiteral("5105"));
        QCOMPARE(fileName.count(), 1);
        QCOMPARE(fileName.at(0).at(0).toString(), QStringLiteral("a.dat"));
        QCOMPARE(modified.count(), 1);
        QCOMPARE(modified.at(0).at(0).toBool(), true);
        QCOMPARE(channel.count(), 1);
        QCOMPARE(channel.at(0).at(0).toInt(), 5);
        QCOMPARE(channel.at(0).at(1).value<QObject *>(), this);
    }

    // Each row gives a column, the cell's display text and its raw Value; Value is empty for the
    // number-like columns rx, tx, decode and encode. Column 10 has no row.
    void cellsOfAChannel_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        // Channel 1: 446.00625 both ways, 67.0 / D023N, High, Wide, scan add on, the rest off.
        QTest::newRow("number") << 1 << "1"
                                << "1";
        QTest::newRow("rx") << 2 << "446.00625"
                            << "";
        QTest::newRow("tx") << 3 << "446.00625"
                            << "";
        QTest::newRow("decode") << 4 << "67.0"
                                << "";
        QTest::newRow("encode") << 5 << "D023N"
                                << "";
        QTest::newRow("power") << 6 << "High"
                               << "1";
        QTest::newRow("width") << 7 << "Wide"
                               << "0";
        QTest::newRow("scan add on") << 8 << "Yes"
                                     << "0";
        QTest::newRow("compander off") << 9 << "No"
                                       << "1";
        QTest::newRow("busy lock off") << 11 << "No"
                                       << "1";
    }
    void cellsOfAChannel()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, value);
        // The record matches the one built field by field in channelWorkedExample;
        // QByteArray::fromHex skips the space inside the string.
        const QByteArray rec = QByteArray::fromHex("2506604425066044700623 80EBFFFFFF");
        // The record is written into a copy of the image, not into the document, so no edit is
        // needed to build the cells.
        TImageBytes image = doc->Image();
        std::copy(rec.begin(), rec.end(), image.begin() + 0x010);
        const TChannelCell cell = ChannelCell(column, 1, DecodeChannel(image, 1));
        QCOMPARE(cell.Text, text);
        QCOMPARE(cell.Value, value);
    }

    // After the fixture, channel 5 is absent, and both its Value and its Text are empty rather
    // than a default.
    void cellsOfAnAbsentChannelAndTranslatedItems()
    {
        const TImageReplacement fixture(*doc); // bytes put in place as a file or a radio would
        QCOMPARE(ChannelCell(1, 5, DecodeChannel(doc->Image(), 5)).Value, QString());
        QCOMPARE(ChannelCell(2, 5, DecodeChannel(doc->Image(), 5)).Text, QString());
        WriteNewChannel(*doc, 5, QStringLiteral("446.00625"));
        const QStringList chinese{QStringLiteral("低"), QStringLiteral("高")};
        // The optional list replaces the item names by index: the new channel's power is High, the
        // second item, so the second entry shows.
        QCOMPARE(ChannelCell(6, 5, DecodeChannel(doc->Image(), 5), chinese).Text, QStringLiteral("高"));
        // The last argument is the text shown for no tone; a channel written from a receive
        // frequency alone has no decode tone, so it shows.
        QCOMPARE(ChannelCell(4, 5, DecodeChannel(doc->Image(), 5), {}, QStringLiteral("无")).Text,
                 QStringLiteral("无"));
    }

    // ChannelFieldText turns typed text into the stored field text, or returns nullopt when the
    // text is refused; "!" marks those rows.
    void fieldTextOfACell_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field"); // "!" for refused
        QTest::newRow("list item") << 6 << "High"
                                   << "1";
        // List items match in any case, and a typed index is taken as it stands.
        QTest::newRow("list item any case") << 7 << "narrow"
                                            << "1";
        QTest::newRow("list index") << 8 << "0"
                                    << "0";
        QTest::newRow("no item") << 9 << "Maybe"
                                 << "!";
        QTest::newRow("no tone") << 4 << "None"
                                 << "";
        QTest::newRow("empty tone") << 5 << ""
                                    << "";
        // Tones are normalised, "88" becoming "88.0", while a frequency is only trimmed, not
        // reformatted; the channel number column refuses all text.
        QTest::newRow("tone normalised") << 4 << "88"
                                         << "88.0";
        QTest::newRow("malformed DCS") << 5 << "D8"
                                       << "D777N";
        QTest::newRow("frequency as typed") << 2 << " 446.1 "
                                            << "446.1";
        QTest::newRow("channel number") << 1 << "3"
                                        << "!";
    }
    void fieldTextOfACell()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, field);
        const std::optional<QString> got = ChannelFieldText(column, text);
        // value_or maps a refusal to "!" so it compares with the table.
        QCOMPARE(got.value_or(QStringLiteral("!")), field);
    }

    // Channel numbers outside 1..ChannelCount leave the image untouched. Records are 16 bytes from
    // 0x010, so the start model's last channel, 16, starts at 0x010 + 15 × 16 = 0x100.
    void channelCountBoundsTheRecords()
    {
        const TImageReplacement fixture(*doc); // bytes put in place as a file or a radio would
        const TImageBytes before = doc->Image();
        SetChannelField(*doc, doc->Model().ChannelCount + 1, FieldRx, QStringLiteral("446.00625"));
        SetChannelField(*doc, 0, FieldRx, QStringLiteral("446.00625"));
        QVERIFY(doc->Image() == before);
        QVERIFY(!DecodeChannel(doc->Image(), doc->Model().ChannelCount + 1));
        QCOMPARE(ChannelAddress(doc->Model().ChannelCount), 0x100);
    }

    void serialNumber()
    {
        const TImageReplacement fixture(*doc); // bytes put in place as a file or a radio would
        // After New the bytes are 0xFF and show as 16 blanks; a hyphen shows as a blank.
        QCOMPARE(SerialText(doc->Image()), QString(16, u' '));
        // Bytes keep the hyphen as 0x2D and pad with spaces to 16; only SerialText shows the
        // hyphen as a blank.
        WriteSerialNumber(*doc, QStringLiteral("AB-1"));
        QCOMPARE(bytesAt(doc->Image(), SerialAddress, 16),
                 QByteArray("41 42 2D 31 20 20 20 20 20 20 20 20 20 20 20 20"));
        QCOMPARE(SerialText(doc->Image()), QStringLiteral("AB 1            "));
        // Entry text is upper-cased and cut to 16: of 17 characters typed, the last, "4", is
        // dropped.
        QCOMPARE(SerialEntryText(QStringLiteral("abc12345678901234")), QStringLiteral("ABC1234567890123"));
        // An argument is upper-cased and padded to 16 characters, but is refused for a hyphen or
        // for more than 16 characters, the error giving the length and the limit.
        QCOMPARE(*CheckSerialArgument(QStringLiteral("site 1")), QStringLiteral("SITE 1          "));
        QVERIFY(!CheckSerialArgument(QStringLiteral("A-1")));
        QVERIFY(!CheckSerialArgument(QString(17, u'A')));
        QVERIFY(CheckSerialArgument(QStringLiteral("A-1")).Error().Is(SerialBadCharacter));
        QCOMPARE(CheckSerialArgument(QString(17, u'A')).Error().Args(), QStringList({"17", "16"}));
    }

    // A series counts up from its start, keeping the number's width; each refusal names
    // the start, and the number that could not be written.
    void serialSeries_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("args"); // the leading arguments
        // Counting carries across the zero-padded digits and keeps the width: SN0098, SN0099,
        // SN0100.
        QTest::newRow("counts up") << "SN0098" << 3 << "" << QStringList{"SN0098", "SN0099", "SN0100"};
        QTest::newRow("start not writable") << "A-1" << 2 << "StartRefused" << QStringList{"A-1"};
        QTest::newRow("no digits") << "ABC" << 2 << "NoDigits" << QStringList{"ABC"};
        QTest::newRow("lower case") << "ab1" << 2 << "LowerCase" << QStringList{"ab1"};
        // A 16-character start ending in 9 would next give "ABCDEFGHIJKLMNO10", 17 characters, one
        // over the limit, so the series is refused and the error names both.
        QTest::newRow("grows too long")
            << "ABCDEFGHIJKLMNO9" << 2 << "RunsOut" << QStringList{"ABCDEFGHIJKLMNO9", "ABCDEFGHIJKLMNO10"};
    }
    void serialSeries()
    {
        QFETCH(QString, start);
        QFETCH(int, count);
        QFETCH(QString, key);
        QFETCH(QStringList, args);
        // TResult is false on refusal; its error carries a key and the arguments compared below.
        const TResult<QStringList> series = SerialSeries(start, count);
        if (key.isEmpty()) {
            QCOMPARE(*series, args);
            return;
        }
        QVERIFY(!series);
        QCOMPARE(QLatin1String(series.Error().Key()->key), key);
        // Only the leading arguments are compared, so an error may carry more than the row lists.
        QCOMPARE(series.Error().Args().mid(0, args.size()), args);
    }

private:
    std::unique_ptr<ScratchSession> session;
    std::unique_ptr<TRadioDocument> doc;
    // Every step the document passes to the recorder installed in init, in commit order.
    QList<TImageStep> steps;
};

QTEST_GUILESS_MAIN(TestEdit)
#include "tst_edit.moc"
