// The windows that list the ports, offscreen: the Communication Port dialog and the
// several-radios window follow the cables plugged in and pulled out, name their chips and
// explain a cable's trouble, in English and Chinese. Outside ctest, shots (TQ_SHOTS_DIR
// set) saves the Communication Port dialog in both languages as PNGs.

#include "CableTree.h"
#include "LinkTestSupport.h"
#include "gui/app/MainFrm.h"
#include "gui/link/SetPort.h"
#include "gui/link/WriteMany.h"
#include "lib/link/PortWatcher.h"
#include "lib/link/Ports.h"
#include "lib/session/SessionSettings.h"

#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// Long enough for a poll or two on a busy machine.
constexpr int Wait = 10000;

TPortInfo Usb(const char *port, quint16 vid, quint16 pid, const char *manufacturer = "")
{
    TPortInfo p{QString::fromLatin1(port), QStringLiteral("USB Serial")};
    p.Vid = vid;
    p.Pid = pid;
    p.Manufacturer = QString::fromLatin1(manufacturer);
    return p;
}

// A CH340, a PL2303 and a built-in UART.
QList<TPortInfo> ThreePorts()
{
    return {{QStringLiteral("ttyS0")},
            Usb("ttyUSB1", 0x1a86, 0x7523, "QinHeng Electronics"),
            Usb("ttyUSB0", 0x067b, 0x2303, "Prolific Technology Inc.")};
}

// The ports that the finder gives, changed by the test as a user plugs cables.
struct ChangingPorts
{
    explicit ChangingPorts(QList<TPortInfo> start) : present(std::move(start))
    {
        SetPortFinder([this] { return present; });
    }
    ~ChangingPorts() { SetPortFinder(nullptr); }
    QList<TPortInfo> present;
};

void UseLanguage(const LinkScratch &scratch, int index)
{
    const QString name = index ? QStringLiteral("Chinese") : QStringLiteral("English");
    QFile::remove(scratch.session.path(name + QStringLiteral(".Ini")));
    QVERIFY(QFile::copy(QString::fromUtf8(TQ_SHARE_DIR "/") + name + QStringLiteral(".Ini"),
                        scratch.session.path(name + QStringLiteral(".Ini"))));
    Session().SetLangIndex(index);
    Session().SetLangName(name);
}

QStringList ButtonTexts(const QDialog &dialog)
{
    QStringList texts;
    for (int n = 1; const auto *b = dialog.findChild<QRadioButton *>(QStringLiteral("cxDevice%1").arg(n));
         ++n)
        texts.append(b->text());
    return texts;
}

QRadioButton *ButtonOf(const QDialog &dialog, const QString &port)
{
    for (QRadioButton *b : dialog.findChildren<QRadioButton *>()) {
        if (b->property("port").toString() == port)
            return b;
    }
    return nullptr;
}

} // namespace

class TestCableWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The machine's own cables stay out of what the tests compare.
    void initTestCase() { qputenv("TQ6105_ROOT", emptyRoot.path().toLocal8Bit()); }
    void portDialogNamesChips_data();
    void portDialogNamesChips();
    void portDialogFollowsCables();
    void writeManyGreysPulledCable();
    void statusBarFollowsConfiguredCable();
    void shots();

private:
    QTemporaryDir emptyRoot;
};

void TestCableWindows::portDialogNamesChips_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("hint");
    QTest::newRow("English") << 0
                             << QStringList{QStringLiteral("ttyUSB0  (PL2303, Prolific Technology Inc.)"),
                                            QStringLiteral("ttyUSB1  (CH340, QinHeng Electronics)"),
                                            QStringLiteral("ttyS0  (built-in serial port)")}
                             << QStringLiteral("The braille display service (brltty) took the CH341 cable");
    QTest::newRow("Chinese") << 1
                             << QStringList{QStringLiteral("ttyUSB0  (PL2303, Prolific Technology Inc.)"),
                                            QStringLiteral("ttyUSB1  (CH340, QinHeng Electronics)"),
                                            QStringLiteral("ttyS0  (内置串口)")}
                             << QStringLiteral("盲文显示服务（brltty）占用了 CH341 数据线");
}

void TestCableWindows::portDialogNamesChips()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    QFETCH(QString, hint);
    LinkScratch scratch;
    UseLanguage(scratch, language);
    FakePorts ports(ThreePorts());
    // A second cable, a CH341, that the braille service took: not listed, but explained.
    CableTree root;
    root.AddDevice(QStringLiteral("1-4"), "1a86", "5523");
    root.AddBrailleRule();
    qputenv("TQ6105_ROOT", root.Root().toLocal8Bit());
    SetSessionPort(QStringLiteral("ttyUSB1"));
    TfSetPort dialog(nullptr, false);
    dialog.show();
    QCoreApplication::processEvents();
    qputenv("TQ6105_ROOT", emptyRoot.path().toLocal8Bit());
    QCOMPARE(ButtonTexts(dialog), texts);
    QVERIFY(ButtonOf(dialog, QStringLiteral("ttyUSB1"))->isChecked());
    const auto *hints = dialog.findChild<QLabel *>(QStringLiteral("lbCableHints"));
    QVERIFY(hints && hints->isVisible());
    QVERIFY2(hints->text().startsWith(hint), qPrintable(hints->text()));
}

void TestCableWindows::portDialogFollowsCables()
{
    LinkScratch scratch;
    ChangingPorts ports(ThreePorts());
    SetSessionPort(QStringLiteral("ttyUSB1"));
    QCOMPARE(TPortWatcher::Alive(), 0);
    {
        TfSetPort dialog(nullptr, false);
        dialog.show();
        QCoreApplication::processEvents();
        QCOMPARE(TPortWatcher::Alive(), 1);
        // It looks once a second, so that a cable plugged in shows within two seconds. (The
        // waits below are longer: a busy test machine is no fault of the dialog.)
        const auto *watcher = dialog.findChild<TPortWatcher *>();
        QVERIFY(watcher && watcher->Interval() > 0 && watcher->Interval() <= 1000);
        QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("lbCableHints"))->isVisible());

        // A cable plugged in appears in its place among the adapters; the keyboard stays on
        // the port checked.
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        ButtonOf(dialog, QStringLiteral("ttyUSB1"))->setFocus();
        ports.present.append(Usb("ttyUSB2", 0x10c4, 0xea60));
        QTRY_VERIFY_WITH_TIMEOUT(ButtonOf(dialog, QStringLiteral("ttyUSB2")), Wait);
        QCOMPARE(ButtonTexts(dialog).at(2), QStringLiteral("ttyUSB2  (CP210x)"));
        QVERIFY(ButtonOf(dialog, QStringLiteral("ttyUSB1"))->isChecked());
        QCOMPARE(dialog.focusWidget(), ButtonOf(dialog, QStringLiteral("ttyUSB1")));

        // The checked cable pulled out: it stays, checked and greyed out; another one goes.
        ports.present.removeIf(
            [](const TPortInfo &p) { return p.Port.startsWith(QStringLiteral("ttyUSB")); });
        QTRY_VERIFY_WITH_TIMEOUT(!ButtonOf(dialog, QStringLiteral("ttyUSB0")), Wait);
        QRadioButton *pulled = ButtonOf(dialog, QStringLiteral("ttyUSB1"));
        QVERIFY(pulled && pulled->isChecked() && !pulled->isEnabled());
        QCOMPARE(ButtonTexts(dialog),
                 (QStringList{QStringLiteral("ttyS0  (built-in serial port)"), QStringLiteral("ttyUSB1")}));

        // Back again, it is a cable to choose once more.
        ports.present = ThreePorts();
        QTRY_VERIFY_WITH_TIMEOUT(ButtonOf(dialog, QStringLiteral("ttyUSB0")), Wait);
        QVERIFY(ButtonOf(dialog, QStringLiteral("ttyUSB1"))->isEnabled());
        QVERIFY(ButtonOf(dialog, QStringLiteral("ttyUSB1"))->isChecked());
        QCOMPARE(ButtonTexts(dialog).size(), 3);

        // Nothing polls once the dialog is closed.
        dialog.reject();
        QCOMPARE(TPortWatcher::Alive(), 0);
    }
}

void TestCableWindows::writeManyGreysPulledCable()
{
    LinkScratch scratch;
    ChangingPorts ports({Usb("ttyUSB0", 0x1a86, 0x7523), Usb("ttyUSB1", 0x0403, 0x6001)});
    TfWriteMany window(scratch.document);
    window.show();
    auto *table = window.findChild<QTableWidget *>(QStringLiteral("tbRadios"));
    const auto rows = [table] {
        QStringList out;
        for (int r = 0; r < table->rowCount(); ++r)
            out.append(table->item(r, TfWriteMany::ColPort)->text());
        return out;
    };
    QCOMPARE(rows(), (QStringList{QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")}));
    QCOMPARE(table->item(0, TfWriteMany::ColPort)->toolTip(), QStringLiteral("ttyUSB0  (CH340)"));
    table->item(0, TfWriteMany::ColPort)->setCheckState(Qt::Checked);
    const QBrush normal = table->item(0, TfWriteMany::ColPort)->foreground();

    ports.present = {Usb("ttyUSB2", 0x067b, 0x2303)};
    QTRY_VERIFY_WITH_TIMEOUT(rows().contains(QStringLiteral("ttyUSB2")), Wait);
    QCOMPARE(rows(), (QStringList{QStringLiteral("ttyUSB2"), QStringLiteral("ttyUSB0")}));
    QTableWidgetItem *pulled = table->item(1, TfWriteMany::ColPort);
    QCOMPARE(pulled->checkState(), Qt::Checked);
    QCOMPARE(pulled->foreground().color(), window.palette().color(QPalette::Disabled, QPalette::Text));

    ports.present.append(Usb("ttyUSB0", 0x1a86, 0x7523));
    QTRY_COMPARE_WITH_TIMEOUT(rows(), (QStringList{QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB2")}),
                              Wait);
    QCOMPARE(table->item(0, TfWriteMany::ColPort)->checkState(), Qt::Checked);
    QCOMPARE(table->item(0, TfWriteMany::ColPort)->foreground(), normal);
}

void TestCableWindows::statusBarFollowsConfiguredCable()
{
    LinkScratch scratch;
    ChangingPorts ports({{QStringLiteral("ttyS0")}, Usb("ttyUSB1", 0x1a86, 0x7523)});
    SetSessionPort(QStringLiteral("ttyUSB0"));
    auto *main = new TfMainFrm;
    main->show();
    QCoreApplication::processEvents();
    const auto portPanel = [main] {
        return main->findChild<QLabel *>(QStringLiteral("MainBarPanel3"))->text();
    };
    // The configured cable is absent: the USB adapter stands in, not the built-in UART.
    QCOMPARE(portPanel(), QStringLiteral("Port: ttyUSB1"));

    // Its cable plugged in while the port dialog is open: the status bar goes back to it.
    {
        TfSetPort dialog(main, false);
        dialog.show();
        ports.present.append(Usb("ttyUSB0", 0x067b, 0x2303));
        QTRY_COMPARE_WITH_TIMEOUT(portPanel(), QStringLiteral("Port: ttyUSB0"), Wait);
        QCOMPARE(Session().ComPort(), QStringLiteral("ttyUSB0"));
        dialog.reject();
    }
    QCOMPARE(TPortWatcher::Alive(), 0);
    delete main;
}

void TestCableWindows::shots()
{
    const QString dir = qEnvironmentVariable("TQ_SHOTS_DIR");
    if (dir.isEmpty())
        QSKIP("TQ_SHOTS_DIR is not set");
    for (int language : {0, 1}) {
        LinkScratch scratch;
        UseLanguage(scratch, language);
        FakePorts ports(ThreePorts());
        CableTree root;
        root.AddDevice(QStringLiteral("1-4"), "1a86", "5523");
        root.AddBrailleRule();
        qputenv("TQ6105_ROOT", root.Root().toLocal8Bit());
        SetSessionPort(QStringLiteral("ttyUSB0"));
        TfSetPort dialog(nullptr, false);
        dialog.show();
        QTest::qWait(200);
        qputenv("TQ6105_ROOT", emptyRoot.path().toLocal8Bit());
        const QString file =
            QStringLiteral("%1/%2-communication-port.png").arg(dir, language ? "chinese" : "english");
        QVERIFY(dialog.grab().save(file));
        qInfo("%s", qPrintable(file));
    }
}

QTEST_MAIN(TestCableWindows)
#include "tst_cablewindows.moc"
