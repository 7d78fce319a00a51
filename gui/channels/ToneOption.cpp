/*
 * Builds the tone picker dialog as three fixed tables filled from the list in lbValue. The radio
 * buttons show one table at a time, and the picked tone is returned through ChosenTone. FormShow
 * runs once, on the first show: it fills and sizes the tables, translates the dialog and fixes its
 * size to fit the largest table. Each list item is split into three parts that go into
 * neighbouring cells. Only the middle cell of each group is a tone, marked by bold text and, in
 * row 1, by the hidden "1" that GridDblClick checks before it accepts.
 */
#include "ToneOption.h"

#include "ui_ToneOption.h"

#include "gui/lang/TranslateForm.h"
#include "lib/codec/Tone.h"
#include "lib/session/SessionSettings.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

namespace {

// The DCS items start at this index; 45 is 5 groups of 9 rows in the CTCSS table.
constexpr int CtcssItems = 45; // 42 tones and 3 empty fillers come first in lbValue

// columns and rows count cells; rowHeight is in pixels and is also the smallest row height
// allowed.
struct TableShape
{
    int columns;
    int rows;
    int rowHeight;
};

// An empty table of the given shape: no titles, no editing, no scroll bars.
void shapeTable(QTableWidget *grid, const TableShape &shape)
{
    grid->setColumnCount(shape.columns);
    grid->setRowCount(shape.rows);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setShowGrid(true);
    // Cells cannot be edited and Tab leaves the table, so the arrows move inside it and Enter is
    // free for picking.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTabKeyNavigation(false);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setContextMenuPolicy(Qt::NoContextMenu);
    grid->setDragEnabled(false);
    grid->setTextElideMode(Qt::ElideNone);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A minimum of 0 lets sizeTable give a column exactly its computed width.
    grid->horizontalHeader()->setMinimumSectionSize(0);
    grid->verticalHeader()->setMinimumSectionSize(shape.rowHeight);
    grid->verticalHeader()->setDefaultSectionSize(shape.rowHeight);
}

// Gives the columns their widths, each wide enough for its texts in the font at hand, and
// the table the size of its cells.
void sizeTable(QTableWidget *grid, const QList<int> &widths)
{
    int total = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        // widths needs an entry for every column. Each column takes the larger of its preset width
        // and its widest text plus 8 pixels.
        int width = widths.at(c);
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (const QTableWidgetItem *cell = grid->item(r, c))
                width = std::max(width, QFontMetrics(cell->font()).horizontalAdvance(cell->text()) + 8);
        }
        grid->setColumnWidth(c, width);
        total += width;
    }
    // The table is fixed to its cells plus the frame on both sides, so it never needs scrolling.
    grid->setFixedSize(total + 2 * grid->frameWidth(),
                       grid->rowCount() * grid->verticalHeader()->defaultSectionSize() +
                           2 * grid->frameWidth());
}

// Puts a cell at grid position (c, r), both from 1.
void putCell(QTableWidget *grid, int c, int r, const QString &text, const QColor &background, bool tone)
{
    auto *cell = new QTableWidgetItem(text);
    cell->setTextAlignment(Qt::AlignCenter);
    cell->setBackground(background);
    cell->setForeground(QColor(Qt::black));
    if (tone) {
        QFont bold = grid->font();
        bold.setBold(true);
        cell->setFont(bold);
        // Only row 1 of a tone column gets the hidden "1"; GridDblClick reads it at table row 0 of
        // the current column.
        if (r == 1)
            cell->setData(Qt::UserRole, QStringLiteral("1"));
    }
    // Converts the 1-based position to the table's 0-based row and column.
    grid->setItem(r - 1, c - 1, cell);
}

} // namespace

QStringList SplitCodeItem(const QString &item)
{
    if (item.isEmpty())
        return {QString(), QString(), QString()};
    // Only the first two dashes split the item: "a-b-c-d" gives "a", "b" and "c-d". "a-b" gives
    // "a", "b" and empty, and an item with no dash gives the whole item and two empty parts.
    const int first = item.indexOf(u'-');
    const QString head = first < 0 ? item : item.left(first);
    const QString rest = first < 0 ? QString() : item.mid(first + 1);
    const int second = rest.indexOf(u'-');
    if (second < 0)
        return {head, rest, QString()};
    return {head, rest.left(second), rest.mid(second + 1)};
}

TfToneOption::TfToneOption(QWidget *parent) : QDialog(parent), ui(new Ui::TfToneOption)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ui->lbValue->addItems(CtcssPickerList());
    ui->lbValue->addItems(DcsPickerList());
    // Each button passes its "tag" property, which rCTCSSClick uses as the row of lbSel whose text
    // becomes the group box title.
    for (QRadioButton *option : {ui->rCTCSS, ui->rDCSN, ui->rDCSI}) {
        connect(option, &QRadioButton::clicked, this,
                [this, option] { rCTCSSClick(option->property("tag").toInt()); });
    }
    for (QTableWidget *grid : {ui->gvCtcss, ui->gvDcsN, ui->gvDcsI}) {
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid] { GridDblClick(grid); });
        // The filter turns Enter on a table into a pick.
        grid->installEventFilter(this);
    }
}

bool TfToneOption::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a tone picks it, as a double-click does.
    auto *grid = qobject_cast<QTableWidget *>(watched);
    if (grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GridDblClick(grid);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

TfToneOption::~TfToneOption()
{
    delete ui;
}

QString TfToneOption::Pick(QWidget *parent)
{
    // The dialog belongs to parent's top-level window. ChosenTone is read after exec returns and
    // stays empty when the dialog closes without a pick.
    TfToneOption dialog(parent ? parent->window() : nullptr);
    dialog.exec();
    return dialog.ChosenTone;
}

void TfToneOption::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A later show, such as after a restore, must not rebuild the tables.
    if (!Shown) {
        Shown = true;
        FormShow();
    }
}

void TfToneOption::FormShow()
{
    FillCodeGrids();
    ChosenTone.clear();
    if (Session().LangIndex() > 0)
        TranslateForm(this, Session().LangName(), false);
    // Each table is named by its heading; the first tone is where the arrows start.
    const QList<QTableWidget *> grids{ui->gvCtcss, ui->gvDcsN, ui->gvDcsI};
    for (int i = 0; i < grids.size(); ++i) {
        if (const QListWidgetItem *heading = ui->lbSel->item(i))
            grids.at(i)->setAccessibleName(heading->text());
        // Table column 1 is a tone column in every table: 1-based column 3g - 1 with g = 1 for
        // CTCSS, and 2g with g = 1 for DCS.
        grids.at(i)->setCurrentCell(0, 1);
    }
    // Large enough for the largest table, so that switching tables keeps the size.
    QSize size(585, 308);
    // Each table is shown alone in turn and the dialog's size hint is taken. The size keeps the
    // largest width and height seen, never less than 585 by 308.
    for (QTableWidget *shown : {ui->gvCtcss, ui->gvDcsN, ui->gvDcsI}) {
        for (QTableWidget *grid : {ui->gvCtcss, ui->gvDcsN, ui->gvDcsI})
            grid->setVisible(grid == shown);
        size = size.expandedTo(sizeHint());
    }
    setFixedSize(size);
    // Shows the table whose button is checked and titles the group box with heading 0.
    rCTCSSClick(0);
}

void TfToneOption::FillCodeGrids()
{
    // A missing item reads as empty, which SplitCodeItem turns into three empty cells.
    const auto item = [this](int i) {
        return ui->lbValue->item(i) ? ui->lbValue->item(i)->text() : QString();
    };

    QTableWidget *ctcss = ui->gvCtcss;
    ctcss->setUpdatesEnabled(false);
    QList<int> widths;
    for (int g = 0; g < 5; ++g)
        widths << 32 << 43 << 32;
    shapeTable(ctcss, {15, 9, 24});
    for (int g = 1; g <= 5; ++g) {
        for (int r = 1; r <= 9; ++r) {
            // Items run down a group and then on to the next one: g = 2, r = 1 takes item 9 and
            // fills 1-based columns 4, 5 and 6.
            const QStringList parts = SplitCodeItem(item((g - 1) * 9 + (r - 1)));
            putCell(ctcss, 3 * g - 2, r, parts.at(0), QColor(249, 141, 227), false);
            putCell(ctcss, 3 * g - 1, r, parts.at(1), QColor(Qt::white), true);
            putCell(ctcss, 3 * g, r, parts.at(2), QColor(225, 249, 112), false);
        }
    }
    sizeTable(ctcss, widths);
    ctcss->setUpdatesEnabled(true);

    widths.clear();
    for (int g = 0; g < 8; ++g)
        widths << 25 << 43;
    for (const auto &[grid, polarity] : {std::pair{ui->gvDcsN, u'N'}, std::pair{ui->gvDcsI, u'I'}}) {
        grid->setUpdatesEnabled(false);
        shapeTable(grid, {16, 11, 20});
        for (int g = 1; g <= 8; ++g) {
            for (int r = 1; r <= 11; ++r) {
                // g = 1, r = 1 takes item 45, the first DCS item; 8 groups of 11 rows take items
                // 45 to 132.
                const QStringList parts = SplitCodeItem(item(CtcssItems + (g - 1) * 11 + (r - 1)));
                // An empty code stays empty, so a filler gets no letter.
                const QString code = parts.at(1).isEmpty() ? QString() : parts.at(1) + QChar(polarity);
                putCell(grid, 2 * g - 1, r, parts.at(0), QColor(47, 231, 220), false);
                putCell(grid, 2 * g, r, code, QColor(Qt::white), true);
            }
        }
        sizeTable(grid, widths);
        grid->setUpdatesEnabled(true);
    }
}

void TfToneOption::rCTCSSClick(int tag)
{
    ui->gbList->setEnabled(false);
    ui->gvCtcss->setVisible(ui->rCTCSS->isChecked());
    ui->gvDcsN->setVisible(ui->rDCSN->isChecked());
    ui->gvDcsI->setVisible(ui->rDCSI->isChecked());
    // A tag with no lbSel row leaves the title as it was.
    if (QListWidgetItem *heading = ui->lbSel->item(tag))
        ui->gbList->setTitle(heading->text());
    ui->gbList->setEnabled(true);
}

void TfToneOption::GridDblClick(QTableWidget *grid)
{
    const int column = grid->currentColumn();
    const QTableWidgetItem *head = grid->item(0, column);
    // Only columns whose row 0 cell holds "1" can be picked; on any other column nothing happens
    // and the dialog stays open.
    if (!head || head->data(Qt::UserRole).toString() != QLatin1String("1"))
        return;
    const QTableWidgetItem *cell = grid->currentItem();
    // An empty tone cell is accepted too and closes the dialog with an empty ChosenTone.
    ChosenTone = cell ? cell->text() : QString();
    accept();
}
