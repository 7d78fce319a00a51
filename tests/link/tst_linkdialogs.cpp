// The link dialogs, offscreen: the port choice, and the read and write dialogs over the
// simulated radio.

#include "LinkTestSupport.h"
#include "lib/session/SessionSettings.h"

#include "gui/link/ReadRadio.h"
#include "gui/link/SetPort.h"
#include "gui/link/WriteRadio.h"
#include "lib/link/DocumentLink.h"
#include "lib/link/Ports.h"
#include "lib/link/ReadSession.h"
#include "lib/link/WriteSession.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioImage.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Finds a descendant by object name; when none matches, it warns with the name and returns null,
// so a crash on the pointer later comes after a warning that names the missing widget.
template <class T> T *Child(QWidget *parent, const QString &name)
{
    T *child = parent->findChild<T *>(name);
    if (!child)
        qWarning("no %s", qPrintable(name));
    return child;
}

QRadioButton *Radio(QWidget *parent, const QString &name)
{
    // Child for radio buttons, the type most of the port-dialog checks look at.
    return Child<QRadioButton>(parent, name);
}

// Clicks near the left edge: a radio button takes clicks on its circle and text only.
void Click(QWidget *parent, const QString &name)
{
    QAbstractButton *button = Child<QAbstractButton>(parent, name);
    // x = 8 at half height lands on the circle; when the name is missing, Child's warning comes
    // before the null button is used here.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Shows the dialog and lets it open its port.
void ShowAndSettle(QDialog &dialog)
{
    // No timer is waited for: two rounds of event processing are all the dialog gets before the
    // checks, so the simulator must already be running.
    dialog.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A UHF radio with 0x42 in every channel byte.
QByteArray UhfMemory()
{
    // TRadioSim::MemorySize bytes, every one 0x42 at first.
    QByteArray memory(TRadioSim::MemorySize, char(0x42));
    // The byte at 0x145 becomes 0xF4, the same value writeDialog hands to FreshDocument.
    memory[0x145] = char(0xF4);
    return memory;
}

void WriteLanguageFile(const LinkScratch &scratch, const QByteArray &text)
{
    // The file goes into the session folder as English.Ini, and the session is set to language 1
    // named English, so dialogs built after this take their captions from text.
    QFile f(scratch.session.path(QStringLiteral("English.Ini")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    Session().SetLangIndex(1);
    Session().SetLangName(QStringLiteral("English"));
}

} // namespace

// Each test builds its own LinkScratch and, where it needs them, its own FakePorts or SimRadio, so
// the port list, session settings and simulated radio belong to one test only.
class TestLinkDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setPortDevices_data();
    void setPortDevices();
    void setPortNumbered_data();
    void setPortNumbered();
    void readDialog();
    void readDialogPortMissingTranslated();
    void writeDialog();
    void backupFailureShown();
};

void TestLinkDialogs::setPortDevices_data()
{
    // before is the session port when the dialog opens, action is what the test does, and after is
    // the port the session holds once the dialog closes.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("after");
    QTest::newRow("an absent port stays checked and is kept")
        << QStringLiteral("ttyACM3") << QStringLiteral("ok") << QStringLiteral("ttyACM3");
    // The full path /dev/ttyUSB0 matches the listed ttyUSB0, so cxDevice1 is checked at first;
    // clicking cxDevice2 then stores ttyS0.
    QTest::newRow("a listed device is chosen")
        << QStringLiteral("/dev/ttyUSB0") << QStringLiteral("cxDevice2") << QStringLiteral("ttyS0");
    // Typing into ePath checks cxPath, and OK stores the text as typed.
    QTest::newRow("a typed path is chosen")
        << QStringLiteral("ttyUSB0") << QStringLiteral("type") << QStringLiteral("/dev/pts/7");
    // This row also clicks cxDevice2 before Cancel, so the check shows the click is thrown away.
    QTest::newRow("cancel changes nothing")
        << QStringLiteral("ttyUSB0") << QStringLiteral("cancel") << QStringLiteral("ttyUSB0");
}

void TestLinkDialogs::setPortDevices()
{
    QFETCH(QString, before);
    QFETCH(QString, action);
    QFETCH(QString, after);
    LinkScratch scratch;
    // Two ports; ttyS0 has no description, and the dialog shows it as a built-in serial port.
    FakePorts ports(
        {{QStringLiteral("ttyUSB0"), QStringLiteral("USB Serial")}, {QStringLiteral("ttyS0"), QString()}});
    SetSessionPort(before);

    // With false the dialog lists devices by name and hides the numbered buttons; setPortNumbered
    // passes true.
    TfSetPort dialog(nullptr, false);
    ShowAndSettle(dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Communication Port"));
    QCOMPARE(Radio(&dialog, QStringLiteral("cxDevice1"))->text(), QStringLiteral("ttyUSB0  (USB Serial)"));
    QCOMPARE(Radio(&dialog, QStringLiteral("cxDevice2"))->text(),
             QStringLiteral("ttyS0  (built-in serial port)"));
    QVERIFY(!Radio(&dialog, QStringLiteral("cxPort1"))->isVisible());
    // A session port that is not listed gets a third button of its own, checked but disabled, so
    // OK keeps it.
    if (before == QStringLiteral("ttyACM3")) {
        QRadioButton *absent = Radio(&dialog, QStringLiteral("cxDevice3"));
        QCOMPARE(absent->text(), before);
        QVERIFY(absent->isChecked());
        QVERIFY(!absent->isEnabled());
    } else {
        QVERIFY(Radio(&dialog, QStringLiteral("cxDevice1"))->isChecked());
        // When the port is listed, no extra button exists.
        QVERIFY(!dialog.findChild<QRadioButton *>(QStringLiteral("cxDevice3")));
    }

    if (action == QStringLiteral("type")) {
        QTest::keyClicks(Child<QLineEdit>(&dialog, QStringLiteral("ePath")), after);
        QVERIFY(Radio(&dialog, QStringLiteral("cxPath"))->isChecked());
    } else if (action != QStringLiteral("ok")) {
        Click(&dialog, QStringLiteral("cxDevice2"));
    }
    Click(&dialog,
          action == QStringLiteral("cancel") ? QStringLiteral("btnCancel") : QStringLiteral("btnOk"));
    // Cancel rejects and OK accepts; the session port is checked after either one.
    QCOMPARE(dialog.result(),
             action == QStringLiteral("cancel") ? int(QDialog::Rejected) : int(QDialog::Accepted));
    QCOMPARE(Session().ComPort(), after);
}

void TestLinkDialogs::setPortNumbered_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("click");
    QTest::addColumn<QString>("after");
    // COM7 is not in FakePorts, so its button is disabled yet checked, and OK with no click keeps
    // COM7.
    QTest::newRow("an absent COM7 is checked, greyed and kept")
        << QStringLiteral("COM7") << 0 << QStringLiteral("COM7");
    // Lowercase com7 still checks button 7, and clicking 3 stores COM3 in capitals.
    QTest::newRow("a present port is chosen") << QStringLiteral("com7") << 3 << QStringLiteral("COM3");
    // A name without a number checks no button and survives OK unchanged.
    QTest::newRow("a port text without a number is kept")
        << QStringLiteral("ttyUSB0") << 0 << QStringLiteral("ttyUSB0");
}

void TestLinkDialogs::setPortNumbered()
{
    QFETCH(QString, before);
    QFETCH(int, click);
    QFETCH(QString, after);
    LinkScratch scratch;
    // The file gives the dialog caption and a button prefix; the quotes keep the trailing space,
    // so button 12 reads "Port 12".
    WriteLanguageFile(scratch, "[fSetPort]\nfSetPort.Caption=Schnittstelle\nlbName.Caption=\"Port \"\n");
    // COM3 is present, COM25 too but beyond the twenty; a port in use is not listed at all.
    FakePorts ports({{QStringLiteral("COM3"), QString()}, {QStringLiteral("COM25"), QString()}});
    SetSessionPort(before);

    TfSetPort dialog(nullptr, true);
    ShowAndSettle(dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Schnittstelle"));
    // The group box takes the dialog caption as well.
    QCOMPARE(Child<QGroupBox>(&dialog, QStringLiteral("cxPort"))->title(), QStringLiteral("Schnittstelle"));
    QCOMPARE(Radio(&dialog, QStringLiteral("cxPort12"))->text(), QStringLiteral("Port 12"));
    // Of the twenty buttons only COM3's is enabled, and button 7 is checked for the two rows whose
    // port starts with com in either case.
    for (int n = 1; n <= 20; ++n) {
        QRadioButton *button = Radio(&dialog, QStringLiteral("cxPort%1").arg(n));
        QCOMPARE(button->isEnabled(), n == 3);
        QCOMPARE(button->isChecked(),
                 n == 7 && before.startsWith(QStringLiteral("com"), Qt::CaseInsensitive));
    }
    // click 0 means OK without choosing a button.
    if (click > 0)
        Click(&dialog, QStringLiteral("cxPort%1").arg(click));
    Click(&dialog, QStringLiteral("btnOk"));
    QCOMPARE(Session().ComPort(), after);
}

void TestLinkDialogs::readDialog()
{
    LinkScratch scratch;
    SimRadio sim(scratch);
    sim.radio.SetMemory(UhfMemory());
    QVERIFY(sim.start());
    // Marked unmodified so that the check at the end shows the read changed the document.
    scratch.document.SetModified(false);

    TfReadRadio dialog;
    // Connects the dialog's session to scratch.document, so the read lands there.
    ReadIntoDocument(*dialog.Session(), scratch.document);
    QSignalSpy finished(&dialog, &QDialog::finished);
    ShowAndSettle(dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Read Data from Radio"));
    auto *bar = Child<QProgressBar>(&dialog, QStringLiteral("pBar"));
    // The bar's maximum is 44 before the read starts, and the bar ends at that value.
    QCOMPARE(bar->maximum(), 44);
    // Showing the dialog is enough to open the port; OK only starts the read.
    QVERIFY(dialog.Session()->Port()->IsOpen());

    Click(&dialog, QStringLiteral("btnOk"));
    QVERIFY(WaitForCount(finished, 1, 5000)); // closes itself after a completed read
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    QVERIFY(dialog.ReadDone());
    QCOMPARE(bar->value(), 44);
    QCOMPARE(scratch.messages.texts(), QStringList{QStringLiteral("Reading completed.")});
    // 0x100 is one of the channel bytes, 0x42 in UhfMemory, so the image came from the radio.
    QCOMPARE(int(scratch.document.Image()[0x100]), 0x42);
    QVERIFY(scratch.document.Modified());
    // The port is closed once the dialog has finished.
    QVERIFY(!dialog.Session()->Port()->IsOpen());
}

void TestLinkDialogs::readDialogPortMissingTranslated()
{
    LinkScratch scratch;
    WriteLanguageFile(scratch, "[fReadRadio]\nfReadRadio.Caption=Lesen\nbtnOk.Caption=&Los\n");
    // A path in the scratch folder that does not exist.
    SetSessionPort(scratch.session.path(QStringLiteral("no-such-port")));

    TfReadRadio dialog;
    QSignalSpy finished(&dialog, &QDialog::finished);
    ShowAndSettle(dialog);
    // The captions come from the language file, while the error text stays in English because the
    // file gives none for it.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Lesen"));
    QCOMPARE(Child<QPushButton>(&dialog, QStringLiteral("btnOk"))->text(), QStringLiteral("&Los"));
    QCOMPARE(scratch.messages.texts().size(), 1);
    // Exactly one message, the port error, and its text goes on after the line break.
    QVERIFY(
        scratch.messages.texts().first().startsWith(QStringLiteral("Cannot open the communication port.\n")));
    QVERIFY(WaitForCount(finished, 1, 1000)); // closes 300 ms later
    // The dialog closed without a read.
    QVERIFY(!dialog.ReadDone());
}

void TestLinkDialogs::writeDialog()
{
    LinkScratch scratch;
    SimRadio sim(scratch);
    QVERIFY(sim.start());
    // A fresh document made with 0xF4; the write below must put its exchanged bytes into the
    // simulator.
    FreshDocument(scratch.document, 0xF4);

    TfWriteRadio dialog(scratch.document);
    QSignalSpy finished(&dialog, &QDialog::finished);
    // SessionEnded, not finished, marks the end of a write, because the dialog stays open
    // afterwards.
    QSignalSpy ended(dialog.Session(), &TLinkSession::SessionEnded);
    ShowAndSettle(dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Write Data to Radio"));
    auto *ok = Child<QPushButton>(&dialog, QStringLiteral("btnOk"));
    Click(&dialog, QStringLiteral("btnOk"));
    QVERIFY(WaitForCount(ended, 1, 5000));
    QCOMPARE(scratch.messages.texts(), QStringList{QStringLiteral("Writing completed.")});
    // Ready for the next radio.
    QVERIFY(ok->isEnabled());
    // After a write the bar is back at 0 and OK is enabled again, while the dialog stays shown.
    QCOMPARE(Child<QProgressBar>(&dialog, QStringLiteral("pBar"))->value(), 0);
    QVERIFY(dialog.isVisible());
    QCOMPARE(sim.radio.Memory().left(RadioExchangeSize),
             ImageBytes(scratch.document).left(RadioExchangeSize));

    Click(&dialog, QStringLiteral("btnCancel"));
    // Cancel is what closes the dialog, and the port with it.
    QCOMPARE(finished.count(), 1);
    QVERIFY(!dialog.Session()->Port()->IsOpen());
}

void TestLinkDialogs::backupFailureShown()
{
    LinkScratch scratch;
    SimRadio sim(scratch);
    sim.radio.SetMemory(UhfMemory());
    QVERIFY(sim.start());
    // A file stands where the backups folder should go.
    const QString blocker = scratch.session.path(QStringLiteral("blocker"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The backups folder would have to be made inside a plain file, which cannot work.
    SetBackupFolder(blocker + QStringLiteral("/backups"));

    // The read reaches the image all the same, and the user learns that no backup was kept.
    {
        TfReadRadio dialog;
        ReadIntoDocument(*dialog.Session(), scratch.document);
        QSignalSpy finished(&dialog, &QDialog::finished);
        ShowAndSettle(dialog);
        Click(&dialog, QStringLiteral("btnOk"));
        QVERIFY(WaitForCount(finished, 1, 5000));
        QVERIFY(dialog.ReadDone());
        const QStringList texts = scratch.messages.texts();
        // Two messages: the success, then one naming the blocker path with native separators.
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.first(), QStringLiteral("Reading completed."));
        QVERIFY2(texts.last().contains(QDir::toNativeSeparators(blocker)), qPrintable(texts.last()));
    }

    // The write goes on and shows the reason in its dialog.
    scratch.messages.clear();
    TfWriteRadio dialog(scratch.document);
    QSignalSpy ended(dialog.Session(), &TLinkSession::SessionEnded);
    ShowAndSettle(dialog);
    auto *label = Child<QLabel>(&dialog, QStringLiteral("lbBackup"));
    // The backup label stays hidden until a backup has failed.
    QVERIFY(!label->isVisible());
    Click(&dialog, QStringLiteral("btnOk"));
    QVERIFY(WaitForCount(ended, 1, 5000));
    // SessionEnded carries true even though the backup failed.
    QCOMPARE(ended.at(0).at(0).toBool(), true);
    // Only the success message appears; the backup failure goes to lbBackup instead of a message.
    QCOMPARE(scratch.messages.texts(), QStringList{QStringLiteral("Writing completed.")});
    QVERIFY(label->isVisible());
    QVERIFY2(label->text().contains(QDir::toNativeSeparators(blocker)), qPrintable(label->text()));
}

// QTEST_MAIN rather than the guiless form used for the CLI tests, because the dialogs need
// widgets.
QTEST_MAIN(TestLinkDialogs)
#include "tst_linkdialogs.moc"
