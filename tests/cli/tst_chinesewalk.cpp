// A Chinese-speaking user's walk through the error and caution paths: files that cannot
// be read or saved, CSV rows, pasted cells, the compare window's values, serial numbers,
// the command-line tool's usage sentences and a write to a port that is not there. Every
// message must read as Chinese: once the names a user typed or a program owns (options,
// files, columns, units, values) and numbers are taken out, no run of English words may
// remain.

#include "CliRunner.h"
#include "TestSupport.h"

#include "gui/interchange/Compare.h"
#include "lib/channels/ChannelColumns.h"
#include "lib/channels/ChannelPaste.h"
#include "lib/file/DataFile.h"
#include "lib/file/DataFileLock.h"
#include "lib/file/Document.h"
#include "lib/functions/SerialNumber.h"
#include "lib/functions/Settings.h"
#include "lib/lang/Language.h"
#include "lib/model/ImageEdit.h"
#include "lib/model/MacType.h"
#include "lib/session/SessionSettings.h"
#include "lib/session/Startup.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

const QString Now = QStringLiteral("2024-05-17 13:45:09");

// Names a Chinese message keeps as they are: the tool and its commands, options and
// keys, CSV columns, units, list values and tone codes.
const QStringList keptNames = {
    QStringLiteral("tq6105-cli"), QStringLiteral("KEY=VALUE"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
    QStringLiteral("MHz"),        QStringLiteral("Hz"),        QStringLiteral("CTCSS"),
    QStringLiteral("DCS"),        QStringLiteral("Location"),  QStringLiteral("Frequency"),
    QStringLiteral("CrossMode"),  QStringLiteral("Skip"),      QStringLiteral("Compander"),
    QStringLiteral("Scrambler"),  QStringLiteral("BusyLock"),  QStringLiteral("TSQL-R"),
    QStringLiteral("None"),       QStringLiteral("High"),      QStringLiteral("Low"),
    QStringLiteral("Off"),        QStringLiteral("On"),
};

// The system's own reasons (under a Chinese locale the system gives them in Chinese).
QStringList systemReasons()
{
    QStringList reasons;
    for (int e : {ENOENT, EACCES, ENOTDIR, EISDIR, ENOSPC, EEXIST})
        reasons.append(qt_error_string(e));
    return reasons;
}

// The English left in a message once kept names, paths, options and numbers are gone.
QString englishLeft(QString text, const QStringList &paths)
{
    for (const QString &p : paths)
        text.replace(p, QStringLiteral(" "));
    for (const QString &r : systemReasons())
        text.replace(r, QStringLiteral(" "));
    for (const QString &n : keptNames)
        text.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(n))),
                     QStringLiteral(" "));
    text.replace(QRegularExpression(QStringLiteral("--?[A-Za-z][A-Za-z-]*")), QStringLiteral(" "));
    text.replace(QRegularExpression(QStringLiteral("[0-9][0-9A-Za-z.:,-]*")), QStringLiteral(" "));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("[A-Za-z]{2,}\\s+[A-Za-z]{2,}")).match(text);
    return m.hasMatch() ? m.captured() : QString();
}

} // namespace

class TestChineseWalk : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString good; // a data file of the 450 - 470MHz band

    QString path(const QString &name) const { return dir.filePath(name); }

    CliRun cli(const QStringList &args)
    {
        return RunCliInProcess(
            args, {{QStringLiteral("TQ6105_NOW"), Now}, {QStringLiteral("TQ6105_LANG"), QString()}},
            dir.path());
    }

    void writeBytes(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The message must be there and must read as Chinese.
    void checkChinese(const QString &message)
    {
        QVERIFY2(!message.trimmed().isEmpty(), "no message");
        const QString left = englishLeft(message, {dir.path(), QDir::toNativeSeparators(dir.path())});
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("English \"%1\" in: %2").arg(left, message)));
    }

    void chooseChinese()
    {
        StartCore(QStringLiteral(TQ_BIN_DIR));
        Session().SetLangName(QStringLiteral("Chinese"));
        LoadMessages(QStringLiteral("Chinese"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // The check itself: an English sentence is caught, names and numbers are not.
        QCOMPARE(englishLeft(QStringLiteral("Cannot open \"x.dat\": it is a folder"), {}),
                 QStringLiteral("Cannot open"));
        QCOMPARE(
            englishLeft(QString::fromUtf8(
                            "tq6105-cli set-channel: --rx：“abc”不是以 MHz 为单位的频率（例如 446.00625）"),
                        {}),
            QString());
        chooseChinese();
        good = path(QStringLiteral("good.dat"));
        TRadioDocument document;
        document.SetModel(ModelInfoOfBandCode(myFrqList->CodeOf(QStringLiteral("450 - 470MHz"))));
        NewDocument(document);
        QVERIFY(WriteDataFile(document, good));
        QFile f(good);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        writeBytes(QStringLiteral("short.dat"), bytes.left(447));
        writeBytes(QStringLiteral("long.dat"), bytes + QByteArray(1, '\0'));
        QByteArray other = bytes;
        other.replace(1, 4, "9999");
        writeBytes(QStringLiteral("other.dat"), other);
        QByteArray band = bytes;
        band[6] = char(0x4A);
        writeBytes(QStringLiteral("band.dat"), band);
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.dat")));
        writeBytes(QStringLiteral("rows.csv"),
                   "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
                   "Mode,TStep,Skip,Comment\n"
                   "1,A,480.000000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,\n"
                   "2,B,460.000000,,0.000000,TSQL-R,88.5,88.5,023,NN,FM,5.00,,\n"
                   "99,C,460.000000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,\n"
                   "3,D,abc,,0.000000,,88.5,88.5,023,NN,FM,5.00,,\n"
                   "4,E,460.000000,,0.000000,,88.5,88.5,023,NN,XX,5.00,,\n"
                   "5,F,460.000000,,0.000000,Tone,300.0,88.5,023,NN,FM,5.00,,\n");
    }

    // The command-line tool with --lang Chinese: what it prints on stderr.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        // Files that cannot be read or written.
        QTest::newRow("missing file") << QStringList{"info", "missing.dat"} << 1;
        QTest::newRow("short file") << QStringList{"info", "short.dat"} << 1;
        QTest::newRow("449 bytes") << QStringList{"info", "long.dat"} << 1;
        QTest::newRow("other model") << QStringList{"info", "other.dat"} << 1;
        QTest::newRow("band digits") << QStringList{"settings", "band.dat"} << 1;
        QTest::newRow("folder") << QStringList{"info", "folder.dat"} << 1;
        QTest::newRow("save into a folder") << QStringList{"new", "folder.dat"} << 1;
        QTest::newRow("unwritable target") << QStringList{"new", "no/such/folder/x.dat"} << 1;
        QTest::newRow("missing CSV") << QStringList{"import-csv", "good.dat", "missing.csv"} << 1;
        QTest::newRow("CSV from a folder") << QStringList{"import-csv", "good.dat", "folder.dat"} << 1;
        QTest::newRow("CSV into a folder") << QStringList{"export-csv", "good.dat", "folder.dat"} << 1;
        // CSV rows: cautions, refused rows and the placing hint.
        QTest::newRow("CSV rows") << QStringList{"import-csv", "--skip-invalid", "good.dat", "rows.csv"} << 0;
        QTest::newRow("CSV rows refused") << QStringList{"import-csv", "good.dat", "rows.csv"} << 2;
        // Cautions and usage sentences.
        QTest::newRow("caution") << QStringList{"set-channel", "good.dat", "2", "--rx", "480"} << 0;
        QTest::newRow("channel 17") << QStringList{"set-channel", "good.dat", "17", "--rx", "446"} << 2;
        QTest::newRow("no frequency") << QStringList{"set-channel", "good.dat", "3", "--rx", "abc"} << 2;
        QTest::newRow("no tone") << QStringList{"set-channel", "good.dat", "3", "--decode", "x"} << 2;
        QTest::newRow("no power") << QStringList{"set-channel", "good.dat", "3", "--power", "Max"} << 2;
        QTest::newRow("no switch") << QStringList{"set-channel", "good.dat", "3", "--scrambler", "x"} << 2;
        QTest::newRow("nothing to change") << QStringList{"set-channel", "good.dat", "3"} << 2;
        QTest::newRow("empty channel") << QStringList{"set-channel", "good.dat", "9", "--power", "Low"} << 2;
        QTest::newRow("erase alone") << QStringList{"set-channel", "good.dat", "3", "--rx", "", "--tx", "1"}
                                     << 2;
        QTest::newRow("outside the model") << QStringList{"set-channel", "good.dat", "3", "--rx", "999"} << 2;
        QTest::newRow("serial") << QStringList{"set", "good.dat", "serial=a-1"} << 2;
        QTest::newRow("long serial") << QStringList{"set", "good.dat", "serial=ABCDEFGHIJKLMNOPQ"} << 2;
        QTest::newRow("unknown key") << QStringList{"set", "good.dat", "foo=1"} << 2;
        QTest::newRow("not a pair") << QStringList{"set", "good.dat", "foo"} << 2;
        QTest::newRow("not an item") << QStringList{"set", "good.dat", "voice=maybe"} << 2;
        QTest::newRow("not a switch") << QStringList{"set", "good.dat", "clew_voice=maybe"} << 2;
        QTest::newRow("unknown band") << QStringList{"new", "--band", "1", "x.dat"} << 2;
        QTest::newRow("unknown command") << QStringList{"bogus"} << 2;
        QTest::newRow("missing arguments") << QStringList{"info"} << 2;
        QTest::newRow("extra argument") << QStringList{"info", "a", "b"} << 2;
        QTest::newRow("unknown option") << QStringList{"info", "--bad", "good.dat"} << 2;
        QTest::newRow("missing value") << QStringList{"set-channel", "good.dat", "3", "--rx"} << 2;
        QTest::newRow("bad rows") << QStringList{"import-csv", "--rows", "x", "good.dat", "rows.csv"} << 2;
        QTest::newRow("bad first channel")
            << QStringList{"import-csv", "--first-channel", "40", "good.dat", "rows.csv"} << 2;
        QTest::newRow("same file") << QStringList{"export-csv", "good.dat", "good.dat"} << 2;
        QTest::newRow("port twice") << QStringList{"write", "good.dat", "--port", "a", "--port", "a"} << 2;
        QTest::newRow("check with JSON") << QStringList{"ports", "--check", "--json"} << 2;
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        const CliRun r = cli(QStringList{"--lang", "Chinese"} + args);
        QCOMPARE(r.code, code);
        checkChinese(r.err);
    }

    // Another program holds the file: the edit waits, then says the file is busy.
    void busyFile()
    {
        TDataFileLock::SetWaitForTests(0);
        QLockFile other(good + QStringLiteral(".lock"));
        QVERIFY(other.tryLock(0));
        const CliRun r = cli({"--lang", "Chinese", "set-channel", "good.dat", "3", "--power", "Low"});
        other.unlock();
        TDataFileLock::SetWaitForTests(-1);
        QCOMPARE(r.code, 1);
        checkChinese(r.err);
    }

    // The binary, started as a user starts it, writing to ports that do not exist: one
    // radio, several, and several with serial numbers that cannot be counted up.
    void writeToMissingPort_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("code");
        QTest::newRow("one radio") << QStringList{"--port", "no-such-port"} << 1;
        QTest::newRow("several radios")
            << QStringList{"--port", "no-such-port", "--port", "no-other-port"} << 1;
        QTest::newRow("serial numbers")
            << QStringList{"--port", "no-such-port", "--port", "no-other-port", "--serial-start", "abc"} << 2;
    }
    void writeToMissingPort()
    {
        QFETCH(QStringList, options);
        QFETCH(int, code);
        options.replaceInStrings(QRegularExpression(QStringLiteral("^no-")),
                                 dir.path() + QStringLiteral("/no-"));
        const CliRun r = RunCliBinary(QStringList{"--lang", "Chinese", "write"} + options + QStringList{good},
                                      {{QStringLiteral("TQ6105_NOW"), Now}}, dir.path());
        QCOMPARE(r.code, code);
        checkChinese(r.err + r.out);
    }

    // What the core returns, shown as the window shows it.
    void coreMessages()
    {
        chooseChinese();
        QStringList messages;
        for (const char *name :
             {"missing.dat", "short.dat", "long.dat", "other.dat", "band.dat", "folder.dat"})
            messages.append(LoadDataFile(path(QLatin1String(name))).Error().Text());
        TRadioDocument document;
        NewDocument(document);
        messages.append(WriteDataFile(document, path(QStringLiteral("folder.dat"))).Error().Text());
        messages.append(WriteDataFile(document, path(QStringLiteral("no/such/folder/x.dat"))).Error().Text());
        {
            TDataFileLock::SetWaitForTests(0);
            QLockFile other(good + QStringLiteral(".lock"));
            QVERIFY(other.tryLock(0));
            messages.append(WriteDataFile(document, good).Error().Text());
            TDataFileLock::SetWaitForTests(-1);
        }
        // The settings file cannot be written where a folder stands.
        QTemporaryDir program;
        QVERIFY(QFile::copy(QStringLiteral(TQ_BIN_DIR "/Chinese.Ini"),
                            program.filePath(QStringLiteral("Chinese.Ini"))));
        StartCore(program.path());
        Session().SetLangName(QStringLiteral("Chinese"));
        QVERIFY(QDir(program.path()).mkdir(QStringLiteral("SysInfo.Ini")));
        const TStatus settings = SaveSysInfo();
        QVERIFY(!settings);
        const QString settingsText = settings.Error().Text();
        chooseChinese();
        // Frequency cautions.
        TMessage caution;
        EnterFrequency(999, document.Model().Limits(), &caution);
        messages.append(caution.Text());
        EnterFrequency(480, document.Model().Limits(), &caution);
        messages.append(caution.Text());
        for (const QString &m : std::as_const(messages))
            checkChinese(m);
        // The reason the settings file gives for a folder is the file's own ("it is a
        // folder"); the sentence around it is Chinese.
        QVERIFY2(settingsText.startsWith(QString::fromUtf8("无法写入")), qPrintable(settingsText));
    }

    // The several-radios window's serial-number reasons.
    void serialNumbers_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("count");
        QTest::newRow("bad character") << "A-1" << 2;
        QTest::newRow("too long") << "ABCDEFGHIJKLMNOP1" << 2;
        QTest::newRow("no digits") << "ABC" << 2;
        QTest::newRow("lower case") << "ab1" << 2;
        QTest::newRow("runs out") << "ABCDEFGHIJKLMNO9" << 2;
    }
    void serialNumbers()
    {
        QFETCH(QString, start);
        QFETCH(int, count);
        const TResult<QStringList> series = SerialSeries(start, count);
        QVERIFY(!series);
        checkChinese(series.Error().Text().replace(start, QStringLiteral(" ")));
    }

    // Pasted cells that cannot be read, and values pasted after a caution, with the
    // grid's column titles in Chinese.
    void paste()
    {
        chooseChinese();
        TGridTexts texts;
        texts.Titles = QStringList(ChannelColumnCount, QString());
        for (int c = 1; c <= ChannelColumnCount; ++c)
            texts.Titles[c - 1] =
                LanguageText(QStringLiteral("fChInfo"), QStringLiteral("BColText.%1").arg(c - 1),
                             QString::fromUtf8(ChannelColumn(c)->Title));
        TRadioDocument document;
        document.SetModel(ModelInfoOfBandCode(myFrqList->CodeOf(QStringLiteral("450 - 470MHz"))));
        NewDocument(document);
        const TChannelPaste refused =
            ReadChannelPaste(QStringLiteral("abc\t460\n460\n460\n"), 15, document.Model(), texts);
        checkChinese(PasteRefusedText(refused));
        const TChannelPaste cautious =
            ReadChannelPaste(QStringLiteral("480\n999\n"), 1, document.Model(), texts);
        checkChinese(PasteCautionText(cautious));
    }

    // The compare window shows settings as the function windows do.
    void compareValues()
    {
        chooseChinese();
        TRadioDocument document;
        NewDocument(document);
        TRadioDocument changed;
        NewDocument(changed);
        {
            TImageEdit edit(changed, TImagePart::Settings, 0, QStringLiteral("Set"));
            for (const char *key : {"voice", "scan", "whisper"}) {
                const TSettingInfo *s = FindSetting(QLatin1String(key));
                StoreSettingIndex(changed, *s, 1 - SettingIndex(changed.Image(), *s));
            }
            for (const char *key : {"clew_voice", "vox_function"}) {
                const TSettingInfo *s = FindSetting(QLatin1String(key));
                StoreSettingChecked(changed, *s, !SettingChecked(changed.Image(), *s));
            }
            edit.Commit();
        }
        const TImageBytes other = changed.Image();
        TfCompare window(document.Image(), other, QString(), QStringLiteral("other.dat"), false);
        window.show();
        auto *table = window.findChild<QTableWidget *>(QStringLiteral("tbDiff"));
        QVERIFY(table);
        QVERIFY(table->rowCount() >= 4);
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 1; column < table->columnCount(); ++column) {
                const QTableWidgetItem *item = table->item(row, column);
                QVERIFY(item);
                // A single English word ("On", "true") is as foreign as a sentence here.
                QVERIFY2(!item->text().contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}"))),
                         qPrintable(item->text()));
            }
    }
};

QTEST_MAIN(TestChineseWalk)
#include "tst_chinesewalk.moc"
