// Undo and redo in the real main window: every committed edit is one step named in the
// Edit menu, the image and the windows go back and forth, the modified flag follows the
// last save, and a new image starts a fresh history.

#include "GuiTestSupport.h"

#include "app/MainFrm.h"
#include "app/UndoHistory.h"
#include "channels/Channel.h"
#include "functions/SerialNumber.h"
#include "lang/SetLanguage.h"
#include "model/ImageEdit.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QUndoStack>

namespace {

// Stores one field of a channel as a window does.
void storeChannel(int n, int kind, const QString &text, const QString &step)
{
    TImageEdit edit(TImagePart::Channel, n, step);
    SetChannelField(n, kind, text);
}

void storeSerial(const QString &text)
{
    TImageEdit edit(TImagePart::Serial, 0, QStringLiteral("Serial Number"));
    WriteSerialNumber(text);
}

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init()
    {
        session = std::make_unique<GuiSession>();
        messages = std::make_unique<MsgRecorder>();
        files = std::make_unique<FileDialogScript>();
        win = new TfMainFrm;
        fMainFrm = win;
        win->show();
        QVERIFY(QTest::qWaitForWindowActive(win));
    }
    void cleanup()
    {
        delete win;
        win = nullptr;
        files.reset();
        messages.reset();
        session.reset();
    }

    void stepsAreNamedAndTakenBack()
    {
        QVERIFY(!action("nUndo")->isEnabled());
        QVERIFY(!action("nRedo")->isEnabled());
        const TImageBytes fresh = myAll->RadioImage;

        storeChannel(3, FieldRx, QStringLiteral("446.00625"), QStringLiteral("Channel 3 RX Frequency"));
        const TImageBytes one = myAll->RadioImage;
        storeChannel(3, FieldPower, QStringLiteral("0"), QStringLiteral("Channel 3 TX Power"));
        const TImageBytes two = myAll->RadioImage;
        QCOMPARE(action("nUndo")->text(), QStringLiteral("Undo Channel 3 TX Power"));
        QVERIFY(action("nUndo")->isEnabled());
        QVERIFY(!action("nRedo")->isEnabled());

        // The shortcuts: Ctrl+Z, then Ctrl+Y and Ctrl+Shift+Z.
        QTest::keyClick(win, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(myAll->RadioImage, one);
        QCOMPARE(action("nUndo")->text(), QStringLiteral("Undo Channel 3 RX Frequency"));
        QCOMPARE(action("nRedo")->text(), QStringLiteral("Redo Channel 3 TX Power"));
        QTest::keyClick(win, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(myAll->RadioImage, fresh);
        QVERIFY(!action("nUndo")->isEnabled());
        QCOMPARE(action("nUndo")->text(), QStringLiteral("Undo"));
        QTest::keyClick(win, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(myAll->RadioImage, one);
        QTest::keyClick(win, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(myAll->RadioImage, two);
        QVERIFY(!action("nRedo")->isEnabled());
        // The tree follows the channel whose step was put back.
        QCOMPARE(myAll->CurChannel, 3);

        // A new edit after an undo drops the steps that could have been made again.
        action("nUndo")->trigger();
        storeChannel(5, FieldRx, QStringLiteral("460.0"), QStringLiteral("Channel 5 RX Frequency"));
        QVERIFY(!action("nRedo")->isEnabled());
        QCOMPARE(win->UndoHistory()->Stack()->count(), 2);
    }

    // Keystrokes in the serial number are one step; typed back to its start they are none.
    void serialKeystrokesMerge()
    {
        const TImageBytes fresh = myAll->RadioImage;
        for (const QString &typed : {QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("ABC")})
            storeSerial(typed);
        QCOMPARE(win->UndoHistory()->Stack()->count(), 1);
        QCOMPARE(action("nUndo")->text(), QStringLiteral("Undo Serial Number"));
        action("nUndo")->trigger();
        QCOMPARE(myAll->RadioImage, fresh);
        QVERIFY(!myAll->Modified);

        // Another edit in between starts a new step.
        action("nRedo")->trigger();
        storeChannel(1, FieldRx, QStringLiteral("450.0"), QStringLiteral("Channel 1 RX Frequency"));
        storeSerial(QStringLiteral("ABCD"));
        QCOMPARE(win->UndoHistory()->Stack()->count(), 3);

        // After a save, typing the serial number back to its saved text leaves no step and
        // no change.
        files->answers = {session->path(QStringLiteral("serial.dat"))};
        win->RunCommand(CmdSave);
        storeSerial(QStringLiteral("ABCDE"));
        storeSerial(QStringLiteral("ABCD"));
        QCOMPARE(win->UndoHistory()->Stack()->count(), 3);
        QVERIFY(!myAll->Modified);
        QVERIFY(!win->isWindowModified());
    }

    // Back at the saved state the image counts as unchanged; one step away it does not.
    void modifiedFollowsTheSavedState()
    {
        storeChannel(1, FieldRx, QStringLiteral("450.0"), QStringLiteral("Channel 1 RX Frequency"));
        files->answers = {session->path(QStringLiteral("saved.dat"))};
        win->RunCommand(CmdSave);
        QVERIFY(!myAll->Modified);
        storeChannel(2, FieldRx, QStringLiteral("451.0"), QStringLiteral("Channel 2 RX Frequency"));
        QVERIFY(win->isWindowModified());

        const struct
        {
            const char *action;
            bool modified;
        } walk[] = {{"nUndo", false}, {"nUndo", true}, {"nRedo", false}, {"nRedo", true}, {"nUndo", false}};
        for (const auto &step : walk) {
            action(step.action)->trigger();
            QCOMPARE(myAll->Modified, step.modified);
            // The title's marker follows at once.
            QCOMPARE(win->isWindowModified(), step.modified);
        }
        // Leaving the saved state unchanged, no save question is asked on New.
        messages->clear();
        win->RunCommand(CmdNew);
        QVERIFY(messages->messages.isEmpty());
    }

    // New and Open put a new image in place: nothing of the old one can be undone.
    void newAndOpenClearTheHistory()
    {
        QVERIFY(WriteBytes(session->path(QStringLiteral("other.dat")), DataFileWithCode("6105", 244)));
        for (const int command : {int(CmdNew), int(CmdOpen)}) {
            storeChannel(1, FieldRx, QStringLiteral("450.0"), QStringLiteral("Channel 1 RX Frequency"));
            messages->defaultAnswer = MsgNo; // do not save
            files->answers = {session->path(QStringLiteral("other.dat"))};
            win->RunCommand(command);
            QCOMPARE(win->UndoHistory()->Stack()->count(), 0);
            QVERIFY(!action("nUndo")->isEnabled());
            QCOMPARE(action("nUndo")->text(), QStringLiteral("Undo"));
            QVERIFY(!win->isWindowModified());
        }
    }

    // A language change translates the items and keeps naming the step.
    void captionsFollowTheLanguage()
    {
        storeChannel(1, FieldRx, QStringLiteral("450.0"), QStringLiteral("Channel 1 RX Frequency"));
        chooseLanguage(1);
        QCOMPARE(action("nUndo")->text(), QStringLiteral("撤销 Channel 1 RX Frequency"));
        QCOMPARE(action("nRedo")->text(), QStringLiteral("重做"));
        action("nUndo")->trigger();
        QCOMPARE(action("nRedo")->text(), QStringLiteral("重做 Channel 1 RX Frequency"));
        chooseLanguage(0);
        QCOMPARE(action("nUndo")->text(), QStringLiteral("Undo"));
        QCOMPARE(action("nRedo")->text(), QStringLiteral("Redo Channel 1 RX Frequency"));
    }

private:
    void chooseLanguage(int index)
    {
        OnModal<TfSetLanguage>([index](TfSetLanguage *d) {
            d->findChild<QComboBox *>(QStringLiteral("cbLanguage"))->setCurrentIndex(index);
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        });
        win->RunCommand(CmdLanguage);
    }
    QAction *action(const char *name) const { return win->findChild<QAction *>(QLatin1String(name)); }

    std::unique_ptr<GuiSession> session;
    std::unique_ptr<MsgRecorder> messages;
    std::unique_ptr<FileDialogScript> files;
    TfMainFrm *win = nullptr;
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
