// The main window and its editor windows: commands enabled from the registry, windows
// shown, closed and rebuilt through it, and an edit of the image reaching every open
// window but the one that made it, the tree and the modified marker at once.

#include "GuiTestSupport.h"

#include "app/EditorWindow.h"
#include "app/Editors.h"
#include "app/MainFrm.h"
#include "channels/Channel.h"
#include "model/ImageEdit.h"

#include <QAction>
#include <QTreeWidget>

namespace {

// What the stand-in windows were asked to do, in order: "<window> load" or
// "<window> row <n>".
QStringList calls;

// A stand-in editor window that records what the main window asks of it.
class TFakeEditor : public QWidget, public TEditorWindow
{
public:
    TFakeEditor(const QString &name, QWidget *parent) : QWidget(parent) { setObjectName(name); }
    void LoadFromImage() override { calls << objectName() + QStringLiteral(" load"); }
    void ReloadChannel(int channel) override
    {
        calls << objectName() + QStringLiteral(" row %1").arg(channel);
    }
    void EndCellEditing() override { calls << objectName() + QStringLiteral(" end"); }
};

TEditorEntry fake(TCommand command, const char *action, const char *name, bool reloadOnShow = false)
{
    return {command, action,
            [name](QWidget *parent) -> QWidget * { return new TFakeEditor(QLatin1String(name), parent); },
            reloadOnShow};
}

const TCommand StandIns[] = {CmdChInfo, CmdBInfoEdit, CmdOptFun};

} // namespace

Q_DECLARE_METATYPE(TImagePart)

class TestEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        for (TCommand c : StandIns) {
            if (const TEditorEntry *e = EditorEntry(c))
                saved.push_back(*e);
        }
        RegisterEditor(fake(CmdChInfo, "nChInfo", "grid"));
        RegisterEditor(fake(CmdBInfoEdit, "nBInfoEdit", "form", true));
        RegisterEditor(fake(CmdOptFun, "nOptFun", "options"));
        // Every other editor window is absent.
        for (TCommand c : {CmdKeyFun, CmdVoxFun, CmdInfoMsg})
            RegisterEditor({c, "", nullptr, false});
    }
    void cleanupTestCase()
    {
        for (TCommand c : StandIns)
            RegisterEditor({c, "", nullptr, false});
        for (const TEditorEntry &e : saved)
            RegisterEditor(e);
    }
    void init()
    {
        session = std::make_unique<GuiSession>();
        messages = std::make_unique<MsgRecorder>();
        win = new TfMainFrm;
        fMainFrm = win;
        win->show();
        // The grid opens with the window; then the form (which loads when shown) and the
        // options window.
        win->RunCommand(CmdBInfoEdit);
        win->RunCommand(CmdOptFun);
        calls.clear();
    }
    void cleanup()
    {
        delete win;
        win = nullptr;
        messages.reset();
        session.reset();
    }

    void commandsFollowTheRegistry()
    {
        QVERIFY(action("nChInfo")->isEnabled());
        QVERIFY(action("nBInfoEdit")->isEnabled());
        QVERIFY(action("nOptFun")->isEnabled());
        QVERIFY(!action("nKeyFun")->isEnabled());
        QVERIFY(!action("nInfoMsg")->isEnabled());
        QVERIFY(win->EditorWindow(CmdChInfo));
        QVERIFY(!win->EditorWindow(CmdKeyFun));
        win->RunCommand(CmdKeyFun); // no window: nothing happens
        QVERIFY(!win->EditorWindow(CmdKeyFun));

        // Showing an open window brings it forward without making another; every command
        // first ends the open windows' cell edits; the form reloads each time it is shown.
        QWidget *form = win->EditorWindow(CmdBInfoEdit);
        calls.clear();
        action("nBInfoEdit")->trigger();
        QCOMPARE(win->EditorWindow(CmdBInfoEdit), form);
        QCOMPARE(calls, (QStringList{"grid end", "form end", "options end", "form load"}));

        // Closing a window by hand lets its command make a fresh one. (The new window
        // may reuse the old one's address, so the old one is watched through a QPointer.)
        const QPointer<QWidget> closed = form;
        form->parentWidget()->close();
        QTRY_VERIFY(!win->EditorWindow(CmdBInfoEdit));
        win->RunCommand(CmdBInfoEdit);
        QVERIFY(win->EditorWindow(CmdBInfoEdit));
        QVERIFY(!closed);
    }

    void newCloseEditorsAndReopensTheGrid()
    {
        QWidget *grid = win->EditorWindow(CmdChInfo);
        win->RunCommand(CmdNew);
        QVERIFY(win->EditorWindow(CmdChInfo));
        QVERIFY(win->EditorWindow(CmdChInfo) != grid);
        QVERIFY(!win->EditorWindow(CmdBInfoEdit));
        QVERIFY(!win->EditorWindow(CmdOptFun));
    }

    // An edit made by one window (or by none) reaches every other open window.
    void anEditReachesTheOtherWindows_data()
    {
        QTest::addColumn<TImagePart>("part");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("grid stores a channel")
            << TImagePart::Channel << 3 << "grid" << QStringList{"form row 3", "options row 3"};
        QTest::newRow("form stores a channel")
            << TImagePart::Channel << 5 << "form" << QStringList{"grid row 5", "options row 5"};
        QTest::newRow("options store the settings")
            << TImagePart::Settings << 0 << "options" << QStringList{"form load", "grid load"};
        QTest::newRow("serial number, no window")
            << TImagePart::Serial << 0 << "" << QStringList{"form load", "grid load", "options load"};
    }
    void anEditReachesTheOtherWindows()
    {
        QFETCH(TImagePart, part);
        QFETCH(int, channel);
        QFETCH(QString, source);
        QFETCH(QStringList, told);
        SetCurrentChannel(2);
        QVERIFY(!win->isWindowModified());
        QObject *from = source.isEmpty() ? nullptr : win->findChild<QWidget *>(source);
        QVERIFY(source.isEmpty() || from);
        {
            TImageEdit edit(part, channel, QStringLiteral("test"), from);
            myAll->RadioImage[0x10] ^= 0x01;
        }
        calls.sort();
        QCOMPARE(calls, told);
        // The marker follows at once, with no timer running in between.
        QVERIFY(IsModified());
        QVERIFY(win->isWindowModified());
        // A channel's edit selects the current channel's node.
        auto *tree = win->findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"));
        if (part == TImagePart::Channel)
            QCOMPARE(tree->currentItem(), tree->topLevelItem(0)->child(1)->child(1));
    }

    void anEditThatChangesNothingTellsNoOne()
    {
        {
            TImageEdit edit(TImagePart::Channel, 1, QStringLiteral("test"), win->EditorWindow(CmdChInfo));
            myAll->RadioImage[0x10] = myAll->RadioImage[0x10];
        }
        QVERIFY(calls.isEmpty());
        QVERIFY(!IsModified());
        QVERIFY(!win->isWindowModified());
    }

    void undoReloadsEveryWindow()
    {
        TImageBytes bytes = myAll->RadioImage;
        bytes[0x20] = 0x12;
        ApplyImageBytes(bytes);
        calls.sort();
        QCOMPARE(calls, (QStringList{"form load", "grid load", "options load"}));
    }

    // The kinds the channel windows may still ask for by number.
    void refreshViewsKinds()
    {
        SetCurrentChannel(4);
        win->RefreshViews(0);
        QCOMPARE(calls, (QStringList{"grid row 4", "options row 4"}));
        calls.clear();
        win->RefreshViews(2);
        QCOMPARE(calls, (QStringList{"form row 4", "options row 4"}));
        calls.clear();
        win->SelectChannelNode(true);
        QCOMPARE(calls, QStringList{"form load"});
        auto *tree = win->findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"));
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0)->child(1)->child(3));
        QWidget *grid = win->EditorWindow(CmdChInfo);
        win->RefreshViews(1);
        QVERIFY(win->EditorWindow(CmdChInfo) != grid);
        QVERIFY(!win->EditorWindow(CmdOptFun));
    }

private:
    QAction *action(const char *name) const { return win->findChild<QAction *>(QLatin1String(name)); }

    std::vector<TEditorEntry> saved;
    std::unique_ptr<GuiSession> session;
    std::unique_ptr<MsgRecorder> messages;
    TfMainFrm *win = nullptr;
};

QTEST_MAIN(TestEditors)
#include "tst_editors.moc"
