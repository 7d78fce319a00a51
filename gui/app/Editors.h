#pragma once

#include "gui/app/Commands.h"

#include <QString>

#include <functional>
#include <vector>

class QIcon;
class QMdiArea;
class QObject;
class QWidget;
class TEditorWindow;
class TRadioDocument;

// One editor window of the main window, with everything the main window needs to know
// about it. The window is a QWidget that also implements TEditorWindow.
struct TEditorEntry
{
    static constexpr int Nowhere = -1;

    TCommand Command = CmdNone;
    // Object name of the menu item that runs the command. When MainFrm.ui has no such
    // item, the main window adds one to the Edit menu, captioned Caption.
    const char *Action = "";
    std::function<QWidget *(TRadioDocument &document, QWidget *parent)> Create{};
    // Reload the window from the image each time its command shows it (the channel edit
    // form follows the current channel).
    bool ReloadOnShow = false;
    // The place of the window's node among the tree's groups, or Nowhere.
    int TreeGroup = Nowhere;
    // When not CmdNone, the window's tree node holds one node per channel, and each of
    // them runs this command (the channel edit form) on its channel.
    TCommand ChannelNodes = CmdNone;
    // The place of the window's rows in the printout, or Nowhere when it prints nothing.
    int PrintOrder = Nowhere;
    // Further commands the open window carries out (the channel clipboard's), and how.
    std::vector<TCommand> WindowCommands{};
    std::function<void(QWidget *window, int command)> RunWindowCommand{};
    // Caption (and tree text) of a menu item the main window adds for the window.
    QString Caption{};
};

// The editor windows the program has, in the order of their commands. Adding a window
// takes one entry in Editors.cpp; the main window makes its menu item and tree node, and
// creates, shows, refreshes, prints and closes it from here. A command without an entry
// stays disabled.
const std::vector<TEditorEntry> &EditorEntries();
// The entry of a command, or nullptr.
const TEditorEntry *EditorEntry(int command);
// The entry whose window carries out a further command (WindowCommands), or nullptr.
const TEditorEntry *EditorEntryRunning(int command);
// The entries that print, in the order of the printout.
std::vector<const TEditorEntry *> PrintedEditors();

// The open window of a command, or nullptr. The main window records each window it
// opens (nullptr once it is closed), so that the printout and the commands find it.
QWidget *OpenEditor(int command);
void SetOpenEditor(int command, QWidget *window);
// Every open editor window, in the order of their commands.
std::vector<QWidget *> OpenEditors();
// Tells every open editor window but skip something (a window told may open or close
// another: the list is taken first).
void TellOpenEditors(const std::function<void(TEditorWindow *)> &tell, const QObject *skip = nullptr);
// Shows the editor window of a command in the MDI area, creating it for the document (with the icon) when
// it is not open, and reloads it when its entry asks for that. Returns the window, or
// nullptr for a command with no registered window.
QWidget *ShowEditor(QMdiArea *area, int command, const QIcon &icon, TRadioDocument &document);
// Closes every open editor window. A closed window frees itself once the event loop runs
// again; it counts as closed at once, so a fresh one can be opened (and the window that
// asked for this is not freed under its own feet).
void CloseOpenEditors();

// Adds an entry, or replaces the entry of the same command; an entry without a Create
// function removes it. Used by tests to stand a window of their own in for one; the
// main window reads the entries when it is created.
void RegisterEditor(const TEditorEntry &entry);
