// The command-line tool as scripts drive it: JSON shapes, channel edits down to the
// record bytes, settings, every refusal leaving the file as it was, and the language of
// its messages. The commands run in the test's own process; a few tests start the
// binary for what only a process shows: exit status, the two streams, the environment.

#include "TestSupport.h"
#include "lib/channels/Channel.h"
#include "lib/file/DataFile.h"
#include "lib/file/DataFileLock.h"
#include "lib/file/Document.h"
#include "lib/functions/Settings.h"
#include "lib/model/ImageEdit.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioImage.h"

#include "CliRunner.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

using Run = CliRun;

const QString Now = QStringLiteral("2024-05-17 13:45:09");

// Returns an empty array when the file cannot be opened, so a missing file compares as empty
// instead of failing the test at this point.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Channel n's 16 bytes in the file, as upper-case hex without blanks.
QByteArray record(const QString &path, int n)
{
    // The record starts DataFileHeaderSize bytes into the file, at the channel's own address; its
    // 16 bytes come back as 32 hex characters, so an absent channel reads as 32 'F's.
    return readAll(path).mid(DataFileHeaderSize + ChannelAddress(n), 16).toHex().toUpper();
}

QByteArray hex(const char *spaced)
{
    // Lets expected bytes be written spaced, as in "50 36 31 30 35", and compared with
    // toHex().toUpper(); the expected text must therefore use upper-case hex digits.
    return QByteArray(spaced).replace(' ', "");
}

} // namespace

// Drives the tool mostly in-process through cli() and sometimes as a real process through
// binary(). init() rewrites a fixed data file before every test, and most tests compare its bytes
// before and after a command.
class TestCli : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Absolute path of fixture.dat in the temporary folder; init() deletes and rewrites it before
    // each test, so no test sees another test's edits.
    QString file; // the fixture of each test
    // Message texts as the tool's program folder makes them.
    QString outRange, modError;
    // The same texts from Chinese.Ini.
    QString zhOutRange;

    // Every file a test names lives in the temporary folder, which also serves as the tool's
    // working directory.
    QString path(const QString &name) const { return dir.filePath(name); }

    // Both variables are always passed; an empty lang means no language was asked for, which the
    // "default: English" row expects to give English.
    static CliEnvironment environment(const QString &now, const QString &lang)
    {
        return {{QStringLiteral("TQ6105_NOW"), now}, {QStringLiteral("TQ6105_LANG"), lang}};
    }

    // Table rows name the fixture F.
    void withFixture(QStringList &args) const
    {
        // The anchored pattern replaces only an argument that is exactly "F", so options such as
        // "--lang=Klingon" stay as they are; call it before the arguments are run.
        args.replaceInStrings(QRegularExpression(QStringLiteral("^F$")), file);
    }

    // The command in this process, as the binary in programFolder would run it.
    Run cli(const QStringList &args, const QString &now = Now, const QString &lang = QString(),
            const QString &programFolder = QStringLiteral(TQ_BIN_DIR))
    {
        // The program folder decides which language and settings files the in-process run reads,
        // so language() can point it at a folder it built itself.
        return RunCliInProcess(args, environment(now, lang), dir.path(), programFolder);
    }

    // The binary itself.
    Run binary(const QStringList &args, const QString &now = Now, const QString &lang = QString())
    {
        // Unlike cli(), the binary is given no program folder and uses its own.
        return RunCliBinary(args, environment(now, lang), dir.path());
    }

    // A UHF file, band 450 - 470MHz: channel 1 as in the worked example (446.00625,
    // 67.0 / D023N, High, Wide, scan add on), channel 3 460.00000 without TX, Low, with
    // scan add, compander and scrambler on; the rest absent.
    void writeFixture(const QString &target)
    {
        // Channel fields are set through SetChannelField with the same texts the grid takes, then
        // written through WriteDataFile, so the fixture's bytes come from the program's own
        // encoding.
        TRadioDocument document;
        document.SetModel(ModelInfoOfBandCode(myFrqList->CodeOf(QStringLiteral("450 - 470MHz"))));
        NewDocument(document);
        const TImageReplacement fixture(document); // bytes put in place as a file or a radio would
        // The stored sense of some fields is inverted. Per channelsShowTheGrid, power "1" shows as
        // High, bandwidth "0" as Wide, scan add "0" as true, and compander, scrambler and busy
        // lock "1" as false.
        const QList<QPair<int, QString>> ch1 = {
            {FieldRx, "446.00625"}, {FieldTx, "446.00625"}, {FieldDecode, "67.0"}, {FieldEncode, "D023N"},
            {FieldPower, "1"},      {FieldBandwidth, "0"},  {FieldScanAdd, "0"},   {FieldCompander, "1"},
            {FieldScrambler, "1"},  {FieldBusyLock, "1"}};
        for (const auto &[kind, text] : ch1)
            SetChannelField(document, 1, kind, text);
        // Only RX is given for channel 3, so its TX and both tones stay empty: "" in JSON and
        // "None" in the table.
        SetChannelField(document, 3, FieldRx, QStringLiteral("460.00000"));
        // Busy lock is not in this list, so channel 3 keeps the new document's value, which the
        // JSON listing shows as false.
        for (int kind : {FieldPower, FieldBandwidth, FieldScanAdd, FieldCompander, FieldScrambler})
            SetChannelField(document, 3, kind, QStringLiteral("0"));
        // As a file looks once it has been opened, so that an edit changes only what it
        // was asked to.
        NormaliseSettings(document.Bytes());
        // A QVERIFY failure inside this helper returns only from the helper; the failure is still
        // recorded against the running test.
        QVERIFY(WriteDataFile(document, target));
    }

private Q_SLOTS:
    // Captures the English and Chinese texts of the out-of-range and model-error messages so that
    // later tests can expect whichever language should appear. Chinese is the one left loaded.
    void initTestCase()
    {
        QVERIFY(QFile::exists(QStringLiteral(TQ_CLI_EXE)));
        StartCore(QStringLiteral(TQ_BIN_DIR));
        LoadMessages(QStringLiteral("English"));
        outRange = myLanguage->OutRange;
        modError = myLanguage->ModError;
        LoadMessages(QStringLiteral("Chinese"));
        zhOutRange = myLanguage->OutRange;
        // If the two texts were equal, the language tests could not tell a Chinese run from an
        // English one.
        QVERIFY(zhOutRange != outRange);
    }

    // A command run in-process leaves the session as it ended; the fixture starts afresh.
    void init()
    {
        // Fixes the in-process clock; the tool itself is given its time through TQ6105_NOW.
        SetClock([] { return FixedTestTime(); });
        StartCore(QStringLiteral(TQ_BIN_DIR));
        file = path(QStringLiteral("fixture.dat"));
        // Removing the file first means a write failure leaves no fixture at all, rather than the
        // previous test's bytes.
        QFile::remove(file);
        writeFixture(file);
    }

    // Each row names the band to pass to "new", the exact info JSON and the file's first 16 bytes.
    // In the header, bytes 1 to 4 hold the model code as text ("6105" is 36 31 30 35), and the
    // nibbles of bytes 5 to 7 spell the band digits: 45 04 70 for "450470".
    void newAndInfo_data()
    {
        QTest::addColumn<QStringList>("bandArgs");
        QTest::addColumn<QString>("json");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("default band")
            << QStringList()
            << R"j({"model_code":"6105","model":"TQ-6105s(UHF)","band":"450 - 470MHz","serial":"AB12            ",)j"
               R"j("write_time":"2024-05-17 13:45:09","header":{"model_code":"6105","band_digits":"450470",)j"
               R"j("saved":"2024-05-17 13:45"}})j"
            << hex("50 36 31 30 35 45 04 70 E8 07 05 11 0D 2D FF FF");
        QTest::newRow("VHF band")
            << QStringList{"--band", "136 - 174MHz"}
            << R"j({"model_code":"5105","model":"TQ-6105s(VHF)","band":"136 - 174MHz","serial":"AB12            ",)j"
               R"j("write_time":"2024-05-17 13:45:09","header":{"model_code":"5105","band_digits":"136174",)j"
               R"j("saved":"2024-05-17 13:45"}})j"
            << hex("50 35 31 30 35 13 61 74 E8 07 05 11 0D 2D FF FF");
        // "400-470mhz" is accepted and shown in its standard form "400 - 470MHz", with header
        // digits 40 04 70.
        QTest::newRow("band typed loosely")
            << QStringList{"--band", "400-470mhz"}
            << R"j({"model_code":"6105","model":"TQ-6105s(UHF)","band":"400 - 470MHz","serial":"AB12            ",)j"
               R"j("write_time":"2024-05-17 13:45:09","header":{"model_code":"6105","band_digits":"400470",)j"
               R"j("saved":"2024-05-17 13:45"}})j"
            << hex("50 36 31 30 35 40 04 70 E8 07 05 11 0D 2D FF FF");
    }
    // Creates a file, checks its size, header and empty channel list, then sets a lower-case
    // serial and expects info to show it upper-cased and padded with spaces to 16 characters
    // ("AB12" plus 12 blanks).
    void newAndInfo()
    {
        QFETCH(QStringList, bandArgs);
        QFETCH(QString, json);
        QFETCH(QByteArray, header);
        const QString f = path(QStringLiteral("new.dat"));
        const Run made = cli(QStringList{"new"} + bandArgs + QStringList{f});
        QCOMPARE(made.err, QString());
        QCOMPARE(made.code, 0);
        const QByteArray bytes = readAll(f);
        QCOMPARE(bytes.size(), DataFileSize);
        QCOMPARE(bytes.left(16).toHex().toUpper(), header);
        // A new file has no channels present, so the JSON listing is an empty array.
        QCOMPARE(cli({"channels", "--json", f}).out, QStringLiteral("[]\n"));

        QCOMPARE(cli({"set", f, "serial=ab12"}).code, 0);
        const Run info = cli({"info", "--json", f});
        QCOMPARE(info.code, 0);
        QCOMPARE(info.out, json + u'\n');
        QVERIFY(cli({"info", f}).out.contains(QStringLiteral("AB12")));
    }

    // An unknown band must be refused with exit status 2 before any file is made, and the message
    // must list the bands that are known.
    void newRefusesUnknownBand()
    {
        const QString f = path(QStringLiteral("never.dat"));
        const Run r = cli({"new", "--band", "27 - 72MHz", f});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("450 - 470MHz")), qPrintable(r.err)); // names the bands
        QVERIFY(!QFile::exists(f));
    }

    // Only present channels are listed, here 1 and 3. The text table adds one heading line, which
    // gives 3 non-empty lines.
    void channelsShowTheGrid()
    {
        const Run r = cli({"channels", "--json", file});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out,
                 QStringLiteral(R"j([{"channel":1,"rx":"446.00625","tx":"446.00625","decode":"67.0",)j"
                                R"j("encode":"D023N","power":"High","bandwidth":"Wide","scan_add":true,)j"
                                R"j("compander":false,"scrambler":false,"busy_lock":false},)j"
                                R"j({"channel":3,"rx":"460.00000","tx":"","decode":"","encode":"",)j"
                                R"j("power":"Low","bandwidth":"Wide","scan_add":true,"compander":true,)j"
                                R"j("scrambler":true,"busy_lock":false}])j"
                                "\n"));
        const QStringList lines = cli({"channels", file}).out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(1).simplified(),
                 QStringLiteral("1 446.00625 446.00625 67.0 D023N High Wide Yes No No No"));
        // The plain table shows an empty TX and empty tones as "None", where JSON gives "".
        QCOMPARE(lines.at(2).simplified(), QStringLiteral("3 460.00000 None None Low Wide Yes Yes Yes No"));
    }

    // The complete settings JSON of a new document is compared as one string, so key order, list
    // texts and booleans must all match exactly. List items come out as strings and check boxes as
    // JSON booleans.
    void settingsAfterNew()
    {
        const Run r = cli({"settings", "--json", file});
        QCOMPARE(r.code, 0);
        QCOMPARE(
            r.out,
            QStringLiteral(
                R"j({"squelch_level":"5","tx_time_out":"180","voice":"On","voice_annunciation":"Chinese",)j"
                R"j("scan":"Off","fm_function":"On","incept_alarm":"Off","epilogue":"Type-1",)j"
                R"j("battery_save":"1:4","whisper":"","side_key":"Monitor","vox_gain_level":"5",)j"
                R"j("clew_voice":true,"high_vol_inhibit_tx":true,"low_vol_inhibit_tx":true,)j"
                R"j("vox_function":false,"vox_inhibit_on_receive":true})j"
                "\n"));
    }

    // Each row edits the fixture and names the record that channel n must then hold
    // and the Caution warnings that must appear.
    void setChannel_data()
    {
        // Record layout as these rows show it: bytes 0-3 RX and 4-7 TX as BCD with the lowest pair
        // first (460 MHz is 00 00 00 46), bytes 8-9 the decode tone, bytes 10-11 the encode tone,
        // byte 12 the flags, and FF where nothing is set. A CTCSS tone is stored in tenths (67.0
        // is 70 06); a DCS code is 8 followed by its three digits (D023N is 23 80).
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QStringList>("warnings");
        // An empty list means stderr must be empty; each entry is expected as one "Caution: "
        // line.
        const QStringList none;
        // 446.0075 is stored as 446.00625 (25 06 60 44), and because it lies outside 450 - 470MHz
        // the out-of-range caution appears while the channel is still written.
        QTest::newRow("create: TX follows RX, High, Wide, options off")
            << QStringList{"2", "--rx", "446.0075"} << 2
            << hex("25 06 60 44 25 06 60 44 FF FF FF FF FB FF FF FF") << QStringList{outRange};
        // Worked values: 460.0125 is 50 12 00 46, 465 is 00 00 50 46, decode 88 is 80 08, and
        // encode D754N is 54 87.
        QTest::newRow("create, then every option applies")
            << QStringList{"2",      "--rx",        "460.0125", "--tx",        "465", "--decode",
                           "88",     "--encode",    "D754N",    "--power",     "Low", "--bandwidth",
                           "Narrow", "--scan-add",  "yes",      "--compander", "yes", "--scrambler",
                           "yes",    "--busy-lock", "yes"}
            << 2 << hex("50 12 00 46 00 00 50 46 80 08 54 87 86 FF FF FF") << none;
        QTest::newRow("RX of a present channel leaves TX")
            << QStringList{"1", "--rx", "460"} << 1 << hex("00 00 00 46 25 06 60 44 70 06 23 80 EB FF FF FF")
            << none;
        QTest::newRow("empty RX erases") << QStringList{"1", "--rx", ""} << 1
                                         << hex("FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF") << none;
        QTest::newRow("empty TX clears the encode tone")
            << QStringList{"1", "--tx", ""} << 1 << hex("25 06 60 44 FF FF FF FF 70 06 FF FF EB FF FF FF")
            << none;
        QTest::newRow("out of band: warned, kept")
            << QStringList{"2", "--rx", "480"} << 2 << hex("00 00 00 48 00 00 00 48 FF FF FF FF FB FF FF FF")
            << QStringList{outRange};
        QTest::newRow("tones: lower-case DCS, None, clamped CTCSS")
            << QStringList{"1", "--decode", "d023n", "--encode", "None"} << 1
            << hex("25 06 60 44 25 06 60 44 23 80 FF FF EB FF FF FF") << none;
        // 25 Hz is raised to 30.0, stored as 00 03.
        QTest::newRow("CTCSS below 30 Hz becomes 30.0")
            << QStringList{"1", "--decode", "25"} << 1
            << hex("25 06 60 44 25 06 60 44 00 03 23 80 EB FF FF FF") << none;
        QTest::newRow("flags: No sets the bit, Narrow, Low")
            << QStringList{"1", "--scan-add", "no", "--bandwidth", "narrow", "--power", "low"} << 1
            << hex("25 06 60 44 25 06 60 44 70 06 23 80 F7 FF FF FF") << none;
    }
    // Runs one row, then checks three things: stderr holds exactly the expected cautions in order,
    // the channel's record matches, and every byte outside the record and the 16-byte header is
    // unchanged.
    void setChannel()
    {
        QFETCH(QStringList, args);
        QFETCH(int, channel);
        QFETCH(QByteArray, expected);
        QFETCH(QStringList, warnings);
        const QByteArray before = readAll(file);
        const Run r = cli(QStringList{"set-channel", file} + args);
        QCOMPARE(r.code, 0);
        QStringList expectedErr;
        for (const QString &w : warnings)
            expectedErr.append(QStringLiteral("Caution: ") + w);
        QCOMPARE(r.err.split(u'\n', Qt::SkipEmptyParts), expectedErr);
        QCOMPARE(record(file, channel), expected);
        // Nothing outside the channel's record changes but the header's save time.
        const QByteArray after = readAll(file);
        const int at = DataFileHeaderSize + ChannelAddress(channel);
        // The first 16 bytes are skipped because the header holds the save time, which an edit
        // rewrites.
        QCOMPARE(after.mid(16, at - 16), before.mid(16, at - 16));
        QCOMPARE(after.mid(at + 16), before.mid(at + 16));
    }

    // Clearing channel 1 must leave it all FF, the absent state, and leave channel 3's record
    // exactly as it was.
    void clearChannel()
    {
        const QByteArray ch3 = record(file, 3);
        QCOMPARE(cli({"clear-channel", file, "1"}).code, 0);
        QCOMPARE(record(file, 1), QByteArray(32, 'F'));
        QCOMPARE(record(file, 3), ch3);
    }

    // Usage errors: exit 2, a message naming the problem, the file untouched.
    void refused_data()
    {
        // Each row gives a command that must be refused and a piece of text its stderr must
        // contain; "F" stands for the fixture path and is replaced by withFixture.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("RX not a number") << QStringList{"set-channel", "F", "2", "--rx", "1.2.3"} << "1.2.3";
        // Digits written in Chinese characters are not read as a number; the message names the
        // option instead.
        QTest::newRow("RX in Chinese digits")
            << QStringList{"set-channel", "F", "2", "--rx", "四四六"} << "--rx";
        QTest::newRow("TX not a number") << QStringList{"set-channel", "F", "1", "--tx", "abc"} << "--tx";
        QTest::newRow("channel 0") << QStringList{"set-channel", "F", "0", "--rx", "460"} << "1 to 16";
        QTest::newRow("channel 17") << QStringList{"set-channel", "F", "17", "--rx", "460"} << "1 to 16";
        QTest::newRow("channel x") << QStringList{"clear-channel", "F", "x"} << "1 to 16";
        QTest::newRow("malformed DCS")
            << QStringList{"set-channel", "F", "1", "--decode", "D028N"} << "D028N";
        QTest::newRow("CTCSS with a comma")
            << QStringList{"set-channel", "F", "1", "--encode", "67,0"} << "67,0";
        QTest::newRow("power") << QStringList{"set-channel", "F", "1", "--power", "Medium"} << "High or Low";
        QTest::newRow("yes/no") << QStringList{"set-channel", "F", "1", "--busy-lock", "maybe"}
                                << "yes or no";
        // A frequency the model cannot use is refused, not moved to the band's edge as
        // the grid moves it; a valid option beside it writes nothing either.
        QTest::newRow("RX beyond the model")
            << QStringList{"set-channel", "F", "3", "--rx", "999"}
            << "set-channel: --rx 999 MHz lies outside the model's range of 300 to 650 MHz";
        QTest::newRow("RX below the model, new channel")
            << QStringList{"set-channel", "F", "2", "--rx", "0"} << "--rx 0 MHz lies outside";
        // " 700 MHz", with a leading blank and a unit, is read as 700 and then refused for its
        // range. The valid --rx beside it must not be written either.
        QTest::newRow("TX beyond the model, with a valid RX")
            << QStringList{"set-channel", "F", "1", "--rx", "460", "--tx", " 700 MHz"}
            << "--tx 700 MHz lies outside";
        QTest::newRow("absent channel without RX")
            << QStringList{"set-channel", "F", "2", "--tx", "460"} << "--rx";
        QTest::newRow("encode without TX")
            << QStringList{"set-channel", "F", "3", "--encode", "67.0"} << "--tx";
        QTest::newRow("erase with more")
            << QStringList{"set-channel", "F", "1", "--rx", "", "--power", "Low"} << "erases";
        QTest::newRow("nothing to change") << QStringList{"set-channel", "F", "1"} << "nothing to change";
        QTest::newRow("unknown option") << QStringList{"set-channel", "F", "1", "--volume", "3"} << "volume";
        QTest::newRow("missing N") << QStringList{"set-channel", "F"} << "missing";
        QTest::newRow("unknown key") << QStringList{"set", "F", "voice=On", "colour=red"} << "squelch_level";
        QTest::newRow("value not in the list")
            << QStringList{"set", "F", "tx_time_out=45"} << "Off, 30, 60, 90";
        QTest::newRow("boolean") << QStringList{"set", "F", "vox_function=maybe"} << "true, false";
        QTest::newRow("list item, named as today")
            << QStringList{"set", "F", "side_key=Monitr"} << "Off, Monitor, H/L Power, Alarm";
        // 17 characters, one more than the 16 a serial holds.
        QTest::newRow("serial too long") << QStringList{"set", "F", "serial=12345678901234567"} << "16";
        QTest::newRow("serial with a hyphen") << QStringList{"set", "F", "serial=AB-12"} << "letters";
        QTest::newRow("not KEY=VALUE") << QStringList{"set", "F", "voice"} << "KEY=VALUE";
        QTest::newRow("unknown command") << QStringList{"frobnicate", "F"} << "frobnicate";
        QTest::newRow("unknown language")
            << QStringList{"--lang", "Klingon", "set", "F", "voice=Off"} << "no language file Klingon.Ini";
        // --lang is also read after the command; the message lists the language files that are
        // found, here Chinese and English.
        QTest::newRow("unknown language after the command")
            << QStringList{"set", "F", "voice=Off", "--lang=Klingon"}
            << "the languages are: Chinese, English";
        QTest::newRow("--lang without a name") << QStringList{"--lang"} << "Missing value after '--lang'";
    }
    // Every refusal must exit with status 2, print nothing on stdout and leave the fixture
    // byte-for-byte as it was.
    void refused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        withFixture(args);
        const QByteArray before = readAll(file);
        const Run r = cli(args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.out, QString());
        QCOMPARE(readAll(file), before);
    }

    // Several KEY=VALUE pairs go in one call. Values are matched regardless of case ("off" shows
    // as "Off"), and the serial is upper-cased and padded with spaces to 16 bytes. The literal 16
    // in the addresses skips the file header.
    void setSettings()
    {
        const Run r = cli({"set", file, "squelch_level=3", "tx_time_out=off", "epilogue=Type-2",
                           "clew_voice=false", "vox_function=true", "serial=ab12 x"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        const QJsonObject o =
            QJsonDocument::fromJson(cli({"settings", "--json", file}).out.toUtf8()).object();
        QCOMPARE(o.value("squelch_level").toString(), QStringLiteral("3"));
        QCOMPARE(o.value("tx_time_out").toString(), QStringLiteral("Off"));
        QCOMPARE(o.value("epilogue").toString(), QStringLiteral("Type-2"));
        QCOMPARE(o.value("clew_voice").toBool(), false);
        QCOMPARE(o.value("vox_function").toBool(), true);
        const QByteArray bytes = readAll(file);
        QCOMPARE(uint8_t(bytes[16 + 0x130]), uint8_t(0x00)); // only bit 0 of the clew voice byte
        QCOMPARE(bytes.mid(16 + 0x150, 16), QByteArray("AB12 X          "));
    }

    // Scripts written for the texts the settings had before they were proofread still
    // work; what the tool prints is the text of today.
    void setSettingsByTheirFormerTexts_data()
    {
        // Each row first sets another item of the same setting, checks that the byte differs from
        // the expected value, then sets the former text and expects that value at that image
        // address.
        QTest::addColumn<QString>("before"); // a setting of another item, so the change shows
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("value");
        QTest::newRow("side key Monmome") << "side_key=Off"
                                          << "side_key=Monmome"
                                          << "Monitor" << 0x132 << 1;
        QTest::newRow("any case") << "side_key=Off"
                                  << "side_key=MONMOME"
                                  << "Monitor" << 0x132 << 1;
        QTest::newRow("FM Interdict") << "fm_function=On"
                                      << "fm_function=Interdict"
                                      << "Off" << 0x129 << 0;
        QTest::newRow("FM Turn on") << "fm_function=Off"
                                    << "fm_function=Turn on"
                                    << "On" << 0x129 << 1;
        QTest::newRow("epilogue OFF") << "epilogue=Type-2"
                                      << "epilogue=OFF"
                                      << "Off" << 0x12d << 0;
        QTest::newRow("battery save OFF") << "battery_save=1:2"
                                          << "battery_save=OFF"
                                          << "Off" << 0x12e << 0;
    }
    void setSettingsByTheirFormerTexts()
    {
        QFETCH(QString, before);
        QFETCH(QString, pair);
        QFETCH(QString, shown);
        QFETCH(int, address);
        QFETCH(int, value);
        QCOMPARE(cli({"set", file, before}).code, 0);
        // Without this check, a former text that was ignored would still pass when the byte
        // already held the expected value.
        QVERIFY(int(uint8_t(readAll(file)[16 + address])) != value);
        const Run r = cli({"set", file, pair});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        QCOMPARE(int(uint8_t(readAll(file)[16 + address])), value);
        const QString key = pair.section(u'=', 0, 0);
        const QJsonObject o =
            QJsonDocument::fromJson(cli({"settings", "--json", file}).out.toUtf8()).object();
        QCOMPARE(o.value(key).toString(), shown);
        // The plain listing must show the line for that key ending in today's text, matching the
        // JSON.
        const QStringList lines = cli({"settings", file}).out.split(u'\n');
        const QString line = lines.filter(QRegularExpression(u'^' + key + u' ')).value(0);
        QVERIFY2(line.endsWith(u' ' + shown), qPrintable(line));
    }

    // Files that are not data files of these radios: a message naming the file, for
    // every command that opens one, and the file untouched. The exit status is 1, and 2
    // for diff and verify, to which an unreadable file is trouble, not a difference.
    void badFiles_data()
    {
        // Each row gives the bad file's content and the texts every message must contain. Data
        // files are 448 bytes: one extra byte makes 449, and 100 KiB of noise makes 448 + 102400 =
        // 102848.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("messages");
        // Reads fixture.dat as it already lies on disk when this data function runs; if it were
        // missing, the rows would be built from empty bytes.
        const QByteArray good = readAll(path(QStringLiteral("fixture.dat")));
        QByteArray foreign = good;
        // Bytes 1 to 4 hold the model code, so "9999" makes it a file of another model, and the
        // message must say so and quote the code.
        foreign.replace(1, 4, "9999");
        QTest::newRow("short file") << QByteArray(100, 'P') << QStringList{"bad.dat", "this one holds 100."};
        QTest::newRow("one byte too long") << good + '\n' << QStringList{"bad.dat", "this one holds 449."};
        QTest::newRow("noise after a data file")
            << good + QByteArray(100 * 1024, 'P') << QStringList{"bad.dat", "this one holds 102848."};
        QTest::newRow("foreign model") << foreign << QStringList{modError, "bad.dat", "9999"};
    }
    // Runs every command that opens a data file against the same bad file. The CSV is valid and
    // the port is a path that does not exist, so the bad file is what each message must name.
    // After every command, stdout must be empty and the file unchanged.
    void badFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, messages);
        const QString bad = path(QStringLiteral("bad.dat"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        const QString csv = path(QStringLiteral("in.csv"));
        QFile c(csv);
        QVERIFY(c.open(QIODevice::WriteOnly | QIODevice::Truncate));
        c.write("Location,Frequency\n1,460\n");
        c.close();
        const QString port = path(QStringLiteral("no-radio-here"));
        const QList<QPair<int, QStringList>> commands = {{1, {"info", bad}},
                                                         {1, {"channels", "--json", bad}},
                                                         {1, {"settings", bad}},
                                                         {1, {"set-channel", bad, "1", "--rx", "460"}},
                                                         {1, {"clear-channel", bad, "1"}},
                                                         {1, {"set", bad, "voice=Off"}},
                                                         {1, {"export-csv", bad}},
                                                         {1, {"import-csv", bad, csv}},
                                                         {1, {"write", "--port", port, bad}},
                                                         {2, {"verify", "--port", port, bad}},
                                                         {2, {"diff", bad, file}},
                                                         {2, {"diff", file, bad}}};
        // The expected exit status is checked per command: 1 for most, 2 for verify and diff, in
        // either argument order.
        for (const auto &[code, args] : commands) {
            const Run r = cli(args);
            QVERIFY2(r.code == code, qPrintable(args.first() + u':' + QString::number(r.code) + r.err));
            for (const QString &m : messages)
                QVERIFY2(r.err.contains(m), qPrintable(args.first() + u':' + r.err));
            QCOMPARE(r.out, QString());
            QCOMPARE(readAll(bad), content);
        }
    }

    // A save to a folder that does not exist must fail with status 1 and name the file. On Unix,
    // an edit in a folder without write permission must also fail, leave the file intact and leave
    // no other file beside it.
    void failedSaveKeepsTheFile()
    {
        const Run r = cli({"new", path(QStringLiteral("no-such-folder/x.dat"))});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("x.dat")), qPrintable(r.err));
#ifdef Q_OS_UNIX
        // Root ignores the permission bits, so the read-only folder would not stop the save.
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders");
        const QString folder = path(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        const QString locked = folder + QStringLiteral("/a.dat");
        QVERIFY(QFile::copy(file, locked));
        const QByteArray before = readAll(locked);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const Run s = cli({"set-channel", locked, "2", "--rx", "460"});
        // Write permission is restored before the checks, so that a failing comparison still lets
        // the temporary folder be removed.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(s.code, 1);
        QVERIFY2(s.err.contains(QStringLiteral("a.dat")), qPrintable(s.err));
        QCOMPARE(readAll(locked), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"a.dat"});
#endif
    }

    // Editors of one file at once, each a process of its own: each waits for the one
    // before it, and no change is lost.
    void concurrentEditsKeepEveryChange()
    {
        const QList<int> channels = {2, 4, 5, 6, 7, 8};
        std::vector<std::unique_ptr<QProcess>> editors;
        for (int n : channels) {
            editors.push_back(std::make_unique<QProcess>());
            editors.back()->start(QStringLiteral(TQ_CLI_EXE), {"set-channel", file, QString::number(n),
                                                               "--rx", QStringLiteral("46%1").arg(n)});
        }
        for (const auto &p : editors) {
            // Each editor gets up to 60 seconds; a timeout fails the test rather than hanging it.
            QVERIFY(p->waitForFinished(60000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        for (int n : channels)
            QCOMPARE(record(file, n).left(8), QByteArray("0000") + QByteArray::number(n) + "046");
        // Channel 1 must still hold 446.00625 after all the edits.
        QCOMPARE(record(file, 1).left(8), QByteArray("25066044"));
        // The lock file must be gone once the last editor exits.
        QVERIFY(!QFileInfo::exists(file + QStringLiteral(".lock")));
    }

    // Another program holds the file: the edit says so and changes nothing.
    void busyFileIsReported()
    {
        // Taking the ".lock" file beside the data file stands in for another program holding it;
        // the QLockFile releases it when the test returns.
        QLockFile other(file + QStringLiteral(".lock"));
        QVERIFY(other.tryLock(0));
        const QByteArray before = readAll(file);
        // A wait of 0 makes the tool give up at once instead of waiting. The wait is reset before
        // the checks, so a failing comparison cannot leave it at 0 for later tests.
        TDataFileLock::SetWaitForTests(0);
        const Run r = cli({"set-channel", file, "2", "--rx", "460"});
        TDataFileLock::SetWaitForTests(-1);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("\"%1\" is busy").arg(file)), qPrintable(r.err));
        QCOMPARE(readAll(file), before);
    }

    // Through the binary: the variable reaches the tool from its environment.
    void clockFromEnvironment()
    {
        // Through the real binary, TQ6105_NOW sets the time written into the file; a value that
        // cannot be read is refused with status 2, and no file is made.
        const QString f = path(QStringLiteral("clock.dat"));
        QCOMPARE(binary({"new", f}, QStringLiteral("2031-12-30 23:59:58")).code, 0);
        // The header's time bytes follow the given time: 2031 as EF 07 with the low byte first,
        // then month, day, hour and minute. The image copy at 0x160 adds seconds (3A for 58).
        QCOMPARE(readAll(f).mid(8, 6).toHex().toUpper(), hex("EF 07 0C 1E 17 3B"));
        QCOMPARE(readAll(f).mid(16 + 0x160, 7).toHex().toUpper(), hex("EF 07 0C 1E 17 3B 3A"));
        QFile::remove(f);
        const Run r = binary({"new", f}, QStringLiteral("tomorrow"));
        QCOMPARE(r.code, 2);
        QVERIFY(r.err.contains(QStringLiteral("TQ6105_NOW")));
        QVERIFY(!QFile::exists(f));
    }

    void help_data()
    {
        QTest::addColumn<QString>("command");
        for (const char *c : {"new", "info", "channels", "settings", "set-channel", "clear-channel", "set"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    // Per-command help goes to stdout only, exits 0 and starts with that command's usage line. The
    // general help lists every command at the start of a line indented by two blanks. Running with
    // no arguments at all exits 2.
    void help()
    {
        QFETCH(QString, command);
        const Run r = cli({command, "--help"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.err, QString());
        QVERIFY2(r.out.startsWith(QStringLiteral("Usage: tq6105-cli ") + command + u' '), qPrintable(r.out));

        const Run all = cli({"--help"});
        QCOMPARE(all.code, 0);
        QVERIFY(all.out.contains(QStringLiteral("\n  ") + command + u' '));
        QVERIFY(all.out.contains(QStringLiteral("TQ6105_NOW")));
        // The language choice is documented where it applies: every command, and the tool.
        QVERIFY(r.out.contains(QStringLiteral("--lang <NAME>")));
        QVERIFY(all.out.contains(QStringLiteral("TQ6105_LANG=NAME")));
        QCOMPARE(cli({}).code, 2);
    }

    // The process contract scripts rely on, through the binary: the exit status, results
    // on stdout only, messages on stderr only. Empty text: nothing on that stream.
    void binaryContract_data()
    {
        // Each row gives the arguments, the TQ6105_LANG value, the exit status and a piece of text
        // each stream must contain; an empty piece means that stream must be empty.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("help") << QStringList{"--help"} << "" << 0 << "Usage: tq6105-cli"
                              << "";
        QTest::newRow("no command") << QStringList() << "" << 2 << ""
                                    << "Usage: tq6105-cli";
        // TQ_VERSION is joined to the literal at compile time, so the whole version line is
        // compared, down to its newline.
        QTest::newRow("version") << QStringList{"--version"} << "" << 0 << "tq6105-cli " TQ_VERSION "\n"
                                 << "";
        QTest::newRow("listing") << QStringList{"channels", "--json", "F"} << "" << 0 << "[{\"channel\":1,"
                                 << "";
        QTest::newRow("caution") << QStringList{"set-channel", "F", "2", "--rx", "480"} << "" << 0 << ""
                                 << "Caution: " + outRange + u'\n';
        QTest::newRow("usage error") << QStringList{"set-channel", "F", "0", "--rx", "460"} << "" << 2 << ""
                                     << "1 to 16";
        QTest::newRow("frequency the model cannot use")
            << QStringList{"set-channel", "F", "3", "--rx", "999"} << "" << 2 << ""
            << "--rx 999 MHz lies outside the model's range";
        QTest::newRow("failure") << QStringList{"info", "missing.dat"} << "" << 1 << ""
                                 << "missing.dat";
        QTest::newRow("language from the environment")
            << QStringList{"set-channel", "F", "2", "--rx", "480"} << "Chinese" << 0 << ""
            << QString(QString::fromUtf8("注意：") + zhOutRange + u'\n');
        QTest::newRow("unknown language in the environment")
            << QStringList{"info", "F"} << "Klingon" << 2 << ""
            << "TQ6105_LANG \"Klingon\"";
    }
    void binaryContract()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, lang);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        withFixture(args);
        const Run r = binary(args, Now, lang);
        QCOMPARE(r.code, code);
        // The emptiness check comes first because every text contains the empty string, so
        // contains() alone could not prove a stream empty.
        for (const auto &[got, part] : {std::pair{r.out, out}, std::pair{r.err, err}}) {
            QCOMPARE(got.isEmpty(), part.isEmpty());
            QVERIFY2(got.contains(part), qPrintable(got));
        }
    }

    // The tool's messages are English whatever the desktop program is set to, unless
    // --lang or TQ6105_LANG asks for a language file; every line then follows it. The
    // program folder here is set to Chinese, as the desktop program leaves it.
    void language_data()
    {
        // The "F" rows are replaced with the fixture path at run time; chinese says whether the
        // caution must come out in Chinese or in English.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("chinese");
        const QStringList edit{"set-channel", "F", "2", "--rx", "480"};
        QTest::newRow("default: English") << edit << "" << false;
        QTest::newRow("--lang before the command") << QStringList{"--lang", "Chinese"} + edit << "" << true;
        QTest::newRow("--lang=, any case") << QStringList{"--lang=chinese"} + edit << "" << true;
        QTest::newRow("--lang after the command") << edit + QStringList{"--lang", "Chinese"} << "" << true;
        QTest::newRow("TQ6105_LANG") << edit << "Chinese" << true;
        QTest::newRow("the option wins over the variable")
            << QStringList{"--lang", "English"} + edit << "Chinese" << false;
    }
    void language()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, lang);
        QFETCH(bool, chinese);
        // Builds a program folder holding both language files and a SysInfo.Ini whose
        // DefaultLanguage picks Chinese, as the desktop program leaves it.
        QTemporaryDir program;
        for (const char *name : {"Chinese.Ini", "English.Ini"})
            QVERIFY(QFile::copy(QStringLiteral(TQ_SHARE_DIR "/") + QLatin1String(name),
                                program.filePath(QLatin1String(name))));
        QFile sysInfo(program.filePath(QStringLiteral("SysInfo.Ini")));
        QVERIFY(sysInfo.open(QIODevice::WriteOnly));
        sysInfo.write("[SysInfo]\nLanguage=English|Chinese\nDefaultLanguage=1\n");
        sysInfo.close();
        StartCore(program.path());
        // Confirms that the core really loads Chinese from this folder, so an English result can
        // only come from the tool's own default.
        QCOMPARE(myLanguage->OutRange, zhOutRange);

        withFixture(args);
        // The in-process run reads this folder, not TQ_BIN_DIR.
        const Run r = cli(args, Now, lang, program.path());
        QCOMPARE(r.code, 0);
        // The caution's prefix is in the chosen language too.
        QCOMPARE(r.err, chinese ? QString(QString::fromUtf8("注意：") + zhOutRange + u'\n')
                                : QStringLiteral("Caution: ") + outRange + u'\n');
        QCOMPARE(r.out, QString());
    }
};

// The tests need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
