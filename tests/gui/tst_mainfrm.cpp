// The main window driven as a user drives it: start-up, file commands, exit, model
// dialog, language change, About box and help.

#include "ChannelGridDriver.h"
#include "GuiTestSupport.h"
#include "lib/model/ImageEdit.h"
#include "lib/session/SessionSettings.h"

#include "gui/app/FrmAbout.h"
#include "gui/app/MainFrm.h"
#include "gui/lang/SetLanguage.h"
#include "gui/link/WriteRadio.h"
#include "gui/model/Model.h"
#include "lib/channels/Channel.h"
#include "lib/channels/ChannelColumns.h"
#include "lib/file/DataFile.h"
#include "lib/file/Document.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioImage.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QShortcutEvent>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Receives the URLs the help command asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Registering this object for the "file" scheme makes QDesktopServices::openUrl hand every
    // local-file URL to the slot named "open" instead of launching a viewer; the name is looked up
    // at run time, so it must match the slot declared below.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Unregistering on destruction restores normal file opening for later tests, even when a
    // failed QCOMPARE leaves the test function early.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // URLs in the order they arrived; the help test checks both the count and the position of
    // each.
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

// Takes every shortcut event before its receiver, so that no command runs, and records
// the action each one was for, marked when Qt found the key claimed twice.
class ShortcutCatcher : public QObject
{
public:
    // An application-wide filter sees each event before its receiver, so shortcut events sent to
    // any action pass through eventFilter first.
    ShortcutCatcher() { qApp->installEventFilter(this); }
    ~ShortcutCatcher() override { qApp->removeEventFilter(this); }
    QStringList reached;

protected:
    // Returning true for a Shortcut event swallows it, so the action never triggers and no dialog
    // or file command runs; all other events go on with false.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        // Qt marks the event ambiguous when more than one shortcut claims the key; the prefix
        // makes the recorded entry differ from the bare action name the test expects, so the clash
        // is reported.
        const bool twice = static_cast<QShortcutEvent *>(event)->isAmbiguous();
        reached << (twice ? QStringLiteral("ambiguous: ") : QString()) + watched->objectName();
        return true;
    }
};

// The caption without Qt's modified marker.
QString caption(const QWidget *w)
{
    // Qt shows "[*]" in a title only while the window is modified, so removing it lets captions be
    // compared whatever the modified state is.
    return w->windowTitle().remove(QStringLiteral("[*]"));
}

} // namespace

// Each test gets a new session, message recorder, file-dialog script and main window from init();
// messages->answers and files->answers are queues of scripted replies, consumed in order, and
// asked or messages record what the window requested.
class TestMainFrm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Closing the main window is part of several tests; with quit-on-last-window-closed left on,
    // that close would make the application quit while later tests still need its event loop.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    // Runs before every test: an English session (language index 0) with the default port and a
    // shown main window; tests that need another start call cleanup() and start() themselves.
    void init() { start(0); }
    // The window is deleted first, then the recorders, then the session, the reverse of the order
    // start() creates them; win is set to nullptr so the framework's own cleanup after a test that
    // already called cleanup() deletes nothing twice.
    void cleanup()
    {
        delete win;
        win = nullptr;
        files.reset();
        messages.reset();
        session.reset();
    }

    void startUpState()
    {
        // The caption is just the radio name until a file name is known; the save and open tests
        // expect the name followed by the path in brackets.
        QCOMPARE(caption(win), QStringLiteral("TQ-6105s"));
        QVERIFY(!win->isWindowModified());
        QVERIFY(!doc().Modified());
        QVERIFY(doc().FileName().isEmpty());
        QCOMPARE(doc().CurrentChannel(), 1);
        QCOMPARE(doc().Model().ModelCode, QStringLiteral("6105"));
        QCOMPARE(doc().Model().BandText, QStringLiteral("450 - 470MHz"));
        QCOMPARE(doc().Model().BandMinFreq, 450.0);
        QCOMPARE(doc().Model().BandMaxFreq, 470.0);
        // The start-up image holds 244 at offset 0x145; the model dialog test expects this same
        // value in a file saved before a band change and 240 in the image made after it.
        QCOMPARE(doc().Image()[0x145], uint8_t(244));

        // The tree: root, five groups, sixteen channel nodes under the second group.
        auto *tree = win->findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"));
        // The tree has a single top-level item; every group and channel node below hangs from it.
        QTreeWidgetItem *root = tree->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("TQ-6105s"));
        // The root is the current item at start; treeDoubleClick depends on this, since only the
        // current node reacts to a double-click.
        QCOMPARE(tree->currentItem(), root);
        QStringList groups;
        for (int i = 0; i < root->childCount(); ++i)
            groups << root->child(i)->text(0);
        QCOMPARE(groups, (QStringList{"Radio Information", "Channel Information", "Key Function",
                                      "VOX Function", "Optional Function"}));
        // Index 1 is "Channel Information" in the group order checked above, so its children are
        // the channel nodes.
        QTreeWidgetItem *channels = root->child(1);
        // Sixteen channel nodes, numbered from 1 in their text: child(0) is "Channel 1" and
        // child(15) is "Channel 16".
        QCOMPARE(channels->childCount(), 16);
        QCOMPARE(channels->child(0)->text(0), QStringLiteral("Channel 1"));
        QCOMPARE(channels->child(15)->text(0), QStringLiteral("Channel 16"));
        QVERIFY(channels->isExpanded());
        QCOMPARE(win->findChild<QWidget *>(QStringLiteral("pTree"))->width(), 185);

        // Status bar: empty, date, time, port, model, band, empty.
        QCOMPARE(panel(0), QString());
        // Panels 1 and 2 are compared with one fixed date and time, so this passes only when the
        // window shows exactly that moment; the header of the file saved in the model dialog test
        // carries the same moment.
        QCOMPARE(panel(1), QStringLiteral("2024/05/17"));
        QCOMPARE(panel(2), QStringLiteral("13:45:09"));
        // The port panel is built from the session's current port, so it follows the start-up port
        // check and a port override; its prefix is translated with the rest of the window.
        QCOMPARE(panel(3), QStringLiteral("Port: ") + Session().ComPort());
        QCOMPARE(panel(4), QStringLiteral("TQ-6105s(UHF)"));
        QCOMPARE(panel(5), QStringLiteral("450 - 470MHz"));
        QCOMPARE(panel(6), QString());
    }

    // Four start-up port checks: a configured port that is not present is replaced by the first
    // present one, a present one is kept, a present one written as a path is kept as written, and
    // with nothing present the configured name stays.
    void portCheckAtStartUp_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("used");
        const QStringList two = {QStringLiteral("ttyUSB3"), QStringLiteral("ttyUSB4")};
        QTest::newRow("missing: the first present") << "ttyUSB9" << two << "ttyUSB3";
        QTest::newRow("present") << "ttyUSB4" << two << "ttyUSB4";
        // "/dev/ttyUSB4" counts as the present "ttyUSB4" and is used as written, path included,
        // not shortened to the listed name.
        QTest::newRow("present, as a path") << "/dev/ttyUSB4" << two << "/dev/ttyUSB4";
        QTest::newRow("none present: kept") << "ttyUSB9" << QStringList() << "ttyUSB9";
    }
    void portCheckAtStartUp()
    {
        QFETCH(QString, configured);
        QFETCH(QStringList, present);
        QFETCH(QString, used);
        // The window init() built is discarded so start() can build one that runs the port check
        // with this row's configured port and port list.
        cleanup();
        start(0, configured, present);
        // The chosen port lands in the session and in the status bar panel alike.
        QCOMPARE(Session().ComPort(), used);
        QCOMPARE(panel(3), QStringLiteral("Port: ") + used);
    }

    void menusAsDesigned()
    {
        // Menus are reached through the menu bar's actions in order; each top-level action carries
        // its menu.
        auto *bar = win->findChild<QMenuBar *>(QStringLiteral("MainMenu"));
        QStringList titles;
        for (QAction *a : bar->actions())
            titles << a->text();
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Program", "&Setup", "&View", "&Help"}));

        // Captions, shortcuts and separators ("-") of every menu.
        const QList<QStringList> expected = {
            {"&New Ctrl+N", "&Open Ctrl+O", "&Save Ctrl+S", "Save &As Ctrl+A", "-", "&Import Channels...",
             "&Export Channels...", "Compare with &File...", "-", "&Print Ctrl+P", "Print Pre&view Ctrl+V",
             "-", "&Clear List", "-", "E&xit Ctrl+X"},
            {"C&hannel Information", "&Channel Edit", "-", "&Key Function", "&VOX Function",
             "&Optional Function", "Radio &Information", "-", "&Undo Ctrl+Z", "&Redo Ctrl+Y", "-",
             "Cop&y Channels", "Cu&t Channels", "&Paste Channels", "&Delete Channels"},
            {"&Read from Radio Ctrl+R", "&Write to Radio Ctrl+W", "Write to &Several Radios...", "-",
             "&Verify Radio"},
            {"&Model Information", "-", "&Communication Port", "&Language File Setup"},
            {"Tree &View", "-", "&Toolbar", "&Status Bar"},
            {"&Help Topics", "-", "&About..."},
        };
        // Menu m is paired with row m of the expected table by position, so adding or reordering a
        // menu shifts every row after it.
        for (int m = 0; m < expected.size(); ++m) {
            QStringList items;
            for (QAction *a : bar->actions().at(m)->menu()->actions()) {
                if (a->isSeparator())
                    items << QStringLiteral("-");
                else
                    items << (a->text() + u' ' + a->shortcut().toString()).trimmed();
            }
            QCOMPARE(items, expected.at(m));
        }
        // nCool and nBar are checkable and start checked; viewToggles shows that they control the
        // toolbar and the status bar.
        QVERIFY(action("nCool")->isChecked());
        QVERIFY(action("nBar")->isChecked());

        QStringList hints;
        for (QAction *a : win->findChild<QToolBar *>(QStringLiteral("tbar"))->actions())
            hints << (a->isSeparator() ? QStringLiteral("-") : a->toolTip());
        // The toolbar is checked by tooltips, with "-" for each separator, because its buttons
        // show icons rather than captions.
        QCOMPARE(hints, (QStringList{"New", "Open", "Save", "-", "Print", "-", "Read from Radio",
                                     "Write to Radio", "-", "Help"}));
    }

    void viewToggles()
    {
        auto *toolbar = win->findChild<QToolBar *>(QStringLiteral("tbar"));
        // Each trigger flips the check mark and the toolbar's visibility together: the first hides
        // it, the second shows it again.
        action("nCool")->trigger();
        QVERIFY(toolbar->isHidden());
        QVERIFY(!action("nCool")->isChecked());
        action("nCool")->trigger();
        QVERIFY(!toolbar->isHidden());
        QVERIFY(action("nCool")->isChecked());

        action("nBar")->trigger();
        // The status bar is only hidden here; the window is deleted at cleanup, so nothing needs
        // it shown again.
        QVERIFY(win->findChild<QStatusBar *>(QStringLiteral("MainBar"))->isHidden());

        auto *tree = win->findChild<QWidget *>(QStringLiteral("pTree"));
        // T4 toggles the tree panel the same way nCool toggles the toolbar.
        action("T4")->trigger();
        QVERIFY(tree->isHidden());
        action("T4")->trigger();
        QVERIFY(!tree->isHidden());
        // The TreeHide button only hides: after a real mouse click the panel is hidden, just as
        // the first T4 trigger left it.
        QTest::mouseClick(win->findChild<QWidget *>(QStringLiteral("TreeHide")), Qt::LeftButton);
        QVERIFY(tree->isHidden());
    }

    void treeDoubleClick()
    {
        auto *tree = win->findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"));
        QTreeWidgetItem *root = tree->topLevelItem(0);
        // child(2) of "Channel Information" is the node captioned "Channel 3".
        QTreeWidgetItem *third = root->child(1)->child(2);

        // The root runs nothing.
        Q_EMIT tree->itemDoubleClicked(root, 0);
        QCOMPARE(doc().CurrentChannel(), 1);
        // A double-click on the root neither changes the channel nor shows any message.
        QVERIFY(messages->messages.isEmpty());
        // A node that is not the selected one does nothing.
        Q_EMIT tree->itemDoubleClicked(third, 0);
        QCOMPARE(doc().CurrentChannel(), 1);
        // The selected channel node makes its channel current.
        tree->setCurrentItem(third);
        // Once the node is current, its double-click makes its channel current: node index 2 gives
        // channel 3.
        Q_EMIT tree->itemDoubleClicked(third, 0);
        QCOMPARE(doc().CurrentChannel(), 3);
    }

    // --- file commands ---------------------------------------------------------------

    void saveAsksForANameAndAddsTheExtension()
    {
        // Modified is set so Save has changes to store; with no file name yet, Save asks for one
        // through the scripted dialog.
        doc().SetModified(true);
        files->answers = {session->path(QStringLiteral("radio"))};
        action("nSave")->trigger();
        // The name "radio" came back from the dialog without an extension, so the saved file is
        // "radio.dat".
        const QString saved = session->path(QStringLiteral("radio.dat"));
        QCOMPARE(files->asked, std::vector<FileDialogKind>{FileDialogKind::Save});
        // 448 bytes: the 16-byte header the other tests read before the image, followed by 432
        // image bytes.
        QCOMPARE(QFileInfo(saved).size(), qint64(448));
        QCOMPARE(doc().FileName(), saved);
        // With a file name the caption becomes the radio name followed by the full path in
        // brackets.
        QCOMPARE(caption(win), QStringLiteral("TQ-6105s [%1]").arg(saved));
        QVERIFY(!doc().Modified());
        QVERIFY(!win->isWindowModified());

        // With a file name, Save writes without asking.
        doc().SetModified(true);
        // RunCommand(CmdSave) runs the same command as the nSave action; with a file name already
        // set it writes straight away, so the dialog count stays at 1.
        win->RunCommand(CmdSave);
        QCOMPARE(files->asked.size(), size_t(1));
        QVERIFY(!doc().Modified());
        QVERIFY(messages->messages.isEmpty());
    }

    void saveCancelledWritesNothing()
    {
        doc().SetModified(true);
        // No scripted answer is queued, so the dialog comes back cancelled after being asked once:
        // no file name, and the changes stay marked.
        win->RunCommand(CmdSave);
        QCOMPARE(files->asked.size(), size_t(1));
        QVERIFY(doc().FileName().isEmpty());
        QVERIFY(doc().Modified());
        // The window's modified marker follows the document's flag, here still set after the
        // cancelled save.
        QVERIFY(win->isWindowModified());
        QCOMPARE(caption(win), QStringLiteral("TQ-6105s"));
    }

    void saveAsCancelledForgetsTheFileName()
    {
        files->answers = {session->path(QStringLiteral("a.dat"))};
        // The first Save fixes the file name to a.dat, so the later Save As has a name it could
        // keep.
        win->RunCommand(CmdSave);
        QCOMPARE(doc().FileName(), session->path(QStringLiteral("a.dat")));
        // Save As always asks, even with a file name; cancelling it clears the name rather than
        // keeping a.dat, and the caption returns to the bare radio name.
        win->RunCommand(CmdSaveAs);
        QCOMPARE(files->asked.size(), size_t(2));
        QVERIFY(doc().FileName().isEmpty());
        QCOMPARE(caption(win), QStringLiteral("TQ-6105s"));
    }

    void saveThatFailsShowsWhyAndKeepsTheChanges()
    {
        doc().SetModified(true);
        // The folder does not exist under the session directory, so writing the chosen file fails.
        files->answers = {session->path(QStringLiteral("no/such/folder/x.dat"))};
        win->RunCommand(CmdSave);
        // The failure gives one message naming the file; the name is not taken on and the document
        // stays modified.
        QCOMPARE(messages->messages.size(), 1);
        QVERIFY(messages->messages[0].text.contains(QStringLiteral("x.dat")));
        QVERIFY(doc().FileName().isEmpty());
        QVERIFY(doc().Modified());
        QCOMPARE(caption(win), QStringLiteral("TQ-6105s"));
    }

    void openReadsTheFileAfterTheSaveQuestion()
    {
        const QString vhf = session->path(QStringLiteral("vhf.dat"));
        // A data file with model code "5105" and band byte 242 is put on disk for Open to read.
        QVERIFY(WriteBytes(vhf, DataFileWithCode("5105", 242)));
        doc().SetModified(true);
        // The answers are consumed in order: first No to "Save the changes?", which comes before
        // the dialog, then the file dialog gets vhf.
        messages->answers = {MsgNo};
        files->answers = {vhf};
        action("tbOpen")->trigger();
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Save the changes?")});
        QCOMPARE(files->asked, std::vector<FileDialogKind>{FileDialogKind::Open});
        QCOMPARE(doc().FileName(), vhf);
        QCOMPARE(caption(win), QStringLiteral("TQ-6105s [%1]").arg(vhf));
        QVERIFY(!doc().Modified());
        QVERIFY(!win->isWindowModified());
        // Opening the file switches the model to its code, so the status panels show the VHF model
        // and its 136 - 174MHz band.
        QCOMPARE(doc().Model().ModelCode, QStringLiteral("5105"));
        QCOMPARE(panel(4), QStringLiteral("TQ-6105s(VHF)"));
        QCOMPARE(panel(5), QStringLiteral("136 - 174MHz"));
    }

    void openCancelledChangesNothing()
    {
        const auto image = doc().Image();
        doc().SetModified(true);
        // No to the save question, then no scripted file answer, so the open dialog comes back
        // cancelled: image and modified flag are untouched.
        messages->answers = {MsgNo};
        win->RunCommand(CmdOpen);
        QCOMPARE(files->asked.size(), size_t(1));
        QVERIFY(doc().Image() == image);
        QVERIFY(doc().Modified());
    }

    void openRefusesAWrongModelAndForgetsTheFileName()
    {
        files->answers = {session->path(QStringLiteral("mine.dat"))};
        // Saving first fixes the file name to mine.dat, so the test can show that a refused open
        // drops it.
        win->RunCommand(CmdSave);
        // After the save the image is changed, so if the wrong-model file had been read in, the
        // image would no longer match.
        PokeImage(doc(), 0x10, 0x42);
        const auto image = doc().Image();

        const QString foreign = session->path(QStringLiteral("foreign.dat"));
        // Model code "9999" is not one this window accepts.
        QVERIFY(WriteBytes(foreign, DataFileWithCode("9999", 244)));
        files->answers = {foreign};
        win->RunCommand(CmdOpen);
        // The refusal is the only message (no save question came first), with the caption
        // "Confirmation".
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("The model type is wrong.")});
        QCOMPARE(messages->messages[0].caption, QStringLiteral("Confirmation"));
        QVERIFY(doc().Image() == image);
        // The image is kept, but the file name is cleared and the caption loses the path.
        QVERIFY(doc().FileName().isEmpty());
        QCOMPARE(caption(win), QStringLiteral("TQ-6105s"));
    }

    void openOfABrokenFileShowsWhyAndKeepsEverything()
    {
        const QString mine = session->path(QStringLiteral("mine.dat"));
        files->answers = {mine};
        win->RunCommand(CmdSave);
        const auto image = doc().Image();
        const QString shortFile = session->path(QStringLiteral("short.dat"));
        // A file of 100 bytes is too short to be a data file.
        QVERIFY(WriteBytes(shortFile, QByteArray(100, 'P')));
        const QString longFile = session->path(QStringLiteral("long.dat"));
        // A complete data file built from the current image plus one extra byte is too long.
        QVERIFY(WriteBytes(longFile, BuildDataFile(doc().Image()) + QByteArray(1, 'P')));
        // Three cases: a short file, a long file and a file that does not exist; each must give
        // one message naming the file and leave the image and the file name mine.dat as they were.
        for (const QString &path : {shortFile, longFile, session->path(QStringLiteral("missing.dat"))}) {
            // Cleared each round so the size check counts only this file's messages.
            messages->clear();
            files->answers = {path};
            win->RunCommand(CmdOpen);
            QCOMPARE(messages->messages.size(), 1);
            QVERIFY2(messages->messages[0].text.contains(QFileInfo(path).fileName()),
                     qPrintable(messages->messages[0].text));
            QVERIFY(doc().Image() == image);
            QCOMPARE(doc().FileName(), mine);
        }
    }

    void newAsksToSaveThenStartsAFreshImage()
    {
        PokeImage(doc(), 0x10, 0x42);
        doc().SetModified(true);
        // Yes to "Save the changes?"; with no file name the save asks for one and gets kept.dat.
        messages->answers = {MsgYes};
        files->answers = {session->path(QStringLiteral("kept.dat"))};
        action("nNew")->trigger();
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Save the changes?")});
        QFile kept(session->path(QStringLiteral("kept.dat")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The saved file keeps the changed byte: image offset 0x10 sits after the 16-byte header,
        // at file byte 16 + 0x10 = 32.
        QCOMPARE(uint8_t(kept.readAll().at(16 + 0x10)), uint8_t(0x42));
        // The new image holds 0xFF at 0x10 where the old one had 0x42, so the fresh image can be
        // told from the old one.
        QCOMPARE(doc().Image()[0x10], uint8_t(0xFF));
        QVERIFY(doc().FileName().isEmpty());
        QCOMPARE(caption(win), QStringLiteral("TQ-6105s"));
        QVERIFY(!doc().Modified());

        // Unmodified: no question.
        messages->clear();
        // An unmodified document gets a new image with no question.
        win->RunCommand(CmdNew);
        QVERIFY(messages->messages.isEmpty());
    }

    void newStopsWhenTheSaveItAskedForFails()
    {
        PokeImage(doc(), 0x10, 0x42);
        doc().SetModified(true);
        messages->answers = {MsgYes};
        // The save the user agreed to is pointed at a folder that does not exist, so it fails.
        files->answers = {session->path(QStringLiteral("no/such/folder/x.dat"))};
        win->RunCommand(CmdNew);
        // Two messages: the save question and the write error; New then stops, leaving the old
        // image (0x42 at 0x10) and its modified flag.
        QCOMPARE(messages->messages.size(), 2);
        QCOMPARE(doc().Image()[0x10], uint8_t(0x42));
        QVERIFY(doc().Modified());
    }

    // --- exit ------------------------------------------------------------------------

    void exitQuestion_data()
    {
        // modified is the document's flag, answers the scripted replies in order, saveTo the file
        // dialog's answer (empty for cancel), questions the expected message count, closes whether
        // close() is accepted, saved whether exit.dat exists afterwards.
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("saveTo");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        const QString none;
        const QString good = QStringLiteral("exit.dat");
        const QString bad = QStringLiteral("no/such/folder/exit.dat");
        // No to "Exit the program?" keeps the window open, whatever the document holds.
        QTest::newRow("no") << false << QList<int>{MsgNo} << none << 1 << false << false;
        // An unmodified document needs only the exit question.
        QTest::newRow("yes, unmodified") << false << QList<int>{MsgYes} << none << 1 << true << false;
        // A modified document brings a second question, whether to save; No closes without
        // writing.
        QTest::newRow("yes, don't save") << true << QList<int>{MsgYes, MsgNo} << none << 2 << true << false;
        QTest::newRow("yes, save") << true << QList<int>{MsgYes, MsgYes} << good << 2 << true << true;
        // Yes to saving, but the file dialog has no answer and comes back cancelled: the window
        // still closes and no file is written.
        QTest::newRow("yes, save, cancel dialog")
            << true << QList<int>{MsgYes, MsgYes} << none << 2 << true << false;
        // The save goes to a missing folder: the third message is the write error, and the window
        // stays open.
        QTest::newRow("yes, save fails") << true << QList<int>{MsgYes, MsgYes} << bad << 3 << false << false;
    }
    void exitQuestion()
    {
        QFETCH(bool, modified);
        QFETCH(QList<int>, answers);
        QFETCH(QString, saveTo);
        QFETCH(int, questions);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        doc().SetModified(modified);
        messages->answers.assign(answers.begin(), answers.end());
        if (!saveTo.isEmpty())
            files->answers = {session->path(saveTo)};
        const QString sysInfo = session->path(QStringLiteral("SysInfo.Ini"));
        // The settings file is removed first, so its existence afterwards shows whether this close
        // wrote it.
        QFile::remove(sysInfo);

        // QWidget::close returns whether the close event was accepted, that is whether the window
        // really closed.
        QCOMPARE(win->close(), closes);
        QCOMPARE(messages->messages.size(), questions);
        // The exit question always comes first, even for an unmodified document, and it is of kind
        // MsgQuestion.
        QCOMPARE(messages->messages[0].text, QStringLiteral("Exit the program?"));
        QCOMPARE(messages->messages[0].kind, int(MsgQuestion));
        QCOMPARE(QFileInfo::exists(session->path(QStringLiteral("exit.dat"))), saved);
        // SysInfo.Ini is written when the window closes, and only then.
        QCOMPARE(QFileInfo::exists(sysInfo), closes);
    }

    void exitWritesTheSettingsButNotAPortGivenForThisRun()
    {
        // The configured port is noted before the override so the saved settings can be compared
        // with it.
        const QString configured = Session().ComPort();
        // The override applies to this run: the session and the status bar show it at once.
        win->SetPortOverride(QStringLiteral("/dev/pts/77"));
        QCOMPARE(Session().ComPort(), QStringLiteral("/dev/pts/77"));
        QCOMPARE(panel(3), QStringLiteral("Port: /dev/pts/77"));
        // Closing writes SysInfo.Ini; the override must not end up there.
        QVERIFY(win->close());
        TIniFile ini;
        ini.Load(session->path(QStringLiteral("SysInfo.Ini")));
        // Com holds the configured port, not /dev/pts/77.
        QCOMPARE(ini.Value(QStringLiteral("SysInfo"), QStringLiteral("Com"), QString()), configured);
        // The language settings are written as well: DefaultLanguage is "0" for English, and
        // Language lists both languages joined by "|".
        QCOMPARE(ini.Value(QStringLiteral("SysInfo"), QStringLiteral("DefaultLanguage"), QString()),
                 QStringLiteral("0"));
        QCOMPARE(ini.Value(QStringLiteral("SysInfo"), QStringLiteral("Language"), QString()),
                 QStringLiteral("English|Chinese"));
    }

    // --- model dialog ----------------------------------------------------------------

    void modelDialogShowsTheCurrentModelAndBand()
    {
        // Band code 241 makes a VHF image with the band the dialog must preselect.
        doc().SetModel(ModelInfoOfBandCode(241)); // VHF, 136 - 150MHz
        // The handler is set before RunCommand, since the dialog it inspects opens and closes
        // within that call; Cancel closes it without a choice.
        OnModal<TfModel>([](TfModel *d) {
            QCOMPARE(d->findChild<QComboBox *>(QStringLiteral("cbCopmut"))->currentText(),
                     QStringLiteral("TQ-6105s(VHF)"));
            QCOMPARE(d->findChild<QComboBox *>(QStringLiteral("cbPd"))->currentText(),
                     QStringLiteral("136 - 150MHz"));
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
        });
        const auto image = doc().Image();
        win->RunCommand(CmdModel);
        QCOMPARE(doc().Model().BandText, QStringLiteral("136 - 150MHz"));
        // Cancel keeps the band and the image as they were.
        QVERIFY(doc().Image() == image);
    }

    void modelDialogMakesAFreshImageForTheChosenBand_data()
    {
        // changes says whether the model switch takes effect; when it does not, the old image,
        // model and modified flag must remain.
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("saveTo");
        QTest::addColumn<bool>("changes");
        const QString none;
        // An unmodified image is replaced with no question, so no answers are queued.
        QTest::newRow("unmodified") << false << QList<int>{} << none << true;
        // Modified: Yes to "Clear the data?", then No to saving.
        QTest::newRow("clear data yes, don't save") << true << QList<int>{MsgYes, MsgNo} << none << true;
        // Yes to saving as well; the file dialog returns uhf.dat, which then holds the old image.
        QTest::newRow("clear data yes, save") << true << QList<int>{MsgYes, MsgYes} << "uhf.dat" << true;
        // The save fails, so the switch is abandoned and the old image stays.
        QTest::newRow("clear data yes, save fails")
            << true << QList<int>{MsgYes, MsgYes} << "no/such/folder/uhf.dat" << false;
        // No to clearing keeps everything, and no save question follows.
        QTest::newRow("clear data no") << true << QList<int>{MsgNo} << none << false;
    }
    void modelDialogMakesAFreshImageForTheChosenBand()
    {
        QFETCH(bool, modified);
        QFETCH(QList<int>, answers);
        QFETCH(QString, saveTo);
        QFETCH(bool, changes);
        // The byte marks the old image: it should be in a file saved before the switch, and the
        // fresh image should hold 0xFF there instead.
        PokeImage(doc(), 0x10, 0x42);
        doc().SetModified(modified);
        messages->answers.assign(answers.begin(), answers.end());
        if (!saveTo.isEmpty())
            files->answers = {session->path(saveTo)};
        const auto image = doc().Image();

        OnModal<TfModel>([](TfModel *d) {
            auto *models = d->findChild<QComboBox *>(QStringLiteral("cbCopmut"));
            auto *bands = d->findChild<QComboBox *>(QStringLiteral("cbPd"));
            QCOMPARE(models->currentText(), QStringLiteral("TQ-6105s(UHF)"));
            // setCurrentIndex alone does not emit activated, which Qt sends only for a user's
            // choice, so the signal is emitted by hand to run the dialog's handler that fills the
            // band list.
            models->setCurrentIndex(1);
            Q_EMIT models->activated(1);
            // Entry 1 offers four bands, and the one preselected is 150 - 174MHz.
            QCOMPARE(bands->count(), 4);
            QCOMPARE(bands->currentText(), QStringLiteral("150 - 174MHz"));
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        });
        win->RunCommand(CmdModel);

        // "Clear the data?" is asked only for a modified image.
        if (modified)
            QCOMPARE(messages->messages.at(0).text, QStringLiteral("Clear the data?"));
        if (changes && !saveTo.isEmpty()) {
            QFile saved(session->path(saveTo));
            QVERIFY(saved.open(QIODevice::ReadOnly));
            // The file saved at the question is the old image with its own header: UHF,
            // 450 - 470MHz, saved at 2024-05-17 13:45.
            const QByteArray bytes = saved.readAll();
            // Compared as spaced hex text, so a mismatch prints the two headers in a readable
            // form.
            QCOMPARE(bytes.left(16).toHex(' '),
                     QByteArray("50 36 31 30 35 45 04 70 e8 07 05 11 0d 2d ff ff"));
            // After the header come the old image's bytes: 244 at 0x145 as at start, and the 0x42
            // marker.
            QCOMPARE(uint8_t(bytes.at(16 + 0x145)), uint8_t(244));
            QCOMPARE(uint8_t(bytes.at(16 + 0x10)), uint8_t(0x42));
        }
        if (changes) {
            // The new image holds 240 at 0x145, and the four bytes from 0x141 hold the model code
            // text "5105".
            QCOMPARE(doc().Image()[0x145], uint8_t(240));
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(&doc().Image()[0x141]), 4),
                     QByteArray("5105"));
            QCOMPARE(doc().Image()[0x10], uint8_t(0xFF));
            QCOMPARE(panel(4), QStringLiteral("TQ-6105s(VHF)"));
            QCOMPARE(panel(5), QStringLiteral("150 - 174MHz"));
            // A fresh image for the new band starts unmodified, and the status panels show the new
            // model and band.
            QVERIFY(!doc().Modified());
        } else {
            QVERIFY(doc().Image() == image);
            QCOMPARE(doc().Model().ModelCode, QStringLiteral("6105"));
            QCOMPARE(doc().Model().BandText, QStringLiteral("450 - 470MHz"));
            // The old UHF image keeps its modified flag, because either the question was refused
            // or the save failed.
            QVERIFY(doc().Modified());
        }
    }

    // --- languages -------------------------------------------------------------------

    void languageSwitchToChineseAndBack()
    {
        // The flag is set before the switch to show that changing the language keeps it.
        doc().SetModified(true);
        chooseLanguage(1);
        QCOMPARE(Session().LangName(), QStringLiteral("Chinese"));
        QCOMPARE(Session().LangIndex(), 1);
        auto *bar = win->findChild<QMenuBar *>(QStringLiteral("MainMenu"));
        QCOMPARE(bar->actions().at(0)->text(), QStringLiteral("文件(&F)"));
        QCOMPARE(action("nSaveAs")->text(), QStringLiteral("另存为(&A)"));
        QCOMPARE(action("tbRead")->toolTip(), QStringLiteral("从对讲机读取"));
        auto *tree = win->findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"));
        QCOMPARE(tree->topLevelItem(0)->child(1)->text(0), QStringLiteral("信道信息"));
        QCOMPARE(tree->topLevelItem(0)->child(1)->child(2)->text(0), QStringLiteral("信道 3"));
        // The port panel prefix is translated too, and the port itself is unchanged.
        QCOMPARE(panel(3), QStringLiteral("端口：") + Session().ComPort());
        // The image did not change, so the unsaved changes are still offered for saving.
        QVERIFY(doc().Modified());

        messages->answers = {MsgNo};
        // No to the exit question; the test only wants to see its caption and text in the new
        // language.
        QVERIFY(!win->close());
        QCOMPARE(messages->messages.at(0).caption, QStringLiteral("确认"));
        QCOMPARE(messages->messages.at(0).text, QStringLiteral("确定要退出程序吗？"));

        // Back to English: menus, tree and status bar return to their English texts.
        chooseLanguage(0);
        QCOMPARE(Session().LangName(), QStringLiteral("English"));
        QCOMPARE(bar->actions().at(0)->text(), QStringLiteral("&File"));
        QCOMPARE(tree->topLevelItem(0)->child(1)->child(2)->text(0), QStringLiteral("Channel 3"));
        QCOMPARE(panel(3), QStringLiteral("Port: ") + Session().ComPort());
        // The earlier Chinese exit question is cleared so message 0 is the new one.
        messages->clear();
        messages->answers = {MsgNo};
        QVERIFY(!win->close());
        QCOMPARE(messages->messages.at(0).text, QStringLiteral("Exit the program?"));
    }

    void qtTextsFollowTheLanguage()
    {
        const QString undo = QStringLiteral("&Undo");
        // Skipped when Qt's own Chinese catalogue is missing, since the language switch cannot
        // load what is not installed.
        if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                               QStringLiteral("/qtbase_zh_CN.qm")))
            QSKIP("Qt's Chinese translations are not installed");
        // In English, Qt's own widgets use the untranslated text for context "QLineEdit".
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), undo);
        chooseLanguage(1);
        const QString chinese = QCoreApplication::translate("QLineEdit", "&Undo");
        // The Chinese form must differ from the English one and carry the accelerator as "(&U)".
        QVERIFY2(chinese != undo && chinese.contains(QStringLiteral("(&U)")), qPrintable(chinese));
        chooseLanguage(0);
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), undo);

        // At start, too.
        cleanup();
        start(1);
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), chinese);
        cleanup();
        start(0);
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), undo);
    }

    void choosingTheCurrentLanguageChangesNothing()
    {
        // The dialog offers two languages and preselects the current one; OK without a change
        // leaves English in place.
        OnModal<TfSetLanguage>([](TfSetLanguage *d) {
            auto *box = d->findChild<QComboBox *>(QStringLiteral("cbLanguage"));
            QCOMPARE(box->count(), 2);
            QCOMPARE(box->currentIndex(), 0);
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        });
        win->RunCommand(CmdLanguage);
        QCOMPARE(Session().LangIndex(), 0);
        QCOMPARE(Session().LangName(), QStringLiteral("English"));
    }

    // Start-up in Chinese: menu captions, tree groups and the model dialog are translated before
    // any language command runs.
    void startsInChineseWhenConfigured()
    {
        cleanup();
        start(1);
        QCOMPARE(action("nOpen")->text(), QStringLiteral("打开(&O)"));
        QCOMPARE(
            win->findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"))->topLevelItem(0)->child(0)->text(0),
            QStringLiteral("对讲机信息"));
        OnModal<TfModel>([](TfModel *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("机型信息"));
            QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("btnOk"))->text(),
                     QStringLiteral("确定(&O)"));
            // reject() closes the dialog without a choice, so the command changes nothing.
            d->reject();
        });
        win->RunCommand(CmdModel);
    }

    // A user who never chose a language gets the system's on the first start, and keeps
    // it; a choice in Language File Setup then stays, whatever the system says.
    void firstStartFollowsTheSystemLanguage()
    {
        cleanup();
        // The expected Chinese caption is read from the shipped language file rather than written
        // into the test; its first character must be in the Han script.
        TIniFile chinese;
        chinese.Load(QStringLiteral(TQ_SHARE_DIR "/Chinese.Ini"));
        const QString chineseOpen =
            chinese.Value(QStringLiteral("fMainFrm"), QStringLiteral("nOpen.Caption"), {});
        QVERIFY(!chineseOpen.isEmpty() && chineseOpen.at(0).script() == QChar::Script_Han);
        // Reads DefaultLanguage from the session's SysInfo.Ini, giving "none" when the key is
        // absent.
        const auto defaultLanguage = [this] {
            TIniFile ini;
            ini.Load(session->path(QStringLiteral("SysInfo.Ini")));
            return ini.Value(QStringLiteral("SysInfo"), QStringLiteral("DefaultLanguage"),
                             QStringLiteral("none"));
        };
        // Unlike start(), restart keeps the same session, recorders and folder, so the SysInfo.Ini
        // that close() wrote is read again by the new window.
        const auto restart = [this](const QStringList &system) {
            delete win;
            SetSystemLanguages(system);
            StartCore(session->path(QString()));
            win = new TfMainFrm;
            win->show();
        };
        // Each list is a system's UI language list, most specific form first.
        const QStringList zh = {"zh-CN", "zh-Hans-CN", "zh"}, en = {"en-US", "en-Latn-US", "en"};

        SetSystemLanguages(en);
        // Index -1 means no language chosen: with an English system the window is English, and
        // DefaultLanguage is still absent while it runs.
        start(-1);
        QCOMPARE(defaultLanguage(), QStringLiteral("none"));
        QCOMPARE(Session().LangName(), QStringLiteral("English"));
        QCOMPARE(Session().LangIndex(), 0);
        cleanup();

        SetSystemLanguages(zh);
        // A Chinese system gives Chinese on the first start; closing stores it as "1".
        start(-1);
        QCOMPARE(Session().LangName(), QStringLiteral("Chinese"));
        QCOMPARE(action("nOpen")->text(), chineseOpen);
        QVERIFY(win->close());
        QCOMPARE(defaultLanguage(), QStringLiteral("1"));
        // Restarted on an English system, the stored choice still wins.
        restart(en);
        QCOMPARE(action("nOpen")->text(), chineseOpen);

        // An explicit English choice is stored as "0" on close and stays, even when the system
        // says Chinese.
        chooseLanguage(0);
        QCOMPARE(action("nOpen")->text(), QStringLiteral("&Open"));
        QVERIFY(win->close());
        QCOMPARE(defaultLanguage(), QStringLiteral("0"));
        restart(zh);
        QCOMPARE(Session().LangName(), QStringLiteral("English"));
        QCOMPARE(action("nOpen")->text(), QStringLiteral("&Open"));
        // The system languages are reset so later tests start with none set.
        SetSystemLanguages({});
    }

    // The same from the system's own settings: a copy of the program with the shipped
    // files, started with LANG set, answers in that language (a file of another model).
    void firstStartReadsLang_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("file");
        QTest::newRow("zh_CN") << "zh_CN.UTF-8"
                               << "Chinese.Ini";
        QTest::newRow("zh_TW") << "zh_TW.UTF-8"
                               << "Chinese.Ini";
        QTest::newRow("en_US") << "en_US.UTF-8"
                               << "English.Ini";
        QTest::newRow("de_DE") << "de_DE.UTF-8"
                               << "English.Ini";
    }
    void firstStartReadsLang()
    {
        QFETCH(QString, lang);
        QFETCH(QString, file);
        // The temporary folder is removed with all its files when the test function ends.
        QTemporaryDir dir;
        const auto at = [&](const QString &name) { return dir.path() + u'/' + name; };
        // The program is copied into the temporary folder next to the shipped settings and
        // language files copied below.
        const QString program = at(QFileInfo(QStringLiteral(TQ_GUI_EXE)).fileName());
        QVERIFY(QFile::copy(QStringLiteral(TQ_GUI_EXE), program));
        for (const QString &name :
             {QStringLiteral("SysInfo.Ini"), QStringLiteral("English.Ini"), QStringLiteral("Chinese.Ini")})
            QVERIFY(QFile::copy(QStringLiteral(TQ_SHARE_DIR "/") + name, at(name)));
        // A data file of model "9999", one the program does not accept, so its reply is the
        // wrong-model message of its language.
        QVERIFY(WriteBytes(at(QStringLiteral("other.dat")), DataFileWithCode("9999", 0)));
        TIniFile language;
        language.Load(at(file));
        // The expected text is ModError from the language file the row names, so the test follows
        // the shipped wording.
        const QString wrongModel = language.Value(QStringLiteral("Language"), QStringLiteral("ModError"), {});
        QVERIFY(!wrongModel.isEmpty());

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With no display the program cannot reach a desktop session, and LANGUAGE, LC_ALL and
        // LC_MESSAGES are removed because they override LANG in locale lookup; LANG alone then
        // decides the language.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("LANG"), lang);
        // The offscreen platform lets the GUI program start with no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        // The program is asked to export the data file as a PDF, which fails because of the model,
        // with no window involved.
        p.start(program, {QStringLiteral("--export-pdf"), at(QStringLiteral("out.pdf")),
                          at(QStringLiteral("other.dat"))});
        // Waits up to 60 seconds for the program to end.
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // Exit code 1 with the translated wrong-model message on standard error: zh_TW also
        // chooses Chinese, and de_DE, which has no language file, falls back to English.
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.contains(wrongModel), qPrintable(err));
    }

    // --- About box and help ----------------------------------------------------------

    void aboutBoxTexts_data()
    {
        // langIndex picks the start language, name and version the expected first two labels.
        QTest::addColumn<int>("langIndex");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version");
        QTest::newRow("English") << 0 << QStringLiteral("TQ-6105s Programming Software")
                                 << QStringLiteral("Version ") + QStringLiteral(TQ_VERSION);
        QTest::newRow("Chinese") << 1 << QStringLiteral("TQ-6105s 写频软件")
                                 << QStringLiteral("版本 ") + QStringLiteral(TQ_VERSION);
    }
    void aboutBoxTexts()
    {
        QFETCH(int, langIndex);
        QFETCH(QString, name);
        QFETCH(QString, version);
        cleanup();
        start(langIndex);
        QStringList labels;
        QString memo;
        QString title;
        OnModal<TfFrmAbout>([&](TfFrmAbout *d) {
            title = d->windowTitle();
            // Label1 to Label9 are collected in order, so labels.at(0) is Label1.
            for (int i = 1; i <= 9; ++i)
                labels << d->findChild<QLabel *>(QStringLiteral("Label%1").arg(i))->text();
            memo = d->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
            // A click on a label closes the box.
            QTest::mouseClick(d->findChild<QLabel *>(QStringLiteral("Label3")), Qt::LeftButton);
        });
        win->RunCommand(CmdAbout);
        QCOMPARE(title, QStringLiteral("TQ-6105s"));
        QCOMPARE(labels.at(0), name);
        QCOMPARE(labels.at(1), version);
        // Each of the nine labels must have more than three characters, so none is left blank by a
        // missing translation.
        for (int i = 0; i < 9; ++i)
            QVERIFY2(labels.at(i).size() > 3, qPrintable(labels.at(i)));
        // The memo is built from Label5 and Label6 separated by a newline, then a blank line, then
        // Label7 (indices 4, 5 and 6).
        QCOMPARE(memo, labels.at(4) + u'\n' + labels.at(5) + QStringLiteral("\n\n") + labels.at(6));
    }

    void helpOpensTheGuideOfTheLanguage()
    {
        UrlCatcher catcher;
        // No compiled help file exists yet, so the English HTML guide in the session folder is
        // opened.
        win->RunCommand(CmdHelp);
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls[0].toLocalFile(), session->path(QStringLiteral("QM_English.html")));

        // A compiled help file of the same name comes first.
        QVERIFY(WriteBytes(session->path(QStringLiteral("QM_English.chm")), QByteArray("x")));
        // The toolbar's help button runs the same command as RunCommand(CmdHelp).
        action("tbHelp")->trigger();
        QCOMPARE(catcher.urls.size(), 2);
        QCOMPARE(catcher.urls[1].toLocalFile(), session->path(QStringLiteral("QM_English.chm")));
    }

    // The File menu's channel import and export, through the file dialogs.
    void importAndExportChannels()
    {
        QCOMPARE(action("nImportCsv")->text(), QStringLiteral("&Import Channels..."));
        QCOMPARE(action("nExportCsv")->text(), QStringLiteral("&Export Channels..."));
        // The two actions carry tag properties 8 and 9.
        QCOMPARE(action("nImportCsv")->property("tag").toInt(), 8);
        QCOMPARE(action("nExportCsv")->property("tag").toInt(), 9);
        QVERIFY(win->findChild<QMenu *>(QStringLiteral("mFile"))->actions().contains(action("nImportCsv")));

        {
            // The block's scope ends the fixture before `written` is taken, so the snapshot holds
            // the finished bytes.
            const TImageReplacement fixture(doc()); // bytes put in place as a file or a radio would
            WriteNewChannel(doc(), 2, QStringLiteral("462.56250"));
            // Channel 2 gets a frequency and an encode tone, so the export has a filled row with
            // more than one field.
            SetChannelField(doc(), 2, FieldEncode, QStringLiteral("D023N"));
        }
        const TImageBytes written = doc().Image();
        // A name typed without an extension gets ".csv".
        files->answers.push_back(session->path(QStringLiteral("site")));
        action("nExportCsv")->trigger();
        const QString csv = session->path(QStringLiteral("site.csv"));
        QVERIFY(QFile::exists(csv));
        QCOMPARE(files->asked.back(), FileDialogKind::Save);

        // The import window places the rows from the channel selected in the grid.
        NewDocument(doc());
        QVERIFY(!doc().Modified());
        // The import places rows from the current channel; 2 is the channel exported from, so the
        // result must match `written` exactly.
        doc().SetCurrentChannel(2);
        files->answers.push_back(csv);
        action("nImportCsv")->trigger();
        QCOMPARE(files->asked.back(), FileDialogKind::Open);
        // The import window is still open when the trigger returns, so it can be found and its
        // button clicked.
        auto *import = win->findChild<QDialog *>(QStringLiteral("fImportChannels"));
        QVERIFY(import);
        QTest::mouseClick(import->findChild<QPushButton *>(QStringLiteral("btImport")), Qt::LeftButton);
        QVERIFY(messages->messages.isEmpty());
        // The imported image equals the one exported from, and the import marks both the document
        // and the window as modified.
        QVERIFY(doc().Image() == written);
        QVERIFY(doc().Modified());
        QVERIFY(win->isWindowModified());

        // Cancelling either dialog does nothing.
        doc().SetModified(false);
        // No answers are left in the script, so both file dialogs come back cancelled.
        action("nImportCsv")->trigger();
        action("nExportCsv")->trigger();
        QVERIFY(!doc().Modified());
        QVERIFY(messages->messages.isEmpty());

        // An export never replaces the open data file.
        const QString data = session->path(QStringLiteral("site.dat"));
        // The document is saved as site.dat, which makes it the open data file.
        QCOMPARE(SaveDocumentAs(doc(), [&data] { return data; }).Value(), TSaveResult::Saved);
        QFile saved(data);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray before = saved.readAll();
        saved.close();
        files->answers.push_back(data);
        // Choosing the open data file as the export target is refused with a message that shows
        // its path in native form.
        action("nExportCsv")->trigger();
        QCOMPARE(
            messages->texts(),
            QStringList{QStringLiteral("\"%1\" is the data file being read; choose another file to write to.")
                            .arg(QDir::toNativeSeparators(data))});
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The data file's bytes are unchanged after the refused export.
        QCOMPARE(saved.readAll(), before);
    }

    // The rows that cannot be used are greyed out in the import window; the cautions of
    // the rows written come in one message.
    void importRefusalAndCautionsInOneMessage()
    {
        cleanup();
        // A Chinese start, so the refusal and the cautions come in Chinese.
        start(1); // Chinese
        const QString csv = session->path(QStringLiteral("in.csv"));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Row 1 has frequency 480.0; row 2 has "abc", which is not a number.
        f.write("Location,Frequency\n1,480.0\n2,abc\n");
        f.close();

        files->answers.push_back(csv);
        action("nImportCsv")->trigger();
        auto *import = win->findChild<QDialog *>(QStringLiteral("fImportChannels"));
        QVERIFY(import);
        auto *rows = import->findChild<QAbstractItemView *>(QStringLiteral("tbRows"));
        // The second row (model row index 1) cannot be used: it is not enabled, and column 11
        // gives the reason.
        QVERIFY(!(rows->model()->flags(rows->model()->index(1, 0)) & Qt::ItemIsEnabled));
        QCOMPARE(rows->model()->index(1, 11).data().toString(), QStringLiteral("Frequency “abc”不是数字"));
        // The refusal is shown only in the window; no message comes up before the import.
        QVERIFY(messages->messages.isEmpty());
        QTest::mouseClick(import->findChild<QPushButton *>(QStringLiteral("btImport")), Qt::LeftButton);
        QVERIFY(doc().Modified());
        // Only the usable row is written: channel 1 takes 480.0 as its receive frequency.
        QCOMPARE(DecodeChannel(doc().Image(), 1)->rx, 480.0);
        QCOMPARE(messages->messages.size(), 1);
        // The cautions of all written rows come in one message, captioned with the language's
        // Caution text.
        QCOMPARE(messages->messages.at(0).caption, myLanguage->Caution);
        const QString text = messages->messages.at(0).text;
        // The message begins with the caution heading, then one line per row, prefixed by its row
        // number.
        QVERIFY2(text.startsWith(QStringLiteral("注意：\n第 1 行：文件没有 Duplex")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("第 2 行：") + myLanguage->OutRange), qPrintable(text));

        // A file without rows opens no window.
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A header with no rows.
        f.write("Location,Frequency\n");
        f.close();
        messages->clear();
        files->answers.push_back(csv);
        action("nImportCsv")->trigger();
        // No window opens; a single message reports the file as having no channel rows.
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("第 1 行：文件没有信道行。")});
    }

    // Every key of the main window's menus runs its command wherever the focus is: in the
    // tree, the grid, a cell being edited or its list, the channel edit form and each
    // function window. A text box keeps the keys that edit its text, and the grid those
    // of its clipboard; no key may be claimed twice, which would leave it doing nothing.
    void menuKeysReachTheirCommandsFromEveryWindow()
    {
        // The window must be active, since shortcuts of the window only fire while it has the
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(win));
        QList<QAction *> keyed;
        for (QAction *menu : win->findChild<QMenuBar *>(QStringLiteral("MainMenu"))->actions()) {
            for (QAction *a : menu->menu()->actions())
                if (!a->shortcuts().isEmpty())
                    keyed << a;
        }
        // 11 keyed entries: seven in File (N, O, S, A, P, V, X), two in Edit (Z, Y) and two in
        // Program (R, W).
        QCOMPARE(keyed.size(), 11);
        // Keys a line edit uses itself; Ctrl+A, Ctrl+V and Ctrl+X are also Save As, Print Preview
        // and Exit, so inside a text box those menu commands must not run.
        const QList<QKeySequence> textKeys{
            QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::Key_V),
            QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Z),
            QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
        // The grid keeps only paste and cut for its channel clipboard.
        const QList<QKeySequence> clipboardKeys{QKeySequence(Qt::CTRL | Qt::Key_V),
                                                QKeySequence(Qt::CTRL | Qt::Key_X)};
        const auto grid = [this] {
            return win->EditorWindow(CmdChInfo)->findChild<TChGrid *>(QStringLiteral("gvData"));
        };
        // Opens an editor window and puts the focus on one of its controls.
        const auto control = [this](TCommand command, const char *name) -> QWidget * {
            win->RunCommand(command);
            auto *w = win->EditorWindow(command)->findChild<QWidget *>(QLatin1String(name));
            w->setFocus();
            return w;
        };
        // Clicks a cell of channel 1 and gives what took the focus: its editor or its list.
        const auto cell = [&](int column) -> QWidget * {
            win->RunCommand(CmdChInfo);
            ClickGridCell(grid(), column, 2);
            return QApplication::focusWidget();
        };
        // kept lists the keys the focused control keeps for itself; for those, no menu action may
        // be reached.
        struct Place
        {
            const char *name;
            std::function<QWidget *()> focus;
            QList<QKeySequence> kept;
        };
        const Place places[] = {
            {"the tree",
             [this] {
                 auto *tree = win->findChild<QWidget *>(QStringLiteral("cxTQ6105"));
                 tree->setFocus();
                 return tree;
             },
             {}},
            {"the grid",
             [&] {
                 win->RunCommand(CmdChInfo);
                 grid()->setFocus();
                 return grid();
             },
             clipboardKeys},
            {"a frequency cell being edited", [&] { return cell(2); }, textKeys},
            {"a tone list of the grid", [&] { return cell(4); }, textKeys},
            // An in-cell list is part of the grid: the grid's clipboard keys go on working.
            {"a list of the grid", [&] { return cell(6); }, clipboardKeys},
            {"a list of the channel edit form", [&] { return control(CmdBInfoEdit, "cbkz"); }, {}},
            // After the list: the text its keys leave is stored once the box loses the focus.
            {"the channel edit form's frequency", [&] { return control(CmdBInfoEdit, "eRx"); }, textKeys},
            {"Key Function", [&] { return control(CmdKeyFun, "cbKey1"); }, {}},
            {"VOX Function", [&] { return control(CmdVoxFun, "chVoxFun"); }, {}},
            {"Optional Function", [&] { return control(CmdOptFun, "cbSQvelch"); }, {}},
            {"Radio Information's serial number", [&] { return control(CmdInfoMsg, "cxSerial"); }, textKeys},
        };
        // Installed after the places are built and before any key is sent, so every menu key in
        // the loop is caught and no command runs.
        ShortcutCatcher catcher;
        QStringList wrong;
        for (const Place &place : places) {
            // Channel 1 in use, so that its cells and the edit form's controls take the
            // focus: the grid's Ctrl+X cut it, a cell's text cut away emptied it.
            if (!DecodeChannel(doc().Image(), 1)) {
                TImageEdit edit(doc(), TImagePart::All, 0, QStringLiteral("setup"));
                WriteNewChannel(doc(), 1, QStringLiteral("451.00000"));
            }
            QWidget *focus = place.focus();
            // The control must really hold the focus, or the keys below would test another widget.
            QVERIFY2(focus && focus->hasFocus(), place.name);
            for (QAction *a : std::as_const(keyed)) {
                for (const QKeySequence &key : a->shortcuts()) {
                    // Whether the command can run now is another matter (Undo with
                    // nothing to undo); the catcher keeps it from running.
                    a->setEnabled(true);
                    catcher.reached.clear();
                    QTest::keySequence(focus, key);
                    // A kept key must reach no action; any other key must reach exactly its own
                    // action, once and not marked ambiguous.
                    const QStringList expected =
                        place.kept.contains(key) ? QStringList() : QStringList{a->objectName()};
                    // Failures are collected rather than stopped at, so one run lists every key
                    // and place that went wrong.
                    if (catcher.reached != expected)
                        wrong << QStringLiteral("%1 in %2 reached [%3]")
                                     .arg(key.toString(), QLatin1String(place.name),
                                          catcher.reached.join(QStringLiteral(", ")));
                }
            }
            // No key may move the focus away from the control under test.
            QVERIFY2(focus->hasFocus(), place.name);
            // The cell's text was cut and pasted over: the edit is dropped.
            if (grid()->isAncestorOf(focus))
                QTest::keyClick(focus, Qt::Key_Escape);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // The user reads a radio, types a frequency into the grid and presses Ctrl+W: the
    // frequency is stored and the write window comes up.
    void ctrlWWritesFromACellBeingEdited()
    {
        // The window must be active so that Ctrl+W, a window shortcut, reaches its command.
        QVERIFY(QTest::qWaitForWindowActive(win));
        win->RunCommand(CmdChInfo);
        auto *grid = win->EditorWindow(CmdChInfo)->findChild<TChGrid *>(QStringLiteral("gvData"));
        // Column 2 of row 3 is the frequency cell of channel 2; the click opens its line editor
        // and gives it the focus.
        ClickGridCell(grid, 2, 3);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        // Selecting all first makes the typed text replace the cell's old value.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("462.5"));
        bool shown = false;
        // The write window is handled before Ctrl+W is pressed; it is only noted and rejected, so
        // nothing is written to a radio.
        OnModal<TfWriteRadio>([&](TfWriteRadio *d) {
            shown = true;
            d->reject();
        });
        QTest::keyClick(editor, Qt::Key_W, Qt::ControlModifier);
        // QTRY_VERIFY keeps processing events until the write window has shown or the time runs
        // out.
        QTRY_VERIFY(shown);
        // The value typed in the open editor was stored in channel 2 before the write window came
        // up.
        QCOMPARE(DecodeChannel(doc().Image(), 2)->rx, 462.5);
    }

private:
    // Builds the session first, then the port finder, the recorders and the window, so all of them
    // are in place before the window is built.
    void start(int langIndex, const QString &comPort = QString(), const QStringList &present = {})
    {
        session = std::make_unique<GuiSession>(langIndex, comPort);
        // An empty list leaves the port finder as it is, so the "none present" row runs with the
        // finder the session already has.
        if (!present.isEmpty()) {
            SetPortFinder([present] {
                QList<TPortInfo> ports;
                for (const QString &p : present)
                    ports.append({p, QStringLiteral("USB serial")});
                return ports;
            });
        }
        messages = std::make_unique<MsgRecorder>();
        files = std::make_unique<FileDialogScript>();
        win = new TfMainFrm;
        win->show();
    }

    void chooseLanguage(int index)
    {
        // Every switch also checks that entry 1 of the language list is the Chinese one.
        OnModal<TfSetLanguage>([index](TfSetLanguage *d) {
            auto *box = d->findChild<QComboBox *>(QStringLiteral("cbLanguage"));
            QCOMPARE(box->itemText(1), QStringLiteral("中文"));
            box->setCurrentIndex(index);
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        });
        // The handler above has set the language and pressed OK by the time this returns.
        win->RunCommand(CmdLanguage);
    }

    // Looks an action up by object name in the whole window.
    QAction *action(const char *name) const
    {
        auto *a = win->findChild<QAction *>(QLatin1String(name));
        // A missing action aborts the whole run with its name, rather than crashing on a null
        // pointer in a later call.
        if (!a)
            qFatal("no action %s", name);
        return a;
    }

    // The document belongs to the window, so it is valid only while win is.
    TRadioDocument &doc() const { return win->Document(); }

    // Status bar panels are labels named MainBarPanel0 to MainBarPanel6, in the order startUpState
    // checks.
    QString panel(int i) const
    {
        return win->findChild<QLabel *>(QStringLiteral("MainBarPanel%1").arg(i))->text();
    }

    // Recreated by start() and released by cleanup(); restart() in
    // firstStartFollowsTheSystemLanguage keeps them.
    std::unique_ptr<GuiSession> session;
    std::unique_ptr<MsgRecorder> messages;
    std::unique_ptr<FileDialogScript> files;
    // Owned by the test and deleted by cleanup() or restart(); the recorders and session outlive
    // it.
    TfMainFrm *win = nullptr;
};

// QTEST_MAIN supplies main() with a QApplication; the moc include is needed because Q_OBJECT
// classes are declared in this .cpp file.
QTEST_MAIN(TestMainFrm)
#include "gui/lang/MsgBox.h"
#include "tst_mainfrm.moc"
