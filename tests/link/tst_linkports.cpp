// Port names, the port list, opening failures and their reasons, and backups.

#include "LinkTestSupport.h"
#include "app/SessionSettings.h"

#include "CliSupport.h"
#include "Commands.h"
#include "file/DataFile.h"
#include "link/Ports.h"
#include "link/ReadSession.h"
#include "link/WriteSession.h"
#include "model/MacType.h"
#include "model/RadioImage.h"

#include <QDir>
#include <QFile>

#include <cerrno>

class TestLinkPorts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
};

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
    QCOMPARE(PortSystemName(text), number > 0 ? QStringLiteral("COM%1").arg(number) : QString());
#endif
}

void TestLinkPorts::listPorts()
{
    SetPortFinder([] {
        return QList<TPortInfo>{{QStringLiteral("ttyUSB0"), QStringLiteral("USB Serial")},
                                {QStringLiteral("ttyUSB1"), QString()}};
    });
    QStringList list{QStringLiteral("kept")};
    ListPorts(&list);
    QCOMPARE(list,
             (QStringList{QStringLiteral("kept"), QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")}));
    ListPorts(nullptr);
    SetPortFinder(nullptr);
}

void TestLinkPorts::choosePort_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("index");
#if defined(Q_OS_WIN)
    const QStringList two{QStringLiteral("COM3"), QStringLiteral("COM7")};
    QTest::newRow("present, in any case") << QStringLiteral("com7") << two << QStringLiteral("COM7") << 1;
    QTest::newRow("absent: the first present")
        << QStringLiteral("COM9") << two << QStringLiteral("COM3") << 0;
    QTest::newRow("none present: kept")
        << QStringLiteral("Com1") << QStringList() << QStringLiteral("COM1") << -1;
#else
    const QStringList two{QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0")};
    QTest::newRow("present") << QStringLiteral("ttyUSB0") << two << QStringLiteral("ttyUSB0") << 1;
    QTest::newRow("present, by its path")
        << QStringLiteral("/dev/ttyUSB0") << two << QStringLiteral("/dev/ttyUSB0") << 1;
    QTest::newRow("absent: the first present")
        << QStringLiteral("ttyACM3") << two << QStringLiteral("ttyS0") << 0;
    QTest::newRow("Windows name: the first present")
        << QStringLiteral("Com1") << two << QStringLiteral("ttyS0") << 0;
    // A fresh set-up's "Com1" names nothing here.
    QTest::newRow("Windows name, none present") << QStringLiteral("Com1") << QStringList() << QString() << -1;
    QTest::newRow("Windows name in capitals") << QStringLiteral("COM12") << QStringList() << QString() << -1;
    QTest::newRow("device, none present: kept")
        << QStringLiteral("ttyUSB0") << QStringList() << QStringLiteral("ttyUSB0") << -1;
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
    const QString absent = QStringLiteral("COM199");
#else
    const QString absent = QStringLiteral("/nonexistent/ttyX");
#endif
    QTest::newRow("read, absent device") << false << absent << absent + QStringLiteral(": ");
    QTest::newRow("write, absent device") << true << absent << absent + QStringLiteral(": ");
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
        auto s = std::make_unique<TWriteSession>();
        ShowMessages(*s);
        opened = s->Show();
        session = std::move(s);
    } else {
        auto s = std::make_unique<TReadSession>();
        ShowMessages(*s);
        opened = s->Show();
        session = std::move(s);
    }
    QSignalSpy closes(session.get(), &TLinkSession::CloseRequested);
    QVERIFY(!opened);
    QCOMPARE(scratch.messages.messages.size(), 1);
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
    FakePorts none({});
    FreshDocument(scratch.document, 0xF4);
    const QString file = scratch.session.path(QStringLiteral("radio.dat"));
    QVERIFY(WriteDataFile(scratch.document, file));
    const QString read = scratch.session.path(QStringLiteral("read.dat"));
    for (const auto &[code, args] :
         {std::pair{int(ExitFailed), QStringList{QStringLiteral("read"), read}},
          std::pair{int(ExitFailed), QStringList{QStringLiteral("write"), file}},
          std::pair{int(ExitTrouble), QStringList{QStringLiteral("verify"), file}}}) {
        SetSessionPort(QStringLiteral("Com1"));
        QString out;
        QString err;
        CaptureCliOutput(&out, &err);
        const int exitCode = RunCli(args);
        CaptureCliOutput(nullptr, nullptr);
        QCOMPARE(exitCode, code);
        QCOMPARE(err, QStringLiteral("Cannot open the communication port.\nNo serial port is chosen: "
                                     "choose one in Setup > Communication Port\n"));
    }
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
    QTest::newRow("not allowed") << int(TPortTrouble::Denied) << QStringLiteral("Permission denied")
                                 << QStringLiteral("/dev/ttyUSB0: Permission denied.") << true;
#endif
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
    const QString text = OpenFailureReason(QStringLiteral("/dev/ttyUSB0"), TPortTrouble(trouble), systemText);
    QVERIFY2(text.startsWith(says), qPrintable(text));
    QCOMPARE(text.contains(QStringLiteral("usermod -aG dialout")) &&
                 text.contains(QStringLiteral("log in again")),
             dialout);
}

void TestLinkPorts::backupsAreKeptAYear()
{
    LinkScratch scratch; // the backups' clock stands at FixedTestTime()
    // The program's clock a year and more ahead, as a user may set it to make reproducible
    // files: it stamps the image, and neither names nor ages the backups.
    SetClock([] { return QDateTime(QDate(2025, 6, 1), QTime(12, 0, 0)); });
    const QDateTime now = FixedTestTime();
    const QDir dir(BackupFolder());
    QVERIFY(dir.mkpath(QStringLiteral(".")));
    struct Existing
    {
        QString name;
        QDateTime written;
    };
    const QList<Existing> old{
        {QStringLiteral("read-20230518-134508.dat"), now.addDays(-BackupKeepDays).addSecs(-1)},
        {QStringLiteral("write-20220101-000000-3.dat"), QDateTime(QDate(2022, 1, 1), QTime(0, 0))}};
    const QList<Existing> kept{
        {QStringLiteral("read-20230518-134510.dat"), now.addDays(-BackupKeepDays).addSecs(1)},
        // Named by a clock set years back, but written yesterday.
        {QStringLiteral("write-20200101-000000.dat"), now.addDays(-1)},
        {QStringLiteral("notes.txt"), QDateTime(QDate(2020, 1, 1), QTime(0, 0))},
        {QStringLiteral("read-latest.dat"), QDateTime(QDate(2020, 1, 1), QTime(0, 0))}};
    for (const Existing &e : old + kept) {
        QFile f(dir.filePath(e.name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.setFileTime(e.written, QFileDevice::FileModificationTime));
    }

    // Two backups in the same second get distinct names.
    const TImageBytes image = FreshImage(ModelInfoOfBandCode(0xF4));
    const QString first = *SaveBackup(QStringLiteral("read"), image);
    const QString second = *SaveBackup(QStringLiteral("read"), image);
    QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("read-20240517-134509.dat"));
    QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("read-20240517-134509-2.dat"));
    QFile f(first);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), BuildDataFile(image));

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
    const QString folder = QDir::toNativeSeparators(blocker.fileName() + QStringLiteral("/tq6105"));
    QVERIFY2(error.startsWith(QStringLiteral("Cannot create the folder %1 for the backups: ").arg(folder)),
             qPrintable(error));
#ifdef Q_OS_UNIX
    QVERIFY2(error.endsWith(qt_error_string(ENOTDIR)), qPrintable(error));
#endif
}

QTEST_GUILESS_MAIN(TestLinkPorts)
#include "tst_linkports.moc"
