/*
 * Gives the channel grid whole-channel selection and clipboard commands by filtering the grid's
 * key events and its row header's mouse presses. A header press first passes through eventFilter,
 * which records the held modifiers; then the header's sectionPressed signal reaches NumberPressed,
 * which reads them to select, extend or toggle rows and moves m_anchor. Copy, Cut, Paste and
 * Delete all work on SelectedChannels, the 1-based numbers of fully selected rows, and pass the
 * document and those numbers to the channel paste functions. Paste refuses the whole text when any
 * cell is unreadable, and otherwise applies it and selects the pasted channels.
 */
#include "ChannelClipboard.h"

#include "gui/lang/MsgBox.h"
#include "lib/lang/Language.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>

#include <algorithm>

TChannelClipboard::TChannelClipboard(QTableWidget *grid, TRadioDocument &document,
                                     std::function<TGridTexts()> texts)
    : QObject(grid), m_grid(grid), m_texts(std::move(texts)), m_document(document)
{
    setObjectName(QStringLiteral("ChannelClipboard"));
    grid->installEventFilter(this);
    // Mouse presses arrive at the header's viewport, not the header itself, and the filter sees
    // them before the header emits sectionPressed.
    grid->verticalHeader()->viewport()->installEventFilter(this);
    connect(grid->verticalHeader(), &QHeaderView::sectionPressed, this, &TChannelClipboard::NumberPressed);
}

void TChannelClipboard::NumberPressed(int row)
{
    // An in-cell list or editor gives way, so that the grid takes the keys.
    m_grid->setFocus();
    QItemSelectionModel *selection = m_grid->selectionModel();
    const auto rows = [this](int from, int to) {
        return QItemSelection(m_grid->model()->index(std::min(from, to), 0),
                              m_grid->model()->index(std::max(from, to), m_grid->columnCount() - 1));
    };
    // The modifiers come from the mouse press that eventFilter saw just before this signal.
    const Qt::KeyboardModifiers keys = m_pressKeys;
    // Shift with an earlier anchor selects every row between the two, e.g. anchor 3 and row 7
    // select rows 3 to 7 (channels 4 to 8). Ctrl adds that range; otherwise it replaces the
    // selection. The anchor stays put, so further Shift clicks extend from the same row.
    if (keys & Qt::ShiftModifier && m_anchor >= 0) {
        selection->select(rows(m_anchor, row), keys & Qt::ControlModifier
                                                   ? QItemSelectionModel::Select
                                                   : QItemSelectionModel::ClearAndSelect);
        return;
    }
    if (keys & Qt::ControlModifier)
        selection->select(rows(row, row), selection->isRowSelected(row, QModelIndex())
                                              ? QItemSelectionModel::Deselect
                                              : QItemSelectionModel::Select);
    else
        selection->select(rows(row, row), QItemSelectionModel::ClearAndSelect);
    // Every press other than Shift with an anchor makes this row the anchor, including a Shift
    // press made before any anchor exists.
    m_anchor = row;
}

bool TChannelClipboard::SelectWithKeys(const QKeyEvent *key)
{
    // Shift+Space selects the current cell's channel, as a click on its number does;
    // Shift+Up and Shift+Down then take in the channels above or below.
    const int current = m_grid->currentRow();
    // Only Shift alone counts; Ctrl+Shift, or having no current cell, leaves the key to the grid.
    if (key->modifiers() != Qt::ShiftModifier || current < 0)
        return false;
    if (key->key() == Qt::Key_Space) {
        // Rows count from 0 and channels from 1, hence the + 1.
        SelectChannels(current + 1, current + 1);
        return true;
    }
    // Extending needs a selection and an anchor; without them Shift+arrow keeps the grid's own
    // meaning.
    if ((key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) || SelectedChannels().isEmpty() ||
        m_anchor < 0)
        return false;
    // Moves the current cell one row, clamped to the grid, so Shift+Up on row 0 stays on row 0.
    // NoUpdate leaves the selection to the next step.
    const int row = std::clamp(current + (key->key() == Qt::Key_Up ? -1 : 1), 0, m_grid->rowCount() - 1);
    m_grid->selectionModel()->setCurrentIndex(
        m_grid->model()->index(row, std::max(m_grid->currentColumn(), 0)), QItemSelectionModel::NoUpdate);
    // SelectChannels resets the anchor to the lower row, so it is saved and put back. With anchor
    // 5, Shift+Up to row 4 selects channels 5 to 6. A later Shift+Down to row 5 must then select
    // only channel 6, not channels 5 to 6.
    const int anchor = m_anchor;
    SelectChannels(std::min(anchor, row) + 1, std::max(anchor, row) + 1);
    m_anchor = anchor;
    return true;
}

QList<int> TChannelClipboard::SelectedChannels() const
{
    QList<int> channels;
    // isRowSelected needs every cell of the row, so a row with only some cells selected is no
    // channel.
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        if (m_grid->selectionModel()->isRowSelected(row, QModelIndex()))
            channels.append(row + 1);
    }
    return channels;
}

void TChannelClipboard::SelectChannels(int first, int last)
{
    // Replaces the selection with rows first - 1 to last - 1 across all columns.
    m_grid->selectionModel()->select(
        QItemSelection(m_grid->model()->index(first - 1, 0),
                       m_grid->model()->index(last - 1, m_grid->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
    // A later Shift click extends from the first channel of this range.
    m_anchor = first - 1;
}

void TChannelClipboard::Copy()
{
    const QList<int> channels = SelectedChannels();
    // With no whole channel selected the clipboard keeps its text.
    if (!channels.isEmpty())
        QGuiApplication::clipboard()->setText(ChannelsToText(m_document.Image(), channels, m_texts()));
}

void TChannelClipboard::Cut()
{
    // The channels are copied while they still hold their values; only then are they erased.
    Copy();
    EraseChannels(m_document, SelectedChannels(), EditingText("CutStep"));
}

void TChannelClipboard::Delete()
{
    EraseChannels(m_document, SelectedChannels(), EditingText("DeleteStep"));
}

void TChannelClipboard::Paste()
{
    const QList<int> selected = SelectedChannels();
    // With no selection, the paste starts at the current cell's channel, or at channel 1 when
    // there is no current cell (currentRow is -1).
    const int first = selected.isEmpty() ? std::max(m_grid->currentRow(), 0) + 1 : selected.first();
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    const TChannelPaste paste = ReadChannelPaste(text, first, m_document.Model(), m_texts());
    if (!paste.Bad.isEmpty()) {
        MsgBox(myLanguage->Confirmation, PasteRefusedText(paste), MsgInformation);
        return;
    }
    if (paste.Rows.isEmpty())
        return;
    ApplyChannelPaste(m_document, paste, EditingText("PasteStep"));
    // The pasted channels become the selection, e.g. 3 rows pasted at channel 10 select channels
    // 10 to 12.
    SelectChannels(first, first + int(paste.Rows.size()) - 1);
    // The grid shows the pasted values behind the cautions.
    if (!paste.Cautions.isEmpty())
        MsgBox(myLanguage->Caution, PasteCautionText(paste), MsgInformation);
}

bool TChannelClipboard::eventFilter(QObject *watched, QEvent *event)
{
    // The keys held with a click on a channel number, for the header's press signal.
    if (event->type() == QEvent::MouseButtonPress && watched == m_grid->verticalHeader()->viewport()) {
        m_pressKeys = static_cast<QMouseEvent *>(event)->modifiers();
        return false;
    }
    // Apart from header presses, only the grid's own ShortcutOverride and KeyPress events are
    // handled.
    if (watched != m_grid || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Selection keys act only on KeyPress; a ShortcutOverride for them goes on to the command
    // check and finds none.
    if (event->type() == QEvent::KeyPress && SelectWithKeys(key))
        return true;
    void (TChannelClipboard::*command)() = nullptr;
    if (key->matches(QKeySequence::Copy))
        command = &TChannelClipboard::Copy;
    else if (key->matches(QKeySequence::Cut))
        command = &TChannelClipboard::Cut;
    else if (key->matches(QKeySequence::Paste))
        command = &TChannelClipboard::Paste;
    else if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)
        command = &TChannelClipboard::Delete;
    // A cell being edited has an editor of its own with the focus, so its keys never
    // come here: they edit its text.
    if (!command)
        return false;
    // Delete with no whole channel selected is the grid's: it clears the current cell.
    if (command == &TChannelClipboard::Delete && event->type() == QEvent::KeyPress &&
        SelectedChannels().isEmpty())
        return false;
    // Taking the shortcut keeps the main window's command of the same keys from running.
    event->accept();
    // A claimed ShortcutOverride makes Qt deliver the key as a KeyPress, which comes back through
    // this filter and runs the command once.
    if (event->type() == QEvent::KeyPress)
        (this->*command)();
    return true;
}
