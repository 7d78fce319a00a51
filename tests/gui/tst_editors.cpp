// The main window and its editor windows: commands enabled from the registry, windows
// shown, closed and rebuilt through it, and an edit of the image reaching every open
// window but the one that made it, the tree and the modified marker at once.

#include "GuiTestSupport.h"

#include "gui/app/EditorWindow.h"
#include "gui/app/Editors.h"
#include "gui/app/MainFrm.h"
#include "gui/print/PrintReport.h"
#include "lib/channels/Channel.h"
#include "lib/model/ImageEdit.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

namespace {

// What the stand-in windows were asked to do, in order: "<window> load" or
// "<window> row <n>".
QStringList calls;
// The stand-ins told that the current channel changed.
QStringList toldChannel;

// A stand-in editor window that records what the main window asks of it.
class TFakeEditor : public QWidget, public TEditorWindow
{
public:
    TFakeEditor(TRadioDocument &document, const QString &name, QWidget *parent)
        : QWidget(parent), TEditorWindow(document)
    {
        setObjectName(name);
    }
    void LoadFromImage() override { calls << objectName() + QStringLiteral(" load"); }
    void ReloadChannel(int channel) override
    {
        calls << objectName() + QStringLiteral(" row %1").arg(channel);
    }
    void EndCellEditing() override { calls << objectName() + QStringLiteral(" end"); }
    void CurrentChannelChanged() override { toldChannel << objectName(); }
    void FillReportRows(TReportTables &) override { calls << objectName() + QStringLiteral(" print"); }
};

// A stand-in takes the window's place in the tree and the printout.
TEditorEntry fake(TCommand command, const char *action, const char *name, bool reloadOnShow = false)
{
    TEditorEntry entry = EditorEntry(command) ? *EditorEntry(command) : TEditorEntry{};
    entry.Action = action;
    entry.Create = [name](TRadioDocument &document, QWidget *parent) -> QWidget * {
        return new TFakeEditor(document, QLatin1String(name), parent);
    };
    entry.ReloadOnShow = reloadOnShow;
    entry.WindowCommands.clear();
    entry.RunWindowCommand = nullptr;
    return entry;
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
        // The registry makes each window for the main window's document.
        for (TCommand c : StandIns)
            QCOMPARE(&dynamic_cast<TEditorWindow *>(win->EditorWindow(c))->Document(), &doc());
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
        doc().SetCurrentChannel(2);
        QVERIFY(!win->isWindowModified());
        QObject *from = source.isEmpty() ? nullptr : win->findChild<QWidget *>(source);
        QVERIFY(source.isEmpty() || from);
        {
            TImageEdit edit(doc(), part, channel, QStringLiteral("test"), from);
            doc().Bytes()[0x10] ^= 0x01;
        }
        calls.sort();
        QCOMPARE(calls, told);
        // The marker follows at once, with no timer running in between.
        QVERIFY(doc().Modified());
        QVERIFY(win->isWindowModified());
        // A channel's edit selects the current channel's node.
        auto *tree = win->findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"));
        if (part == TImagePart::Channel)
            QCOMPARE(tree->currentItem(), channelNode(2));
    }

    void anEditThatChangesNothingTellsNoOne()
    {
        {
            TImageEdit edit(doc(), TImagePart::Channel, 1, QStringLiteral("test"),
                            win->EditorWindow(CmdChInfo));
            doc().Bytes()[0x10] = doc().Image()[0x10];
        }
        QVERIFY(calls.isEmpty());
        QVERIFY(!doc().Modified());
        QVERIFY(!win->isWindowModified());
    }

    void undoReloadsEveryWindow()
    {
        TImageBytes bytes = doc().Image();
        bytes[0x20] = 0x12;
        doc().ApplyBytes(bytes);
        calls.sort();
        QCOMPARE(calls, (QStringList{"form load", "grid load", "options load"}));
    }

    // The current channel has its owner in the core: the tree and every other open window
    // follow it, the window that chose it is not told.
    void currentChannelReachesTheOthers()
    {
        auto *tree = win->findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"));
        toldChannel.clear();
        doc().SetCurrentChannel(4, win->EditorWindow(CmdChInfo));
        QCOMPARE(tree->currentItem(), channelNode(4));
        toldChannel.sort();
        QCOMPARE(toldChannel, (QStringList{"form", "options"}));
        toldChannel.clear();
        doc().SetCurrentChannel(4); // no change, no signal
        QVERIFY(toldChannel.isEmpty());
    }

    // A window is added with one entry: it gets a menu item, a tree node and its rows in
    // the printout, and its command shows it.
    void aNewWindowTakesOneEntry()
    {
        const auto extra = TCommand(90);
        RegisterEditor({.Command = extra,
                        .Action = "nExtra",
                        .Create = [](TRadioDocument &document, QWidget *parent) -> QWidget * {
                            return new TFakeEditor(document, QStringLiteral("extra"), parent);
                        },
                        .TreeGroup = 5,
                        .PrintOrder = 5,
                        .Caption = QStringLiteral("Extra Window")});
        delete win;
        win = new TfMainFrm;
        win->show();
        calls.clear();

        QAction *item = action("nExtra");
        QVERIFY(item && item->isEnabled());
        QVERIFY(win->findChild<QMenu *>(QStringLiteral("mEdit"))->actions().contains(item));
        item->trigger();
        QVERIFY(win->EditorWindow(extra));

        auto *tree = win->findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"));
        QTreeWidgetItem *root = tree->topLevelItem(0);
        QCOMPARE(root->child(root->childCount() - 1)->text(0), QStringLiteral("Extra Window"));

        calls.clear();
        FillReportTables(doc());
        QVERIFY(calls.contains(QStringLiteral("extra print")));
        // The printout's order is the registry's: the options before the grid, the new
        // window last.
        QCOMPARE(calls.filter(QStringLiteral(" print")),
                 (QStringList{"options print", "grid print", "extra print"}));
        RegisterEditor({extra, "", nullptr, false});
    }

private:
    // The tree's node of channel n, under the channel grid's group.
    QTreeWidgetItem *channelNode(int n) const
    {
        QTreeWidgetItem *root = win->findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"))->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i) {
            if (root->child(i)->data(0, Qt::UserRole).toInt() == CmdChInfo)
                return root->child(i)->child(n - 1);
        }
        return nullptr;
    }
    QAction *action(const char *name) const { return win->findChild<QAction *>(QLatin1String(name)); }
    TRadioDocument &doc() const { return win->Document(); }

    std::vector<TEditorEntry> saved;
    std::unique_ptr<GuiSession> session;
    std::unique_ptr<MsgRecorder> messages;
    TfMainFrm *win = nullptr;
};

QTEST_MAIN(TestEditors)
#include "tst_editors.moc"
