#include "Editors.h"

#include "channels/BInfoEdit.h"
#include "channels/ChInfo.h"
#include "functions/InfoMsg.h"
#include "functions/KeyFun.h"
#include "functions/OptFun.h"
#include "functions/VoxFun.h"

#include <QPointer>

#include <algorithm>
#include <map>

namespace {

// The editor windows, one entry each:
//     {CmdChInfo, "nChInfo", [](QWidget *parent) -> QWidget * { return new TfChInfo(parent); }},
// Set ReloadOnShow for a window that reloads each time its command shows it.
std::vector<TEditorEntry> builtIn()
{
    return {
        {CmdChInfo, "nChInfo", [](QWidget *parent) -> QWidget * { return new TfChInfo(parent); }},
        {CmdBInfoEdit, "nBInfoEdit", [](QWidget *parent) -> QWidget * { return new TfBInfoEdit(parent); },
         true},
        {CmdKeyFun, "nKeyFun", [](QWidget *parent) -> QWidget * { return new TfKeyFun(parent); }},
        {CmdVoxFun, "nVoxFun", [](QWidget *parent) -> QWidget * { return new TfVoxFun(parent); }},
        {CmdOptFun, "nOptFun", [](QWidget *parent) -> QWidget * { return new TfOptFun(parent); }},
        {CmdInfoMsg, "nInfoMsg", [](QWidget *parent) -> QWidget * { return new TfInfoMsg(parent); }},
    };
}

std::vector<TEditorEntry> &entries()
{
    static std::vector<TEditorEntry> list = builtIn();
    return list;
}

std::map<int, QPointer<QWidget>> &openWindows()
{
    static std::map<int, QPointer<QWidget>> open;
    return open;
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

void RegisterEditor(const TEditorEntry &entry)
{
    auto &list = entries();
    std::erase_if(list, [&](const TEditorEntry &e) { return e.Command == entry.Command; });
    if (!entry.Create)
        return;
    list.push_back(entry);
    std::sort(list.begin(), list.end(),
              [](const TEditorEntry &a, const TEditorEntry &b) { return a.Command < b.Command; });
}
