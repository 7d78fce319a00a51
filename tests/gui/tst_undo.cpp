// Editing comfort in the real main window. Undo and redo: every committed edit is one
// step named in the Edit menu, the image and the windows go back and forth, the modified
// flag follows the last save, and a new image starts a fresh history. Whole channels
// copied, cut, pasted and deleted in the grid. Frequencies outside the band marked.

#include "ChannelGridDriver.h"
#include "GuiTestSupport.h"

#include "gui/app/MainFrm.h"
#include "gui/app/UndoHistory.h"
#include "gui/channels/BInfoEdit.h"
#include "gui/channels/ChGrid.h"
#include "gui/channels/ChInfo.h"
#include "gui/channels/ChannelClipboard.h"
#include "gui/lang/SetLanguage.h"
#include "lib/channels/Channel.h"
#include "lib/channels/ChannelColumns.h"
#include "lib/channels/ChannelPaste.h"
#include "lib/file/Document.h"
#include "lib/functions/SerialNumber.h"
#include "lib/model/ImageEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QUndoStack>

namespace {

// Stores one field of a channel as a window does.
void storeChannel(TRadioDocument &doc, int n, int kind, const QString &text, const QString &step)
{
    TImageEdit edit(doc, TImagePart::Channel, n, step);
    SetChannelField(doc, n, kind, text);
}

void storeSerial(TRadioDocument &doc, const QString &text)
{
    TImageEdit edit(doc, TImagePart::Serial, 0, QStringLiteral("Serial Number"));
    WriteSerialNumber(doc, text);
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
        const TImageBytes fresh = doc().Image();

        storeChannel(doc(), 3, FieldRx, QStringLiteral("446.00625"),
                     QStringLiteral("Channel 3 RX Frequency"));
        const TImageBytes one = doc().Image();
        storeChannel(doc(), 3, FieldPower, QStringLiteral("0"), QStringLiteral("Channel 3 TX Power"));
        const TImageBytes two = doc().Image();
        QCOMPARE(action("nUndo")->text(), QStringLiteral("&Undo Channel 3 TX Power"));
        QVERIFY(action("nUndo")->isEnabled());
        QVERIFY(!action("nRedo")->isEnabled());

        // The shortcuts: Ctrl+Z, then Ctrl+Y and Ctrl+Shift+Z.
        QTest::keyClick(win, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc().Image(), one);
        QCOMPARE(action("nUndo")->text(), QStringLiteral("&Undo Channel 3 RX Frequency"));
        QCOMPARE(action("nRedo")->text(), QStringLiteral("&Redo Channel 3 TX Power"));
        QTest::keyClick(win, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc().Image(), fresh);
        QVERIFY(!action("nUndo")->isEnabled());
        QCOMPARE(action("nUndo")->text(), QStringLiteral("&Undo"));
        QTest::keyClick(win, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(doc().Image(), one);
        QTest::keyClick(win, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(doc().Image(), two);
        QVERIFY(!action("nRedo")->isEnabled());
        // The tree follows the channel whose step was put back.
        QCOMPARE(doc().CurrentChannel(), 3);

        // A new edit after an undo drops the steps that could have been made again.
        action("nUndo")->trigger();
        storeChannel(doc(), 5, FieldRx, QStringLiteral("460.0"), QStringLiteral("Channel 5 RX Frequency"));
        QVERIFY(!action("nRedo")->isEnabled());
        QCOMPARE(win->UndoHistory()->Stack()->count(), 2);
    }

    // Keystrokes in the serial number are one step; typed back to its start they are none.
    void serialKeystrokesMerge()
    {
        const TImageBytes fresh = doc().Image();
        for (const QString &typed : {QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("ABC")})
            storeSerial(doc(), typed);
        QCOMPARE(win->UndoHistory()->Stack()->count(), 1);
        QCOMPARE(action("nUndo")->text(), QStringLiteral("&Undo Serial Number"));
        action("nUndo")->trigger();
        QCOMPARE(doc().Image(), fresh);
        QVERIFY(!doc().Modified());

        // Another edit in between starts a new step.
        action("nRedo")->trigger();
        storeChannel(doc(), 1, FieldRx, QStringLiteral("450.0"), QStringLiteral("Channel 1 RX Frequency"));
        storeSerial(doc(), QStringLiteral("ABCD"));
        QCOMPARE(win->UndoHistory()->Stack()->count(), 3);

        // After a save, typing the serial number back to its saved text leaves no step and
        // no change.
        files->answers = {session->path(QStringLiteral("serial.dat"))};
        win->RunCommand(CmdSave);
        storeSerial(doc(), QStringLiteral("ABCDE"));
        storeSerial(doc(), QStringLiteral("ABCD"));
        QCOMPARE(win->UndoHistory()->Stack()->count(), 3);
        QVERIFY(!doc().Modified());
        QVERIFY(!win->isWindowModified());
    }

    // Back at the saved state the image counts as unchanged; one step away it does not.
    void modifiedFollowsTheSavedState()
    {
        storeChannel(doc(), 1, FieldRx, QStringLiteral("450.0"), QStringLiteral("Channel 1 RX Frequency"));
        files->answers = {session->path(QStringLiteral("saved.dat"))};
        win->RunCommand(CmdSave);
        QVERIFY(!doc().Modified());
        storeChannel(doc(), 2, FieldRx, QStringLiteral("451.0"), QStringLiteral("Channel 2 RX Frequency"));
        QVERIFY(win->isWindowModified());

        const struct
        {
            const char *action;
            bool modified;
        } walk[] = {{"nUndo", false}, {"nUndo", true}, {"nRedo", false}, {"nRedo", true}, {"nUndo", false}};
        for (const auto &step : walk) {
            action(step.action)->trigger();
            QCOMPARE(doc().Modified(), step.modified);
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
            storeChannel(doc(), 1, FieldRx, QStringLiteral("450.0"),
                         QStringLiteral("Channel 1 RX Frequency"));
            messages->defaultAnswer = MsgNo; // do not save
            files->answers = {session->path(QStringLiteral("other.dat"))};
            win->RunCommand(command);
            QCOMPARE(win->UndoHistory()->Stack()->count(), 0);
            QVERIFY(!action("nUndo")->isEnabled());
            QCOMPARE(action("nUndo")->text(), QStringLiteral("&Undo"));
            QVERIFY(!win->isWindowModified());
        }
    }

    // A language change translates the items and keeps naming the step.
    void captionsFollowTheLanguage()
    {
        storeChannel(doc(), 1, FieldRx, QStringLiteral("450.0"), QStringLiteral("Channel 1 RX Frequency"));
        chooseLanguage(1);
        QCOMPARE(action("nUndo")->text(), QStringLiteral("撤销 Channel 1 RX Frequency(&U)"));
        QCOMPARE(action("nRedo")->text(), QStringLiteral("重做(&R)"));
        action("nUndo")->trigger();
        QCOMPARE(action("nRedo")->text(), QStringLiteral("重做 Channel 1 RX Frequency(&R)"));
        chooseLanguage(0);
        QCOMPARE(action("nUndo")->text(), QStringLiteral("&Undo"));
        QCOMPARE(action("nRedo")->text(), QStringLiteral("&Redo Channel 1 RX Frequency"));
    }

    // Undo and redo of what the user did in the grid and in the edit form; every open
    // window and the tree show the image as it is after each step.
    void undoAcrossTheChannelWindows()
    {
        win->RunCommand(CmdBInfoEdit);
        auto *form = qobject_cast<TfBInfoEdit *>(win->EditorWindow(CmdBInfoEdit));
        QVERIFY(form);
        typeCell(2, 4, QStringLiteral("455.0"));
        QCOMPARE(action("nUndo")->text(), QStringLiteral("&Undo Channel 3 RX Frequency"));
        auto *compander = form->findChild<QCheckBox *>(QStringLiteral("chCp"));
        QVERIFY(compander->isEnabled());
        compander->click();
        QCOMPARE(cellText(9, 4), QStringLiteral("Yes"));
        const QString formStep = action("nUndo")->text();
        QVERIFY(formStep.startsWith(QStringLiteral("&Undo Channel 3 ")));

        doc().SetCurrentChannel(1);
        win->RunCommand(CmdUndo);
        QCOMPARE(cellText(9, 4), QStringLiteral("No"));
        QVERIFY(!compander->isChecked());
        QCOMPARE(action("nRedo")->text(), QStringLiteral("&Redo") + formStep.mid(5));
        // The form, the tree and the current channel follow the channel put back.
        QCOMPARE(doc().CurrentChannel(), 3);
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("eRx"))->text(), QStringLiteral("455.00000"));
        auto *tree = win->findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"));
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0)->child(1)->child(2));

        win->RunCommand(CmdUndo);
        QCOMPARE(cellText(2, 4), QString());
        QVERIFY(form->findChild<QLineEdit *>(QStringLiteral("eRx"))->text().isEmpty());
        QVERIFY(!win->isWindowModified());
        win->RunCommand(CmdRedo);
        win->RunCommand(CmdRedo);
        QCOMPARE(rowTexts(4), QStringList({"455.00000", "455.00000", "None", "None", "High", "Wide", "No",
                                           "Yes", "No", "No"}));
        QVERIFY(compander->isChecked());
    }

    // A function window's list and the serial number typed in the radio information
    // window: each one step, the windows reloading as the steps go back and forth.
    void undoAcrossTheFunctionWindows()
    {
        TModelInfo model = doc().Model();
        model.SerialEditable = true;
        doc().SetModel(model);
        const TImageBytes fresh = doc().Image();
        win->RunCommand(CmdOptFun);
        auto *squelch = win->EditorWindow(CmdOptFun)->findChild<QComboBox *>(QStringLiteral("cbSQvelch"));
        QVERIFY(squelch);
        const int level = squelch->currentIndex();
        squelch->setCurrentIndex(level == 1 ? 2 : 1);
        const TImageBytes squelched = doc().Image();
        QVERIFY(squelched != fresh);

        win->RunCommand(CmdInfoMsg);
        auto *serial = win->EditorWindow(CmdInfoMsg)->findChild<QLineEdit *>(QStringLiteral("cxSerial"));
        QVERIFY(serial && !serial->isReadOnly());
        QTest::keyClicks(serial, QStringLiteral("ab12"));
        QCOMPARE(win->UndoHistory()->Stack()->count(), 2);
        QCOMPARE(action("nUndo")->text(), QStringLiteral("&Undo Serial Number"));

        win->RunCommand(CmdUndo);
        QVERIFY(doc().Image() == squelched);
        QCOMPARE(serial->text(), QString());
        win->RunCommand(CmdUndo);
        QVERIFY(doc().Image() == fresh);
        QCOMPARE(squelch->currentIndex(), level);
        QVERIFY(!win->isWindowModified());
        win->RunCommand(CmdRedo);
        win->RunCommand(CmdRedo);
        QCOMPARE(serial->text(), QStringLiteral("AB12"));
        QCOMPARE(squelch->currentIndex(), level == 1 ? 2 : 1);
        // Reloading the windows stored nothing: still two steps.
        QCOMPARE(win->UndoHistory()->Stack()->count(), 2);
    }

    // Whole channels: selected by their numbers, copied, pasted, cut and deleted with the
    // keys while the grid has the focus, each change one step.
    void channelsThroughTheClipboard()
    {
        {
            TImageEdit edit(doc(), TImagePart::All, 0, QStringLiteral("setup"));
            WriteNewChannel(doc(), 1, QStringLiteral("451.00000"));
            WriteNewChannel(doc(), 2, QStringLiteral("452.00000"), QStringLiteral("462.00000"));
            SetChannelField(doc(), 2, FieldDecode, QStringLiteral("D023N"));
        }
        const TImageBytes start = doc().Image();
        clickNumber(1);
        clickNumber(2, Qt::ShiftModifier);
        clickNumber(4, Qt::ControlModifier);
        QCOMPARE(clipboard()->SelectedChannels(), (QList<int>{1, 2, 4}));
        clickNumber(4, Qt::ControlModifier);
        QCOMPARE(clipboard()->SelectedChannels(), (QList<int>{1, 2}));

        QVERIFY(grid()->hasFocus());
        QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), ChannelsToText(doc().Image(), {1, 2}));
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("RX Frequency\t")));

        clickNumber(10);
        QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(rowTexts(11), rowTexts(2));
        QCOMPARE(rowTexts(12), rowTexts(3));
        QCOMPARE(clipboard()->SelectedChannels(), (QList<int>{10, 11}));
        QCOMPARE(action("nUndo")->text(), QStringLiteral("&Undo Paste Channels"));

        QTest::keyClick(grid(), Qt::Key_X, Qt::ControlModifier);
        QVERIFY(win->isVisible()); // Ctrl+X did not exit
        QVERIFY(messages->messages.isEmpty());
        QVERIFY(!DecodeChannel(doc().Image(), 10) && !DecodeChannel(doc().Image(), 11));
        QCOMPARE(QGuiApplication::clipboard()->text(), ChannelsToText(doc().Image(), {1, 2}));
        QCOMPARE(action("nUndo")->text(), QStringLiteral("&Undo Cut Channels"));

        clickNumber(1);
        QTest::keyClick(grid(), Qt::Key_Delete);
        QCOMPARE(cellText(2, 2), QString());
        QCOMPARE(action("nUndo")->text(), QStringLiteral("&Undo Delete Channels"));

        // The menu items do the same on the grid's selection.
        clickNumber(2);
        action("nDeleteChannels")->trigger();
        QVERIFY(!DecodeChannel(doc().Image(), 2));

        QCOMPARE(win->UndoHistory()->Stack()->count(), 5);
        for (int i = 0; i < 4; ++i)
            win->RunCommand(CmdUndo);
        QVERIFY(doc().Image() == start);
        QCOMPARE(cellText(3, 3), QStringLiteral("462.00000"));
    }

    // Text from a spreadsheet: a header of its own, short rows, a tone typed as 67 and a
    // DCS code in lower case; the range cautions come in one message after the paste.
    void pasteFromASpreadsheet()
    {
        QGuiApplication::clipboard()->setText(
            QStringLiteral("RX Frequency\tTX Frequency\tQT/DQT Dec\tQT/DQT Enc\n"
                           "455.0075\n"
                           "456\t\t67\td023n\tLow\n"
                           "480\t700\n"));
        clickNumber(5);
        action("nPasteChannels")->trigger();
        QCOMPARE(rowTexts(6), QStringList({"455.00625", "455.00625", "None", "None", "High", "Wide", "No",
                                           "No", "No", "No"}));
        QCOMPARE(rowTexts(7), QStringList({"456.00000", "456.00000", "67.0", "D023N", "Low", "Wide", "No",
                                           "No", "No", "No"}));
        QCOMPARE(rowTexts(8).mid(0, 2), QStringList({"480.00000", "470.00000"}));
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(messages->messages[0].caption, QStringLiteral("Caution"));
        QCOMPARE(messages->messages[0].text,
                 QStringLiteral("Values pasted after a caution:\n"
                                "Channel 7, RX Frequency 480: The frequency is outside the band.\n"
                                "Channel 7, TX Frequency 700: This model cannot use this frequency."));
        QCOMPARE(win->UndoHistory()->Stack()->count(), 1);
    }

    // A paste with a cell that cannot be read, or rows past the last channel, changes
    // nothing and says why in one message.
    void refusedPastes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad cells") << "455\nfour\t455\n456\t\tloud\t\tHuge\n"
                                   << 1
                                   << "Nothing was pasted. Cells that cannot be read:\n"
                                      "Channel 2, RX Frequency: \"four\"\n"
                                      "Channel 3, QT/DQT Dec: \"loud\"\n"
                                      "Channel 3, TX Power: \"Huge\"";
        QTest::newRow("past channel 16") << "455\n456\n457\n"
                                         << 15
                                         << "Nothing was pasted. Cells that cannot be read:\n"
                                            "The rows after channel 16 have no channel to go to.";
    }
    void refusedPastes()
    {
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(QString, message);
        const TImageBytes before = doc().Image();
        QGuiApplication::clipboard()->setText(text);
        clickNumber(at);
        QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(messages->texts(), QStringList{message});
        QVERIFY(doc().Image() == before);
        QCOMPARE(win->UndoHistory()->Stack()->count(), 0);
        QVERIFY(!win->isWindowModified());
    }

    // Ctrl+V and Ctrl+X keep their commands everywhere but in the grid; in a cell being
    // edited they edit its text.
    void shortcutsReachTheGridOnlyWhenItHasTheFocus()
    {
        QAction *preview = action("nPreview");
        // Only whether the command is reached counts here, not the preview window itself.
        QObject::disconnect(preview, &QAction::triggered, win, nullptr);
        QSignalSpy previews(preview, &QAction::triggered);
        QGuiApplication::clipboard()->setText(QStringLiteral("455\n"));

        auto *tree = win->findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"));
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(previews.count(), 1);
        QVERIFY(!DecodeChannel(doc().Image(), 1));

        clickNumber(1);
        QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(previews.count(), 1);
        QCOMPARE(cellText(2, 2), QStringLiteral("455.00000"));

        clickCell(2, 3);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->clear();
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(previews.count(), 1);
        QCOMPARE(editor->text().trimmed(), QStringLiteral("455"));
        QVERIFY(!DecodeChannel(doc().Image(), 2));
        QTest::keyClick(editor, Qt::Key_Escape);
    }

    // A file of one band holding frequencies of another: the cells and the form's boxes
    // outside the band are tinted and say which band.
    void frequenciesOutsideTheBandMarked()
    {
        QByteArray file = DataFileWithCode("6105", 244); // 450 - 470MHz
        file.replace(16 + ChannelAddress(1), 8, QByteArray::fromHex("2506604400000046"));
        file.replace(16 + ChannelAddress(2), 8, QByteArray::fromHex("0000004600000046"));
        file[16 + ChannelAddress(1) + 12] = char(0xFB);
        file[16 + ChannelAddress(2) + 12] = char(0xFB);
        QVERIFY(WriteBytes(session->path(QStringLiteral("band.dat")), file));
        OpenDocument(doc(), session->path(QStringLiteral("band.dat")));

        const QString tip = QStringLiteral("Outside the band 450 - 470MHz");
        QCOMPARE(cell(2, 2)->toolTip(), tip);
        QVERIFY(cell(2, 2)->background().color().isValid());
        QCOMPARE(cell(3, 2)->toolTip(), QString()); // 460 is inside
        QVERIFY(cell(3, 2)->data(Qt::BackgroundRole).isNull());
        QCOMPARE(cell(2, 3)->toolTip(), QString());

        doc().SetCurrentChannel(1);
        win->RunCommand(CmdBInfoEdit);
        auto *form = win->EditorWindow(CmdBInfoEdit);
        auto *rx = form->findChild<QLineEdit *>(QStringLiteral("eRx"));
        auto *tx = form->findChild<QLineEdit *>(QStringLiteral("eTX"));
        QCOMPARE(rx->toolTip(), tip);
        QVERIFY(rx->palette().color(QPalette::Base) != tx->palette().color(QPalette::Base));
        QCOMPARE(tx->toolTip(), QString());

        // Typed into the band, the mark goes.
        typeCell(2, 2, QStringLiteral("455"));
        QCOMPARE(cell(2, 2)->toolTip(), QString());
        QVERIFY(cell(2, 2)->data(Qt::BackgroundRole).isNull());
        QCOMPARE(rx->toolTip(), QString());
    }

private:
    TChGrid *grid() const
    {
        return win->EditorWindow(CmdChInfo)->findChild<TChGrid *>(QStringLiteral("gvData"));
    }
    TChannelClipboard *clipboard() const
    {
        return win->EditorWindow(CmdChInfo)->findChild<TChannelClipboard *>();
    }
    QTableWidgetItem *cell(int c, int r) const { return GridCell(grid(), c, r); }
    QString cellText(int c, int r) const { return cell(c, r)->text(); }
    QStringList rowTexts(int r) const { return GridRowTexts(grid(), r); }
    void clickCell(int c, int r) { ClickGridCell(grid(), c, r); }
    void typeCell(int c, int r, const QString &typed) { TypeGridCell(grid(), c, r, typed); }
    // Clicks the number of channel n.
    void clickNumber(int n, Qt::KeyboardModifiers keys = {})
    {
        QHeaderView *numbers = grid()->verticalHeader();
        const QPoint at(numbers->width() / 2,
                        numbers->sectionViewportPosition(n - 1) + numbers->sectionSize(n - 1) / 2);
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, keys, at);
    }
    void chooseLanguage(int index)
    {
        OnModal<TfSetLanguage>([index](TfSetLanguage *d) {
            d->findChild<QComboBox *>(QStringLiteral("cbLanguage"))->setCurrentIndex(index);
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        });
        win->RunCommand(CmdLanguage);
    }
    QAction *action(const char *name) const { return win->findChild<QAction *>(QLatin1String(name)); }
    TRadioDocument &doc() const { return win->Document(); }

    std::unique_ptr<GuiSession> session;
    std::unique_ptr<MsgRecorder> messages;
    std::unique_ptr<FileDialogScript> files;
    TfMainFrm *win = nullptr;
};

QTEST_MAIN(TestUndo)
#include "gui/lang/MsgBox.h"
#include "tst_undo.moc"
