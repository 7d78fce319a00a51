// The CSV and diff commands of the command-line tool: export-csv, import-csv and diff,
// run in the test's own process as scripts drive them.

#include "TestSupport.h"
#include "file/DataFile.h"
#include "lang/Language.h"

#include "CliRunner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeText(const QString &path, const QString &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
}

QByteArray channelBytes(const QString &path)
{
    return readAll(path).mid(DataFileHeaderSize + 0x010, 0x100);
}

const QString header = QStringLiteral("Location,Frequency,Duplex,Offset,Tone,rToneFreq,Mode,Power\n");

} // namespace

class TestCliInterchange : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString file;

    QString path(const QString &name) const { return dir.filePath(name); }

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
        file = path(QStringLiteral("a.dat"));
        QCOMPARE(cli({"new", file}).code, 0);
        QCOMPARE(
            cli({"set-channel", file, "1", "--rx", "462.5625", "--encode", "67.0", "--power", "Low"}).code,
            0);
        QCOMPARE(cli({"set-channel", file, "3", "--rx", "462.6", "--tx", "", "--decode", "D023I"}).code, 0);
    }

    void exportThenImport();
    void importRefusesAndSkips();
    void diffLinesAndExitCodes();
};

void TestCliInterchange::exportThenImport()
{
    const CliRun shown = cli({"export-csv", file});
    QCOMPARE(shown.code, 0);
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
    QVERIFY2(r.err.contains(QStringLiteral("No channel was imported. These rows are invalid:\n"
                                           "Line 3: tone mode \"TSQL-R\" is one this radio cannot do\n"
                                           "Line 5: Location \"99\" is not a channel number from 1 to 16\n")),
             qPrintable(r.err));

    // The valid rows go in; the invalid ones are still listed, the caution in the
    // language of the messages.
    r = cli({"import-csv", "--skip-invalid", file, csv}, QStringLiteral("2024-05-17 13:45:09"),
            QStringLiteral("Chinese"));
    QCOMPARE(r.code, 0);
    // The session holds the messages the command used.
    QVERIFY(myLanguage->OutRange != QLatin1String("Frequecy is Out of range."));
    QVERIFY2(r.err.contains(myLanguage->OutRange + QStringLiteral(" (Frequency 480.000000 MHz)")),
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

void TestCliInterchange::diffLinesAndExitCodes()
{
    const QString other = path(QStringLiteral("b.dat"));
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
    QCOMPARE(items.at(3).toObject(), QJsonObject({{"field", "squelch_level"}, {"a", "5"}, {"b", "3"}}));

    QCOMPARE(cli({"diff", file, path(QStringLiteral("missing.dat"))}).code, 1);
    QCOMPARE(cli({"diff", file}).code, 2);
}

QTEST_GUILESS_MAIN(TestCliInterchange)
#include "tst_cliinterchange.moc"
