/*
 * Implements the channel grid. Cells are edited in a frameless line edit limited to frequency
 * keys, and each changed text is reported through SetForeText only after the editor has closed, by
 * way of a queue drained by a queued call or by EndEdit. While no cell is being edited, keys on
 * cells that take no typing become ListWanted requests and Delete becomes ClearWanted. Printable
 * characters other than digits and the point are dropped on every cell. The corner button is
 * painted as a header section showing SetCornerText's text.
 */
#include "ChGrid.h"

#include "gui/channels/ChannelInput.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

// Edits every cell with one line edit and reports a changed text to the grid. The grid's m_editor
// points at the open editor so that EndEdit can commit it.
class TChGridDelegate : public QStyledItemDelegate
{
public:
    explicit TChGridDelegate(TChGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setAccessibleName(index.data(Qt::AccessibleDescriptionRole).toString());
        new TInputFilter(editor, TInputFilter::FrequencyKeys);
        m_grid->m_editor = editor;
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *line = static_cast<QLineEdit *>(editor);
        line->setText(index.data(Qt::DisplayRole).toString());
        // The whole text is selected, so what the user types replaces it.
        line->selectAll();
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const QString text = static_cast<QLineEdit *>(editor)->text();
        // An unchanged text is not written back and queues no SetForeText.
        if (text == index.data(Qt::DisplayRole).toString())
            return;
        model->setData(index, text, Qt::DisplayRole);
        m_grid->QueueSetForeText(index.row(), index.column());
    }

private:
    TChGrid *m_grid;
};

TChGrid::TChGrid(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new TChGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setWordWrap(false);
    // Tab leaves the grid, as it leaves any other control; the arrows move in it.
    setTabKeyNavigation(false);
    // The corner button draws no text of its own; the channel number column's title goes there.
    if (auto *corner = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
        corner->installEventFilter(this);
}

void TChGrid::EditCell(int row, int column)
{
    QTableWidgetItem *cell = item(row, column);
    // Cells without an item, and read-only cells, cannot be opened for typing.
    if (!cell || !(cell->flags() & Qt::ItemIsEditable))
        return;
    setCurrentCell(row, column);
    editItem(cell);
}

void TChGrid::EndEdit()
{
    // The open editor is committed and closed at once, and the queue is drained here instead of
    // waiting; the queued call then finds it empty.
    if (QLineEdit *editor = m_editor) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    RaiseSetForeText();
}

void TChGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Cleared before the base class closes the editor, so m_editor never points at a closed one.
    if (editor == m_editor)
        m_editor = nullptr;
    QTableWidget::closeEditor(editor, hint);
}

void TChGrid::QueueSetForeText(int row, int column)
{
    // Raised once the view has finished with the editor: the handler may show a message.
    m_pending.emplace_back(row, column);
    // Each queued call drains the whole queue, so later calls may find nothing left to raise.
    QMetaObject::invokeMethod(this, &TChGrid::RaiseSetForeText, Qt::QueuedConnection);
}

void TChGrid::RaiseSetForeText()
{
    while (!m_pending.empty()) {
        const auto [row, column] = m_pending.front();
        // The cell is removed before the signal, so a handler that ends another edit and drains
        // the queue does not raise the same cell twice.
        m_pending.erase(m_pending.begin());
        Q_EMIT SetForeText(row, column);
    }
}

void TChGrid::SetCornerText(const QString &text, Qt::Alignment alignment)
{
    m_cornerText = text;
    m_cornerAlignment = alignment;
    if (auto *corner = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
        corner->update();
}

void TChGrid::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    // The keypad flag is ignored, so Delete on the keypad counts as a plain Delete.
    const Qt::KeyboardModifiers keys = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // While a cell is being edited, these keys belong to the editor.
    if (current.isValid() && state() != EditingState) {
        if (event->key() == Qt::Key_Delete && keys == Qt::NoModifier) {
            event->accept();
            Q_EMIT ClearWanted(current.row(), current.column());
            return;
        }
        // A cell that takes no typing is a list's (or has nothing to edit): the keys that
        // open a cell ask for its list, and a typed character goes on into the list.
        if (!(current.flags() & Qt::ItemIsEditable)) {
            const bool popup = (event->key() == Qt::Key_Down && keys == Qt::AltModifier) ||
                               (event->key() == Qt::Key_F4 && keys == Qt::NoModifier);
            const bool open = popup || (keys == Qt::NoModifier &&
                                        (event->key() == Qt::Key_F2 || event->key() == Qt::Key_Space));
            const QString text = event->text();
            // A single printable character typed without Ctrl, Alt or Meta, such as "1" on a list
            // cell, is passed on as the list's first input.
            const bool typed = plain && !open && text.size() == 1 && text.at(0).isPrint();
            if (open || typed) {
                event->accept();
                Q_EMIT ListWanted(current.row(), current.column(), typed ? text : QString(), popup);
                return;
            }
        }
    }
    // Frequency cells take digits and the point; other characters are dropped here, so
    // they cannot start an edit either.
    for (const QChar c : event->text()) {
        if (plain && c.isPrint() && !c.isDigit() && c != u'.') {
            event->accept();
            return;
        }
    }
    // Arrows, Enter and the editing keys carry no printable text, so they reach the table
    // unchanged.
    QTableWidget::keyPressEvent(event);
}

bool TChGrid::eventFilter(QObject *watched, QEvent *event)
{
    auto *corner = qobject_cast<QAbstractButton *>(watched);
    // Only paint events are replaced; the corner button's other events go on as usual.
    if (corner && event->type() == QEvent::Paint) {
        QPainter painter(corner);
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.rect = corner->rect();
        // Drawn the way the style draws a single header section, with the stored text and
        // alignment.
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = m_cornerText;
        option.textAlignment = m_cornerAlignment;
        style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}
