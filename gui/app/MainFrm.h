#pragma once

#include "gui/app/Commands.h"
#include "lib/link/Ports.h"
#include "lib/model/ImageEdit.h"
#include "lib/model/RadioDocument.h"
#include "lib/session/SessionPort.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <map>
#include <set>

class TFunctionTree;
class TStatusPanels;
class TRecentFiles;
class TUndoHistory;

namespace Ui {
class TfMainFrm;
}

// The program's main window: menus, toolbar, the tree of the radio's function groups,
// the status bar with its clock, and the editor windows as documents of its MDI area.
// It only dispatches: every user command is a number (TCommand) carried by the "tag" of a
// menu item, toolbar button or tree node, and RunCommand hands it to the editor window
// registered for it (Editors.cpp) or to the main window's own table of commands. The window
// owns the document the commands work on and hands it to the windows it opens; the port
// has its owner in the core (TSessionPort).
class TfMainFrm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfMainFrm(QWidget *parent = nullptr);
    ~TfMainFrm() override;

    void RunCommand(int command);
    // Shows the editor window of a command, creating it when it is not open; does
    // nothing for a command with no registered window.
    void ShowChild(TCommand editor);
    void UpdateStatus();
    void RebuildTree();
    // Closes every editor window and opens the channel grid afresh.
    void RefreshWindows();
    // The open editor window of a command, or nullptr.
    QWidget *EditorWindow(TCommand editor) const;

    // Uses this serial port for this run only: it is shown and used, but SysInfo.Ini
    // keeps the configured port unless the user chooses another one.
    void SetPortOverride(const QString &port);

    // The document the window shows: its image, model, file and modified flag.
    TRadioDocument &Document() { return m_document; }
    const TImageBytes &Image() const { return m_document.Image(); }

    // The steps that Undo and Redo take back and make again.
    TUndoHistory *UndoHistory() const { return History; }
    // The files the File menu lists as opened or saved last.
    TRecentFiles *RecentFiles() const { return Recent; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void FormShow();
    // A first start: the window grows to show its tree and the channel grid whole.
    void FitToContents();
    void WireCommands();
    void AddEditorActions();
    void CurrentChannelChanged(QObject *source);
    // An edit changed the image: the other editor windows and the tree follow.
    void ImageEdited(TImagePart part, int channel, QObject *source);
    // The document holds another image (new, opened, read): everything follows.
    void ImageReplaced(bool modified);
    void TranslateWindow(const QString &langName);
    // Asks for the file name of a save (empty when cancelled).
    QString AskSaveName();

    void NewCommand();
    void OpenCommand();
    void ReadCommand();
    void ModelCommand();
    void LanguageCommand();

    Ui::TfMainFrm *ui;
    TRadioDocument m_document;
    TStatusPanels *Status = nullptr;
    // The main window's own commands; the editor windows' come from the registry.
    std::map<int, std::function<void()>> OwnCommands;
    // The commands of the menu items and toolbar buttons.
    std::set<int> MenuCommands;
    TFunctionTree *Tree = nullptr;
    TUndoHistory *History = nullptr;
    TRecentFiles *Recent = nullptr;
    TSessionPort Port;
    bool Shown = false;
    bool PlacementRestored = false;
};
