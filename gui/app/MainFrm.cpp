#include "MainFrm.h"

#include "ui_MainFrm.h"

#include "gui/app/Artwork.h"
#include "gui/app/CsvCommands.h"
#include "gui/app/DocumentFrame.h"
#include "gui/app/EditorWindow.h"
#include "gui/app/Editors.h"
#include "gui/app/FileDialog.h"
#include "gui/app/FileDrop.h"
#include "gui/app/FrmAbout.h"
#include "gui/app/FunctionTree.h"
#include "gui/app/RecentFiles.h"
#include "gui/app/ScreenFit.h"
#include "gui/app/StatusPanels.h"
#include "gui/app/UndoHistory.h"
#include "gui/app/WindowPlacement.h"
#include "gui/interchange/Compare.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/lang/MsgBox.h"
#include "gui/lang/QtTranslation.h"
#include "gui/lang/SetLanguage.h"
#include "gui/lang/TranslateForm.h"
#include "gui/link/ReadRadio.h"
#include "gui/link/SetPort.h"
#include "gui/link/WriteMany.h"
#include "gui/link/WriteRadio.h"
#include "gui/model/Model.h"
#include "gui/print/PrintReport.h"
#include "lib/file/Document.h"
#include "lib/lang/Language.h"
#include "lib/link/DocumentLink.h"
#include "lib/link/PortWatcher.h"
#include "lib/link/ReadSession.h"
#include "lib/model/MacType.h"
#include "lib/session/HelpFile.h"
#include "lib/session/SessionSettings.h"
#include "lib/session/Startup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QUrl>

namespace {

// Before the image is replaced: offers to save unsaved changes. False, with the reason
// shown, when the save the user asked for failed.
bool offerToSave(TRadioDocument &document, const TNameAsker &askName)
{
    const TStatus saved = OfferToSave(document, AskToSaveChanges, askName);
    ShowMessage(saved.Error());
    return bool(saved);
}

} // namespace

namespace {

// Runs a modal dialog of the main window and hands it to after once it is closed.
template <typename Dialog> void runDialog(QWidget *parent, const std::function<void(Dialog &)> &after = {})
{
    Dialog dialog(parent);
    dialog.exec();
    if (after)
        after(dialog);
}

} // namespace

TfMainFrm::TfMainFrm(QWidget *parent) : QMainWindow(parent), ui(new Ui::TfMainFrm)
{
    ui->setupUi(this);
    setWindowIcon(ApplicationIcon());
    setWindowTitle(ProductTitle() + QStringLiteral("[*]"));

    Status = new TStatusPanels(ui->MainBar);

    ui->Splitter1->setStretchFactor(0, 0);
    ui->Splitter1->setStretchFactor(1, 1);
    ui->Splitter1->setSizes({185, 708});
    ui->cxTQ6105->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->cxTQ6105->header()->setStretchLastSection(false);
    ui->MdiArea->setBackground(BackgroundPicture());

    const std::pair<QAction *, int> glyphs[] = {
        {ui->tbNew, GlyphNew},     {ui->tbOpen, GlyphOpen},   {ui->tbSave, GlyphSave},
        {ui->tbPrint, GlyphPrint}, {ui->tbWrite, GlyphWrite}, {ui->tbHelp, GlyphHelp},
        {ui->tbRead, GlyphRead},
    };
    for (const auto &[action, glyph] : glyphs)
        action->setIcon(ImageListGlyph(glyph));

    History = new TUndoHistory(m_document, this);
    History->AttachActions(ui->nUndo, ui->nRedo);
    ui->nRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    AddEditorActions();
    WireCommands();

    Tree = new TFunctionTree(ui->cxTQ6105, m_document);
    connect(Tree, &TFunctionTree::CommandChosen, this, &TfMainFrm::RunCommand);
    connect(ui->TreeHide, &QToolButton::clicked, ui->pTree, &QWidget::hide);

    // The window listens to its document once; no window tells another what changed.
    TRadioDocument *document = &m_document;
    BindModifiedMarker(this, m_document);
    connect(document, &TRadioDocument::CurrentChannelChanged, this,
            [this](int, QObject *source) { CurrentChannelChanged(source); });
    connect(document, &TRadioDocument::ImageChanged, this,
            [this](TImagePart part, int channel, QObject *source) { ImageEdited(part, channel, source); });
    connect(document, &TRadioDocument::ImageReplaced, this,
            [this](bool modified) { ImageReplaced(modified); });
    connect(document, &TRadioDocument::FileNameChanged, this, [this] { UpdateStatus(); });
    connect(document, &TRadioDocument::Saved, History, &TUndoHistory::MarkSaved);

    // The files opened or saved last, files dropped on the window, its placement.
    Recent = new TRecentFiles(this);
    Recent->FillMenu(ui->mFile, ui->nExit);
    const auto listFile = [this] { Recent->Add(m_document.FileName()); };
    connect(document, &TRadioDocument::ImageReplaced, Recent, listFile);
    connect(document, &TRadioDocument::Saved, Recent, listFile);
    const auto open = [this](const QString &path) {
        if (offerToSave(m_document, [this] { return AskSaveName(); }))
            ShowMessage(OpenDocument(m_document, path).Error());
    };
    connect(Recent, &TRecentFiles::OpenRequested, this, open);
    auto *drop = new TFileDrop(this);
    connect(drop, &TFileDrop::DataFileDropped, this, open);
    connect(drop, &TFileDrop::CsvFileDropped, this,
            [this](const QString &path) { ImportChannelsFromCsvFile(this, m_document, path); });
    PlacementRestored = RestoreWindowPlacement(this, ui->Splitter1);
    // The dialogs of the program stay whole on the screen, whatever its size and scale.
    qApp->installEventFilter(new TScreenFit(this));
}

TfMainFrm::~TfMainFrm()
{
    delete ui;
}

void TfMainFrm::AddEditorActions()
{
    // A registered window that MainFrm.ui has no menu item for gets one in the Edit menu,
    // after the other editor windows'.
    for (const TEditorEntry &entry : EditorEntries()) {
        if (findChild<QAction *>(QLatin1String(entry.Action)))
            continue;
        auto *action = new QAction(entry.Caption, this);
        action->setObjectName(QLatin1String(entry.Action));
        action->setToolTip(entry.Caption);
        action->setProperty("tag", int(entry.Command));
        ui->mEdit->insertAction(ui->nUndo, action);
    }
}

void TfMainFrm::WireCommands()
{
    const auto asker = [this] { return AskSaveName(); };
    OwnCommands = {
        {CmdNew, [this] { NewCommand(); }},
        {CmdOpen, [this] { OpenCommand(); }},
        {CmdSave, [this, asker] { ShowMessage(SaveDocument(m_document, asker).Error()); }},
        {CmdSaveAs, [this, asker] { ShowMessage(SaveDocumentAs(m_document, asker).Error()); }},
        {CmdImportChannels, [this] { ImportChannelsFromCsv(this, m_document); }},
        {CmdExportChannels, [this] { ExportChannelsToCsv(this, m_document); }},
        {CmdPrint, [this] { PrintReport(m_document, false, this); }},
        {CmdPreview, [this] { PrintReport(m_document, true, this); }},
        {CmdExit, [this] { close(); }},
        {CmdUndo, [this] { History->Undo(); }},
        {CmdRedo, [this] { History->Redo(); }},
        {CmdRead, [this] { ReadCommand(); }},
        {CmdWrite,
         [this] {
             TfWriteRadio dialog(m_document, this);
             dialog.exec();
         }},
        {CmdWriteMany,
         [this] {
             TfWriteMany dialog(m_document, this);
             dialog.exec();
         }},
        {CmdVerify, [this] { TfCompare::VerifyRadio(this, m_document); }},
        {CmdCompare, [this] { TfCompare::CompareWithFile(this, m_document); }},
        {CmdModel, [this] { ModelCommand(); }},
        {CmdPort,
         [this] {
             runDialog<TfSetPort>(this);
             UpdateStatus();
         }},
        {CmdLanguage, [this] { LanguageCommand(); }},
        {CmdTreeView, [this] { ui->pTree->setHidden(!ui->pTree->isHidden()); }},
        {CmdToolbar, [this] { ui->tbar->setVisible(ui->nCool->isChecked()); }},
        {CmdStatusBar, [this] { ui->MainBar->setVisible(ui->nBar->isChecked()); }},
        {CmdHelp, [] { QDesktopServices::openUrl(QUrl::fromLocalFile(HelpFilePath())); }},
        {CmdAbout, [this] { runDialog<TfFrmAbout>(this); }},
    };

    // Every menu item and toolbar button hands its tag to RunCommand. The items of the
    // editor windows are enabled when a window is registered for them, and so are the
    // items of the commands a registered window carries out.
    for (QAction *action : findChildren<QAction *>()) {
        const int command = action->property("tag").toInt();
        if (command <= 0)
            continue;
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
        MenuCommands.insert(command);
        if (OwnCommands.count(command) == 0)
            action->setEnabled(EditorEntry(command) || EditorEntryRunning(command));
    }
}

bool TfMainFrm::focusNextPrevChild(bool next)
{
    // Tab from the tree goes into the active editor window, not into whichever was opened
    // first; its frame hands the focus back once Tab has been round its controls.
    return TabIntoActiveDocument(ui->MdiArea, next) || QMainWindow::focusNextPrevChild(next);
}

void TfMainFrm::TranslateWindow(const QString &langName)
{
    // The Undo and Redo items keep naming their steps.
    History->ShowOwnCaptions();
    TranslateForm(this, langName, true);
    History->TakeOwnCaptions();
}

void TfMainFrm::RunCommand(int command)
{
    // Every command first ends an edit in progress in a cell (CmdNone does only that).
    TellOpenEditors([](TEditorWindow *editor) { editor->EndCellEditing(); });
    if (command == CmdNone)
        return;
    if (EditorEntry(command)) {
        ShowChild(TCommand(command));
    } else if (const TEditorEntry *owner = EditorEntryRunning(command)) {
        if (QWidget *window = OpenEditor(owner->Command))
            owner->RunWindowCommand(window, command);
    } else if (const auto own = OwnCommands.find(command); own != OwnCommands.end()) {
        own->second();
    } else {
        // The item of a window that is not part of this program does nothing; any other
        // number is a mistake in the program.
        Q_ASSERT_X(MenuCommands.count(command), "TfMainFrm::RunCommand",
                   "a command with no window or handler");
    }
}

QWidget *TfMainFrm::EditorWindow(TCommand editor) const
{
    return OpenEditor(editor);
}

void TfMainFrm::ShowChild(TCommand editor)
{
    ShowEditor(ui->MdiArea, editor, windowIcon(), m_document);
}

void TfMainFrm::RefreshWindows()
{
    CloseOpenEditors();
    ShowChild(CmdChInfo);
}

void TfMainFrm::ImageEdited(TImagePart part, int channel, QObject *source)
{
    TellOpenEditors([&](TEditorWindow *editor) { editor->ImageChanged(part, channel); }, source);
    if (part == TImagePart::Channel)
        Tree->SelectChannel(m_document.CurrentChannel());
}

void TfMainFrm::CurrentChannelChanged(QObject *source)
{
    Tree->SelectChannel(m_document.CurrentChannel());
    TellOpenEditors([](TEditorWindow *editor) { editor->CurrentChannelChanged(); }, source);
}

void TfMainFrm::RebuildTree()
{
    // A group's text is its menu item's hint.
    const auto caption = [this](TCommand command) {
        const TEditorEntry *entry = EditorEntry(command);
        const QAction *action = entry ? findChild<QAction *>(QLatin1String(entry->Action)) : nullptr;
        return action ? action->toolTip() : QString();
    };
    Tree->Rebuild(m_document.Model().Title, caption, ui->Label5->text(), m_document.Model().ChannelCount);
}

void TfMainFrm::UpdateStatus()
{
    Status->Update(ui->lCom->text(), m_document.Model());

    QString caption = m_document.Model().Title;
    if (!m_document.FileName().isEmpty())
        caption += QStringLiteral(" [") + m_document.FileName() + u']';
    setWindowTitle(caption + QStringLiteral("[*]"));
}

void TfMainFrm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!Shown) {
        Shown = true;
        FormShow();
    }
}

void TfMainFrm::FormShow()
{
    m_document.SetModel(StartModelInfo());
    QStringList ports;
    const int listed = Port.Choose(&ports);
    ui->cbCom->clear();
    ui->cbCom->addItems(ports);
    if (listed >= 0)
        ui->cbCom->setCurrentIndex(listed);
    // While a window that lists the ports is open, the status bar follows the configured
    // port when its cable comes back.
    connect(TPortWatcher::Events(), &TPortWatcher::PortsChanged, this, [this](const QStringList &present) {
        if (!Port.Follow(present))
            return;
        ui->cbCom->clear();
        ui->cbCom->addItems(present);
        ui->cbCom->setCurrentText(Session().ComPort());
        UpdateStatus();
    });
    LoadQtTranslation(Session().LangName());
    if (Session().LangIndex() > 0)
        TranslateWindow(Session().LangName());
    NewDocument(m_document);
    ui->cxTQ6105->expandAll();
    ui->cxTQ6105->setCurrentItem(ui->cxTQ6105->topLevelItem(0));
    Status->StartClock();
    if (!PlacementRestored)
        FitToContents();
}

void TfMainFrm::FitToContents()
{
    // The design's size was made for a smaller font than most desktops use: on a first
    // start the window grows, as far as the screen allows, so that the tree's texts and
    // the channel grid's columns are not cut off. A window placed by the user stays as
    // it was; the document area scrolls where the screen is too small.
    const QRect room = screen() ? screen()->availableGeometry() : QRect();
    const QSize frame = frameGeometry().size() - size();
    const int spare = std::max(0, room.width() - frame.width() - width());
    QTreeWidget *tree = ui->cxTQ6105;
    tree->resizeColumnToContents(0);
    const int treeWidth = tree->header()->sectionSize(0) + 2 * tree->frameWidth() +
                          tree->verticalScrollBar()->sizeHint().width();
    QList<int> sizes = ui->Splitter1->sizes();
    const int treeGrow = std::clamp(treeWidth - sizes.value(0), 0, spare);
    QSize grow(treeGrow, 0);
    if (QWidget *grid = EditorWindow(CmdChInfo); grid && grid->parentWidget()) {
        // As much room to the right of and below the grid's window as it has on its left.
        const QRect at = grid->parentWidget()->geometry();
        const QSize view = ui->MdiArea->viewport()->size();
        grow += QSize(std::max(0, at.right() + 1 + at.left() - view.width()),
                      std::max(0, at.bottom() + 1 + at.top() - view.height()));
    }
    if (treeGrow > 0 && sizes.size() == 2)
        ui->Splitter1->setSizes({sizes.at(0) + treeGrow, sizes.at(1) - treeGrow});
    const QSize target = (size() + grow).boundedTo(room.size() - frame).expandedTo(size());
    if (target == size())
        return;
    resize(target);
    // Kept on the screen.
    const QRect placed = frameGeometry();
    move(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() + 1 - placed.width())),
         std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() + 1 - placed.height())));
}

void TfMainFrm::SetPortOverride(const QString &port)
{
    Port.SetRunOnly(port);
    if (Shown && !port.isEmpty())
        UpdateStatus();
}

void TfMainFrm::closeEvent(QCloseEvent *event)
{
    // A save that failed keeps the window open: closing now would lose the changes the
    // user just asked to keep.
    if (MsgBox(myLanguage->Confirmation, myLanguage->ExitProgram, MsgQuestion) == MsgNo ||
        !offerToSave(m_document, [this] { return AskSaveName(); })) {
        event->ignore();
        return;
    }
    Status->StopClock();
    SaveWindowPlacement(this, ui->Splitter1);
    // A port given for this run only is not written back.
    Port.KeepConfigured();
    ShowMessage(SaveSysInfo().Error());
    event->accept();
}

QString TfMainFrm::AskSaveName()
{
    return AskDataFileName(this, FileDialogKind::Save);
}

void TfMainFrm::ImageReplaced(bool modified)
{
    RebuildTree();
    UpdateStatus();
    RefreshWindows();
    History->Restart(modified);
}

// Commands -----------------------------------------------------------------------------

void TfMainFrm::NewCommand()
{
    // When the save the user asked for fails, the changes stay, and so does their file.
    if (offerToSave(m_document, [this] { return AskSaveName(); }))
        NewDocument(m_document);
}

void TfMainFrm::OpenCommand()
{
    if (!offerToSave(m_document, [this] { return AskSaveName(); }))
        return;
    const QString path = AskDataFileName(this, FileDialogKind::Open);
    if (!path.isEmpty())
        ShowMessage(OpenDocument(m_document, path).Error());
}

void TfMainFrm::ReadCommand()
{
    TfReadRadio dialog(this);
    ReadIntoDocument(*dialog.Session(), m_document);
    dialog.exec();
    // The image now holds what the radio holds: it has no file yet.
    if (dialog.ReadDone())
        m_document.Replaced(QString(), m_document.Modified());
}

void TfMainFrm::ModelCommand()
{
    bool accepted = false;
    QString band;
    {
        TfModel dialog(m_document.Model(), this);
        dialog.exec();
        accepted = dialog.Accepted;
        band = dialog.ChosenBand();
    }
    if (!accepted)
        return;
    if (m_document.Modified() &&
        MsgBox(myLanguage->Confirmation, myLanguage->ClearData, MsgQuestion) == MsgNo)
        return;
    // The save question comes while the image's own model and band are still current, so
    // a file saved here has a header that matches its body.
    if (!offerToSave(m_document, [this] { return AskSaveName(); }))
        return;
    m_document.SetModel(ModelInfoOfBandCode(myFrqList->CodeOf(band)));
    NewDocument(m_document);
}

void TfMainFrm::LanguageCommand()
{
    bool changed = false;
    runDialog<TfSetLanguage>(this, [&changed](TfSetLanguage &dialog) { changed = dialog.Changed; });
    if (!changed)
        return;
    LoadMessages(Session().LangName());
    LoadQtTranslation(Session().LangName());
    TranslateWindow(Session().LangName());
    Recent->FillMenu(ui->mFile, ui->nExit);
    UpdateStatus();
    RebuildTree();
    // The modified flag stays as it was: the image did not change.
    RefreshWindows();
}
