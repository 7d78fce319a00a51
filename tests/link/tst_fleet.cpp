// Writing several radios at once: tq6105-cli write with more than one --port, and the
// engine it runs on threads, against tq6105-sim radios at full speed, as a dealer's
// script would run it.

#include "TestSupport.h"

#include "lib/file/DataFile.h"
#include "lib/link/LinkMessages.h"
#include "lib/model/ImageMap.h"

#include "CliRunner.h"
#include "SimProcess.h"
#include "cli/WriteFleet.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

// Checks writing several radios at once, both through the tq6105-cli binary and through WriteFleet
// called directly, against tq6105-sim processes that each run on a link in a scratch folder and
// save what they were written to a data file. Each test gets a fresh ScratchSession from init;
// cleanup stops the simulators and only then drops the session. The tests either start radios with
// StartRadios or start them in their own loop, then run the CLI through cli. They check its exit
// code, its text or JSON lines, the memory each simulator saved and the backups left behind.
class TestFleet : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScratchSession> session;
    // Each entry owns one simulator process; destroying it terminates the process and waits up to
    // 5000 ms for it to finish.
    std::vector<std::unique_ptr<SimProcess>> radios;
    // Link paths kept in the same order as the radios were started; PortArguments and the tests'
    // expected output order both rely on this order.
    QStringList links;

    // Only usable between init and cleanup, while session is set.
    QString path(const QString &name) const { return session->path(name); }

    // The fixed TQ6105_NOW time and a backup folder inside the scratch session keep backup names
    // predictable and put the backups where the tests count them.
    CliRun cli(const QStringList &args)
    {
        return RunCliBinary(args, {{QStringLiteral("TQ6105_NOW"), QStringLiteral("2024-05-17 13:45:09")},
                                   {QStringLiteral("TQ6105_BACKUP_DIR"), path(QStringLiteral("backups"))}});
    }

    // Four UHF radios; the one at faulty (1 to 4) stops answering during the transfer.
    void StartRadios(int faulty = 0)
    {
        // Radio i listens on link "radioi" and saves to "savedi.dat", so Saved(i) finds its memory
        // by the same number.
        for (int i = 1; i <= 4; ++i) {
            const QString link = path(QStringLiteral("radio%1").arg(i));
            QStringList options{QStringLiteral("--save"), path(QStringLiteral("saved%1.dat").arg(i))};
            if (i == faulty)
                options << QStringLiteral("--fault") << QStringLiteral("no-ack@3");
            // The process starts here; ready() then polls up to 100 times at 20 ms, about 2 s, for
            // the link to appear.
            radios.push_back(std::make_unique<SimProcess>(link, options));
            links.append(link);
        }
        // All four are launched before any is waited on, so their start-ups overlap.
        for (const auto &r : radios)
            QVERIFY(r->ready());
    }

    // Gives "--port L1 --port L2 …" in start order, e.g. four radios give eight arguments.
    QStringList PortArguments() const
    {
        QStringList out;
        for (const QString &l : links)
            out << QStringLiteral("--port") << l;
        return out;
    }

    // What radio i saved after its write; the simulator saves it once the write has ended.
    QByteArray Saved(int i)
    {
        // Polls up to 250 × 20 ms, about 5 s, because the simulator writes the file only after the
        // session ends.
        const QString file = path(QStringLiteral("saved%1.dat").arg(i));
        for (int n = 0; n < 250 && !QFile::exists(file); ++n)
            QTest::qWait(20);
        // If the file never appears, ReadAll gives an empty array and this returns empty, so
        // comparisons fail instead of waiting longer. Dropping the header makes the offsets image
        // addresses such as SerialAddress and 0x010.
        return ReadAll(file).mid(DataFileHeaderSize);
    }

    // Returns an empty path if the file could not be written, which later shows up as a CLI
    // failure.
    QString MakeFile() { return WriteImageFile(path(QStringLiteral("fleet.dat")), PatternImage(244)); }

private Q_SLOTS:
    void init() { session = std::make_unique<ScratchSession>(); }
    void cleanup()
    {
        // The simulators are stopped first, while the session folder holding their links and save
        // files still exists.
        radios.clear();
        links.clear();
        session.reset();
    }

    void fourRadiosEachWithItsSerialNumber();
    void oneFaultyRadioFailsAlone();
    void refusedBeforeAnythingIsSent_data();
    void refusedBeforeAnythingIsSent();
    void portsThatCannotBeOpenedKeepToOneLineEach_data();
    void portsThatCannotBeOpenedKeepToOneLineEach();
    void readBackFailureSaysTheWriteFinished_data();
    void readBackFailureSaysTheWriteFinished();
    void moreRadiosThanPlaces_data();
    void moreRadiosThanPlaces();
};

void TestFleet::fourRadiosEachWithItsSerialNumber()
{
    StartRadios();
    const QString file = MakeFile();
    // The 0x100 channel bytes at image addresses 0x010 to 0x10F, which PatternImage filled with
    // their own addresses.
    const QByteArray channels = ReadAll(file).mid(DataFileHeaderSize + 0x010, 0x100);

    // With four ports the serial counts up per radio and keeps its digit width: SN0098, SN0099,
    // SN0100, SN0101.
    const CliRun r = cli(QStringList{QStringLiteral("write")} + PortArguments() +
                         QStringList{QStringLiteral("--serial-start"), QStringLiteral("SN0098"),
                                     QStringLiteral("--verify"), file});
    QCOMPARE(r.code, 0);
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // One line per radio, in the order the ports were given.
    QCOMPARE(lines.size(), 4);
    const QStringList serials{"SN0098", "SN0099", "SN0100", "SN0101"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(
            lines.at(i),
            QStringLiteral("%1  %2  The radio holds the data of the file.").arg(links.at(i), serials.at(i)));
        const QByteArray memory = Saved(i + 1);
        // The serial is padded with spaces to SerialLength before it is compared with the radio's
        // memory.
        QCOMPARE(memory.mid(SerialAddress, SerialLength),
                 serials.at(i).leftJustified(SerialLength).toLatin1());
        QCOMPARE(memory.mid(0x010, 0x100), channels);
    }
    // The file itself keeps its serial number; every radio has a backup of its own.
    QCOMPARE(ReadAll(file).mid(DataFileHeaderSize + SerialAddress, SerialLength),
             QByteArray(SerialLength, char(0xFF)));
    // One backup per radio, so four "write-*.dat" files even though all four radios received the
    // same file.
    QCOMPARE(QDir(path(QStringLiteral("backups"))).entryList({QStringLiteral("write-*.dat")}).size(), 4);
}

void TestFleet::oneFaultyRadioFailsAlone()
{
    StartRadios(3);
    const QString file = MakeFile();
    // A serial start of "A1" gives "A1" to "A4" across the four ports.
    const CliRun r = cli(QStringList{QStringLiteral("write"), QStringLiteral("--json")} + PortArguments() +
                         QStringList{QStringLiteral("--serial-start"), QStringLiteral("A1"), file});
    // Exit code 1 means at least one radio failed; code 2 (see refusedBeforeAnythingIsSent) means
    // nothing was sent at all.
    QCOMPARE(r.code, 1);
    const QJsonArray results = QJsonDocument::fromJson(r.out.toUtf8()).array();
    QCOMPARE(results.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QJsonObject o = results.at(i).toObject();
        // QJsonObject returns its keys sorted, and all five are present for every radio even when
        // their value is null.
        QCOMPARE(o.keys(), QStringList({"error", "port", "serial", "verified", "written"}));
        QCOMPARE(o.value(QStringLiteral("port")).toString(), links.at(i));
        QCOMPARE(o.value(QStringLiteral("serial")).toString(), QStringLiteral("A%1").arg(i + 1));
        QVERIFY(o.value(QStringLiteral("verified")).isNull());
        // Index 2 is the third radio, the one started with the fault.
        if (i == 2) {
            QCOMPARE(o.value(QStringLiteral("written")).toBool(), false);
            QCOMPARE(o.value(QStringLiteral("error")).toString(),
                     QStringLiteral("Please check all connections and the communication port settings."));
        } else {
            QCOMPARE(o.value(QStringLiteral("written")).toBool(), true);
            QVERIFY(o.value(QStringLiteral("error")).isNull());
            // Only the first two serial bytes are compared, e.g. "A2" for the second radio.
            QCOMPARE(Saved(i + 1).mid(SerialAddress, 2), QByteArray("A") + QByteArray::number(i + 1));
        }
    }
}

void TestFleet::refusedBeforeAnythingIsSent_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");
    QTest::newRow("no number at the end") << QStringList{"--serial-start", "SN"} << "must end in digits";
    QTest::newRow("lower case") << QStringList{"--serial-start", "sn01"} << "must be in upper case";
    QTest::newRow("not a serial character") << QStringList{"--serial-start", "SN-01"} << "may hold only";
    QTest::newRow("Arabic-Indic digits")
        << QStringList{"--serial-start", "SN\u0660\u0667"} << "may hold only";
    // Sixteen characters ending in 8: across four radios the count reaches 10, making
    // "ABCDEFGHIJKLMNO10" with 17 characters, and the error names that serial.
    QTest::newRow("grows past 16 characters")
        << QStringList{"--serial-start", "ABCDEFGHIJKLMNO8"} << "\"ABCDEFGHIJKLMNO10\"";
    // "radio1" is replaced in the test by the first link, which PortArguments already lists.
    QTest::newRow("a port twice") << QStringList{"--port", "radio1"} << "is given twice";
    // Zero is refused with the same wording as a value that is not a number.
    QTest::newRow("no radio at a time") << QStringList{"--jobs", "0"} << "--jobs \"0\" is not a whole number";
    QTest::newRow("jobs not a number")
        << QStringList{"--jobs", "all"} << "--jobs \"all\" is not a whole number";
}

void TestFleet::refusedBeforeAnythingIsSent()
{
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    StartRadios();
    for (QString &o : options)
        if (o == QLatin1String("radio1"))
            o = links.at(0);
    const CliRun r =
        cli(QStringList{QStringLiteral("write")} + PortArguments() + options + QStringList{MakeFile()});
    // The refusal must come before any radio is touched: exit code 2, the reason on stderr, and
    // nothing on stdout.
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(r.out, QString());
    // A write keeps its backup before it sends the image: there is none.
    QVERIFY(!QFile::exists(path(QStringLiteral("backups"))));
}

void TestFleet::portsThatCannotBeOpenedKeepToOneLineEach_data()
{
    QTest::addColumn<QStringList>("language");
    QTest::addColumn<QString>("failure");
    QTest::newRow("English") << QStringList() << QStringLiteral("Cannot open the communication port. ");
    // Each radio's session speaks the language the write was started in.
    QTest::newRow("Chinese") << QStringList{QStringLiteral("--lang"), QStringLiteral("Chinese")}
                             << QStringLiteral("无法打开通信端口。 ");
}

void TestFleet::portsThatCannotBeOpenedKeepToOneLineEach()
{
    QFETCH(QStringList, language);
    QFETCH(QString, failure);
    const QString file = MakeFile();
    // These paths are never created, so opening both ports fails.
    const QStringList missing{path(QStringLiteral("gone1")), path(QStringLiteral("gone2"))};
    const CliRun r =
        cli(language + QStringList{QStringLiteral("write"), QStringLiteral("--port"), missing.at(0),
                                   QStringLiteral("--port"), missing.at(1), file});
    QCOMPARE(r.code, 1);
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // A failed line is the port, "  -  ", then the localized message, which ends in a space
        // before the system's reason.
        const QString prefix = missing.at(i) + QStringLiteral("  -  ") + failure;
        QVERIFY2(lines.at(i).startsWith(prefix), qPrintable(lines.at(i)));
        // The system's reason follows on the same line.
        QVERIFY2(lines.at(i).size() > prefix.size() + 5, qPrintable(lines.at(i)));
    }
}

void TestFleet::readBackFailureSaysTheWriteFinished_data()
{
    QTest::addColumn<bool>("json");
    QTest::addColumn<QStringList>("language");
    QTest::addColumn<QString>("finished");
    const QString english = QStringLiteral("The write finished, but the radio could not be read back: ");
    QTest::newRow("lines") << false << QStringList() << english;
    QTest::newRow("JSON") << true << QStringList() << english;
    QTest::newRow("lines in Chinese")
        << false << QStringList{QStringLiteral("--lang"), QStringLiteral("Chinese")}
        << QStringLiteral("写入已完成，但无法读回电台：");
}

// The second radio serves one session and is gone: its write completes, its read-back
// fails. Its outcome says both, as "written" does, in the line and in the JSON alike.
void TestFleet::readBackFailureSaysTheWriteFinished()
{
    QFETCH(bool, json);
    QFETCH(QStringList, language);
    QFETCH(QString, finished);
    // Radio 2 runs with --once, so it serves the write's session and is gone for the verifying
    // read.
    for (int i = 1; i <= 2; ++i) {
        const QString link = path(QStringLiteral("radio%1").arg(i));
        QStringList options{QStringLiteral("--save"), path(QStringLiteral("saved%1.dat").arg(i))};
        if (i == 2)
            options << QStringLiteral("--once");
        radios.push_back(std::make_unique<SimProcess>(link, options));
        links.append(link);
        QVERIFY(radios.back()->ready());
    }
    const QString file = MakeFile();
    QStringList args{QStringLiteral("write"), QStringLiteral("--verify")};
    if (json)
        args << QStringLiteral("--json");
    const CliRun r = cli(language + args + PortArguments() + QStringList{file});
    QCOMPARE(r.code, 1);
    // Radio 2 saved the file's channels, which shows its write landed even though the run failed.
    QCOMPARE(Saved(2).mid(0x010, 0x100), ReadAll(file).mid(DataFileHeaderSize + 0x010, 0x100));
    if (json) {
        const QJsonArray results = QJsonDocument::fromJson(r.out.toUtf8()).array();
        QCOMPARE(results.size(), 2);
        QVERIFY(results.at(0).toObject().value(QStringLiteral("error")).isNull());
        const QJsonObject o = results.at(1).toObject();
        QCOMPARE(o.value(QStringLiteral("written")).toBool(), true);
        QCOMPARE(o.value(QStringLiteral("verified")).toBool(), false);
        QVERIFY2(o.value(QStringLiteral("error")).toString().startsWith(finished),
                 qPrintable(o.value(QStringLiteral("error")).toString()));
    } else {
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(0).endsWith(language.isEmpty()
                                          ? QStringLiteral("The radio holds the data of the file.")
                                          : QStringLiteral("电台中的数据与文件一致。")),
                 qPrintable(lines.at(0)));
        // The reason follows: the port that is gone, or the radio that stopped answering.
        QVERIFY2(lines.at(1).startsWith(links.at(1) + QStringLiteral("  -  ") + finished),
                 qPrintable(lines.at(1)));
        // The 5 counts the "  -  " separator; more than 10 further characters must hold the
        // reason.
        QVERIFY2(lines.at(1).size() > links.at(1).size() + 5 + finished.size() + 10, qPrintable(lines.at(1)));
    }
}

void TestFleet::moreRadiosThanPlaces_data()
{
    QTest::addColumn<int>("atOnce");
    // Runs once with the engine's default limit and once with a tighter limit of 3.
    QTest::newRow("8 at once") << int(TFleetWrite::DefaultAtOnce);
    QTest::newRow("3 at once") << 3;
}

// Twelve ports, four of them gone: every port gets an honest outcome of its own, the run
// comes to its end, and no more radios than allowed are ever in session together, as
// the radios' threads count themselves.
void TestFleet::moreRadiosThanPlaces()
{
    QFETCH(int, atOnce);
    QStringList ports;
    QList<bool> live;
    for (int i = 1; i <= 12; ++i) {
        const QString link = path(QStringLiteral("radio%1").arg(i));
        ports.append(link);
        // Ports 3, 6, 9 and 12 get no simulator, so four of the twelve cannot be opened.
        live.append(i % 3 != 0);
        if (live.back()) {
            radios.push_back(std::make_unique<SimProcess>(link, QStringList()));
            QVERIFY(radios.back()->ready());
        }
    }
    // If the timer fires before it is stopped, the single-shot 120000 ms timer ends the whole test
    // binary with qFatal instead of letting it hang.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { qFatal("the write waits for ever"); });
    watchdog.start(120000);
    const TImageBytes image = PatternImage(244);
    int mostSeen = 0;
    // mostSeen receives the largest number of radios in session at the same moment.
    const QList<TRadioReport> reports =
        WriteFleet(image, ModelInfoOfBandCode(244), ports, {}, false, false, atOnce, &mostSeen);
    watchdog.stop();
    QCOMPARE(reports.size(), ports.size());
    for (int i = 0; i < ports.size(); ++i) {
        const TRadioReport &r = reports.at(i);
        QCOMPARE(r.Port, ports.at(i));
        QCOMPARE(r.Succeeded(), live.at(i));
        // A gone port must be Failed with a PortError that carries a non-empty reason from the
        // system; a live one must be Done.
        QCOMPARE(r.Outcome.State, live.at(i) ? TRadioState::Done : TRadioState::Failed);
        if (live.at(i))
            QCOMPARE(r.Line(), ports.at(i) + QStringLiteral("  -  Writing completed."));
        else
            QVERIFY2(r.Outcome.Failure.Is(LinkText::PortError) && !r.Outcome.Failure.Reason().isEmpty(),
                     qPrintable(r.Line()));
    }
    // The limit is an upper bound; the check after it makes sure the radios did overlap rather
    // than run one by one.
    QVERIFY2(mostSeen <= atOnce, qPrintable(QString::number(mostSeen)));
    // The radios did run side by side.
    QVERIFY2(mostSeen >= 2, qPrintable(QString::number(mostSeen)));
    qInfo("%d radios at most in session together (limit %d)", mostSeen, atOnce);
}

QTEST_GUILESS_MAIN(TestFleet)
#include "tst_fleet.moc"
