#pragma once

#include "gui/app/EditorWindow.h"

#include <QWidget>

class QComboBox;
class QTableWidgetItem;

class TChannelClipboard;

namespace Ui {
class TfChInfo;
} // namespace Ui

// The Channel Information window: every channel of the radio image as one row of a grid,
// edited in place. Frequencies are typed into their cells; tones and the options are
// chosen from lists placed over the selected cell. Every change is stored at once, as one
// edit of the image.
//
// Positions: cell (c, r) counts as the grid control counts, its own hidden title column
// and row being 0. Row 1 holds the titles and is the table's horizontal header; column 1
// holds the channel numbers and is its vertical header (with the title in the corner
// button), so both stay in view while the grid scrolls. Cell (c, r) with c >= 2 and
// r >= 2 is the table's cell (r - 2, c - 2), and row r shows channel r - 1.
class TfChInfo : public QWidget, public TEditorWindow
{
    Q_OBJECT

public:
    explicit TfChInfo(TRadioDocument &document, QWidget *parent = nullptr);
    ~TfChInfo() override;

    void LoadFromImage() override { LoadAllRows(); }
    void ReloadChannel(int channel) override { LoadRow(channel + 1); }
    void EndCellEditing() override;
    // Moves the selection to the current channel's row. Places no list and tells no one.
    void CurrentChannelChanged() override;
    // The grid shows only channels.
    void ImageChanged(TImagePart part, int channel) override;
    // The channel rows of the printout: a first row under the section's name, then six
    // rows of title/text pairs for each present channel, as the grid shows them.
    void FillReportRows(TReportTables &tables) override;
    // Copy, Cut, Paste or Delete Channels (CmdCopyChannels...) on the grid's selection.
    void ClipboardCommand(int command);

    void SetupRows();
    void LoadAllRows();
    void LoadRow(int r);

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TChannelClipboard *Clipboard = nullptr;

    void FormShow();
    void SetupColumns();
    void StoreCell(int r, int c);
    void NewChannelRow(int r);
    void ClearChannelRow(int r);
    // Places the list of cell (SelCol, SelRow) over it and focuses it; returns that list,
    // or nullptr when the cell has none now.
    QComboBox *PlaceCellEditor();
    // Shows the cell's value (c, r) in its list.
    void ShowCellInList(QComboBox *box, int c, int r);
    // The list of cell (c, r) asked for from the keyboard, with the character typed.
    void OpenListFromKeys(int c, int r, const QString &typed, bool popup);
    // Delete on cell (c, r): an empty frequency, no tone; the options keep their value.
    void ClearCell(int c, int r);
    // What a screen reader says of cell (c, r): its channel and column.
    QString CellDescription(int c, int r) const;

    void gvDataSetForeText(int c, int r);
    void gvDataSelectCell(int c, int r);
    void gvDataMouseDown();
    void ComBoxSetData(QComboBox *box);
    void ComBoxExit(QComboBox *box);
    void ComBoxEnter(QComboBox *box);
    void ComBoxCancel(QComboBox *box);
    void ComBoxDblClick(QComboBox *box);
    void FocusChanged(QWidget *old, QWidget *now);

    // The cell at grid position (c, r), or nullptr.
    QTableWidgetItem *Cell(int c, int r) const;
    QString Text(int c, int r) const;
    QString Value(int c, int r) const;
    void SetText(int c, int r, const QString &text);
    void SetValue(int c, int r, const QString &value);
    // The in-cell list of column c, or nullptr.
    QComboBox *ListOf(int c) const;
    QStringList ItemsOf(int c) const;
    QString NoToneText() const;
    QString Title(int c) const;
    void SelectChannelRow(int r);

    Ui::TfChInfo *ui;
    QList<QComboBox *> Lists;
    QList<int> Aligns; // alignment code of columns 1 to 11
    int SelCol = 0;
    int SelRow = 0;
    int WindowWidth = 0;
    bool Shown = false;
    bool Selecting = false; // the program moves the selection
    bool ListKeys = false;  // a key moves through an in-cell list: nothing is chosen yet
};
