#pragma once

// Drives the channel grid as a user does. Positions count as the grid control counts:
// row r shows channel r - 1, column 1 holds the channel numbers.

#include "gui/channels/ChGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

// The view commits a cell on Enter in a call it posts, and the grid raises its set-text
// event in one it posts after that: two passes of the event loop see both through.
inline void settle()
{
    for (int pass = 0; pass < 2; ++pass)
        QCoreApplication::processEvents();
}

inline QTableWidgetItem *GridCell(TChGrid *grid, int c, int r)
{
    return c == 1 ? grid->verticalHeaderItem(r - 2) : grid->item(r - 2, c - 2);
}

// The shown texts of columns 2 to 11 of row r.
inline QStringList GridRowTexts(TChGrid *grid, int r)
{
    QStringList out;
    for (int c = 2; c <= 11; ++c)
        out << GridCell(grid, c, r)->text();
    return out;
}

// Clicks the cell (c, r): a typed column opens its editor, a list column its list.
inline void ClickGridCell(TChGrid *grid, int c, int r)
{
    const QPoint at = grid->visualRect(grid->model()->index(r - 2, c - 2)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Types text over the cell's text and presses Enter.
inline void TypeGridCell(TChGrid *grid, int c, int r, const QString &typed)
{
    ClickGridCell(grid, c, r);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
}
