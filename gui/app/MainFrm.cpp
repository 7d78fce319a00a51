#include "MainFrm.h"

#include "ui_MainFrm.h"

#include "app/All.h"
#include "app/Artwork.h"
#include "app/CsvCommands.h"
#include "app/EditorWindow.h"
#include "app/Editors.h"
#include "app/FileDialog.h"
#include "app/FileDrop.h"
#include "app/FrmAbout.h"
#include "app/RecentFiles.h"
#include "app/Startup.h"
#include "app/UndoHistory.h"
#include "app/WindowPlacement.h"
#include "channels/ChannelClipboard.h"
#include "file/DataFile.h"
#include "interchange/Compare.h"
#include "lang/Language.h"
#include "lang/QtTranslation.h"
#include "lang/SetLanguage.h"
#include "lang/TranslateForm.h"
#include "link/Ports.h"
#include "link/ReadRadio.h"
#include "link/SetPort.h"
#include "link/WriteMany.h"
#include "link/WriteRadio.h"
#include "model/DocumentState.h"
#include "model/MacType.h"
#include "model/Model.h"
#include "model/RadioImage.h"
#include "print/PrintReport.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QUrl>

TfMainFrm *fMainFrm = nullptr;

namespace {

constexpr int CommandRole = Qt::UserRole;

// Command numbers of the tree's group nodes, in tree order, and of a channel node.
constexpr TCommand TreeGroupCommands[] = {CmdInfoMsg, CmdChInfo, CmdKeyFun, CmdVoxFun, CmdOptFun};
constexpr TCommand ChannelNodeCommand = CmdBInfoEdit;

// The separator the system puts between the parts of a date or of a time.
QChar separatorIn(const QString &format, QChar fallback)
{
    for (const QChar c : format) {
        if (!c.isLetter() && c != u'\'' && !c.isSpace())
            return c;
    }
    return fallback;
}

QString dateFormat()
{
    const QChar s = separatorIn(QLocale::system().dateFormat(QLocale::ShortFormat), u'/');
    return QStringLiteral("yyyy%1MM%1dd").arg(s);
}

QString timeFormat()
{
    const QChar s = separatorIn(QLocale::system().timeFormat(QLocale::ShortFormat), u':');
    return QStringLiteral("HH%1mm%1ss").arg(s);
}

int commandOf(const QObject *sender)
{
    return sender ? sender->property("tag").toInt() : 0;
}

// Binds a window's [*] marker to the document's modified flag. Qt's MDI frames also
// write the marker of the window they sit in (a closing or hidden frame clears it), so
// the binding overrules any value that is not the document's.
class TModifiedMarker : public QObject
{
public:
    explicit TModifiedMarker(QWidget *window) : QObject(window), m_window(window)
    {
        window->setWindowModified(IsModified());
        connect(TDocumentState::Instance(), &TDocumentState::ModifiedChanged, window,
                &QWidget::setWindowModified);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::ModifiedChange &&
            m_window->isWindowModified() != IsModified())
            m_window->setWindowModified(IsModified());
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

TfMainFrm::TfMainFrm(QWidget *parent) : QMainWindow(parent), ui(new Ui::TfMainFrm)
{
    ui->setupUi(this);
    setWindowIcon(ApplicationIcon());
    setWindowTitle(myAll->Title + QStringLiteral("[*]"));

    // Status bar panels 0 to 6.
    const int widths[7] = {50, 80, 120, 120, 120, 120, 100};
    for (int i = 0; i < 7; ++i) {
        auto *panel = new QLabel(ui->MainBar);
        panel->setObjectName(QStringLiteral("MainBarPanel%1").arg(i));
        panel->setMinimumWidth(widths[i]);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        if (i < 6)
            ui->MainBar->addWidget(panel);
        else
            ui->MainBar->addWidget(panel, 1);
        Panels[i] = panel;
    }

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

    // The tree: the root and its five groups; RebuildTree sets their texts and adds the
    // channel nodes.
    auto *root = new QTreeWidgetItem(ui->cxTQ6105);
    root->setIcon(0, ImageListGlyph(GlyphTreeRoot));
    for (int command : TreeGroupCommands) {
        auto *group = new QTreeWidgetItem(root);
        group->setData(0, CommandRole, command);
        group->setIcon(0, TreeNodeIcon());
    }
    connect(ui->cxTQ6105, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { cxTQ6105DblClick(item); });
    connect(ui->TreeHide, &QToolButton::clicked, this, [this] { TreeHideClick(); });

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });

    History = new TUndoHistory(this);
    History->AttachActions(ui->nUndo, ui->nRedo);
    ui->nRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(History, &TUndoHistory::ChannelRestored, this, [this] { SelectChannelNode(false); });

    Recent = new TRecentFiles(this);
    Recent->FillMenu(ui->mFile, ui->nExit);
    connect(Recent, &TRecentFiles::OpenRequested, this, [this](const QString &path) {
        if (OfferToSave())
            OpenDataFile(path);
    });
    auto *drop = new TFileDrop(this);
    connect(drop, &TFileDrop::DataFileDropped, this, [this](const QString &path) {
        if (OfferToSave())
            OpenDataFile(path);
    });
    connect(drop, &TFileDrop::CsvFileDropped, this,
            [this](const QString &path) { ImportChannelsFromCsvFile(this, path); });
    RestoreWindowPlacement(this, ui->Splitter1);

    WireCommands();
    TDocumentState *state = TDocumentState::Instance();
    new TModifiedMarker(this);
    connect(state, &TDocumentState::CurrentChannelChanged, this,
            [this](int, QObject *source) { CurrentChannelChanged(source); });
    connect(TImageEvents::Instance(), &TImageEvents::Changed, this,
            [this](TImagePart part, int channel, QObject *source) { ImageEdited(part, channel, source); });
}

TfMainFrm::~TfMainFrm()
{
    if (fMainFrm == this)
        fMainFrm = nullptr;
    delete ui;
}

void TfMainFrm::WireCommands()
{
    // Menu items and toolbar buttons hand their tag to RunCommand; Exit and the three
    // view toggles have handlers of their own.
    const QList<QAction *> own = {ui->nExit, ui->T4, ui->nCool, ui->nBar};
    for (QAction *action : findChildren<QAction *>()) {
        if (own.contains(action) || action->property("tag").toInt() <= 0)
            continue;
        connect(action, &QAction::triggered, this, [this, action] { RunCommand(commandOf(action)); });
    }
    connect(ui->nExit, &QAction::triggered, this, [this] { nExitClick(); });
    connect(ui->T4, &QAction::triggered, this, [this] { T4Click(); });
    connect(ui->nCool, &QAction::triggered, this, [this](bool checked) { nCoolClick(checked); });
    connect(ui->nBar, &QAction::triggered, this, [this](bool checked) { nBarClick(checked); });

    // The menu items of the registered editor windows; the others stay disabled until
    // their windows are part of this program.
    for (QAction *action : {ui->nChInfo, ui->nBInfoEdit, ui->nKeyFun, ui->nVoxFun, ui->nOptFun, ui->nInfoMsg})
        action->setEnabled(false);
    for (const TEditorEntry &entry : EditorEntries()) {
        if (auto *action = findChild<QAction *>(QLatin1String(entry.Action)))
            action->setEnabled(true);
    }
    // The channel commands work on the channel grid's selection.
    for (QAction *action : {ui->nCopyChannels, ui->nCutChannels, ui->nPasteChannels, ui->nDeleteChannels})
        action->setEnabled(EditorEntry(CmdChInfo) != nullptr);
}

void TfMainFrm::TranslateWindow(const QString &langName)
{
    History->ShowOwnCaptions();
    TranslateForm(this, langName, true);
    History->TakeOwnCaptions();
}

void TfMainFrm::ChannelClipboardCommand(TCommand command)
{
    const QWidget *grid = EditorWindow(CmdChInfo);
    auto *clipboard = grid ? grid->findChild<TChannelClipboard *>() : nullptr;
    if (!clipboard)
        return;
    switch (command) {
    case CmdCopyChannels:
        clipboard->Copy();
        break;
    case CmdCutChannels:
        clipboard->Cut();
        break;
    case CmdPasteChannels:
        clipboard->Paste();
        break;
    default:
        clipboard->Delete();
        break;
    }
}

void TfMainFrm::RunCommand(int command)
{
    for (const auto &[editor, window] : Editors) {
        if (auto *open = dynamic_cast<TEditorWindow *>(window.data()))
            open->EndCellEditing();
    }

    switch (command) {
    case CmdNew:
        NewFile();
        break;
    case CmdOpen:
        OpenFile();
        break;
    case CmdSave:
        SaveFile();
        break;
    case CmdSaveAs:
        SaveFileAs();
        break;
    case CmdImportChannels:
        ImportChannelsFromCsv(this);
        break;
    case CmdExportChannels:
        ExportChannelsToCsv(this);
        break;
    case CmdPrint:
        PrintReport(false, this);
        break;
    case CmdPreview:
        PrintReport(true, this);
        break;
    case CmdChInfo:
    case CmdBInfoEdit:
    case CmdKeyFun:
    case CmdVoxFun:
    case CmdOptFun:
    case CmdInfoMsg:
        ShowChild(TCommand(command));
        break;
    case CmdUndo:
        History->Undo();
        break;
    case CmdRedo:
        History->Redo();
        break;
    case CmdCopyChannels:
    case CmdCutChannels:
    case CmdPasteChannels:
    case CmdDeleteChannels:
        ChannelClipboardCommand(TCommand(command));
        break;
    case CmdRead:
        ReadCommand();
        break;
    case CmdWrite:
        WriteCommand();
        break;
    case CmdWriteMany: {
        TfWriteMany dialog(this);
        dialog.exec();
        break;
    }
    case CmdVerify:
        TfCompare::VerifyRadio(this, FileName);
        break;
    case CmdCompare:
        TfCompare::CompareWithFile(this, FileName);
        break;
    case CmdModel:
        ModelCommand();
        break;
    case CmdPort:
        PortCommand();
        break;
    case CmdLanguage:
        LanguageCommand();
        break;
    case CmdHelp:
        HelpCommand();
        break;
    case CmdAbout:
        AboutCommand();
        break;
    default:
        break;
    }
}

QWidget *TfMainFrm::EditorWindow(TCommand editor) const
{
    const auto it = Editors.find(editor);
    return it == Editors.end() ? nullptr : it->second.data();
}

void TfMainFrm::ShowChild(TCommand editor)
{
    const TEditorEntry *entry = EditorEntry(editor);
    if (!entry)
        return;
    QWidget *window = EditorWindow(editor);
    QMdiSubWindow *sub = nullptr;
    if (window) {
        sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        if (sub)
            ui->MdiArea->setActiveSubWindow(sub);
        window->setFocus();
    } else {
        window = entry->Create(nullptr);
        if (!window)
            return;
        sub = ui->MdiArea->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(windowIcon());
        Editors[editor] = window;
        SetOpenEditor(editor, window);
    }
    if (sub) {
        sub->show();
        if (sub->isMinimized())
            sub->showNormal();
    }
    if (entry->ReloadOnShow) {
        if (auto *edit = dynamic_cast<TEditorWindow *>(window))
            edit->LoadFromImage();
    }
}

void TfMainFrm::CloseEditors()
{
    for (auto &[command, editor] : Editors) {
        QWidget *window = editor;
        if (!window)
            continue;
        auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        // A closed editor frees itself once the event loop runs again. It counts as
        // closed from here on, so a fresh one can be opened at once (and the window that
        // asked for the refresh is not freed under its own feet).
        editor.clear();
        SetOpenEditor(command, nullptr);
        if (sub) {
            sub->close();
            sub->deleteLater();
        } else {
            window->close();
            window->deleteLater();
        }
    }
    Editors.clear();
}

void TfMainFrm::RefreshWindows()
{
    CloseEditors();
    ShowChild(CmdChInfo);
}

void TfMainFrm::RefreshViews(int kind)
{
    switch (kind) {
    case 0:
        ReloadEditors(TImagePart::Channel, CurrentChannel(), EditorWindow(CmdBInfoEdit));
        break;
    case 1:
        RefreshWindows();
        break;
    case 2:
        ReloadEditors(TImagePart::Channel, CurrentChannel(), EditorWindow(CmdChInfo));
        break;
    default:
        break;
    }
}

void TfMainFrm::ReloadEditors(TImagePart part, int channel, const QObject *source)
{
    // A copy: a window that reloads may open or close another.
    const auto open = Editors;
    for (const auto &[command, window] : open) {
        if (!window || window == source)
            continue;
        if (auto *editor = dynamic_cast<TEditorWindow *>(window.data()))
            editor->ImageChanged(part, channel);
    }
}

void TfMainFrm::ImageEdited(TImagePart part, int channel, QObject *source)
{
    ReloadEditors(part, channel, source);
    if (part == TImagePart::Channel)
        SelectChannelNode(false);
}

void TfMainFrm::CurrentChannelChanged(QObject *source)
{
    SelectChannelNode(false, source);
}

void TfMainFrm::SelectChannelNode(bool reload, QObject *source)
{
    QTreeWidgetItem *root = ui->cxTQ6105->topLevelItem(0);
    QTreeWidgetItem *channels = root ? root->child(1) : nullptr;
    if (channels) {
        if (QTreeWidgetItem *node = channels->child(CurrentChannel() - 1))
            ui->cxTQ6105->setCurrentItem(node);
    }
    for (const auto &[command, window] : Editors) {
        auto *editor = dynamic_cast<TEditorWindow *>(window.data());
        if (editor && window != source)
            editor->CurrentChannelChanged();
    }
    if (reload) {
        if (auto *edit = dynamic_cast<TEditorWindow *>(EditorWindow(CmdBInfoEdit)))
            edit->LoadFromImage();
    }
}

void TfMainFrm::RebuildTree()
{
    QTreeWidgetItem *root = ui->cxTQ6105->topLevelItem(0);
    root->setText(0, myAll->Title);
    const QAction *hints[] = {ui->nInfoMsg, ui->nChInfo, ui->nKeyFun, ui->nVoxFun, ui->nOptFun};
    for (int i = 0; i < 5; ++i)
        root->child(i)->setText(0, hints[i]->toolTip());

    QTreeWidgetItem *channels = root->child(1);
    qDeleteAll(channels->takeChildren());
    for (int n = 1; n <= myAll->ChannelCount; ++n) {
        auto *node = new QTreeWidgetItem(channels);
        node->setText(0, ui->Label5->text() + u' ' + QString::number(n));
        node->setData(0, CommandRole, ChannelNodeCommand);
        node->setIcon(0, TreeNodeIcon());
    }
}

void TfMainFrm::UpdateStatus()
{
    const QDateTime now = CurrentDateTime();
    Panels[0]->clear();
    Panels[1]->setText(now.toString(dateFormat()));
    Panels[2]->setText(now.toString(timeFormat()));
    Panels[3]->setText(ui->lCom->text() + myAll->ComPort);
    Panels[4]->setText(myAll->ModelName);
    Panels[5]->setText(myAll->BandText);
    Panels[6]->clear();

    QString caption = myAll->Title;
    if (!FileName.isEmpty())
        caption += QStringLiteral(" [") + FileName + u']';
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
    ApplyModelBand(0, false);
    NewImage();
    CheckPort();
    const TBandLimits limits = ParseBandLimits(myAll->BandText);
    myAll->BandMinFreq = limits.min;
    myAll->BandMaxFreq = limits.max;
    LoadQtTranslation(myAll->LangName);
    if (myAll->LangIndex > 0)
        TranslateWindow(myAll->LangName);
    ImageReplaced(QString(), false);
    ui->cxTQ6105->expandAll();
    ui->cxTQ6105->setCurrentItem(ui->cxTQ6105->topLevelItem(0));
    Timer->start();
}

void TfMainFrm::CheckPort()
{
    // The ports present; a configured port that is missing gives way to the first of them.
    QStringList ports;
    ListPorts(&ports);
    ui->cbCom->clear();
    ui->cbCom->addItems(ports);
    const TPortChoice choice = ChoosePort(myAll->ComPort, ports);
    myAll->ComPort = choice.Port;
    if (choice.Index >= 0)
        ui->cbCom->setCurrentIndex(choice.Index);
    ConfiguredPort = myAll->ComPort;
    if (!PortOverride.isEmpty())
        myAll->ComPort = PortOverride;
}

void TfMainFrm::SetPortOverride(const QString &port)
{
    PortOverride = port;
    if (Shown && !port.isEmpty()) {
        myAll->ComPort = port;
        UpdateStatus();
    }
}

void TfMainFrm::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TfMainFrm::FormCloseQuery()
{
    if (MsgBox(myLanguage->Confirmation, myLanguage->ExitProgram, MsgQuestion) == MsgNo)
        return false;
    // A save that failed keeps the window open: closing now would lose the changes the
    // user just asked to keep.
    return OfferToSave();
}

void TfMainFrm::FormClose()
{
    Timer->stop();
    SaveWindowPlacement(this, ui->Splitter1);
    // A port given for this run only is not written back.
    if (!PortOverride.isEmpty() && myAll->ComPort == PortOverride)
        myAll->ComPort = ConfiguredPort;
    SaveSysInfo();
}

void TfMainFrm::TimerTimer()
{
    Panels[2]->setText(CurrentDateTime().toString(timeFormat()));
}

void TfMainFrm::cxTQ6105DblClick(QTreeWidgetItem *item)
{
    if (!item || item != ui->cxTQ6105->currentItem())
        return;
    const int command = item->data(0, CommandRole).toInt();
    if (command == ChannelNodeCommand && item->parent())
        SetCurrentChannel(item->parent()->indexOfChild(item) + 1);
    RunCommand(command);
}

void TfMainFrm::TreeHideClick()
{
    ui->pTree->hide();
}

void TfMainFrm::nExitClick()
{
    close();
}

void TfMainFrm::T4Click()
{
    ui->pTree->setHidden(!ui->pTree->isHidden());
}

void TfMainFrm::nCoolClick(bool checked)
{
    ui->tbar->setVisible(checked);
}

void TfMainFrm::nBarClick(bool checked)
{
    ui->MainBar->setVisible(checked);
}

// File commands ------------------------------------------------------------------------

TfMainFrm::SaveResult TfMainFrm::SaveFile()
{
    SaveResult result = SaveResult::Saved;
    if (!FileName.isEmpty()) {
        if (!WriteDataFile(FileName))
            result = SaveResult::Failed;
    } else {
        const QString path = AskDataFileName(this, FileDialogKind::Save);
        if (path.isEmpty()) {
            result = SaveResult::Cancelled;
        } else if (WriteDataFile(path)) {
            FileName = path;
        } else {
            result = SaveResult::Failed;
        }
    }
    if (result == SaveResult::Saved) {
        History->MarkSaved();
        Recent->Add(FileName);
    }
    UpdateStatus();
    return result;
}

void TfMainFrm::SaveFileAs()
{
    FileName.clear();
    SaveFile();
}

bool TfMainFrm::OfferToSave()
{
    if (!IsModified() || MsgBox(myLanguage->Confirmation, myLanguage->SaveProgram, MsgQuestion) != MsgYes)
        return true;
    return SaveFile() != SaveResult::Failed;
}

void TfMainFrm::ImageReplaced(const QString &fileName, bool modified)
{
    FileName = fileName;
    RebuildTree();
    UpdateStatus();
    RefreshWindows();
    SetModified(modified);
    History->Restart(modified);
}

void TfMainFrm::StartNewImage()
{
    NewImage();
    ImageReplaced(QString(), false);
}

bool TfMainFrm::NewFile()
{
    if (!OfferToSave())
        return false; // the changes stay, and so does the file they belong to
    StartNewImage();
    return true;
}

void TfMainFrm::OpenFile()
{
    if (!OfferToSave())
        return;
    const QString path = AskDataFileName(this, FileDialogKind::Open);
    if (path.isEmpty())
        return;
    OpenDataFile(path);
}

void TfMainFrm::OpenDataFile(const QString &path)
{
    switch (ReadDataFile(path)) {
    case TReadResult::Ok:
        ImageReplaced(path, false);
        Recent->Add(path);
        return;
    case TReadResult::ModelWrong:
        FileName.clear();
        break;
    case TReadResult::Failed:
        // The reason was shown; the image, the session and the file name stay.
        break;
    }
    UpdateStatus();
}

// Dialog commands ----------------------------------------------------------------------

void TfMainFrm::ReadCommand()
{
    bool done = false;
    {
        TfReadRadio dialog(this);
        dialog.exec();
        done = dialog.ReadDone();
    }
    if (!done)
        return;
    // The image now holds what the radio holds: it has no file yet.
    ImageReplaced(QString(), IsModified());
}

void TfMainFrm::WriteCommand()
{
    TfWriteRadio dialog(this);
    dialog.exec();
}

void TfMainFrm::PortCommand()
{
    {
        TfSetPort dialog(this);
        dialog.exec();
    }
    UpdateStatus();
}

void TfMainFrm::ModelCommand()
{
    bool accepted = false;
    QString band;
    {
        TfModel dialog(this);
        dialog.exec();
        accepted = dialog.Accepted;
        band = dialog.ChosenBand();
    }
    if (!accepted)
        return;
    if (IsModified() && MsgBox(myLanguage->Confirmation, myLanguage->ClearData, MsgQuestion) == MsgNo)
        return;
    // The save question comes while the image's own model and band are still current, so
    // a file saved here has a header that matches its body.
    if (!OfferToSave())
        return;
    ApplyModelBand(myFrqList->CodeOf(band), true);
    StartNewImage();
}

void TfMainFrm::LanguageCommand()
{
    bool changed = false;
    {
        TfSetLanguage dialog(this);
        dialog.exec();
        changed = dialog.Changed;
    }
    if (!changed)
        return;
    LoadMessages(myAll->LangName);
    LoadQtTranslation(myAll->LangName);
    TranslateWindow(myAll->LangName);
    Recent->FillMenu(ui->mFile, ui->nExit);
    UpdateStatus();
    RebuildTree();
    RefreshWindows();
    // The modified flag stays as it was: the image did not change, and clearing the flag
    // would let the program end without offering to save the user's edits.
}

void TfMainFrm::HelpCommand()
{
    const QString base = myAll->HelpPrefix + u'_' + myAll->LangName;
    QString path = FindShippedFile(base + QStringLiteral(".chm"));
    if (!QFileInfo::exists(path)) {
        const QString html = FindShippedFile(base + QStringLiteral(".html"));
        if (QFileInfo::exists(html))
            path = html;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TfMainFrm::AboutCommand()
{
    TfFrmAbout dialog(this);
    dialog.exec();
}
