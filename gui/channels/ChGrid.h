#pragma once

#include <QPointer>
#include <QTableWidget>

#include <vector>

class QLineEdit;

// The channel grid's control: a table whose cells hold a shown text (Qt::DisplayRole)
// and a hidden value (Qt::UserRole), with a title in the corner above the row headers.
//
// It raises SetForeText when the user committed a changed cell text in the cell editor
// (Enter, Tab, or a click elsewhere after typing), once the editor has closed; a text the
// program sets never raises it. The grid and its cell editor take only digits, the point,
// Backspace and Enter as typed characters.
//
// From the keyboard: the arrows move from cell to cell, Tab and Shift+Tab leave the grid.
// On a cell that takes typing, F2 or a typed digit opens the cell editor, Enter stores and
// Escape drops what was typed. On any other cell (a list's), F2, Space, Alt+Down or a typed
// character ask for the cell's list (ListWanted); Delete asks for the cell to be cleared
// (ClearWanted). The window decides what each cell allows. A cell's accessible description
// (Qt::AccessibleDescriptionRole) names its column and channel; the cell editor takes it
// as its name.
class TChGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit TChGrid(QWidget *parent = nullptr);

    // Opens the cell editor on the cell with its whole text selected.
    void EditCell(int row, int column);
    // Commits the text of an open cell editor and closes it; raises SetForeText at once
    // for a changed text (and for any committed text still waiting).
    void EndEdit();

    void SetCornerText(const QString &text, Qt::Alignment alignment);
    QString CornerText() const { return m_cornerText; }

Q_SIGNALS:
    // The user committed a new text in the cell at (row, column); the cell holds it.
    void SetForeText(int row, int column);
    // The user asked for the list of the cell at (row, column) from the keyboard: typed is
    // the character typed (empty for F2, Space and Alt+Down); popup asks for the list's
    // pop-up at once (Alt+Down, F4).
    void ListWanted(int row, int column, const QString &typed, bool popup);
    // The user pressed Delete on the cell at (row, column), no cell being edited.
    void ClearWanted(int row, int column);

protected:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TChGridDelegate;
    void QueueSetForeText(int row, int column);
    void RaiseSetForeText();

    QPointer<QLineEdit> m_editor;
    std::vector<std::pair<int, int>> m_pending;
    QString m_cornerText;
    Qt::Alignment m_cornerAlignment = Qt::AlignCenter;
};
