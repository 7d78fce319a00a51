// Writing several radios at once: tq6105-cli write with more than one --port, against
// tq6105-sim radios at full speed, as a dealer's script would run it.

#include "TestSupport.h"

#include "file/DataFile.h"
#include "model/ImageMap.h"

#include "CliRunner.h"
#include "SimProcess.h"
#include "WriteFleet.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

class TestFleet : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScratchSession> session;
    std::vector<std::unique_ptr<SimProcess>> radios;
    QStringList links;

    QString path(const QString &name) const { return session->path(name); }

    CliRun cli(const QStringList &args)
    {
        return RunCliBinary(args, {{QStringLiteral("TQ6105_NOW"), QStringLiteral("2024-05-17 13:45:09")},
                                   {QStringLiteral("TQ6105_BACKUP_DIR"), path(QStringLiteral("backups"))}});
    }

    // Four UHF radios; the one at faulty (1 to 4) stops answering during the transfer.
    void StartRadios(int faulty = 0)
    {
        for (int i = 1; i <= 4; ++i) {
            const QString link = path(QStringLiteral("radio%1").arg(i));
            QStringList options{QStringLiteral("--save"), path(QStringLiteral("saved%1.dat").arg(i))};
            if (i == faulty)
                options << QStringLiteral("--fault") << QStringLiteral("no-ack@3");
            radios.push_back(std::make_unique<SimProcess>(link, options));
            links.append(link);
        }
        for (const auto &r : radios)
            QVERIFY(r->ready());
    }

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
        const QString file = path(QStringLiteral("saved%1.dat").arg(i));
        for (int n = 0; n < 250 && !QFile::exists(file); ++n)
            QTest::qWait(20);
        return ReadAll(file).mid(DataFileHeaderSize);
    }

    QString MakeFile() { return WriteImageFile(path(QStringLiteral("fleet.dat")), PatternImage(244)); }

private Q_SLOTS:
    void init() { session = std::make_unique<ScratchSession>(); }
    void cleanup()
    {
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
    void childThatCannotStartFailsItsRadioOnly();
    void readBackFailureSaysTheWriteFinished_data();
    void readBackFailureSaysTheWriteFinished();
    void childThatDiesGetsAnOutcomeOfItsOwn();
};

void TestFleet::fourRadiosEachWithItsSerialNumber()
{
    StartRadios();
    const QString file = MakeFile();
    const QByteArray channels = ReadAll(file).mid(DataFileHeaderSize + 0x010, 0x100);

    const CliRun r = cli(QStringList{QStringLiteral("write")} + PortArguments() +
                         QStringList{QStringLiteral("--serial-start"), QStringLiteral("SN0098"),
                                     QStringLiteral("--verify"), file});
    QCOMPARE(r.code, 0);
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    const QStringList serials{"SN0098", "SN0099", "SN0100", "SN0101"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(
            lines.at(i),
            QStringLiteral("%1  %2  The radio holds the data of the file.").arg(links.at(i), serials.at(i)));
        const QByteArray memory = Saved(i + 1);
        QCOMPARE(memory.mid(SerialAddress, SerialLength),
                 serials.at(i).leftJustified(SerialLength).toLatin1());
        QCOMPARE(memory.mid(0x010, 0x100), channels);
    }
    // The file itself keeps its serial number; every radio has a backup of its own.
    QCOMPARE(ReadAll(file).mid(DataFileHeaderSize + SerialAddress, SerialLength),
             QByteArray(SerialLength, char(0xFF)));
    QCOMPARE(QDir(path(QStringLiteral("backups"))).entryList({QStringLiteral("write-*.dat")}).size(), 4);
}

void TestFleet::oneFaultyRadioFailsAlone()
{
    StartRadios(3);
    const QString file = MakeFile();
    const CliRun r = cli(QStringList{QStringLiteral("write"), QStringLiteral("--json")} + PortArguments() +
                         QStringList{QStringLiteral("--serial-start"), QStringLiteral("A1"), file});
    QCOMPARE(r.code, 1);
    const QJsonArray results = QJsonDocument::fromJson(r.out.toUtf8()).array();
    QCOMPARE(results.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QJsonObject o = results.at(i).toObject();
        QCOMPARE(o.keys(), QStringList({"error", "port", "serial", "verified", "written"}));
        QCOMPARE(o.value(QStringLiteral("port")).toString(), links.at(i));
        QCOMPARE(o.value(QStringLiteral("serial")).toString(), QStringLiteral("A%1").arg(i + 1));
        QVERIFY(o.value(QStringLiteral("verified")).isNull());
        if (i == 2) {
            QCOMPARE(o.value(QStringLiteral("written")).toBool(), false);
            QCOMPARE(o.value(QStringLiteral("error")).toString(),
                     QStringLiteral("Please check all connections and the communication port settings."));
        } else {
            QCOMPARE(o.value(QStringLiteral("written")).toBool(), true);
            QVERIFY(o.value(QStringLiteral("error")).isNull());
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
    QTest::newRow("grows past 16 characters")
        << QStringList{"--serial-start", "ABCDEFGHIJKLMNO8"} << "\"ABCDEFGHIJKLMNO10\"";
    QTest::newRow("a port twice") << QStringList{"--port", "radio1"} << "is given twice";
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
    const QStringList missing{path(QStringLiteral("gone1")), path(QStringLiteral("gone2"))};
    const CliRun r =
        cli(language + QStringList{QStringLiteral("write"), QStringLiteral("--port"), missing.at(0),
                                   QStringLiteral("--port"), missing.at(1), file});
    QCOMPARE(r.code, 1);
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QString prefix = missing.at(i) + QStringLiteral("  -  ") + failure;
        QVERIFY2(lines.at(i).startsWith(prefix), qPrintable(lines.at(i)));
        // The system's reason follows on the same line.
        QVERIFY2(lines.at(i).size() > prefix.size() + 5, qPrintable(lines.at(i)));
    }
}

// More radios than run at once, and the tool cannot be started for any of them: each
// radio fails with the reason, and the places of the failed children go to the next
// ports, so the write comes to its end.
void TestFleet::childThatCannotStartFailsItsRadioOnly()
{
    const QString file = MakeFile();
    QStringList ports;
    for (int i = 1; i <= MostRadiosAtOnce + 2; ++i)
        ports.append(path(QStringLiteral("radio%1").arg(i)));
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout,
            [] { qFatal("the write waits for ever for children that never started"); });
    watchdog.start(30000);
    const QList<TRadioOutcome> outcomes =
        WriteFleet(path(QStringLiteral("no-such-tool")), ports, {}, file, false, false);
    watchdog.stop();
    QCOMPARE(outcomes.size(), ports.size());
    for (int i = 0; i < ports.size(); ++i) {
        QCOMPARE(outcomes.at(i).Port, ports.at(i));
        QVERIFY(!outcomes.at(i).Succeeded());
        QVERIFY2(outcomes.at(i).Error.startsWith(QStringLiteral("tq6105-cli could not be started: ")),
                 qPrintable(outcomes.at(i).Error));
    }
}

void TestFleet::readBackFailureSaysTheWriteFinished_data()
{
    QTest::addColumn<bool>("json");
    QTest::newRow("lines") << false;
    QTest::newRow("JSON") << true;
}

// The second radio serves one session and is gone: its write completes, its read-back
// fails. Its outcome says both, as "written" does, in the line and in the JSON alike.
void TestFleet::readBackFailureSaysTheWriteFinished()
{
    QFETCH(bool, json);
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
    const CliRun r = cli(args + PortArguments() + QStringList{file});
    QCOMPARE(r.code, 1);
    QCOMPARE(Saved(2).mid(0x010, 0x100), ReadAll(file).mid(DataFileHeaderSize + 0x010, 0x100));
    const QString finished = QStringLiteral("The write finished, but the radio could not be read back: ");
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
        QVERIFY2(lines.at(0).endsWith(QStringLiteral("The radio holds the data of the file.")),
                 qPrintable(lines.at(0)));
        // The reason follows: the port that is gone, or the radio that stopped answering.
        QVERIFY2(lines.at(1).startsWith(links.at(1) + QStringLiteral("  -  ") + finished),
                 qPrintable(lines.at(1)));
        QVERIFY2(lines.at(1).size() > links.at(1).size() + 5 + finished.size() + 10, qPrintable(lines.at(1)));
    }
}

// A child that is killed, or ends without its result, during the write: the radio's
// outcome says what became of the session, not the last progress line it printed.
void TestFleet::childThatDiesGetsAnOutcomeOfItsOwn()
{
#ifndef Q_OS_UNIX
    QSKIP("the stand-in for the tool is a shell script");
#else
    // Stands in for the tool: the port tells it how to end (the arguments are
    // "write --port PORT --json ...").
    const QString tool = path(QStringLiteral("dying-tool"));
    QFile script(tool);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "printf 'Writing: 25%%\\nWriting: 50%%\\n' >&2\n"
                 "case \"$3\" in\n"
                 "*killed-reading) printf 'Writing: 100%%\\nWriting completed.\\nReading: 25%%\\n' >&2;"
                 " kill -KILL $$ ;;\n"
                 "*killed) kill -KILL $$ ;;\n"
                 "*) exit 3 ;;\n"
                 "esac\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QStringList ports{path(QStringLiteral("killed")), path(QStringLiteral("killed-reading")),
                            path(QStringLiteral("quits"))};
    const QList<TRadioOutcome> outcomes = WriteFleet(tool, ports, {}, MakeFile(), false, true);
    QCOMPARE(outcomes.size(), 3);
    const QStringList expected{
        QStringLiteral("The write stopped before its end (Writing: 50%): tq6105-cli crashed or was killed. "
                       "The radio may hold only part of the data; write it again."),
        QStringLiteral("The session stopped while the radio was being read back (Reading: 25%): tq6105-cli "
                       "crashed or was killed. The write had finished; verify the radio."),
        QStringLiteral("tq6105-cli ended without a result (exit status 3) after Writing: 50%.")};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!outcomes.at(i).Succeeded());
        QCOMPARE(outcomes.at(i).Written, i == 1); // only a read-back follows a finished write
        QCOMPARE(outcomes.at(i).Verified, std::optional(false));
        QCOMPARE(outcomes.at(i).Text, expected.at(i));
        QCOMPARE(outcomes.at(i).Error, expected.at(i));
        QVERIFY(outcomes.at(i).Line().endsWith(expected.at(i)));
    }
#endif
}

QTEST_GUILESS_MAIN(TestFleet)
#include "tst_fleet.moc"
