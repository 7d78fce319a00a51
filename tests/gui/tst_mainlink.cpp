// Reading and writing a radio from the main window's menu, against the simulated radio
// on a pseudo-terminal, and choosing the port from the menu.

#include "GuiTestSupport.h"
#include "lib/session/SessionSettings.h"

#include "sim/RadioSim.h"

#include "gui/app/MainFrm.h"
#include "gui/app/UndoHistory.h"
#include "gui/link/ReadRadio.h"
#include "gui/link/SetPort.h"
#include "gui/link/WriteRadio.h"
#include "lib/channels/Channel.h"
#include "lib/file/Document.h"
#include "lib/link/Backups.h"
#include "lib/link/LinkSession.h"
#include "lib/link/WriteSession.h"
#include "lib/model/ImageEdit.h"
#include "lib/model/ImageMap.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioImage.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTreeWidget>
#include <QUndoStack>

namespace {

QByteArray imageBytes(const TImageBytes &image)
{
    return QByteArray(reinterpret_cast<const char *>(image.data()), RadioImageSize);
}

void click(QWidget *dialog, const char *name)
{
    QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
}

} // namespace

class TestMainLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init()
    {
        session = std::make_unique<GuiSession>();
        SetBackupFolder(session->path(QStringLiteral("backups")));
        // The link's pauses (up to 2.5 s) shrink to a few milliseconds.
        SetPauseFunction([](int ms) { QThread::msleep(ulong(std::min(ms, 2))); });
        messages = std::make_unique<MsgRecorder>();
        files = std::make_unique<FileDialogScript>();

        QString error;
        radio = std::make_unique<TRadioSim>();
        radio->SetBaud(0);
        const QString link = session->path(QStringLiteral("radio"));
        QVERIFY2(radio->Open(&error) && radio->SetLink(link, &error), qPrintable(error));
        radio->Start();

        win = new TfMainFrm;
        win->SetPortOverride(link);
        win->show();
    }

    void cleanup()
    {
        delete win;
        win = nullptr;
        radio.reset();
        files.reset();
        messages.reset();
        SetPauseFunction(nullptr);
        SetBackupFolder(QString());
        session.reset();
    }

    void readFromTheMenu()
    {
        // A VHF radio with something in its channel memory.
        TImageBytes vhf = FreshImage(ModelInfoOfBandCode(240));
        vhf[0x000] = 0x25;
        vhf[0x001] = 0x50;
        vhf[0x002] = 0x61;
        vhf[0x003] = 0x01;
        radio->SetModelCode("5105");
        radio->SetMemory(imageBytes(vhf));
        const QByteArray inRadio = imageBytes(vhf).left(RadioExchangeSize);

        // The program starts over with a UHF image in a file.
        doc().SetModel(ModelInfoOfBandCode(244));
        files->answers = {session->path(QStringLiteral("before.dat"))};
        win->RunCommand(CmdNew);
        win->RunCommand(CmdSave);
        QVERIFY(!doc().FileName().isEmpty());
        QCOMPARE(doc().Model().ModelCode, QStringLiteral("6105"));

        OnModal<TfReadRadio>([](TfReadRadio *d) { click(d, "btnOk"); });
        win->findChild<QAction *>(QStringLiteral("nRead"))->trigger();

        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Reading completed.")});
        // The channels as the radio holds them (the settings after them are normalised).
        QCOMPARE(imageBytes(doc().Image()).left(0x120), inRadio.left(0x120));
        QCOMPARE(doc().Image()[0x145], uint8_t(240));
        QCOMPARE(doc().Model().ModelCode, QStringLiteral("5105"));
        QVERIFY(doc().Modified());
        QVERIFY(win->isWindowModified());
        // The views: no file, the radio's model and band, the tree rebuilt.
        QVERIFY(doc().FileName().isEmpty());
        QCOMPARE(win->windowTitle(), QStringLiteral("TQ-6105s[*]"));
        QCOMPARE(panel(4), QStringLiteral("TQ-6105s(VHF)"));
        QCOMPARE(panel(5), QStringLiteral("150 - 174MHz"));
        auto *tree = win->findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"));
        QCOMPARE(tree->topLevelItem(0)->child(1)->childCount(), 16);
    }

    void writeFromTheMenu()
    {
        {
            // A channel and an old stamp, as a file could hold them.
            const TImageReplacement fixture(doc());
            doc().Bytes()[0x010] = 0x46;
            doc().Bytes()[0x011] = 0x62;
            doc().Bytes()[0x012] = 0x45;
            doc().Bytes()[0x013] = 0x00;
            WriteStamp(doc().Bytes(), QStringLiteral("2000-01-02 03:04:05"));
        }
        doc().SetModified(true);
        // An open Radio Information window shows the stamp the write renews.
        win->RunCommand(CmdInfoMsg);
        const QWidget *stamp =
            win->EditorWindow(CmdInfoMsg)->findChild<QWidget *>(QStringLiteral("cxRadioTime"));
        QCOMPARE(stamp->property("text").toString(), QStringLiteral("2000-01-02 03:04:05"));

        OnModal<TfWriteRadio>([](TfWriteRadio *d) {
            // The dialog stays open for the next radio; close it once this one is done.
            QObject::connect(d->Session(), &TLinkSession::SessionEnded, d, [d] { click(d, "btnCancel"); });
            click(d, "btnOk");
        });
        win->findChild<QAction *>(QStringLiteral("tbWrite"))->trigger();

        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Writing completed.")});
        QCOMPARE(radio->Memory().left(RadioExchangeSize), imageBytes(doc().Image()).left(RadioExchangeSize));
        QCOMPARE(uint8_t(radio->Memory().at(0x010)), uint8_t(0x46));
        QVERIFY(doc().Modified());
        QVERIFY(StampText(doc().Image()) != QStringLiteral("2000-01-02 03:04:05"));
        QCOMPARE(stamp->property("text").toString(), StampText(doc().Image()));
    }

    // A read replaces the image, so nothing before it can be undone; a write is no step
    // and an undo after it keeps the stamp the write put in the image.
    void readAndWriteAndTheUndoHistory()
    {
        const auto edit = [this] {
            TImageEdit e(doc(), TImagePart::Channel, 1, QStringLiteral("Channel 1 RX Frequency"));
            SetChannelField(doc(), 1, FieldRx, QStringLiteral("455.00000"));
        };
        QUndoStack *steps = win->UndoHistory()->Stack();
        edit();
        radio->SetModelCode("6105");
        OnModal<TfReadRadio>([](TfReadRadio *d) { click(d, "btnOk"); });
        win->RunCommand(CmdRead);
        QCOMPARE(steps->count(), 0);

        edit();
        const QByteArray readStamp = imageBytes(doc().Image()).mid(StampAddress, StampLength);
        OnModal<TfWriteRadio>([](TfWriteRadio *d) {
            QObject::connect(d->Session(), &TLinkSession::SessionEnded, d, [d] { click(d, "btnCancel"); });
            click(d, "btnOk");
        });
        win->RunCommand(CmdWrite);
        QCOMPARE(messages->texts().last(), QStringLiteral("Writing completed."));
        QCOMPARE(steps->count(), 1);
        const QByteArray stamp = imageBytes(doc().Image()).mid(StampAddress, StampLength);
        QVERIFY(stamp != readStamp);
        win->RunCommand(CmdUndo);
        QVERIFY(!DecodeChannel(doc().Image(), 1) || DecodeChannel(doc().Image(), 1)->rx != 455.0);
        QCOMPARE(imageBytes(doc().Image()).mid(StampAddress, StampLength), stamp);
        // What came from the radio was never saved: the image stays modified.
        QVERIFY(doc().Modified());
    }

    void portFromTheMenu()
    {
        const QString typed = session->path(QStringLiteral("other-radio"));
        OnModal<TfSetPort>([typed](TfSetPort *d) {
            auto *path = d->findChild<QLineEdit *>(QStringLiteral("ePath"));
            path->clear();
            QTest::keyClicks(path, typed);
            click(d, "btnOk");
        });
        win->findChild<QAction *>(QStringLiteral("nPort"))->trigger();
        QCOMPARE(Session().ComPort(), typed);
        QCOMPARE(panel(3), QStringLiteral("Port: ") + typed);

        // A port the user chose is kept, unlike one given for this run only.
        QVERIFY(win->close());
        TIniFile ini;
        ini.Load(session->path(QStringLiteral("SysInfo.Ini")));
        QCOMPARE(ini.Value(QStringLiteral("SysInfo"), QStringLiteral("Com"), QString()), typed);
    }

private:
    TRadioDocument &doc() const { return win->Document(); }
    QString panel(int i) const
    {
        return win->findChild<QLabel *>(QStringLiteral("MainBarPanel%1").arg(i))->text();
    }

    std::unique_ptr<GuiSession> session;
    std::unique_ptr<MsgRecorder> messages;
    std::unique_ptr<FileDialogScript> files;
    std::unique_ptr<TRadioSim> radio;
    TfMainFrm *win = nullptr;
};

QTEST_MAIN(TestMainLink)
#include "tst_mainlink.moc"
