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
