// The CSV and diff commands of the command-line tool: export-csv, import-csv and diff,
// run in the test's own process as scripts drive them.

#include "TestSupport.h"
#include "lib/file/DataFile.h"
#include "lib/lang/Language.h"

#include "CliRunner.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file reads as zero bytes
// instead of failing the test here.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Success means the file opened and the write did not report an error; the text goes out as UTF-8.
bool writeText(const QString &path, const QString &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
}

// Takes 0x100 bytes starting 0x010 past DataFileHeaderSize, so two files compare equal here even
// when bytes outside that span differ; on a short file, mid returns only what is left.
QByteArray channelBytes(const QString &path)
{
    return readAll(path).mid(DataFileHeaderSize + 0x010, 0x100);
}

const QString header = QStringLiteral("Location,Frequency,Duplex,Offset,Tone,rToneFreq,Mode,Power\n");

} // namespace

// Each test drives the tool through cli() against files in one temporary folder, which lives as
// long as this object and is shared by every test.
class TestCliInterchange : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Path of the data file that init() builds again before each test.
    QString file;

    QString path(const QString &name) const { return dir.filePath(name); }

    // Fixes the clock and the message language through the environment and runs the command in the
    // temporary folder. Repeated runs therefore stamp the same time unless a test passes another
    // one.
    CliRun cli(const QStringList &args, const QString &now = QStringLiteral("2024-05-17 13:45:09"),
               const QString &lang = QStringLiteral("English"))
    {
        return RunCliInProcess(
            args, {{QStringLiteral("TQ6105_NOW"), now}, {QStringLiteral("TQ6105_LANG"), lang}}, dir.path());
    }

private Q_SLOTS:
    // Two channels on the default UHF band, one with a tone, one without TX.
    void init()
    {
        // Qt calls init() before every test function and every data row, so each starts from
        // channels 1 and 3 as set up below.
        file = path(QStringLiteral("a.dat"));
        QCOMPARE(cli({"new", file}).code, 0);
        QCOMPARE(
            cli({"set-channel", file, "1", "--rx", "462.5625", "--encode", "67.0", "--power", "Low"}).code,
            0);
        QCOMPARE(cli({"set-channel", file, "3", "--rx", "462.6", "--tx", "", "--decode", "D023I"}).code, 0);
    }

    void exportThenImport();
    void importRefusesAndSkips();
    void rowsAndFirstChannel_data();
    void rowsAndFirstChannel();
    void exportNeverReplacesItsInput();
    void jsonTonesAsShown();
    void diffLinesAndExitCodes();
    void importHostileInput();
};

// Exporting to stdout and to a file must give the same text, and importing that text into a new
// file must reproduce the same channel bytes.
void TestCliInterchange::exportThenImport()
{
    const CliRun shown = cli({"export-csv", file});
    QCOMPARE(shown.code, 0);
    // Three newlines: the header line plus one row for each of the two channels from init().
    QCOMPARE(shown.out.count(u'\n'), 3);
    const QString csv = path(QStringLiteral("a.csv"));
    QCOMPARE(cli({"export-csv", file, csv}).code, 0);
    QCOMPARE(QString::fromUtf8(readAll(csv)), shown.out);

    const QString fresh = path(QStringLiteral("b.dat"));
    QCOMPARE(cli({"new", fresh}).code, 0);
    const CliRun r = cli({"import-csv", fresh, csv});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QStringLiteral("2 channels were imported.\n"));
    QCOMPARE(channelBytes(fresh), channelBytes(file));

    // Nothing to change: the file is not rewritten (its save time would be later).
    const QByteArray before = readAll(fresh);
    // A later clock would change the file if it were saved again, so identical bytes show that an
    // import which changes nothing writes nothing.
    QCOMPARE(cli({"import-csv", fresh, csv}, QStringLiteral("2025-01-01 00:00:00")).code, 0);
    QCOMPARE(readAll(fresh), before);
}

void TestCliInterchange::importRefusesAndSkips()
{
    const QString csv = path(QStringLiteral("in.csv"));
    QVERIFY(writeText(csv, header + QStringLiteral("2,480.0,,,,,FM,5W\n"
                                                   "4,462.5625,,,TSQL-R,,FM,5W\n"
                                                   "5,462.65,,,Tone,100,NFM,1W\n"
                                                   "99,462.65,,,,,FM,5W\n")));
    const QByteArray before = readAll(file);
    CliRun r = cli({"import-csv", file, csv});
    QCOMPARE(r.code, 2);
    QCOMPARE(readAll(file), before);
    QVERIFY2(r.err.contains(QStringLiteral("No channel was imported. Invalid rows:\n"
                                           "Line 3: tone mode \"TSQL-R\" is one this radio cannot do\n"
                                           "Line 5: Location \"99\" is not a channel number from 1 to 16\n")),
             qPrintable(r.err));

    // The valid rows go in; the invalid ones are still listed, the caution in the
    // language of the messages.
    r = cli({"import-csv", "--skip-invalid", file, csv}, QStringLiteral("2024-05-17 13:45:09"),
            QStringLiteral("Chinese"));
    // The data file now lists channels 1, 2, 3 and 5: index 1 is channel 2 at 480.0 and index 3 is
    // channel 5 with tone 100 and NFM.
    QCOMPARE(r.code, 0);
    // The session holds the messages the command used.
    QVERIFY(myLanguage->OutRange != QLatin1String("The frequency is outside the band."));
    // The caution is the OutRange message in the language chosen for this run, followed by the
    // row's value in full-width parentheses.
    QVERIFY2(r.err.contains(myLanguage->OutRange + QString::fromUtf8("（Frequency 480.0 MHz）")),
             qPrintable(r.err));
    const CliRun channels = cli({"channels", "--json", file});
    const QJsonArray list = QJsonDocument::fromJson(channels.out.toUtf8()).array();
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.at(1).toObject().value(QStringLiteral("rx")).toString(), QStringLiteral("480.00000"));
    QCOMPARE(list.at(3).toObject().value(QStringLiteral("encode")).toString(), QStringLiteral("100.0"));
    QCOMPARE(list.at(3).toObject().value(QStringLiteral("bandwidth")).toString(), QStringLiteral("Narrow"));

    // A file that cannot be read changes nothing either.
    QCOMPARE(cli({"import-csv", file, path(QStringLiteral("missing.csv"))}).code, 1);
}

void TestCliInterchange::rowsAndFirstChannel_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("said");
    // A list as the other tool numbers it: from 0, and past 16.
    QTest::newRow("by Location")
        << QStringList{} << 2
        << "Line 2: Location \"0\" is not a channel number from 1 to 16\n"
           "Line 5: Location \"40\" is not a channel number from 1 to 16\n"
           "Use --first-channel 1 to place the rows on channels 1 to 16 in file order, "
           "or --rows to choose them.\n";
    // Rows 0, 1 and 40 make three rows, but starting at channel 15 only channels 15 and 16 remain,
    // so the import is refused.
    QTest::newRow("rows from a first channel")
        << QStringList{"--rows", "0-1,40", "--first-channel", "15"} << 2
        << "3 rows were taken, but only 2 channels are free from channel 15.\n";
    // Starting at 14, the same three rows land on channels 14, 15 and 16.
    QTest::newRow("rows that fit") << QStringList{"--rows", "0-1,40", "--first-channel", "14"} << 0
                                   << "3 channels were imported.\n";
    QTest::newRow("did not fit, skipped")
        << QStringList{"--first-channel", "15", "--skip-invalid"} << 0
        << "Rows that did not fit on channels 15 to 16:\nLine 4: did not fit\n"
           "Line 5: did not fit\n2 channels were imported.\n";
    QTest::newRow("unknown Location")
        << QStringList{"--rows", "3,7-8"} << 2 << "The file has no row with Location 3, 7, 8.";
    // Only the first twenty missing values, 41 to 60, are spelled out before the list is cut short
    // with dots.
    QTest::newRow("many unknown Locations") << QStringList{"--rows", "41-100000"} << 2
                                            << "The file has no row with Location 41, 42, 43, 44, 45, 46, "
                                               "47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, "
                                               "58, 59, 60, ....\n";
    QTest::newRow("not a list") << QStringList{"--rows", "1-"} << 2 << "--rows \"1-\" is not a list";
    QTest::newRow("first channel past the last")
        << QStringList{"--first-channel", "17"} << 2
        << "--first-channel \"17\" is not a channel number from 1 to 16";
}

// Each data row gives the extra options, the expected exit code and text the error output must
// contain.
void TestCliInterchange::rowsAndFirstChannel()
{
    QFETCH(QStringList, options);
    QFETCH(int, code);
    QFETCH(QString, said);
    const QString csv = path(QStringLiteral("list.csv"));
    QVERIFY(
        writeText(csv, QStringLiteral("Location,Frequency\n0,462.55\n1,462.5625\n2,462.575\n40,462.6\n")));
    const QByteArray before = readAll(file);
    const CliRun r = cli(QStringList{"import-csv"} + options + QStringList{file, csv});
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(said), qPrintable(r.err));
    // Checked only on failure, since a successful import is expected to change the file.
    if (code != 0)
        QCOMPARE(readAll(file), before);
}

// Writing the CSV over the data file would destroy the input. The tool must detect this by file
// identity and not by path text.
void TestCliInterchange::exportNeverReplacesItsInput()
{
    // The same file by another name: a hard link, and a path through a folder link.
    const QString link = path(QStringLiteral("hard.dat"));
    // soft.dat is a symbolic link to the data file, and hard.dat below is a second name for the
    // same file.
    QVERIFY(QFile::link(file, path(QStringLiteral("soft.dat"))));
    // This overload of std::filesystem::create_hard_link throws on failure, which ends the test.
    std::filesystem::create_hard_link(QFileInfo(file).filesystemFilePath(),
                                      QFileInfo(link).filesystemFilePath());
    const QByteArray before = readAll(file);
    for (const QString &out : {file, link, path(QStringLiteral("soft.dat"))}) {
        const CliRun r = cli({"export-csv", file, out});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("is the data file being read")), qPrintable(r.err));
    }
    QCOMPARE(readAll(file), before);
    // A separate output path still succeeds, so the refusals above come from the same-file check
    // alone.
    QCOMPARE(cli({"export-csv", file, path(QStringLiteral("out.csv"))}).code, 0);
}

// Zeroes bytes 8 and 9 of the span that channelBytes reads, then checks how channel 1's tones are
// shown.
void TestCliInterchange::jsonTonesAsShown()
{
    // Tone bytes 00 00 show as 0.0 in the grid and the text table; the JSON says the same.
    QByteArray bytes = readAll(file);
    bytes[DataFileHeaderSize + 0x010 + 8] = 0;
    bytes[DataFileHeaderSize + 0x010 + 9] = 0;
    QFile f(file);
    // Comparing the byte count written with the array size catches a short write, which would
    // leave a truncated data file.
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    f.close();
    const QJsonArray list = QJsonDocument::fromJson(cli({"channels", "--json", file}).out.toUtf8()).array();
    // Index 0 is channel 1: its decode now reads 0.0 while the encode from init() stays 67.0.
    QCOMPARE(list.at(0).toObject().value(QStringLiteral("decode")).toString(), QStringLiteral("0.0"));
    QCOMPARE(list.at(0).toObject().value(QStringLiteral("encode")).toString(), QStringLiteral("67.0"));
    QCOMPARE(list.at(1).toObject().value(QStringLiteral("decode")).toString(), QStringLiteral("D023I"));
    // Channel 3 was given no encode tone, so JSON carries an empty string.
    QCOMPARE(list.at(1).toObject().value(QStringLiteral("encode")).toString(), QString());
    QVERIFY(cli({"channels", file}).out.split(u'\n').at(1).contains(QStringLiteral(" 0.0 ")));
}

// Exit code 0 means no differences, 1 means differences, and 2 means a file could not be compared.
void TestCliInterchange::diffLinesAndExitCodes()
{
    const QString other = path(QStringLiteral("b.dat"));
    // QFile::copy does not overwrite an existing file, and b.dat may remain from another test in
    // the shared folder.
    QFile::remove(other);
    QVERIFY(QFile::copy(file, other));
    CliRun r = cli({"diff", file, other});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QString());

    QCOMPARE(cli({"set-channel", other, "1", "--rx", "462.5875"}).code, 0);
    QCOMPARE(cli({"clear-channel", other, "3"}).code, 0);
    QCOMPARE(cli({"set", other, "squelch_level=3", "serial=SN7"}).code, 0);
    r = cli({"diff", file, other});
    QCOMPARE(r.code, 1);
    // Lines come in a fixed order, with serial, the channels and squelch_level, not in the order
    // the changes were made.
    QCOMPARE(r.out, QStringLiteral("serial: \"\" -> \"SN7\"\n"
                                   "channel 1 rx: 462.56250 -> 462.58750\n"
                                   "channel 3: present -> absent\n"
                                   "squelch_level: 5 -> 3\n"));

    r = cli({"diff", "--json", file, other});
    QCOMPARE(r.code, 1);
    const QJsonArray items = QJsonDocument::fromJson(r.out.toUtf8()).array();
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.at(1).toObject(),
             QJsonObject({{"channel", 1}, {"field", "rx"}, {"a", "462.56250"}, {"b", "462.58750"}}));
    // Settings outside a channel have no "channel" key in their JSON item.
    QCOMPARE(items.at(3).toObject(), QJsonObject({{"field", "squelch_level"}, {"a", "5"}, {"b", "3"}}));

    // Trouble is no difference: as diff and cmp, a file that cannot be compared gives 2,
    // whichever side it is on. A copy with a byte more is not a data file at all.
    const QString longer = path(QStringLiteral("longer.dat"));
    QFile f(longer);
    // Checking for DataFileSize + 1 bytes also confirms that the source file is exactly
    // DataFileSize long.
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(readAll(file) + 'x') == DataFileSize + 1);
    f.close();
    // Covers a missing second file, a bad first file in JSON mode, and a single argument. Each
    // must give exit code 2, nothing on stdout and a message on stderr.
    for (const QStringList &args : {QStringList{"diff", file, path(QStringLiteral("missing.dat"))},
                                    QStringList{"diff", "--json", longer, file}, QStringList{"diff", file}}) {
        r = cli(args);
        QCOMPARE(r.code, 2);
        QCOMPARE(r.out, QString());
        QVERIFY(!r.err.isEmpty());
    }
    // With the longer file second, the message is still expected to report that file's contents.
    r = cli({"diff", file, longer});
    QVERIFY2(r.err.contains(QStringLiteral("this one holds 449.")), qPrintable(r.err));
}

// The error output for bad input must stay short and free of control characters, and must not
// contain a line that could pass for the tool's own.
void TestCliInterchange::importHostileInput()
{
    const QString csv = path(QStringLiteral("hostile.csv"));
    const QByteArray before = readAll(file);

    // --rows past the Locations any file can hold: a usage error, at once, and never a
    // list of every value in the ranges.
    QVERIFY(writeText(csv, header + QStringLiteral("1,462.55,,,,,FM,5W\n")));
    // 200 ranges of a million values each: expanding them would take far too long, so they must be
    // rejected without being expanded.
    QStringList wide;
    for (int i = 0; i < 200; ++i)
        wide.append(QStringLiteral("0-1000000"));
    // 2147483647 is INT_MAX, and 100001 is one past the limit the message names.
    for (const QString &rows : {QStringLiteral("2147483647"), QStringLiteral("100001"), wide.join(u',')}) {
        const CliRun r = cli({"import-csv", "--rows", rows, file, csv});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("is not a list of Location values from 0 to 100000")),
                 qPrintable(r.err));
    }

    // Cells with line breaks and escape sequences: one line for each problem, no control
    // character on the terminal, and no line that looks like the tool's own.
    QVERIFY(
        writeText(csv, header +
                           QStringLiteral("2,\"462.6x\nLine 9: fake\n16 channels were imported.\",,,,,FM,5W\n"
                                          "3,462.6,,,\"\x1B[2J\x1B]0;owned\x07") +
                           QChar(0) + QStringLiteral("\",,FM,5W\n")));
    CliRun r = cli({"import-csv", file, csv});
    QCOMPARE(r.code, 2);
    QCOMPARE(readAll(file), before);
    QStringList rowLines;
    for (const QString &line : r.err.split(u'\n'))
        if (line.startsWith(QStringLiteral("Line ")))
            rowLines.append(line);
    QCOMPARE(rowLines,
             QStringList({"Line 2: Frequency \"462.6x\\nLine 9: fake\\n16 channels were imported.\" is not a "
                          "number",
                          "Line 5: tone mode \"\\x1B[2J\\x1B]0;owned\\x07\\x00\" is unknown"}));
    // No raw ESC, NUL or BEL may reach stderr.
    QVERIFY(!r.err.contains(QChar(0x1B)) && !r.err.contains(QChar(0)) && !r.err.contains(QChar(0x07)));

    // A spreadsheet's empty rows are passed over without a word.
    QVERIFY(writeText(csv, QStringLiteral(",,,,,,,\n") + header +
                               QStringLiteral(",,,,,,,\n2,462.55,,,,,FM,5W\n;;;;;;;\n , ,\t, ,,,,\n")));
    r = cli({"import-csv", file, csv});
    QCOMPARE(r.code, 0);
    // The one other line is the caution about the columns the file lacks.
    QCOMPARE(r.err.count(u'\n'), 2);
    // The caution cites the header line, and the count is worded in the singular for a single
    // channel.
    QVERIFY2(r.err.startsWith(QStringLiteral("Caution: Line 2: The file has no columns Skip")) &&
                 r.err.endsWith(QStringLiteral("\n1 channel was imported.\n")),
             qPrintable(r.err));
}

// Builds a main() without a GUI application to run every test slot of this class.
QTEST_GUILESS_MAIN(TestCliInterchange)
#include "tst_cliinterchange.moc"
