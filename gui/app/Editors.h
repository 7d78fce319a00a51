#pragma once

#include "app/Commands.h"

#include <functional>
#include <vector>

class QWidget;

// One editor window of the main window: the command that shows it, the menu item that
// runs that command, and how to make the window. The window is a QWidget that also
// implements TEditorWindow.
struct TEditorEntry
{
    TCommand Command = CmdNone;
    const char *Action = ""; // object name of the menu item
    std::function<QWidget *(QWidget *parent)> Create;
    // Reload the window from the image each time its command shows it (the channel edit
    // form follows the current channel).
    bool ReloadOnShow = false;
};

// The editor windows the program has, in the order of their commands. Adding a window
// takes one entry in Editors.cpp; the main window enables its command, creates, shows,
// refreshes and closes it from here. A command without an entry stays disabled.
const std::vector<TEditorEntry> &EditorEntries();
// The entry of a command, or nullptr.
const TEditorEntry *EditorEntry(int command);

// The open window of a command, or nullptr. The main window records each window it
// opens (nullptr once it is closed), so that the printout and the commands find it.
QWidget *OpenEditor(int command);
void SetOpenEditor(int command, QWidget *window);
// Every open editor window, in the order of their commands.
std::vector<QWidget *> OpenEditors();

// Adds an entry, or replaces the entry of the same command; an entry without a Create
// function removes it. Used by tests to stand a window of their own in for one; the
// main window reads the entries when it is created.
void RegisterEditor(const TEditorEntry &entry);
