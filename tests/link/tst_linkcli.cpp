// The link commands of tq6105-cli, driven through the binary against tq6105-sim at full
// speed, as a dealer's script would drive them.

#include "TestSupport.h"
#include "lib/session/SessionSettings.h"

#include "lib/file/DataFile.h"
#include "lib/functions/Settings.h"
#include "lib/link/ReadSession.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioImage.h"

#include "CliRunner.h"
#include "SimProcess.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

using Run = CliRun;

} // namespace

// Each test function gets a fresh ScratchSession from init() and loses it in cleanup(), so files,
// the simulator's link and the backups folder of one test never reach the next; path() and cli()
// can only be used in between.
class TestLinkCli : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScratchSession> session;

    QString path(const QString &name) const { return session->path(name); }

    // Runs the tq6105-cli binary with TQ6105_NOW pinned, by default to 2024-05-17 13:45:09, and
    // with its backups sent to the scratch folder "backups", so no run touches any backup folder
    // outside the scratch session.
    Run cli(const QStringList &args, const QString &now = QStringLiteral("2024-05-17 13:45:09"))
    {
        return RunCliBinary(args, {{QStringLiteral("TQ6105_NOW"), now},
                                   {QStringLiteral("TQ6105_BACKUP_DIR"), path(QStringLiteral("backups"))}});
    }

    // A data file for a VHF radio whose channel bytes show their address, with its
    // settings as a read would leave them.
    QString MakeFile(const QString &name, uint8_t channelByte)
    {
        // PatternImage takes channelByte as its second argument, and the verify checks in
        // readWriteVerify show the result: made with 0 the byte at 0x010 is 0x10, made with 1 it
        // is 0x11.
        return WriteImageFile(path(name), PatternImage(0xF0, channelByte));
    }

private Q_SLOTS:
    // QtTest calls init() before and cleanup() after each test function, so every test starts from
    // an empty scratch folder.
    void init() { session = std::make_unique<ScratchSession>(); }
    void cleanup() { session.reset(); }

    void readWriteVerify();
    // Each _data function fills the rows that its test of the same name fetches, and that test
    // runs once per row.
    void readFailureLeavesFile_data();
    void readFailureLeavesFile();
    void writeToOtherModel();
    void portInUse_data();
    void portInUse();
    void portsAndUsage();
    void verifyTroubleIsNoDifference_data();
    void verifyTroubleIsNoDifference();
};

void TestLinkCli::readWriteVerify()
{
    const QString radioFile = MakeFile(QStringLiteral("radio.dat"), 0);
    const QString link = path(QStringLiteral("radio"));
    const QString saved = path(QStringLiteral("saved.dat"));
    // The simulator starts from radioFile, writes its memory to saved once it has been written to,
    // and reports model code 5105; the write below needs no --force here, while under 6105 in
    // writeToOtherModel it does.
    SimProcess sim(link, {QStringLiteral("--image"), radioFile, QStringLiteral("--save"), saved,
                          QStringLiteral("--model-code"), QStringLiteral("5105")});
    QVERIFY(sim.ready());

    // Backups of a month ago. TQ6105_NOW only sets the time stored in the files: a read
    // with it a year and more ahead keeps them, and names its own backup by the system clock.
    const QString stampFormat = QStringLiteral("yyyyMMdd-HHmmss");
    // One second back because a backup name holds whole seconds only: a backup made in the very
    // second the test starts gets a name earlier than a currentDateTime that carries milliseconds.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime monthAgo = started.addDays(-30);
    QStringList earlier{QStringLiteral("read-%1.dat").arg(monthAgo.toString(stampFormat)),
                        QStringLiteral("write-%1.dat").arg(monthAgo.toString(stampFormat))};
    QVERIFY(QDir().mkpath(path(QStringLiteral("backups"))));
    for (const QString &name : earlier) {
        QFile f(path(QStringLiteral("backups/") + name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file time is set to a month ago as well as the name, so both give the same age
        // whichever of them the program looks at.
        QVERIFY(f.setFileTime(monthAgo, QFileDevice::FileModificationTime));
    }
    const QString copy = path(QStringLiteral("copy.dat"));
    // TQ6105_NOW is 400 days after the start: if old backups were aged by it, the month-old ones
    // would count as over a year old here.
    Run r = cli({QStringLiteral("read"), QStringLiteral("--port"), link, copy},
                started.addDays(400).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.contains(QStringLiteral("Reading completed.")), qPrintable(r.err));
    QVERIFY(r.err.contains(QStringLiteral("Reading: 100%")));
    // Only the RadioExchangeSize bytes after the file header are compared, the part a read takes
    // from the radio.
    QCOMPARE(ReadAll(copy).mid(DataFileHeaderSize, RadioExchangeSize),
             ReadAll(radioFile).mid(DataFileHeaderSize, RadioExchangeSize));
    const QDir backups(path(QStringLiteral("backups")));
    QStringList reads = backups.entryList({QStringLiteral("read-*.dat")});
    // Dropping the month-old read backup leaves only the one this run made, and exactly one must
    // be left.
    reads.removeAll(earlier.first());
    QCOMPARE(reads.size(), 1);
    // mid(5, 15) skips "read-" and takes the 15 characters of yyyyMMdd-HHmmss, so
    // read-20240517-134509.dat gives 20240517-134509.
    const QDateTime named = QDateTime::fromString(reads.first().mid(5, 15), stampFormat);
    QVERIFY2(named >= started.addSecs(-1) && named <= QDateTime::currentDateTime(),
             qPrintable(reads.first()));
    // From here on, the new read backup must survive the write as well.
    earlier.append(reads.first());

    // Another image goes in; the radio holds it afterwards, and verify says so.
    const QString other = MakeFile(QStringLiteral("other.dat"), 1);
    // This run uses the default TQ6105_NOW, years before the read's.
    r = cli({QStringLiteral("write"), QStringLiteral("--port"), link, other});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.contains(QStringLiteral("Writing completed.")), qPrintable(r.err));
    // The simulator is a separate process and writes saved in its own time, so this polls for up
    // to 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(saved), 10000);
    // The 0x100 bytes from 0x010 are the channel bytes, the same range that verify lists below.
    QCOMPARE(ReadAll(saved).mid(DataFileHeaderSize + 0x010, 0x100),
             ReadAll(other).mid(DataFileHeaderSize + 0x010, 0x100));
    // The write, with TQ6105_NOW years back, removed none of the backups before it, and
    // its own is named by the system clock, so the next run keeps it too.
    const QStringList all = backups.entryList(QDir::Files);
    for (const QString &name : earlier)
        QVERIFY2(all.contains(name), qPrintable(name));
    // Every earlier backup plus exactly one new file, the write's own backup.
    QCOMPARE(all.size(), earlier.size() + 1);
    // A name taken from TQ6105_NOW would be exactly this one.
    QVERIFY2(!all.contains(QStringLiteral("write-20240517-134509.dat")), qPrintable(all.join(u' ')));

    // When the radio equals the file, verify exits 0 and prints nothing to standard output.
    r = cli({QStringLiteral("verify"), QStringLiteral("--port"), link, other});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QString());

    // The first file differs in every channel byte: each address is listed.
    r = cli({QStringLiteral("verify"), QStringLiteral("--port"), link, radioFile});
    // Exit 1 means the radio holds other data, as with diff and cmp.
    QCOMPARE(r.code, 1);
    const QStringList lines =
        r.out.split(u'\n', Qt::SkipEmptyParts).filter(QRegularExpression(QStringLiteral("^0x")));
    // 0x010 to 0x10F makes 0x100 addresses, one line each.
    QCOMPARE(lines.size(), 0x100);
    // Under them, the same differences field by field.
    QVERIFY2(r.out.contains(QStringLiteral("\nchannel 1 rx: ")), qPrintable(r.out));
    // The byte at each address is the address plus the file's channel byte: at 0x010 the file made
    // with 0 has 0x10, and the radio, holding the file made with 1, has 0x11; at 0x10F they are
    // 0x0F and 0x10.
    QCOMPARE(lines.first(), QStringLiteral("0x010: file 10, radio 11"));
    QCOMPARE(lines.last(), QStringLiteral("0x10F: file 0F, radio 10"));
}

void TestLinkCli::readFailureLeavesFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    // The fault text goes to the simulator's --fault option; an empty fault starts no simulator at
    // all, so the link path does not exist.
    QTest::newRow("radio stops answering") << QStringLiteral("no-ack@3")
                                           << QStringLiteral("Please check all connections and the "
                                                             "communication port settings.");
    QTest::newRow("unknown model") << QStringLiteral("unknown-model")
                                   << QStringLiteral("The model type is wrong.");
    // The line break is part of the expected text, so the message must be followed by a further
    // line.
    QTest::newRow("no such port") << QString() << QStringLiteral("Cannot open the communication port.\n");
}

void TestLinkCli::readFailureLeavesFile()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    const QString link = path(QStringLiteral("radio"));
    std::unique_ptr<SimProcess> sim;
    if (!fault.isEmpty()) {
        sim = std::make_unique<SimProcess>(link, QStringList{QStringLiteral("--fault"), fault});
        QVERIFY(sim->ready());
    }
    const QString existing = MakeFile(QStringLiteral("existing.dat"), 7);
    const QByteArray before = ReadAll(existing);

    // An existing file and a new one are both tried, and neither run may report success.
    for (const QString &target : {existing, path(QStringLiteral("new.dat"))}) {
        const Run r = cli({QStringLiteral("read"), QStringLiteral("--port"), link, target});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!r.err.contains(QStringLiteral("Reading completed.")));
    }
    // A failed read leaves the existing file byte for byte, creates no new file and makes no
    // backups folder at all.
    QCOMPARE(ReadAll(existing), before);
    QVERIFY(!QFile::exists(path(QStringLiteral("new.dat"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("backups"))));
}

void TestLinkCli::writeToOtherModel()
{
    const QString link = path(QStringLiteral("radio"));
    const QString saved = path(QStringLiteral("saved.dat"));
    // Without --image the simulator keeps its own memory, which the VHF file does not match, as
    // the first verify shows with exit 1.
    SimProcess sim(link,
                   {QStringLiteral("--model-code"), QStringLiteral("6105"), QStringLiteral("--save"), saved});
    QVERIFY(sim.ready());
    const QString vhf = MakeFile(QStringLiteral("vhf.dat"), 0);
    // Its list of differences stands for the radio's memory before the refused write.
    const Run before = cli({QStringLiteral("verify"), QStringLiteral("--port"), link, vhf});
    QCOMPARE(before.code, 1);

    // Without --force, the model mismatch ends the write with exit 1, and the printed question
    // names --force as the way on.
    Run r = cli({QStringLiteral("write"), QStringLiteral("--port"), link, vhf});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("The radio is of another model. Write the data anyway?")),
             qPrintable(r.err));
    QVERIFY(r.err.contains(QStringLiteral("--force")));
    // Not a byte reached the radio.
    QCOMPARE(cli({QStringLiteral("verify"), QStringLiteral("--port"), link, vhf}).out, before.out);
    // saved only appears after a write, so its absence shows that none took place.
    QVERIFY(!QFile::exists(saved));

    // --force may stand before the file argument.
    r = cli({QStringLiteral("write"), QStringLiteral("--port"), link, QStringLiteral("--force"), vhf});
    QCOMPARE(r.code, 0);
    QVERIFY(r.err.contains(QStringLiteral("Writing completed.")));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(saved), 10000);
    QCOMPARE(ReadAll(saved).mid(DataFileHeaderSize + 0x010, 0x100),
             ReadAll(vhf).mid(DataFileHeaderSize + 0x010, 0x100));
}

void TestLinkCli::portInUse_data()
{
    // false passes the link path the dialog opened; true passes the path the link resolves to, so
    // the CLI must see both names as one device.
    QTest::addColumn<bool>("otherName");
    QTest::newRow("by the same name") << false;
    QTest::newRow("by the device behind the link") << true;
}

void TestLinkCli::portInUse()
{
    QFETCH(bool, otherName);
    const QString link = path(QStringLiteral("radio"));
    // No options: the simulator is only needed so that the link exists.
    SimProcess sim(link, {});
    QVERIFY(sim.ready());
    // A read dialog of this program holds the port.
    SetSessionPort(link);
    TReadSession holder;
    holder.SetPortName(link);
    // Show() opens the port, and holder keeps it open until this test function returns.
    QVERIFY(holder.Show());

    const QString target = path(QStringLiteral("new.dat"));
    const QString port = otherName ? QFileInfo(link).canonicalFilePath() : link;
    // The CLI, a separate process, must refuse the port this process holds, exit 1 and create no
    // target file; its message must not mention usermod.
    const Run r = cli({QStringLiteral("read"), QStringLiteral("--port"), port, target});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("Another program is using the port.")), qPrintable(r.err));
    QVERIFY2(!r.err.contains(QStringLiteral("usermod")), qPrintable(r.err));
    QVERIFY(!QFile::exists(target));
}

void TestLinkCli::portsAndUsage()
{
    // ports --json must print a JSON array of objects whose port and description are strings; an
    // empty array also passes, since the loop then checks nothing.
    Run r = cli({QStringLiteral("ports"), QStringLiteral("--json")});
    QCOMPARE(r.code, 0);
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8());
    QVERIFY(doc.isArray());
    for (const QJsonValue &v : doc.array()) {
        QVERIFY(v.toObject().value(QStringLiteral("port")).isString());
        QVERIFY(v.toObject().value(QStringLiteral("description")).isString());
    }

    // --port without its value.
    const QString file = MakeFile(QStringLiteral("f.dat"), 0);
    for (const QString &command :
         {QStringLiteral("read"), QStringLiteral("write"), QStringLiteral("verify")}) {
        // --port given last with no value is a usage error for each of the three link commands:
        // exit 2, with the option named in the message.
        r = cli({command, file, QStringLiteral("--port")});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("port")), qPrintable(r.err));
    }
}

void TestLinkCli::verifyTroubleIsNoDifference_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    // The same faults as for read, but here the exit code must be 2.
    QTest::newRow("radio stops answering")
        << QStringLiteral("no-ack@3") << QStringLiteral("Please check all connections");
    QTest::newRow("no such port") << QString() << QStringLiteral("Cannot open the communication port.");
}

// A radio that cannot be read is trouble (2), as a file that cannot be read is to
// diff and cmp; 1 is kept for a radio that holds other data.
void TestLinkCli::verifyTroubleIsNoDifference()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    const QString link = path(QStringLiteral("radio"));
    std::unique_ptr<SimProcess> sim;
    if (!fault.isEmpty()) {
        sim = std::make_unique<SimProcess>(link, QStringList{QStringLiteral("--fault"), fault});
        QVERIFY(sim->ready());
    }
    const Run r =
        cli({QStringLiteral("verify"), QStringLiteral("--port"), link, MakeFile(QStringLiteral("f.dat"), 0)});
    QCOMPARE(r.code, 2);
    // Nothing goes to standard output, so a script that reads the differences finds none.
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(TestLinkCli)
#include "tst_linkcli.moc"
