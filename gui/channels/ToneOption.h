#pragma once

#include <QDialog>

class QTableWidget;

namespace Ui {
class TfToneOption;
}

// The Channel Tone Option dialog: the CTCSS tones, the normal DCS codes and the inverted
// DCS codes as three tables, one shown at a time. A double-click on a tone, or Enter on
// it, returns it in ChosenTone and closes the dialog; ChosenTone stays empty when nothing
// was picked. The arrows move through a table and Tab leaves it; each table is named for
// screen readers by its heading.
//
// The tables hide the control's own title row and column; cell (c, r) of a table, both
// counted from 1, is the table's cell (r - 1, c - 1). The row 1 cell of a tone column
// holds the hidden value "1" (Qt::UserRole).
class TfToneOption : public QDialog
{
    Q_OBJECT

public:
    explicit TfToneOption(QWidget *parent = nullptr);
    ~TfToneOption() override;

    // Shows the dialog modally over parent's window and returns the picked tone, or
    // empty text.
    static QString Pick(QWidget *parent);

    QString ChosenTone;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void FillCodeGrids();
    void rCTCSSClick(int tag);
    void GridDblClick(QTableWidget *grid);

    Ui::TfToneOption *ui;
    bool Shown = false;
};

// The three parts of a picker item ("01-67.0-XZ", "1-D023"): the text before the first
// "-", then the text up to the next "-", then the rest. An empty item gives three empty parts.
QStringList SplitCodeItem(const QString &item);
