#include "BandMark.h"

#include "lib/channels/ChannelPaste.h"
#include "lib/codec/Frequency.h"

#include <QColor>
#include <QLineEdit>
#include <QTableWidget>

namespace {

const QColor OutsideTint(255, 214, 153);

// The tip of a frequency text outside the band; empty for one inside it, or no frequency.
QString tipOf(const QString &text, const TRadioDocument &document)
{
    const std::optional<double> mhz = ParseFrequencyText(text);
    return mhz ? OutsideBandTip(*mhz, document.Model()) : QString();
}

void markCell(QTableWidgetItem *cell, const TRadioDocument &document)
{
    const QString tip = tipOf(cell->text(), document);
    const QVariant tint = tip.isEmpty() ? QVariant() : QVariant(OutsideTint);
    // Setting the same data again raises no change, so this does not run for itself.
    if (cell->data(Qt::BackgroundRole) != tint)
        cell->setData(Qt::BackgroundRole, tint);
    if (cell->toolTip() != tip)
        cell->setToolTip(tip);
}

} // namespace

void MarkBandCells(QTableWidget *grid, int firstColumn, int lastColumn, const TRadioDocument &document)
{
    QObject::connect(grid, &QTableWidget::itemChanged, grid,
                     [firstColumn, lastColumn, &document](QTableWidgetItem *cell) {
                         if (cell->column() >= firstColumn && cell->column() <= lastColumn)
                             markCell(cell, document);
                     });
}

void MarkBandBox(QLineEdit *box, const TRadioDocument &document)
{
    const QPalette plain = box->palette();
    const auto mark = [box, plain, &document](bool typing) {
        const QString tip = typing ? QString() : tipOf(box->text(), document);
        QPalette palette = plain;
        if (!tip.isEmpty())
            palette.setColor(QPalette::Base, OutsideTint);
        box->setPalette(palette);
        box->setToolTip(tip);
    };
    // A text typed so far is no value yet; once entered (or set by the window) it is.
    QObject::connect(box, &QLineEdit::textChanged, box, [box, mark] { mark(box->isModified()); });
    QObject::connect(box, &QLineEdit::editingFinished, box, [mark] { mark(false); });
}
