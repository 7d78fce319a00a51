/*
 * Keeps the registry of editor windows and the map of open ones, both keyed by command. The
 * registry starts from builtIn and RegisterEditor changes it entry by entry. ShowEditor looks up
 * an entry, reuses its open window or creates one inside a TDocumentFrame, and records it with
 * SetOpenEditor. The open map holds QPointers, so a freed window reads as null and OpenEditors
 * skips it; TellOpenEditors and CloseOpenEditors work on that list, taken first.
 */
#include "Editors.h"

#include "gui/app/DocumentFrame.h"
#include "gui/app/EditorWindow.h"

#include "gui/channels/BInfoEdit.h"
#include "gui/channels/ChInfo.h"
#include "gui/functions/InfoMsg.h"
#include "gui/functions/KeyFun.h"
#include "gui/functions/OptFun.h"
#include "gui/functions/VoxFun.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <map>

namespace {

// Serves as an entry's Create for any window class built from a document and a parent.
template <typename Window> QWidget *make(TRadioDocument &document, QWidget *parent)
{
    return new Window(document, parent);
}

// The editor windows, one entry each. The tree shows Radio Information, Channel
// Information (with a node per channel), then the three function windows; the printout
// takes the page header from Radio Information, then the rows of the function windows
// and the channels.
std::vector<TEditorEntry> builtIn()
{
    // The grid passes its clipboard commands to ClipboardCommand through RunWindowCommand. The
    // channel edit form has neither a tree group nor a print order, so only the grid's channel
    // nodes open it.
    return {
        {.Command = CmdChInfo,
         .Action = "nChInfo",
         .Create = make<TfChInfo>,
         .TreeGroup = 1,
         .ChannelNodes = CmdBInfoEdit,
         .PrintOrder = 4,
         .WindowCommands = {CmdCopyChannels, CmdCutChannels, CmdPasteChannels, CmdDeleteChannels},
         .RunWindowCommand = [](QWidget *window,
                                int command) { static_cast<TfChInfo *>(window)->ClipboardCommand(command); }},
        {.Command = CmdBInfoEdit, .Action = "nBInfoEdit", .Create = make<TfBInfoEdit>, .ReloadOnShow = true},
        {.Command = CmdKeyFun,
         .Action = "nKeyFun",
         .Create = make<TfKeyFun>,
         .TreeGroup = 2,
         .PrintOrder = 1},
        {.Command = CmdVoxFun,
         .Action = "nVoxFun",
         .Create = make<TfVoxFun>,
         .TreeGroup = 3,
         .PrintOrder = 2},
        {.Command = CmdOptFun,
         .Action = "nOptFun",
         .Create = make<TfOptFun>,
         .TreeGroup = 4,
         .PrintOrder = 3},
        {.Command = CmdInfoMsg,
         .Action = "nInfoMsg",
         .Create = make<TfInfoMsg>,
         .TreeGroup = 0,
         .PrintOrder = 0},
    };
}

std::vector<TEditorEntry> &entries()
{
    // Built once on first use, so RegisterEditor's changes last for the rest of the run.
    static std::vector<TEditorEntry> list = builtIn();
    return list;
}

std::map<int, QPointer<QWidget>> &openWindows()
{
    // A QPointer turns null when its window is destroyed, so a freed window's entry reads null
    // until SetOpenEditor with nullptr erases it.
    static std::map<int, QPointer<QWidget>> open;
    return open;
}

bool insideSubWindow(const QObject *object)
{
    for (const QObject *o = object; o; o = o->parent()) {
        if (qobject_cast<const QMdiSubWindow *>(o))
            return true;
    }
    return false;
}

// A sub-window's system menu binds Close to the platform's close key, which is Ctrl+W,
// the key of Write to Radio. A key claimed twice does nothing at all while the focus is
// in the window, so the main window's keys are taken back from the system menu; its other
// keys stay.
void yieldMainWindowKeys(QMdiSubWindow *sub)
{
    QMenu *menu = sub->systemMenu();
    // Only the main window's own actions count: those inside any document window are left out of
    // the keys to take back.
    const QWidget *main = sub->mdiArea() ? sub->mdiArea()->window() : nullptr;
    if (!menu || !main)
        return;
    QList<QKeySequence> taken;
    for (const QAction *a : main->findChildren<QAction *>()) {
        if (!insideSubWindow(a))
            taken += a->shortcuts();
    }
    for (QAction *a : menu->actions()) {
        QList<QKeySequence> keys = a->shortcuts();
        const qsizetype before = keys.size();
        // Only a menu action that lost a key is rewritten; Close with just Ctrl+W ends with no key
        // at all while Write to Radio holds Ctrl+W.
        keys.removeIf([&](const QKeySequence &k) { return taken.contains(k); });
        if (keys.size() != before)
            a->setShortcuts(keys);
    }
}

} // namespace

QWidget *OpenEditor(int command)
{
    const auto it = openWindows().find(command);
    return it == openWindows().end() ? nullptr : it->second.data();
}

void SetOpenEditor(int command, QWidget *window)
{
    if (window)
        openWindows()[command] = window;
    else
        openWindows().erase(command);
}

std::vector<QWidget *> OpenEditors()
{
    std::vector<QWidget *> out;
    for (const auto &[command, window] : openWindows()) {
        if (window)
            out.push_back(window);
    }
    return out;
}

void TellOpenEditors(const std::function<void(TEditorWindow *)> &tell, const QObject *skip)
{
    for (QWidget *window : OpenEditors()) {
        auto *editor = dynamic_cast<TEditorWindow *>(window);
        if (editor && window != skip)
            tell(editor);
    }
}

void CloseOpenEditors()
{
    for (QWidget *window : OpenEditors()) {
        // The frame is closed and freed, which takes the editor with it; a window without a frame
        // is closed itself.
        QWidget *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        if (!frame)
            frame = window;
        frame->close();
        frame->deleteLater();
    }
    // Cleared at once, so OpenEditor answers null before deleteLater has freed the windows.
    openWindows().clear();
}

const std::vector<TEditorEntry> &EditorEntries()
{
    return entries();
}

const TEditorEntry *EditorEntry(int command)
{
    for (const TEditorEntry &e : entries()) {
        if (e.Command == command)
            return &e;
    }
    return nullptr;
}

const TEditorEntry *EditorEntryRunning(int command)
{
    for (const TEditorEntry &e : entries()) {
        if (std::find(e.WindowCommands.begin(), e.WindowCommands.end(), command) != e.WindowCommands.end())
            return &e;
    }
    return nullptr;
}

std::vector<const TEditorEntry *> PrintedEditors()
{
    std::vector<const TEditorEntry *> out;
    for (const TEditorEntry &e : entries()) {
        if (e.PrintOrder != TEditorEntry::Nowhere)
            out.push_back(&e);
    }
    // stable_sort keeps entries of equal PrintOrder in command order.
    std::stable_sort(out.begin(), out.end(), [](const TEditorEntry *a, const TEditorEntry *b) {
        return a->PrintOrder < b->PrintOrder;
    });
    return out;
}

void RegisterEditor(const TEditorEntry &entry)
{
    auto &list = entries();
    // Removing the entry of the same command first makes this a replacement rather than a
    // duplicate. Without Create the call stops here, which is how an entry is removed.
    std::erase_if(list, [&](const TEditorEntry &e) { return e.Command == entry.Command; });
    if (!entry.Create)
        return;
    list.push_back(entry);
    // Re-sorted so that EditorEntries keeps command order after an entry is added.
    std::sort(list.begin(), list.end(),
              [](const TEditorEntry &a, const TEditorEntry &b) { return a.Command < b.Command; });
}

QWidget *ShowEditor(QMdiArea *area, int command, const QIcon &icon, TRadioDocument &document)
{
    const TEditorEntry *entry = EditorEntry(command);
    if (!entry)
        return nullptr;
    QWidget *window = OpenEditor(command);
    QMdiSubWindow *sub = nullptr;
    if (window) {
        // An open window is raised through its frame; a window not in a frame only gets the focus.
        sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        if (sub)
            area->setActiveSubWindow(sub);
        window->setFocus();
    } else {
        window = entry->Create(document, nullptr);
        if (!window)
            return nullptr;
        sub = new TDocumentFrame;
        sub->setWidget(window);
        area->addSubWindow(sub);
        // Done after addSubWindow, since the frame's mdiArea, from which the main window is found,
        // is null before it and nothing would be taken.
        yieldMainWindowKeys(sub);
        // Closing the frame then frees the editor, and its QPointer in the open map reads null.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(icon);
        SetOpenEditor(command, window);
    }
    if (sub) {
        sub->show();
        // show alone leaves a minimized frame minimized, so it is restored.
        if (sub->isMinimized())
            sub->showNormal();
    }
    // Runs for a reused window as well as a new one, so the channel edit form reads the document's
    // current channel each time a channel node shows it.
    if (entry->ReloadOnShow) {
        if (auto *edit = dynamic_cast<TEditorWindow *>(window))
            edit->LoadFromImage();
    }
    return window;
}
