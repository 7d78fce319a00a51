#pragma once

#include "app/Commands.h"
#include "model/ImageEdit.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <map>

class QLabel;
class QTimer;
class QTreeWidgetItem;
class TRecentFiles;
class TUndoHistory;

namespace Ui {
class TfMainFrm;
}

// The program's main window: menus, toolbar, the tree of the radio's function groups,
// the status bar with its clock, and the editor windows as documents of its MDI area.
// Every user command is a number (TCommand) carried by the "tag" of a menu item, toolbar
// button or tree node, and RunCommand runs it. The editor windows are those registered
// in Editors.cpp.
class TfMainFrm : public QMainWindow
{
    Q_OBJECT

public:
    enum class SaveResult { Saved, Cancelled, Failed };

    explicit TfMainFrm(QWidget *parent = nullptr);
    ~TfMainFrm() override;

    void RunCommand(int command);
    // Shows the editor window of a command (CmdChInfo to CmdInfoMsg), creating it when it
    // is not open; does nothing for a command with no registered window.
    void ShowChild(TCommand editor);
    void UpdateStatus();
    void RebuildTree();
    void CloseEditors();
    void RefreshWindows();
    // Keeps the channel windows in step. Kind 0: the channel edit form stored channel
    // CurChannel; kind 1: every window is rebuilt (RefreshWindows); kind 2: the channel
    // grid stored channel CurChannel. Stores made through TImageEdit get this from the
    // edit's signal and need not call it.
    void RefreshViews(int kind);
    // Selects the tree's node of channel CurChannel; with reload, the channel edit form
    // reads its channel again.
    void SelectChannelNode(bool reload, QObject *source = nullptr);
    // The open editor window of a command, or nullptr.
    QWidget *EditorWindow(TCommand editor) const;

    // The file commands 1 to 4. NewFile returns false when it stopped because the save
    // the user asked for failed.
    bool NewFile();
    void OpenFile();
    SaveResult SaveFile();
    void SaveFileAs();
    // Opens a data file as the Open command does once its dialog is answered.
    void OpenDataFile(const QString &path);

    // Before the image is replaced (New, Open, exit, Model Information): when it has
    // unsaved changes, asks whether to save them and saves on Yes. Returns false when
    // the save the user asked for failed; the command then stops, keeping the changes.
    bool OfferToSave();

    // Uses this serial port for this run only: it is shown and used, but SysInfo.Ini
    // keeps the configured port unless the user chooses another one.
    void SetPortOverride(const QString &port);

    // The steps that Undo and Redo take back and make again.
    TUndoHistory *UndoHistory() const { return History; }
    // The files the File menu lists as opened or saved last.
    TRecentFiles *RecentFiles() const { return Recent; }

    // The path of the current data file; empty when the image has no file.
    QString FileName;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void TimerTimer();
    void cxTQ6105DblClick(QTreeWidgetItem *item);
    void TreeHideClick();
    void nExitClick();
    void T4Click();
    void nCoolClick(bool checked);
    void nBarClick(bool checked);

    void ReadCommand();
    void WriteCommand();
    void ModelCommand();
    void PortCommand();
    void LanguageCommand();
    void HelpCommand();
    void AboutCommand();

    // The image now holds something else (new, opened, read): the file name, the tree,
    // the status bar and the editor windows follow, and the modified flag is set as told.
    void ImageReplaced(const QString &fileName, bool modified);
    // An edit changed the image: the other editor windows, the tree and the modified
    // marker follow.
    void ImageEdited(TImagePart part, int channel, QObject *source);
    // Tells every open editor window but the source that the image changed.
    void ReloadEditors(TImagePart part, int channel, const QObject *source);
    void StartNewImage();
    void CheckPort();
    // The core's current channel changed: the tree and the other windows follow.
    void CurrentChannelChanged(QObject *source);
    void WireCommands();
    // Translates the window into the language; the Undo and Redo items keep naming their
    // steps.
    void TranslateWindow(const QString &langName);
    // Copy, Cut, Paste and Delete Channels on the channel grid, when it is open.
    void ChannelClipboardCommand(TCommand command);

    Ui::TfMainFrm *ui;
    std::array<QLabel *, 7> Panels{};
    // The open editor windows by command.
    std::map<int, QPointer<QWidget>> Editors;
    QTimer *Timer = nullptr;
    TUndoHistory *History = nullptr;
    TRecentFiles *Recent = nullptr;
    bool Shown = false;
    QString PortOverride;
    QString ConfiguredPort;
};

extern TfMainFrm *fMainFrm;
