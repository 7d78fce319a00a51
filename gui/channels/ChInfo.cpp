/*
 * Shows every channel of the document's image as one grid row and writes each cell change back at
 * once. The constructor floats the in-cell lists over the grid's viewport and wires the grid's
 * signals, turning table (row, column) into grid positions (column + 2, row + 2). On the first
 * show, FormShow translates the form, builds the columns from the three runs of the BColText list,
 * builds the rows, then LoadAllRows decodes each channel into its row. Typed frequencies go
 * gvDataSetForeText → StoreCell or NewChannelRow, and list choices go ComBoxSetData → StoreCell,
 * each write wrapped in a named TImageEdit. SelCol and SelRow hold the selected position for the
 * list handlers, and the Selecting and ListKeys flags keep programmatic moves and key browsing
 * from acting as user choices.
 */
#include "ChInfo.h"

#include "ui_ChInfo.h"

#include "gui/app/Commands.h"
#include "gui/channels/BandMark.h"
#include "gui/channels/ChannelClipboard.h"
#include "gui/channels/ChannelInput.h"
#include "gui/channels/ToneOption.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/lang/MsgBox.h"
#include "gui/lang/TranslateForm.h"
#include "lib/channels/ChannelColumns.h"
#include "lib/codec/Frequency.h"
#include "lib/codec/Tone.h"
#include "lib/lang/Language.h"
#include "lib/model/ImageEdit.h"
#include "lib/session/SessionSettings.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QShowEvent>

namespace {

constexpr int DesignWidth = 862;
constexpr int DesignHeight = 391;
// Both the fixed section height of every row and the per-row term of sizeHint.
constexpr int RowHeight = 20;
constexpr int TitleRowHeight = 23;
// A list whose "tag" property equals this value is treated as a tone list everywhere below.
constexpr int ToneListTag = -3;

// Code 1 gives left, 3 gives right; every other code, including the fallback 2 used in SetupRows,
// gives centred.
Qt::Alignment alignmentOf(int code)
{
    switch (code) {
    case 1:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case 3:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignCenter;
    }
}

bool isToneList(const QComboBox *box)
{
    return box->property("tag").toInt() == ToneListTag;
}

// Where a list was placed: grid column and row.
constexpr const char *CellColumn = "cellColumn";
// Property names that PlaceCellEditor sets on a list, so the later handlers store into the cell
// the list was opened on even after SelCol and SelRow have moved.
constexpr const char *CellRow = "cellRow";

} // namespace

TfChInfo::TfChInfo(TRadioDocument &document, QWidget *parent)
    : QWidget(parent), TEditorWindow(document), ui(new Ui::TfChInfo)
{
    ui->setupUi(this);

    // The built-in layout list: titles, widths and alignment codes of columns 1 to 11.
    QStringList layout;
    // Three runs of equal length: all titles, then all widths, then all alignment codes;
    // SetupColumns reads column c at indexes c - 1, c + n - 1 and c + 2n - 1, so with 11 columns
    // the width of column 3 sits at index 13 and its code at 24.
    for (const TChannelColumn &col : ChannelColumns())
        layout << QString::fromLatin1(col.Title);
    for (const TChannelColumn &col : ChannelColumns())
        layout << QString::number(col.Width);
    for (const TChannelColumn &col : ChannelColumns())
        layout << QString::number(col.Align);
    ui->BColText->addItems(layout);

    // The in-cell lists float over the grid's cells.
    Lists = {ui->cbQT, ui->cbDQT, ui->cbfsgl, ui->cbkz, ui->cbHave};
    for (QComboBox *box : std::as_const(Lists)) {
        // As children of the viewport, the lists can be positioned with visualItemRect, which is
        // in viewport coordinates.
        box->setParent(ui->gvData->viewport());
        box->hide();
        if (isToneList(box))
            SetupToneBox(box);
        auto *filter =
            new TInputFilter(box, isToneList(box) ? TInputFilter::ToneKeys : TInputFilter::AnyKeys);
        filter->OnEnter = [this, box] { ComBoxEnter(box); };
        if (isToneList(box))
            filter->OnDoubleClick = [this, box] { ComBoxDblClick(box); };
        box->installEventFilter(this);
        // activated also fires while eventFilter forwards arrow or search keys; ListKeys is true
        // then, so those moves store nothing.
        connect(box, &QComboBox::activated, this, [this, box] {
            if (!ListKeys)
                ComBoxSetData(box);
        });
    }
    // Only list columns whose box came from the form without items get the column's built-in
    // items.
    for (int c = 1; c <= ChannelColumnCount; ++c) {
        const TChannelColumn *col = ChannelColumn(c);
        QComboBox *box = ListOf(c);
        if (col->Kind == TColumnKind::List && box && box->count() == 0)
            box->addItems(col->Items);
    }

    TChGrid *grid = ui->gvData;
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setMinimumSectionSize(RowHeight);
    grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setFixedHeight(TitleRowHeight);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->verticalHeader()->setHighlightSections(false);
    // currentCellChanged passes (row, column) first; the lambdas swap and shift them to grid (c,
    // r).
    connect(grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { gvDataSelectCell(column + 2, row + 2); });
    connect(grid, &QAbstractItemView::pressed, this, [this] { gvDataMouseDown(); });
    connect(grid, &TChGrid::SetForeText, this,
            [this](int row, int column) { gvDataSetForeText(column + 2, row + 2); });
    connect(grid, &TChGrid::ListWanted, this, [this](int row, int column, const QString &typed, bool popup) {
        OpenListFromKeys(column + 2, row + 2, typed, popup);
    });
    connect(grid, &TChGrid::ClearWanted, this,
            [this](int row, int column) { ClearCell(column + 2, row + 2); });
    // Lets a visible list be left as soon as focus moves to a widget outside it.
    connect(qApp, &QApplication::focusChanged, this, &TfChInfo::FocusChanged);

    // Whole channels through the clipboard, in the texts the grid shows; frequencies
    // outside the band marked.
    Clipboard = new TChannelClipboard(grid, Document(), [this] {
        // Called by the clipboard whenever it needs texts, so the titles and items are those the
        // grid shows at that moment, after any translation.
        TGridTexts texts;
        for (int c = 1; c <= ChannelColumnCount; ++c) {
            texts.Titles << Title(c);
            texts.Items << ItemsOf(c);
        }
        texts.NoTone = NoToneText();
        return texts;
    });
    MarkBandCells(grid, 0, 1, Document());
}

void TfChInfo::ClipboardCommand(int command)
{
    switch (command) {
    case CmdCopyChannels:
        Clipboard->Copy();
        break;
    case CmdCutChannels:
        Clipboard->Cut();
        break;
    case CmdPasteChannels:
        Clipboard->Paste();
        break;
    case CmdDeleteChannels:
        Clipboard->Delete();
        break;
    default:
        // Only checks in debug builds; in a release build an unknown command does nothing.
        Q_ASSERT_X(false, "TfChInfo::ClipboardCommand", "not a channel clipboard command");
        break;
    }
}

TfChInfo::~TfChInfo()
{
    // The children go after this part of the window: what they signal from here on (a
    // focus change, a cell) must not reach it.
    disconnect(qApp, nullptr, this, nullptr);
    // findChildren searches recursively, so the grid, its header and every list are cut off from
    // this window's slots.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
    delete ui;
}

QSize TfChInfo::sizeHint() const
{
    // Tall enough for every channel's row and no more.
    const int frame = 2 * ui->gvData->frameWidth();
    // With the header fixed at 23, 16 channels and a frame width of 1: 23 + 20 * 16 + 2 = 345.
    const int rows =
        ui->gvData->horizontalHeader()->height() + RowHeight * Document().Model().ChannelCount + frame;
    // WindowWidth is set only by SetupColumns, so before the first show the design size is
    // returned.
    return {WindowWidth > 0 ? WindowWidth : DesignWidth, WindowWidth > 0 ? rows : DesignHeight};
}

void TfChInfo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // FormShow must run exactly once; FillReportRows sets Shown too when it sets the window up
    // itself.
    if (!Shown) {
        Shown = true;
        FormShow();
    }
}

void TfChInfo::FormShow()
{
    if (Session().LangIndex() > 0)
        TranslateForm(this, Session().LangName(), true);
    // The no-tone text is the first tone item after translation; NoToneText reads it from here for
    // every comparison and store.
    ui->lNone->setText(ui->cbQT->itemText(0));
    SetupColumns();
    // Must follow SetupColumns, which computes WindowWidth that sizeHint uses.
    resize(sizeHint());
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        sub->resize(sub->sizeHint());
        sub->move(20, 20);
    }
    LoadAllRows();
}

void TfChInfo::SetupColumns()
{
    TChGrid *grid = ui->gvData;
    // A list with fewer than three entries per column gives fewer columns; column 1 becomes the
    // vertical header, so the table gets n - 1 columns.
    const int n = std::min<int>(ui->BColText->count() / 3, ChannelColumnCount);
    const auto item = [this](int i) {
        return ui->BColText->item(i) ? ui->BColText->item(i)->text() : QString();
    };
    grid->setColumnCount(n - 1);
    const QFontMetrics metrics(grid->horizontalHeader()->font());
    const int margin = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid) + 4;
    int total = 0;
    Aligns.clear();
    for (int c = 1; c <= n; ++c) {
        const QString title = item(c - 1);
        // Never narrower than the title: the widths were chosen for a smaller font than
        // many desktops use.
        const int width = std::max(item(c + n - 1).toInt(), metrics.horizontalAdvance(title) + margin);
        // Aligns index 0 is column 1; SetupRows reads index c - 1 for column c.
        Aligns << item(c + 2 * n - 1).toInt();
        if (c == 1) {
            grid->SetCornerText(title, Qt::AlignCenter);
            grid->verticalHeader()->setFixedWidth(width);
            grid->verticalHeader()->setDefaultAlignment(alignmentOf(Aligns.last()));
        } else {
            auto *head = new QTableWidgetItem(title);
            head->setTextAlignment(Qt::AlignCenter);
            grid->setHorizontalHeaderItem(c - 2, head);
            grid->setColumnWidth(c - 2, width);
        }
        total += width;
    }
    // The vertical header's width counts in total as column 1.
    WindowWidth = total + 30;
    SetupRows();
}

void TfChInfo::SetupRows()
{
    TChGrid *grid = ui->gvData;
    const int rows = Document().Model().ChannelCount;
    // Same row count: the items are kept and emptied; the channel numbers in column 1 keep their
    // text, and TX is made read-only until LoadRow finds a channel.
    if (grid->rowCount() == rows) {
        for (int r = 2; r < rows + 2; ++r) {
            SetValue(1, r, QString());
            for (int c = 2; c <= ChannelColumnCount; ++c) {
                SetText(c, r, QString());
                SetValue(c, r, QString());
            }
            Cell(3, r)->setFlags(Cell(3, r)->flags() & ~Qt::ItemIsEditable);
        }
        return;
    }
    // Setting zero first drops every old item, so each row below gets new items with the current
    // alignments.
    grid->setRowCount(0);
    grid->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        auto *number = new QTableWidgetItem(QString::number(row + 1));
        // Aligns.value falls back to code 2, centred, when SetupColumns produced fewer codes.
        number->setTextAlignment(alignmentOf(Aligns.value(0, 2)));
        grid->setVerticalHeaderItem(row, number);
        for (int c = 2; c <= ChannelColumnCount; ++c) {
            auto *cell = new QTableWidgetItem;
            cell->setTextAlignment(alignmentOf(Aligns.value(c - 1, 2)));
            cell->setData(Qt::AccessibleDescriptionRole, CellDescription(c, row + 2));
            Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            // Only RX takes typing at first; LoadRow makes TX editable for a present channel, and
            // other columns go through lists.
            if (c == 2)
                flags |= Qt::ItemIsEditable;
            cell->setFlags(flags);
            grid->setItem(row, c - 2, cell);
        }
    }
}

void TfChInfo::LoadAllRows()
{
    // Nothing is loaded until SetupColumns and SetupRows have built the grid, for example on
    // LoadFromImage before the first show.
    if (ui->gvData->rowCount() != Document().Model().ChannelCount || ui->gvData->columnCount() == 0)
        return;
    // LoadRow saves and restores this state, so the calls inside the loop leave drawing off until
    // the end.
    ui->gvData->setUpdatesEnabled(false);
    for (int r = 2; r < Document().Model().ChannelCount + 2; ++r)
        LoadRow(r);
    ui->gvData->setUpdatesEnabled(true);
}

void TfChInfo::LoadRow(int r)
{
    if (!Cell(2, r))
        return;
    // Row 2 shows channel 1.
    const int n = r - 1;
    const std::optional<TChannelInfo> channel = DecodeChannel(Document().Image(), n);
    const bool drawing = ui->gvData->updatesEnabled();
    ui->gvData->setUpdatesEnabled(false);
    for (int c = 1; c <= ChannelColumnCount; ++c) {
        const TChannelCell cell = ChannelCell(c, n, channel, ItemsOf(c), NoToneText());
        SetText(c, r, cell.Text);
        SetValue(c, r, cell.Value);
    }
    QTableWidgetItem *tx = Cell(3, r);
    // TX takes typing only where DecodeChannel found a channel.
    tx->setFlags(channel ? tx->flags() | Qt::ItemIsEditable : tx->flags() & ~Qt::ItemIsEditable);
    ui->gvData->setUpdatesEnabled(drawing);
}

void TfChInfo::StoreCell(int r, int c)
{
    const TChannelColumn *col = ChannelColumn(c);
    if (!col || col->Field < 0 || !Cell(c, r))
        return;
    // A list column stores its item index held in the value; a typed column stores its shown text.
    // A nullopt from ChannelFieldText means nothing is written.
    const QString shown = col->Kind == TColumnKind::List ? Value(c, r) : Text(c, r);
    const std::optional<QString> text = ChannelFieldText(c, shown, ItemsOf(c), NoToneText());
    if (!text)
        return;
    const int n = r - 1;
    // The edit is named like the cell's accessible description and lives until the function
    // returns, so it is in place during SetChannelField.
    TImageEdit edit(Document(), TImagePart::Channel, n,
                    QStringLiteral("%1 %2 %3").arg(myLanguage->Channel).arg(n).arg(Title(c)), this);
    SetChannelField(Document(), n, col->Field, *text);
}

void TfChInfo::NewChannelRow(int r)
{
    // The new channel's defaults are the core's; one edit, then the row shows what was stored.
    const int n = r - 1;
    {
        // The inner scope destroys the edit before LoadRow, so the row is reloaded after the edit
        // object is gone.
        TImageEdit edit(Document(), TImagePart::Channel, n,
                        QStringLiteral("%1 %2 %3").arg(myLanguage->Channel).arg(n).arg(Title(2)), this);
        WriteNewChannel(Document(), n, Text(2, r), Text(3, r));
    }
    LoadRow(r);
}

void TfChInfo::ClearChannelRow(int r)
{
    // Storing an empty RX erases the channel; LoadRow then shows what the image now holds.
    SetText(2, r, QString());
    StoreCell(r, 2);
    LoadRow(r);
}

void TfChInfo::gvDataSetForeText(int c, int r)
{
    // Only RX (2) and TX (3) take typed text.
    if ((c != 2 && c != 3) || !Cell(c, r))
        return;
    const QString text = Text(c, r).trimmed();
    if (text.isEmpty()) {
        if (c == 2) {
            ClearChannelRow(r);
        } else {
            SetText(3, r, QString());
            StoreCell(r, 3);
            // Only the shown decode tone is reset to the first cbDQT item here; nothing is stored
            // for column 5.
            SetText(5, r, ui->cbDQT->itemText(0));
        }
        return;
    }
    const std::optional<double> typed = ParseFrequencyText(text);
    QString entered;
    // Unreadable text: after the message, the cell gets the band's top frequency aligned to the
    // step.
    if (!typed) {
        MsgBox(myLanguage->Caution, myLanguage->OutRange, MsgInformation);
        entered = FormatFrequency(AlignToStep(Document().Model().BandMaxFreq));
    } else {
        TMessage caution;
        // EnterFrequency fits the typed value to the model's limits and fills caution when it had
        // to; ShowCaution then reports it.
        entered = EnterFrequency(*typed, Document().Model().Limits(), &caution);
        ShowCaution(caution);
    }
    SetText(c, r, entered);
    // An RX typed on a row whose column-1 value is empty writes a whole new channel; otherwise
    // only this field is stored.
    if (c == 2 && Value(1, r).isEmpty())
        NewChannelRow(r);
    else
        StoreCell(r, c);
}

void TfChInfo::gvDataSelectCell(int c, int r)
{
    // Header positions are ignored.
    if (r < 2 || c < 2)
        return;
    SelCol = c;
    SelRow = r;
    // Selecting is set by CurrentChannelChanged, so its own move does not send the current channel
    // back to the document.
    if (Selecting)
        return;
    // The list comes with a click (gvDataMouseDown) or a key that asks for it; a move by
    // the arrows leaves the focus in the grid, so the arrows go on moving.
    SelectChannelRow(r);
}

void TfChInfo::gvDataMouseDown()
{
    const QModelIndex index = ui->gvData->currentIndex();
    if (!index.isValid())
        return;
    SelCol = index.column() + 2;
    SelRow = index.row() + 2;
    // RX always opens the editor; TX only when RX has text; every other column gets its list, or
    // nothing if PlaceCellEditor refuses.
    if (SelCol == 2 || (SelCol == 3 && !Text(2, SelRow).isEmpty()))
        ui->gvData->EditCell(index.row(), index.column());
    else
        PlaceCellEditor();
    SelectChannelRow(SelRow);
}

void TfChInfo::SelectChannelRow(int r)
{
    // Row r is channel r - 1; when that is already current, the document is not told again.
    if (r == Document().CurrentChannel() + 1)
        return;
    Document().SetCurrentChannel(r - 1, this);
}

void TfChInfo::CurrentChannelChanged()
{
    const int n = Document().CurrentChannel();
    // Channel n is table row n - 1; with no column chosen yet, std::max selects table column 0.
    if (n < 1 || n > ui->gvData->rowCount() || ui->gvData->currentRow() == n - 1)
        return;
    Selecting = true;
    ui->gvData->setCurrentCell(n - 1, std::max(SelCol, 2) - 2);
    Selecting = false;
}

QComboBox *TfChInfo::PlaceCellEditor()
{
    // An absent channel, shown by an empty RX, offers no lists; the decode tone list also needs a
    // TX.
    if (Text(2, SelRow).isEmpty())
        return nullptr;
    QComboBox *box = ListOf(SelCol);
    if (!box || (box == ui->cbDQT && Text(3, SelRow).isEmpty()))
        return nullptr;
    // Scrolled first so the cell's rectangle is in view before the list is placed over it.
    ui->gvData->scrollToItem(Cell(SelCol, SelRow));
    const QRect cell = ui->gvData->visualItemRect(Cell(SelCol, SelRow));
    box->setGeometry(cell.left(), cell.top(), ui->gvData->columnWidth(SelCol - 2), cell.height());
    box->setProperty(CellColumn, SelCol);
    box->setProperty(CellRow, SelRow);
    box->setAccessibleName(CellDescription(SelCol, SelRow));
    ShowCellInList(box, SelCol, SelRow);
    box->show();
    box->raise();
    box->setFocus();
    return box;
}

void TfChInfo::ShowCellInList(QComboBox *box, int c, int r)
{
    if (isToneList(box)) {
        SetToneText(box, Text(c, r));
        box->lineEdit()->selectAll(); // typing replaces the tone
    } else {
        if (box == ui->cbHave)
            box->setCurrentText(Text(c, r));
        // The value holds the item index; an empty value gives toInt 0, the first item.
        box->setCurrentIndex(Value(c, r).toInt());
    }
}

void TfChInfo::OpenListFromKeys(int c, int r, const QString &typed, bool popup)
{
    SelCol = c;
    SelRow = r;
    QComboBox *box = PlaceCellEditor();
    if (!box)
        return;
    if (!typed.isEmpty()) {
        // The character goes on to the list as if typed there: a tone list takes it as the
        // start of a tone, another list moves to the item it starts.
        QKeyEvent key(QEvent::KeyPress, typed.at(0).toUpper().unicode(), Qt::NoModifier, typed);
        QCoreApplication::sendEvent(box, &key);
    }
    if (popup)
        box->showPopup();
}

void TfChInfo::ClearCell(int c, int r)
{
    if (Text(2, r).isEmpty())
        return; // an absent channel has nothing to clear
    if (c == 2 || c == 3) {
        if (Text(c, r).isEmpty())
            return;
        // As if the text had been typed away: an empty RX erases the channel, an empty
        // TX takes the encode tone with it.
        SetText(c, r, QString());
        gvDataSetForeText(c, r);
    } else if ((c == 4 || (c == 5 && !Text(3, r).isEmpty())) && Text(c, r) != NoToneText()) {
        SetText(c, r, NoToneText());
        StoreCell(r, c);
    }
}

QString TfChInfo::CellDescription(int c, int r) const
{
    // As the edits of the cell are named: "Channel 3 RX Frequency".
    return QStringLiteral("%1 %2 %3").arg(myLanguage->Channel).arg(r - 1).arg(Title(c));
}

void TfChInfo::ComBoxSetData(QComboBox *box)
{
    // The cell comes from the list's own properties, not from SelCol and SelRow.
    const int c = box->property(CellColumn).toInt();
    const int r = box->property(CellRow).toInt();
    if (!Cell(c, r))
        return;
    QString text = box->currentText();
    if (!isToneList(box)) {
        SetValue(c, r, QString::number(box->currentIndex()));
    } else {
        const QString typed = text.trimmed();
        // An empty tone or the no-tone text both store the no-tone text; anything else is
        // normalised and shown back in the list.
        text = typed.isEmpty() || typed == NoToneText() ? NoToneText() : NormaliseTone(typed);
        SetToneText(box, text);
    }
    SetText(c, r, text);
    StoreCell(r, c);
}

void TfChInfo::ComBoxExit(QComboBox *box)
{
    if (!box->isVisible())
        return;
    // A typed tone, or an item the keys moved to, counts as chosen when the list is left.
    const int c = box->property(CellColumn).toInt();
    const int r = box->property(CellRow).toInt();
    // Compared before hiding: a tone list's text against the cell text, any other list's index
    // against the cell value.
    const bool typed = isToneList(box) ? box->currentText() != Text(c, r)
                                       : QString::number(box->currentIndex()) != Value(c, r);
    // A focused widget that hides hands the focus on as Tab does, and the grid would take
    // that for a move to the next cell; the grid takes the focus back first.
    if (InsideBox(QApplication::focusWidget(), box)) {
        ui->gvData->setFocus(Qt::OtherFocusReason);
        if (!box->isVisible())
            return; // FocusChanged has left the list
    }
    box->hide();
    if (typed)
        ComBoxSetData(box);
}

void TfChInfo::ComBoxEnter(QComboBox *box)
{
    // Leaving the list may store; the grid then takes the focus, so the keyboard goes on in the
    // grid.
    ComBoxExit(box);
    ui->gvData->setFocus();
}

void TfChInfo::ComBoxCancel(QComboBox *box)
{
    // Escape: the list shows the cell's value again and is left without a choice.
    ShowCellInList(box, box->property(CellColumn).toInt(), box->property(CellRow).toInt());
    ComBoxEnter(box);
}

bool TfChInfo::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QComboBox *>(watched);
    // Only key presses to one of this window's lists while it is shown over a cell are handled
    // here.
    if (!box || event->type() != QEvent::KeyPress || !Lists.contains(box) || !box->isVisible())
        return QWidget::eventFilter(watched, event);
    // Keys that move through a closed list only show another item; Enter, or leaving the
    // list, chooses it, and Escape goes back to the cell's value. A choice in the pop-up
    // list is stored at once.
    auto *key = static_cast<QKeyEvent *>(event);
    // The keypad flag is dropped so the keypad's arrow keys count as the plain ones.
    const Qt::KeyboardModifiers keys = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Escape && keys == Qt::NoModifier) {
        ComBoxCancel(box);
        return true;
    }
    const bool moves =
        keys == Qt::NoModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                                   key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown);
    // Typing a printable character, with at most Shift held, searches a list that is not a tone
    // list.
    const bool searches = !isToneList(box) && !(keys & ~Qt::ShiftModifier) && !key->text().isEmpty() &&
                          key->text().at(0).isPrint();
    if (!moves && !searches)
        return QWidget::eventFilter(watched, event);
    // Calling event() directly lets the list handle the key without passing this filter again;
    // ListKeys makes the activated that may follow store nothing, and returning true keeps the key
    // from being delivered a second time.
    ListKeys = true;
    static_cast<QObject *>(box)->event(event);
    ListKeys = false;
    return true;
}

void TfChInfo::ComBoxDblClick(QComboBox *box)
{
    // An empty result means no tone was picked, and the cell is left as it is.
    const QString tone = TfToneOption::Pick(this);
    if (tone.isEmpty())
        return;
    const int c = box->property(CellColumn).toInt();
    const int r = box->property(CellRow).toInt();
    SetText(c, r, tone);
    StoreCell(r, c);
    SetToneText(box, tone);
}

void TfChInfo::FocusChanged(QWidget *, QWidget *now)
{
    // A null new focus, as when the application loses focus, leaves the lists open.
    if (!now)
        return;
    for (QComboBox *box : std::as_const(Lists)) {
        // Each visible list that does not hold the new focus is left, which stores a changed
        // choice.
        if (box->isVisible() && !InsideBox(now, box))
            ComBoxExit(box);
    }
}

void TfChInfo::ImageChanged(TImagePart part, int channel)
{
    // Other parts of the image leave the grid as it is.
    if (part == TImagePart::Channel)
        ReloadChannel(channel);
    else if (part == TImagePart::All)
        LoadFromImage();
}

void TfChInfo::EndCellEditing()
{
    // The grid's editor commits first; ComBoxExit returns at once for every hidden list.
    ui->gvData->EndEdit();
    for (QComboBox *box : std::as_const(Lists))
        ComBoxExit(box);
}

void TfChInfo::FillReportRows(TReportTables &tables)
{
    // A window made hidden for the printout was never shown, so it sets itself up here.
    if (!Shown) {
        Shown = true;
        FormShow();
    } else {
        LoadAllRows();
    }
    TReportRows &rows = tables.Rows;
    const QString section = myLanguage->Channel + myLanguage->Info;
    // A first row with only the section's name.
    rows.Append({ChannelRowsTypeID, section, QString(), QString(), QString(), QString()});
    for (int r = 2; r <= Document().Model().ChannelCount + 1; ++r) {
        if (Text(2, r).isEmpty())
            continue;
        rows.Append({ChannelRowsTypeID, section, Title(1) + Text(1, r), QString(), QString(), QString()});
        // One row per column pair: 2 with 3, 4 with 5, and so on; channels with an empty RX are
        // skipped above.
        for (int c = 2; c <= ChannelColumnCount; c += 2)
            rows.Append({ChannelRowsTypeID, section, Title(c), Text(c, r), Title(c + 1), Text(c + 1, r)});
    }
}

QTableWidgetItem *TfChInfo::Cell(int c, int r) const
{
    // Row 1 and column 0 have no items; column 1 maps to the vertical header, so Cell(1, 5) is
    // header item 3 and Cell(3, 5) is table item (3, 1).
    if (r < 2 || c < 1)
        return nullptr;
    if (c == 1)
        return ui->gvData->verticalHeaderItem(r - 2);
    return ui->gvData->item(r - 2, c - 2);
}

QString TfChInfo::Text(int c, int r) const
{
    const QTableWidgetItem *cell = Cell(c, r);
    return cell ? cell->text() : QString();
}

QString TfChInfo::Value(int c, int r) const
{
    const QTableWidgetItem *cell = Cell(c, r);
    return cell ? cell->data(Qt::UserRole).toString() : QString();
}

void TfChInfo::SetText(int c, int r, const QString &text)
{
    if (QTableWidgetItem *cell = Cell(c, r))
        cell->setText(text);
}

void TfChInfo::SetValue(int c, int r, const QString &value)
{
    if (QTableWidgetItem *cell = Cell(c, r))
        cell->setData(Qt::UserRole, value);
}

QComboBox *TfChInfo::ListOf(int c) const
{
    const TChannelColumn *col = ChannelColumn(c);
    // A column with an empty list name has no list; otherwise the list is found by object name.
    if (!col || !*col->ListName)
        return nullptr;
    for (QComboBox *box : Lists) {
        if (box->objectName() == QLatin1String(col->ListName))
            return box;
    }
    return nullptr;
}

QStringList TfChInfo::ItemsOf(int c) const
{
    QStringList items;
    const TChannelColumn *col = ChannelColumn(c);
    // A column that is not a list returns no items even if a list is named for it.
    if (QComboBox *box = ListOf(c); box && col->Kind == TColumnKind::List) {
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
    }
    return items;
}

QString TfChInfo::NoToneText() const
{
    return ui->lNone->text();
}

QString TfChInfo::Title(int c) const
{
    // Column 1's title lives in the grid's corner, the others in the horizontal header.
    if (c == 1)
        return ui->gvData->CornerText();
    const QTableWidgetItem *head = ui->gvData->horizontalHeaderItem(c - 2);
    return head ? head->text() : QString();
}
