// Port names, the port list, opening failures and their reasons, and backups.

#include "CableTree.h"
#include "CliRunner.h"
#include "LinkTestSupport.h"
#include "lib/session/SessionSettings.h"

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "lib/file/DataFile.h"
#include "lib/link/CableDiagnosis.h"
#include "lib/link/Ports.h"
#include "lib/link/ReadSession.h"
#include "lib/link/WriteSession.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioImage.h"
#include "lib/session/SessionPort.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A CH340, a PL2303 with its serial number, a pseudo-terminal and a built-in UART, listed
// in no particular order.
QList<TPortInfo> MixedPorts()
{
    // The CH340 gets a manufacturer but no serial number, and the PL2303 below gets a serial
    // number but no manufacturer, so the labels and the JSON show which of the two each one uses.
    TPortInfo ch340{QStringLiteral("ttyUSB1"), QStringLiteral("USB Serial")};
    ch340.Vid = 0x1a86;
    ch340.Pid = 0x7523;
    ch340.Manufacturer = QStringLiteral("QinHeng Electronics");
    TPortInfo pl2303{QStringLiteral("ttyUSB0"), QStringLiteral("USB-Serial Controller")};
    pl2303.Vid = 0x067b;
    pl2303.Pid = 0x2303;
    pl2303.Serial = QStringLiteral("A1B2");
    // ttyS0 comes first and the PL2303 last in this list, while adaptersListedFirst expects
    // ttyUSB0, ttyUSB1, the pty and then ttyS0, so the order it checks is made by FindPorts and
    // not kept from this list.
    return {{QStringLiteral("ttyS0")}, ch340, {QStringLiteral("/dev/pts/3"), QStringLiteral("pty")}, pl2303};
}

// Sets an environment variable for as long as it lives.
struct EnvironmentVariable
{
    // The old value is read before the new one is put, so the destructor can put it back. Only the
    // pointer to name is kept, so the string must outlive the object; the callers pass a literal.
    EnvironmentVariable(const char *name, const QString &value) : name(name), old(qgetenv(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~EnvironmentVariable() { qputenv(name, old); }
    const char *name;
    QByteArray old;
};

// The language files as shipped, in the scratch session's program folder.
void UseLanguage(const LinkScratch &scratch, const QString &name)
{
    // For "Chinese" the file is "Chinese.Ini". The old copy is removed first because QFile::copy
    // does not overwrite a file that already exists.
    const QString file = name + QStringLiteral(".Ini");
    QFile::remove(scratch.session.path(file));
    QVERIFY(QFile::copy(QString::fromUtf8(TQ_SHARE_DIR "/") + file, scratch.session.path(file)));
    // English is index 0 and every other name is index 1; the tests use only English and Chinese.
    Session().SetLangIndex(name == QStringLiteral("English") ? 0 : 1);
    Session().SetLangName(name);
}

} // namespace

// initTestCase points TQ6105_ROOT at an empty temporary folder for the whole run. cableCheck
// overrides it for each run it starts, and missingPortExplained overrides it for one scope.
class TestLinkPorts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The machine's own cables stay out of the messages the tests compare.
    void initTestCase() { qputenv("TQ6105_ROOT", emptyRoot.path().toLocal8Bit()); }
    // Each *_data slot fills a table, and QtTest runs the slot of the same name once for each of
    // its rows.
    void portNumber_data();
    void portNumber();
    void listPorts();
    void choosePort_data();
    void choosePort();
    void portCannotOpen_data();
    void portCannotOpen();
    void noPortChosenFromTheCommandLine();
    void openFailureReason_data();
    void openFailureReason();
    void backupsAreKeptAYear();
    void cableChip_data();
    void cableChip();
    void adaptersListedFirst();
    void sessionFollowsItsCable();
    void cableCheck_data();
    void cableCheck();
    void missingPortExplained();
    void windowsRefusesOldPl2303();
    void udevRuleCoversEveryChip();

private:
    // It lives as long as the test object, so the folder named by TQ6105_ROOT stays there for
    // every test and is removed when the object is destroyed.
    QTemporaryDir emptyRoot;
};

// Only COM in any case followed by digits gives a number: Com12 gives 12 and COM256 gives 256,
// while COM, COMx and a device name give 0.
void TestLinkPorts::portNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::newRow("COM1") << QStringLiteral("COM1") << 1;
    QTest::newRow("case does not matter") << QStringLiteral("Com12") << 12;
    QTest::newRow("three digits") << QStringLiteral("COM256") << 256;
    QTest::newRow("no number") << QStringLiteral("COM") << 0;
    QTest::newRow("letters") << QStringLiteral("COMx") << 0;
    QTest::newRow("device name") << QStringLiteral("ttyUSB0") << 0;
}

void TestLinkPorts::portNumber()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(PortNumber(text), number);
#if defined(Q_OS_WIN)
    // On Windows the system name is rebuilt in capitals from the number, so Com12 becomes COM12,
    // and text without a number gives an empty name.
    QCOMPARE(PortSystemName(text), number > 0 ? QStringLiteral("COM%1").arg(number) : QString());
#endif
}

void TestLinkPorts::listPorts()
{
    // The fake finder returns two ports, one with an empty description. ListPorts takes only their
    // names.
    SetPortFinder([] {
        return QList<TPortInfo>{{QStringLiteral("ttyUSB0"), QStringLiteral("USB Serial")},
                                {QStringLiteral("ttyUSB1"), QString()}};
    });
    QStringList list{QStringLiteral("kept")};
    // Names are appended after what the list already holds; "kept" stays first.
    ListPorts(&list);
    QCOMPARE(list,
             (QStringList{QStringLiteral("kept"), QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")}));
    // With a null list the call must return without touching anything; the test checks only that
    // it does not crash.
    ListPorts(nullptr);
    // Resetting the finder keeps this fake out of the tests that run later.
    SetPortFinder(nullptr);
}

void TestLinkPorts::choosePort_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("index");
#if defined(Q_OS_WIN)
    // A match ignores case and returns the present list's spelling: com7 gives COM7 at index 1.
    const QStringList two{QStringLiteral("COM3"), QStringLiteral("COM7")};
    QTest::newRow("present, in any case") << QStringLiteral("com7") << two << QStringLiteral("COM7") << 1;
    QTest::newRow("absent: the first present")
        << QStringLiteral("COM9") << two << QStringLiteral("COM3") << 0;
    // With nothing present, the configured name is kept but written in capitals, and index -1 says
    // that it is not in the list.
    QTest::newRow("none present: kept")
        << QStringLiteral("Com1") << QStringList() << QStringLiteral("COM1") << -1;
#else
    // In these rows ttyS0 stands for a built-in UART and ttyUSB0 for an adapter.
    const QStringList two{QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0")};
    QTest::newRow("present") << QStringLiteral("ttyUSB0") << two << QStringLiteral("ttyUSB0") << 1;
    // A full /dev path matches the bare name in the list, and the configured spelling is what
    // comes back.
    QTest::newRow("present, by its path")
        << QStringLiteral("/dev/ttyUSB0") << two << QStringLiteral("/dev/ttyUSB0") << 1;
    // A built-in UART is there with nothing attached: it stands in for no cable.
    QTest::newRow("absent: the first port not built in")
        << QStringLiteral("ttyACM3") << two << QStringLiteral("ttyUSB0") << 1;
    QTest::newRow("absent, only built-in ports: kept")
        << QStringLiteral("ttyACM3") << QStringList{QStringLiteral("ttyS0")} << QStringLiteral("ttyACM3")
        << -1;
    // A Windows-style name names no device here, so it is handled like an absent port: Com1 gives
    // ttyUSB0.
    QTest::newRow("Windows name: the first port not built in")
        << QStringLiteral("Com1") << two << QStringLiteral("ttyUSB0") << 1;
    // Unlike an absent device name, a Windows name falls back even to a built-in port when nothing
    // else is present.
    QTest::newRow("Windows name, only built-in ports: the first")
        << QStringLiteral("Com1") << QStringList{QStringLiteral("ttyS0")} << QStringLiteral("ttyS0") << 0;
    // A fresh set-up's "Com1" names nothing here.
    QTest::newRow("Windows name, none present") << QStringLiteral("Com1") << QStringList() << QString() << -1;
    // Capitals make no difference: COM12 is also recognised as a Windows name and dropped, which
    // gives an empty port.
    QTest::newRow("Windows name in capitals") << QStringLiteral("COM12") << QStringList() << QString() << -1;
    // A device name with nothing present is kept, whereas a Windows name with nothing present
    // becomes empty.
    QTest::newRow("device, none present: kept")
        << QStringLiteral("ttyUSB0") << QStringList() << QStringLiteral("ttyUSB0") << -1;
    // Only a bare COMn counts as a Windows name; inside a path it is an ordinary device name.
    QTest::newRow("a path that looks Windows-like: kept")
        << QStringLiteral("/dev/COM1") << QStringList() << QStringLiteral("/dev/COM1") << -1;
#endif
}

void TestLinkPorts::choosePort()
{
    QFETCH(QString, configured);
    QFETCH(QStringList, present);
    QFETCH(QString, port);
    QFETCH(int, index);
    // Index is the chosen port's position in the present list, or -1 when the port is not in it.
    const TPortChoice choice = ChoosePort(configured, present);
    QCOMPARE(choice.Port, port);
    QCOMPARE(choice.Index, index);
}

void TestLinkPorts::portCannotOpen_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("reason");
#if defined(Q_OS_WIN)
    // The name should not exist on the test machine, so the open fails and the system's reason
    // follows the port name.
    const QString absent = QStringLiteral("COM199");
#else
    const QString absent = QStringLiteral("/nonexistent/ttyX");
#endif
    // Only the "port: " prefix is compared, because the system's wording after it differs between
    // machines.
    QTest::newRow("read, absent device") << false << absent << absent + QStringLiteral(": ");
    QTest::newRow("write, absent device") << true << absent << absent + QStringLiteral(": ");
    // An empty port gives a fixed reason instead of the system's text, for a read as well.
    QTest::newRow("no port at all") << false << QString()
                                    << QStringLiteral("No serial port is chosen: choose one in Setup > "
                                                      "Communication Port");
}

void TestLinkPorts::portCannotOpen()
{
    QFETCH(bool, write);
    QFETCH(QString, port);
    QFETCH(QString, reason);
    LinkScratch scratch;
    SetSessionPort(port);
    std::unique_ptr<TLinkSession> session;
    bool opened = true;
    if (write) {
        // Messages are hooked up before Show, because the open and its failure message both happen
        // inside Show.
        auto s = std::make_unique<TWriteSession>();
        ShowMessages(*s);
        // Show returns false when the port cannot be opened.
        opened = s->Show();
        session = std::move(s);
    } else {
        auto s = std::make_unique<TReadSession>();
        ShowMessages(*s);
        opened = s->Show();
        session = std::move(s);
    }
    // The spy is made after Show has returned and must still see one CloseRequested. The close
    // request therefore arrives later, from the event loop that QTRY_COMPARE_WITH_TIMEOUT runs.
    QSignalSpy closes(session.get(), &TLinkSession::CloseRequested);
    QVERIFY(!opened);
    QCOMPARE(scratch.messages.messages.size(), 1);
    // The message has exactly two lines: the fixed heading, then the reason.
    const QStringList lines = scratch.messages.messages.first().text.split(u'\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.first(), QStringLiteral("Cannot open the communication port."));
    QVERIFY2(lines.last().contains(reason), qPrintable(lines.last()));
    QCOMPARE(scratch.messages.messages.first().caption, QStringLiteral("Confirmation"));
    QTRY_COMPARE_WITH_TIMEOUT(closes.count(), 1, 1000);
}

void TestLinkPorts::noPortChosenFromTheCommandLine()
{
    // No port present and the set-up's default port: read, write and verify without
    // --port say that no port is chosen, as the desktop program does. To verify, no
    // radio is trouble (2), not a difference.
    LinkScratch scratch;
    // No port is present at all, so "Com1" has nothing to stand for.
    FakePorts none({});
    FreshDocument(scratch.document, 0xF4);
    const QString file = scratch.session.path(QStringLiteral("radio.dat"));
    // The write and verify commands need an existing data file to work from.
    QVERIFY(WriteDataFile(scratch.document, file));
    const QString read = scratch.session.path(QStringLiteral("read.dat"));
    // Each pair holds the exit code expected from one command line. ExitTrouble for verify keeps
    // "no radio" apart from "the image differs".
    for (const auto &[code, args] :
         {std::pair{int(ExitFailed), QStringList{QStringLiteral("read"), read}},
          std::pair{int(ExitFailed), QStringList{QStringLiteral("write"), file}},
          std::pair{int(ExitTrouble), QStringList{QStringLiteral("verify"), file}}}) {
        // The port is set before each run, so every command starts from the set-up's default
        // "Com1".
        SetSessionPort(QStringLiteral("Com1"));
        QString out;
        QString err;
        // stdout and stderr are captured for this run only; passing nullptrs afterwards stops the
        // capture.
        CaptureCliOutput(&out, &err);
        const int exitCode = RunCli(args);
        CaptureCliOutput(nullptr, nullptr);
        QCOMPARE(exitCode, code);
        // stderr holds the two-line message followed by a final newline.
        QCOMPARE(err, QStringLiteral("Cannot open the communication port.\nNo serial port is chosen: "
                                     "choose one in Setup > Communication Port\n"));
    }
    // The failed read must leave no output file behind.
    QVERIFY(!QFile::exists(read));
}

void TestLinkPorts::openFailureReason_data()
{
    QTest::addColumn<int>("trouble");
    QTest::addColumn<QString>("systemText");
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("dialout");
    // QSerialPort gives a lock held by another program as a permission error in its own words.
    QTest::newRow("in use") << int(TPortTrouble::Busy)
                            << QStringLiteral("Permission error while locking the device")
                            << QStringLiteral("/dev/ttyUSB0: Another program is using the port.") << false;
#if !defined(Q_OS_WIN)
    // Only a denied permission adds the hints about the group and the package, and this row is
    // left out on Windows.
    QTest::newRow("not allowed") << int(TPortTrouble::Denied) << QStringLiteral("Permission denied")
                                 << QStringLiteral("/dev/ttyUSB0: Permission denied.") << true;
#endif
    // For other troubles the system text is kept and a full stop is added.
    QTest::newRow("other reasons as they are")
        << int(TPortTrouble::Other) << QStringLiteral("No such file or directory")
        << QStringLiteral("/dev/ttyUSB0: No such file or directory.") << false;
}

void TestLinkPorts::openFailureReason()
{
    QFETCH(int, trouble);
    QFETCH(QString, systemText);
    QFETCH(QString, says);
    QFETCH(bool, dialout);
    // Port, kind of trouble and the system's text go in; the result starts with "port: " and a
    // sentence.
    const QString text = OpenFailureReason(QStringLiteral("/dev/ttyUSB0"), TPortTrouble(trouble), systemText);
    QVERIFY2(text.startsWith(says), qPrintable(text));
    // Dialout advice counts only when it has both the usermod command and the line about logging
    // in again.
    QCOMPARE(text.contains(QStringLiteral("usermod -aG dialout")) &&
                 text.contains(QStringLiteral("log in again")),
             dialout);
    // The package's rule is the other cure, on a line of its own.
    QCOMPARE(text.split(u'\n').size(), dialout ? 2 : 1);
    // The package rule is mentioned exactly when the dialout advice is given, and then it takes
    // the second line.
    QCOMPARE(text.contains(QStringLiteral("install this program's package")), dialout);
}

void TestLinkPorts::backupsAreKeptAYear()
{
    LinkScratch scratch; // the backups' clock stands at FixedTestTime()
    // The program's clock a year and more ahead, as a user may set it to make reproducible
    // files: it stamps the image, and neither names nor ages the backups.
    SetClock([] { return QDateTime(QDate(2025, 6, 1), QTime(12, 0, 0)); });
    // now is the backups' own fixed time, separate from the program clock set just above.
    const QDateTime now = FixedTestTime();
    const QDir dir(BackupFolder());
    QVERIFY(dir.mkpath(QStringLiteral(".")));
    struct Existing
    {
        QString name;
        QDateTime written;
    };
    // Both of these are removed: one is a second past BackupKeepDays by its modification time, the
    // other was written long before that. Their names play no part.
    const QList<Existing> old{
        {QStringLiteral("read-20230518-134508.dat"), now.addDays(-BackupKeepDays).addSecs(-1)},
        {QStringLiteral("write-20220101-000000-3.dat"), QDateTime(QDate(2022, 1, 1), QTime(0, 0))}};
    // These stay: one is a second inside the limit, one has an old-looking name but was written
    // yesterday, and two are not named like backups, so their age does not matter.
    const QList<Existing> kept{
        {QStringLiteral("read-20230518-134510.dat"), now.addDays(-BackupKeepDays).addSecs(1)},
        // Named by a clock set years back, but written yesterday.
        {QStringLiteral("write-20200101-000000.dat"), now.addDays(-1)},
        {QStringLiteral("notes.txt"), QDateTime(QDate(2020, 1, 1), QTime(0, 0))},
        {QStringLiteral("read-latest.dat"), QDateTime(QDate(2020, 1, 1), QTime(0, 0))}};
    // The ages are set as modification times, because the pruning goes by those and not by names.
    for (const Existing &e : old + kept) {
        QFile f(dir.filePath(e.name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.setFileTime(e.written, QFileDevice::FileModificationTime));
    }

    // Two backups in the same second get distinct names.
    const TImageBytes image = FreshImage(ModelInfoOfBandCode(0xF4));
    // Both results are dereferenced, so both saves must succeed.
    const QString first = *SaveBackup(QStringLiteral("read"), image);
    const QString second = *SaveBackup(QStringLiteral("read"), image);
    // The name is the prefix, then the backup clock's time as yyyyMMdd-HHmmss. The second save in
    // the same second gets "-2".
    QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("read-20240517-134509.dat"));
    QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("read-20240517-134509-2.dat"));
    QFile f(first);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The backup holds exactly the bytes that BuildDataFile makes for the image.
    QCOMPARE(f.readAll(), BuildDataFile(image));

    // Afterwards only the two new backups and the kept files remain, so saving a backup also
    // removes the old ones.
    QStringList expected{QFileInfo(first).fileName(), QFileInfo(second).fileName()};
    for (const Existing &e : kept)
        expected.append(e.name);
    expected.sort();
    QCOMPARE(dir.entryList(QDir::Files, QDir::Name), expected);

    // A folder that cannot be made is reported with the folder and the system's reason.
    QFile blocker(scratch.session.path(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetBackupFolder(blocker.fileName() + QStringLiteral("/tq6105/backups"));
    const TResult<QString> saved = SaveBackup(QStringLiteral("write"), image);
    QVERIFY(!saved);
    const QString error = saved.Error().Text();
    // The message names the first folder that cannot be made, tq6105 under the file, in native
    // separators, and not the full backups path.
    const QString folder = QDir::toNativeSeparators(blocker.fileName() + QStringLiteral("/tq6105"));
    QVERIFY2(error.startsWith(QStringLiteral("Cannot create the folder %1 for the backups: ").arg(folder)),
             qPrintable(error));
#ifdef Q_OS_UNIX
    // On Unix the reason is the system's text for ENOTDIR, because a part of the path is a file.
    QVERIFY2(error.endsWith(qt_error_string(ENOTDIR)), qPrintable(error));
#endif
}

void TestLinkPorts::cableChip_data()
{
    QTest::addColumn<int>("vid");
    QTest::addColumn<int>("pid");
    QTest::addColumn<int>("release");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<bool>("refused");
    // Each row gives the vendor id, product id and release, the product string, the expected chip
    // name, and whether the PL2303 is refused.
    QTest::newRow("CH340") << 0x1a86 << 0x7523 << 0 << QString() << QStringLiteral("CH340") << false;
    QTest::newRow("CH341") << 0x1a86 << 0x5523 << 0 << QString() << QStringLiteral("CH341") << false;
    QTest::newRow("FT232") << 0x0403 << 0x6001 << 0 << QString() << QStringLiteral("FT232") << false;
    QTest::newRow("CP210x") << 0x10c4 << 0xea60 << 0 << QString() << QStringLiteral("CP210x") << false;
    QTest::newRow("PL2303, revision unknown")
        << 0x067b << 0x2303 << 0 << QString() << QStringLiteral("PL2303") << false;
    QTest::newRow("PL2303HXD") << 0x067b << 0x2303 << 0x0400 << QString() << QStringLiteral("PL2303")
                               << false;
    // These are the same ids as the PL2303 rows above: release 0x0300 alone marks the older chip,
    // while 0x0400 and 0 do not.
    QTest::newRow("PL2303HXA by its release")
        << 0x067b << 0x2303 << 0x0300 << QString() << QStringLiteral("PL2303HXA/XA") << true;
    // When the release is unknown, the product string reported by the Windows driver can still
    // mark the older chip.
    QTest::newRow("PL2303HXA by the Windows driver's name")
        << 0x067b << 0x2303 << 0 << QStringLiteral("Prolific PL2303HXA PHASED OUT SINCE 2012")
        << QStringLiteral("PL2303HXA/XA") << true;
    // A different product id is another chip, so release 0x0300 does not get it refused.
    QTest::newRow("PL2303G") << 0x067b << 0x23a3 << 0x0300 << QString() << QStringLiteral("PL2303G") << false;
    // Both ids must match a known pair: a known vendor with another product, or a known product id
    // under another vendor, names no chip.
    QTest::newRow("another vendor's product") << 0x1a86 << 0x0001 << 0 << QString() << QString() << false;
    QTest::newRow("another vendor") << 0x2341 << 0x7523 << 0 << QString() << QString() << false;
}

void TestLinkPorts::cableChip()
{
    QFETCH(int, vid);
    QFETCH(int, pid);
    QFETCH(int, release);
    QFETCH(QString, product);
    QFETCH(QString, chip);
    QFETCH(bool, refused);
    // Of the three strings, only product is set; the other two stay empty.
    const TUsbIdentity id{quint16(vid), quint16(pid), quint16(release), QString(), product, QString()};
    QCOMPARE(CableChip(id), chip);
    QCOMPARE(IsRefusedPl2303(id), refused);
}

void TestLinkPorts::adaptersListedFirst()
{
    LinkScratch scratch;
    // FindPorts sees MixedPorts through FakePorts for as long as ports lives.
    FakePorts ports(MixedPorts());
    QStringList names;
    QStringList labels;
    for (const TPortInfo &p : FindPorts()) {
        names.append(p.Port);
        labels.append(PortLabel(p));
    }
    // USB adapters come first, then the pty, then the built-in port.
    QCOMPARE(names, (QStringList{QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1"),
                                 QStringLiteral("/dev/pts/3"), QStringLiteral("ttyS0")}));
    // A label is the name, two spaces, then in brackets the chip with its serial number if known,
    // or else its manufacturer. A port without USB ids shows its description, and ttyS0, which has
    // none, is called built-in.
    QCOMPARE(labels, (QStringList{QStringLiteral("ttyUSB0  (PL2303, serial number A1B2)"),
                                  QStringLiteral("ttyUSB1  (CH340, QinHeng Electronics)"),
                                  QStringLiteral("/dev/pts/3  (pty)"),
                                  QStringLiteral("ttyS0  (built-in serial port)")}));

    // The stand-in for an absent configured port is the first USB adapter, never a
    // built-in UART.
    QCOMPARE(ChoosePort(QStringLiteral("ttyACM3"), FindPorts()).Port, QStringLiteral("ttyUSB0"));
    QCOMPARE(ChoosePort(QStringLiteral("ttyACM3"),
                        QList<TPortInfo>{{QStringLiteral("/dev/pts/3")}, MixedPorts().at(1)})
                 .Port,
             QStringLiteral("ttyUSB1"));
    QCOMPARE(ChoosePort(QStringLiteral("ttyACM3"), QList<TPortInfo>{{QStringLiteral("ttyS0")}}).Index, -1);

    // The JSON gives vid and pid as four lowercase hex digits and null for a port without USB
    // data. A missing description is an empty string, not null.
    const CliRun json = RunCliInProcess({QStringLiteral("ports"), QStringLiteral("--json")}, {});
    QCOMPARE(json.code, 0);
    QCOMPARE(json.out,
             QStringLiteral("[{\"port\":\"ttyUSB0\",\"description\":\"USB-Serial Controller\",\"usb\":true,"
                            "\"vid\":\"067b\",\"pid\":\"2303\",\"chip\":\"PL2303\",\"serial\":\"A1B2\"},"
                            "{\"port\":\"ttyUSB1\",\"description\":\"USB Serial\",\"usb\":true,"
                            "\"vid\":\"1a86\",\"pid\":\"7523\",\"chip\":\"CH340\",\"serial\":null},"
                            "{\"port\":\"/dev/pts/3\",\"description\":\"pty\",\"usb\":false,"
                            "\"vid\":null,\"pid\":null,\"chip\":null,\"serial\":null},"
                            "{\"port\":\"ttyS0\",\"description\":\"\",\"usb\":false,"
                            "\"vid\":null,\"pid\":null,\"chip\":null,\"serial\":null}]\n"));
    // TQ6105_LANG switches the text output to Chinese. Fields are separated by tabs, and the final
    // newline leaves an empty last element after the split.
    const CliRun text = RunCliInProcess({QStringLiteral("ports")},
                                        {{QStringLiteral("TQ6105_LANG"), QStringLiteral("Chinese")}});
    QCOMPARE(text.code, 0);
    QCOMPARE(text.out.split(u'\n'),
             (QStringList{QStringLiteral("ttyUSB0\tPL2303, 序列号 A1B2"),
                          QStringLiteral("ttyUSB1\tCH340, QinHeng Electronics"),
                          QStringLiteral("/dev/pts/3\tpty"), QStringLiteral("ttyS0\t内置串口"), QString()}));
}

void TestLinkPorts::sessionFollowsItsCable()
{
    LinkScratch scratch;
    QList<TPortInfo> present = MixedPorts();
    // The finder lambda holds a reference to present, so it is reset before the function returns.
    SetPortFinder([&present] { return present; });
    const QStringList withCable{QStringLiteral("ttyACM0"), QStringLiteral("ttyUSB0")};

    // The configured cable is absent at the start: the first USB adapter stands in, and the
    // session goes back to the configured one when its cable comes back.
    SetSessionPort(QStringLiteral("ttyACM0"));
    TSessionPort port;
    QStringList listed;
    QCOMPARE(port.Choose(&listed), 0);
    QCOMPARE(Session().ComPort(), QStringLiteral("ttyUSB0"));
    // Follow returns true only when it switches ports. A list without ttyACM0 changes nothing.
    QVERIFY(!port.Follow({QStringLiteral("ttyUSB0")}));
    QVERIFY(port.Follow(withCable));
    QCOMPARE(Session().ComPort(), QStringLiteral("ttyACM0"));
    // Once the configured port is back in use, a second call has nothing to switch and returns
    // false.
    QVERIFY(!port.Follow(withCable));

    // A port the user chose meanwhile stays.
    SetSessionPort(QStringLiteral("ttyACM0"));
    TSessionPort chosen;
    // Choose also accepts a null list.
    chosen.Choose(nullptr);
    Session().SetComPort(QStringLiteral("ttyS0"));
    // After the user has picked another port, Follow keeps it even though the configured cable is
    // back.
    QVERIFY(!chosen.Follow(withCable));
    QCOMPARE(Session().ComPort(), QStringLiteral("ttyS0"));
    SetPortFinder(nullptr);
}

void TestLinkPorts::cableCheck_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("says");
    // tree is a set of words, separated by spaces, that cableCheck turns into a fake device tree.
    // code is the expected exit code, and says holds pieces the output must contain.
    QTest::newRow("CH340 taken by the braille service")
        << QStringLiteral("ch340 brltty") << QStringLiteral("English") << 1
        << QStringList{QStringLiteral("CH340 (USB device 1-1 1a86:7523): no serial port"),
                       QStringLiteral("  The braille display service (brltty) took the CH340 cable"),
                       QStringLiteral("sudo apt remove brltty")};
    QTest::newRow("in Chinese") << QStringLiteral("ch340 brltty") << QStringLiteral("Chinese") << 1
                                << QStringList{QStringLiteral("CH340（USB 设备 1-1 1a86:7523）：没有串口"),
                                               QStringLiteral("盲文显示服务（brltty）占用了 CH340 数据线")};
    QTest::newRow("CH340 without a port, no braille service")
        << QStringLiteral("ch340") << QStringLiteral("English") << 1
        << QStringList{QStringLiteral("The system made no serial port for the CH340 cable.")};
    // A usable port gives exit code 0 and a line that ends with its device node.
    QTest::newRow("a port the user may open")
        << QStringLiteral("pl2303") << QStringLiteral("English") << 0
        << QStringList{
               QStringLiteral("PL2303, Prolific Technology Inc. (USB device 1-2 067b:2303): /dev/ttyUSB0\n")};
    QTest::newRow("a port without its device node")
        << QStringLiteral("pl2303 nonode") << QStringLiteral("English") << 1
        << QStringList{QStringLiteral("The system made no serial port for the PL2303 cable.")};
    // One bad cable makes the whole check return 1, while the good cable's port is still reported.
    QTest::newRow("one cable in order, one not")
        << QStringLiteral("pl2303 ch340 brltty") << QStringLiteral("English") << 1
        << QStringList{QStringLiteral("CH340"), QStringLiteral("/dev/ttyUSB0")};
    // A maker the program does not know is named by its vendor:product ids.
    QTest::newRow("another maker's adapter, with its port")
        << QStringLiteral("other") << QStringLiteral("English") << 0
        << QStringList{QStringLiteral("2341:0043 (USB device 3-1 2341:0043): /dev/ttyACM0\n")};
    QTest::newRow("no cable") << QString() << QStringLiteral("English") << 0
                              << QStringList{QStringLiteral("No USB serial adapter was found.\n")};
    // A copy of the tree may hold anything: a FIFO where an ID should be is not opened (it
    // would never end), an endless ID is not read to its end, another device is left out.
    QTest::newRow("odd files") << QStringLiteral("odd") << QStringLiteral("English") << 0
                               << QStringList{QStringLiteral("No USB serial adapter was found.\n")};
}

void TestLinkPorts::cableCheck()
{
    QFETCH(QString, tree);
    QFETCH(QString, language);
    QFETCH(int, code);
    QFETCH(QStringList, says);
    LinkScratch scratch;
    CableTree root;
    // The devices folder is made even for an empty tree, so the "no cable" row has a folder to
    // scan.
    QDir().mkpath(root.Path(QStringLiteral("sys/bus/usb/devices")));
    const QStringList parts = tree.split(u' ', Qt::SkipEmptyParts);
    if (parts.contains(QStringLiteral("ch340")))
        root.AddDevice(QStringLiteral("1-1"), "1a86", "7523");
    if (parts.contains(QStringLiteral("pl2303")))
        root.AddDevice(QStringLiteral("1-2"), "067b", "2303", QStringLiteral("ttyUSB0"),
                       !parts.contains(QStringLiteral("nonode")), "Prolific Technology Inc.");
    if (parts.contains(QStringLiteral("brltty")))
        root.AddBrailleRule();
    if (parts.contains(QStringLiteral("other")))
        root.AddDevice(QStringLiteral("3-1"), "2341", "0043", QStringLiteral("ttyACM0"));
    if (parts.contains(QStringLiteral("odd"))) {
        root.AddDevice(QStringLiteral("2-1"), "8087", "0024");
        root.AddDevice(QStringLiteral("2-2"), "1a86", "7523");
        // A vendor id of 1 << 20 bytes of '1', that is 1 MiB, tests that the ID is not read to its
        // end.
        CableTree::Write(root.Path(QStringLiteral("sys/devices/usb1/2-2/idVendor")),
                         QByteArray(1 << 20, '1'));
#if defined(Q_OS_UNIX)
        root.AddDevice(QStringLiteral("2-3"), "1a86", "7523");
        const QString fifo = root.Path(QStringLiteral("sys/devices/usb1/2-3/idProduct"));
        QFile::remove(fifo);
        // mkfifo returns 0 on success. A reader that opened this file would block until a writer
        // came.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
#endif
    }
    // TQ6105_ROOT points the check at the fake tree instead of the empty root set in initTestCase.
    const CliRun run = RunCliInProcess(
        {QStringLiteral("ports"), QStringLiteral("--check")},
        {{QStringLiteral("TQ6105_ROOT"), root.Root()}, {QStringLiteral("TQ6105_LANG"), language}});
    QCOMPARE(run.code, code);
    for (const QString &s : says)
        QVERIFY2(run.out.contains(s), qPrintable(run.out));
}

void TestLinkPorts::missingPortExplained()
{
    LinkScratch scratch;
    CableTree root;
    root.AddDevice(QStringLiteral("1-1"), "1a86", "7523");
    // This time the braille rule is placed under etc/udev/rules.d.
    root.AddBrailleRule(QStringLiteral("etc/udev/rules.d"));
    // It applies for this scope, so OpenFailureReason looks for cables under the fake root.
    const EnvironmentVariable variable("TQ6105_ROOT", root.Root());
    // The cable is there but its port is not: the reason says why, after the system's.
    const QString text = OpenFailureReason(QStringLiteral("/nonexistent/ttyUSB0"), TPortTrouble::Other,
                                           QStringLiteral("No such file or directory"));
    const QStringList lines = text.split(u'\n');
    QCOMPARE(lines.size(), 2);
    // The system's reason comes first; the explanation of the cable follows on the second line.
    QCOMPARE(lines.first(), QStringLiteral("/nonexistent/ttyUSB0: No such file or directory."));
    QVERIFY2(
        lines.last().startsWith(QStringLiteral("The braille display service (brltty) took the CH340 cable")),
        qPrintable(text));

#if defined(Q_OS_UNIX)
    // A device node the user may not open: the group to join, and the package's rule.
    if (::geteuid() != 0) {
        // The node is made readable only by its owner, so it cannot be opened for writing. Root
        // ignores file permissions, which is why this block runs only for other users.
        root.AddDevice(QStringLiteral("1-2"), "10c4", "ea60", QStringLiteral("ttyUSB1"));
        QVERIFY(QFile::setPermissions(root.Path(QStringLiteral("dev/ttyUSB1")), QFileDevice::ReadOwner));
        // Both cables are reported, and the CP210x comes last.
        const QList<TCableReport> cables = DiagnoseCables(root.Root());
        QCOMPARE(cables.size(), 2);
        QCOMPARE(cables.last().Device, QStringLiteral("/dev/ttyUSB1"));
        QVERIFY(!cables.last().Usable);
        QCOMPARE(cables.last().Hints.size(), 2);
        QVERIFY(cables.last().Hints.first().Is(CableText::Denied));
        QVERIFY(cables.last().Hints.last().Is(CableText::PackageRule));
    }
#endif
}

void TestLinkPorts::windowsRefusesOldPl2303()
{
    LinkScratch scratch;
    TPortInfo old{QStringLiteral("COM4"), QStringLiteral("Prolific USB-to-Serial Comm Port")};
    old.Vid = 0x067b;
    old.Pid = 0x2303;
    old.Release = 0x0300;
    TPortInfo newer = old;
    newer.Release = 0x0400;
    // With the second argument false no hint is given, even for the old chip, and a newer release
    // gets none either way.
    QVERIFY(PortHints(old, false).isEmpty());
    QVERIFY(PortHints(newer, true).isEmpty());
    QCOMPARE(HintLines(PortHints(old, true)),
             QStringLiteral(
                 "The Windows driver for the PL2303 will not run this older chip (PL2303HXA/XA). Install "
                 "the chip maker's older driver that still runs it and keep Windows Update from "
                 "replacing it, or use a cable with another chip."));
    // UseLanguage copies the Chinese language file in, and the hint text then follows that
    // language.
    UseLanguage(scratch, QStringLiteral("Chinese"));
    QVERIFY2(HintLines(PortHints(old, true))
                 .startsWith(QStringLiteral("Windows 的 PL2303 驱动程序不支持这款旧芯片（PL2303HXA/XA）")),
             qPrintable(HintLines(PortHints(old, true))));
}

void TestLinkPorts::udevRuleCoversEveryChip()
{
    // The package's rule gives the user every cable that the program names, and no other.
    QFile rule(QString::fromUtf8(TQ_SHARE_DIR "/udev/70-tq6105-cable.rules"));
    QVERIFY(rule.open(QIODevice::ReadOnly | QIODevice::Text));
    // Every line that is not a comment must have exactly this shape: vendor and product as four
    // lowercase hex digits, TAG+="uaccess", and ENV{ID_MM_DEVICE_IGNORE}="1" so that ModemManager
    // leaves the port alone.
    const char *const pattern =
        R"re(^SUBSYSTEM=="tty", ATTRS\{idVendor\}=="([0-9a-f]{4})", ATTRS\{idProduct\}=="([0-9a-f]{4})", )re"
        R"re(TAG\+="uaccess", ENV\{ID_MM_DEVICE_IGNORE\}="1"$)re";
    const QRegularExpression line(QString::fromLatin1(pattern));
    QStringList ids;
    while (!rule.atEnd()) {
        const QString text = QString::fromUtf8(rule.readLine()).trimmed();
        // Blank lines and lines starting with # are skipped; any other line that does not match
        // fails the test and is printed.
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        const QRegularExpressionMatch m = line.match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text));
        // Ids are collected as vendor:product, the same form that KnownCableIds gives.
        ids.append(m.captured(1) + u':' + m.captured(2));
    }
    QStringList known = KnownCableIds();
    ids.sort();
    known.sort();
    // Both lists are sorted, so order does not matter. A duplicate rule line or an extra id still
    // makes them differ.
    QCOMPARE(ids, known);
}

// The tests run with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestLinkPorts)
#include "tst_linkports.moc"
