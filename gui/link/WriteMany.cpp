/*
 * Runs one write into many radios from a table in which each row holds a checkable port, a serial
 * cell, a progress bar and a status. The checked rows are handed to a TFleetWrite, whose state,
 * progress and finish signals carry a radio's index in the run. m_runRows turns that index back
 * into its table row. Serial numbers are worked out again on every button update from the start
 * text. They skip every number already sent (m_spent) and keep the old number of a port marked for
 * retry. Outside a run the rows are rebuilt from the ports found, the hand-added ports and the
 * checks. A close during a run stops the fleet and waits for it to finish.
 */
#include "WriteMany.h"

#include "ui_WriteMany.h"

#include "gui/lang/MsgBox.h"
#include "gui/lang/TranslateForm.h"
#include "lib/functions/SerialNumber.h"
#include "lib/lang/Language.h"
#include "lib/link/LinkSession.h"
#include "lib/link/PortWatcher.h"
#include "lib/link/Ports.h"

#include <QHeaderView>
#include <QInputDialog>
#include <QProgressBar>
#include <QSet>

#include <algorithm>

namespace {

// Default texts by key, looked up under the fWriteMany section by Text; callers fill %1 to %3 with
// arg.
const TBuiltInText builtInTexts[] = {
    {"Waiting", "Waiting"},
    {"Writing", "Writing"},
    {"Verifying", "Verifying"},
    {"Done", "Done"},
    {"Failed", "Failed: %1"},
    {"Stopped", "Stopped"},
    {"OtherModel", "Nothing was written: the radio is of another model."},
    {"Differ", "the radio does not hold the image (addresses that differ: %1)"},
    {"BackupFailed", "The backup of this radio's image was not saved: %1"},
    {"Summary", "%1 written, %2 failed"},
    {"SummaryStopped", "%1 written, %2 failed, %3 stopped"},
    {"SerialStartWrong", "Serial numbers from: %1"},
    {"AddPortTitle", "Add port"},
    {"AddPortPrompt", "Port (for example ttyUSB0, /dev/ttyUSB0 or COM3):"},
};

} // namespace

TfWriteMany::TfWriteMany(const TRadioDocument &document, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfWriteMany>()), m_document(document),
      m_fleet(new TFleetWrite(this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QHeaderView *header = ui->tbRadios->horizontalHeader();
    // Only the port column is resized interactively; the other widths are initial sizes.
    header->setSectionResizeMode(ColPort, QHeaderView::Interactive);
    header->resizeSection(ColPort, 170);
    header->resizeSection(ColSerial, 140);
    header->resizeSection(ColProgress, 120);
    ui->lbSerialError->hide();

    connect(ui->btAddPort, &QPushButton::clicked, this, &TfWriteMany::AddPortClicked);
    connect(ui->btRefresh, &QPushButton::clicked, this, &TfWriteMany::RefreshPorts);
    connect(ui->btStart, &QPushButton::clicked, this, &TfWriteMany::StartClicked);
    connect(ui->btStop, &QPushButton::clicked, this, &TfWriteMany::StopClicked);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::reject);
    // The typed text is rewritten through SerialEntryText and the cursor is put back where it was;
    // UpdateButtons then works out the serials from the new start.
    connect(ui->edSerialStart, &QLineEdit::textEdited, this, [this](const QString &typed) {
        // Typed as the radio information window's serial box takes it: upper case.
        const int cursor = ui->edSerialStart->cursorPosition();
        ui->edSerialStart->setText(SerialEntryText(typed));
        ui->edSerialStart->setCursorPosition(cursor);
        UpdateButtons();
    });
    // Only the port column holds checks, so only its changes can alter which rows need numbers.
    // Changes made under a QSignalBlocker never arrive here.
    connect(ui->tbRadios, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == ColPort)
            UpdateButtons();
    });
    connect(m_fleet, &TFleetWrite::StateChanged, this, &TfWriteMany::ShowState);
    // An index missing from m_runRows gives row -1, for which Bar returns null, so nothing is set.
    connect(m_fleet, &TFleetWrite::ProgressChanged, this, [this](int radio, int position) {
        if (QProgressBar *bar = Bar(m_runRows.value(radio, -1)))
            bar->setValue(position);
    });
    connect(m_fleet, &TFleetWrite::Finished, this, &TfWriteMany::RunFinished);
    // Asked once a run, when the first radio of the other model answers.
    m_fleet->SetOtherModelQuestion([](const TMessage &question) {
        return MsgBox(myLanguage->Confirmation, question.Text(), MsgQuestion) == MsgYes;
    });

    // The list follows the cables plugged in and pulled out while the window is open.
    connect(new TPortWatcher(this), &TPortWatcher::PortsChanged, this, &TfWriteMany::RefreshPorts);
    RefreshPorts();
}

TfWriteMany::~TfWriteMany() = default;

QString TfWriteMany::Text(const char *key) const
{
    return LanguageText(QStringLiteral("fWriteMany"), key, builtInTexts);
}

void TfWriteMany::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    TranslateOnFirstShow(this, m_shown);
}

void TfWriteMany::AddRow(const QString &port, const QString &description, bool checked)
{
    // Signals are blocked so that building the row fires no itemChanged and no serial update for
    // each cell.
    const QSignalBlocker quiet(ui->tbRadios);
    const int row = ui->tbRadios->rowCount();
    ui->tbRadios->insertRow(row);
    auto *item = new QTableWidgetItem(port);
    // The port cell can be checked but not edited or selected; the serial and status cells are
    // display only.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    item->setToolTip(description);
    ui->tbRadios->setItem(row, ColPort, item);
    for (int c : {int(ColSerial), int(ColStatus)}) {
        auto *cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled);
        ui->tbRadios->setItem(row, c, cell);
    }
    // Once set as the cell widget, the bar belongs to the table; its range matches a link
    // session's progress.
    auto *bar = new QProgressBar;
    bar->setRange(0, TLinkSession::ProgressMax);
    bar->setValue(0);
    bar->setTextVisible(false);
    ui->tbRadios->setCellWidget(row, ColProgress, bar);
}

int TfWriteMany::RowOfPort(const QString &port) const
{
    // A linear scan comparing with SamePort, so the first row holding an equivalent name wins;
    // returns -1 when no row matches.
    for (int r = 0; r < ui->tbRadios->rowCount(); ++r)
        if (SamePort(ui->tbRadios->item(r, ColPort)->text(), port))
            return r;
    return -1;
}

QProgressBar *TfWriteMany::Bar(int row) const
{
    return row < 0 ? nullptr : qobject_cast<QProgressBar *>(ui->tbRadios->cellWidget(row, ColProgress));
}

void TfWriteMany::RefreshPorts()
{
    // During a run the rows are the run's radios, reached through m_runRows, so they must not be
    // rebuilt.
    if (Running())
        return;
    // Checks are remembered by port text before the table is emptied. Rows are then added in
    // order: ports found, hand-added ports not found, then checked ports now absent, sorted by
    // name.
    QSet<QString> checked;
    for (int r = 0; r < ui->tbRadios->rowCount(); ++r)
        if (ui->tbRadios->item(r, ColPort)->checkState() == Qt::Checked)
            checked.insert(ui->tbRadios->item(r, ColPort)->text());
    ui->tbRadios->setRowCount(0);
    for (const TPortInfo &p : FindPorts())
        AddRow(p.Port, PortLabel(p), checked.contains(p.Port));
    for (const QString &port : m_added)
        if (RowOfPort(port) < 0)
            AddRow(port, QString(), checked.contains(port));
    // A checked port whose cable was pulled out stays, greyed out, until it comes back or
    // is unchecked.
    QStringList gone(checked.cbegin(), checked.cend());
    gone.sort();
    for (const QString &port : std::as_const(gone)) {
        if (RowOfPort(port) >= 0)
            continue;
        // The absent port comes back checked, with its text drawn in the disabled text brush; it
        // can still be unchecked.
        AddRow(port, QString(), true);
        const QSignalBlocker quiet(ui->tbRadios);
        ui->tbRadios->item(ui->tbRadios->rowCount() - 1, ColPort)
            ->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
    }
    UpdateButtons();
}

void TfWriteMany::AddPort(const QString &typed)
{
    // Blank input, or any input during a run, is ignored.
    const QString port = typed.trimmed();
    if (port.isEmpty() || Running())
        return;
    const int row = RowOfPort(port);
    if (row >= 0) {
        // Not blocked, so this fires itemChanged, which runs UpdateButtons.
        ui->tbRadios->item(row, ColPort)->setCheckState(Qt::Checked);
        return;
    }
    // Kept in m_added so that RefreshPorts re-adds the port while it is not found.
    m_added.append(port);
    AddRow(port, QString(), true);
    UpdateButtons();
}

void TfWriteMany::AddPortClicked()
{
    bool ok = false;
    const QString port = QInputDialog::getText(this, Text("AddPortTitle"), Text("AddPortPrompt"),
                                               QLineEdit::Normal, QString(), &ok);
    if (ok)
        AddPort(port);
}

QString TfWriteMany::RowSerial(int row) const
{
    return ui->tbRadios->item(row, ColSerial)->text();
}

QString TfWriteMany::RowStatus(int row) const
{
    return ui->tbRadios->item(row, ColStatus)->text();
}

QString TfWriteMany::Summary() const
{
    return ui->lbSummary->text();
}

bool TfWriteMany::UpdateSerials()
{
    const int rows = ui->tbRadios->rowCount();
    QList<int> wanting; // checked rows that need a new number
    for (int r = 0; r < rows; ++r) {
        const QString port = ui->tbRadios->item(r, ColPort)->text();
        // A checked row needs a fresh number unless its port is marked for retry and already has a
        // given number; such a row keeps that number.
        if (ui->tbRadios->item(r, ColPort)->checkState() == Qt::Checked &&
            !(m_retry.contains(port) && m_given.contains(port)))
            wanting.append(r);
    }
    const QString start = ui->edSerialStart->text().trimmed();
    QStringList fresh;
    QString why;
    // With an empty start no numbers are made: the rows wanting one show nothing, and ok stays
    // true.
    if (!start.isEmpty()) {
        // The series from the start, skipping every number given out already. Each pass
        // asks for as many more numbers as the last one fell short by.
        qsizetype length = std::max<qsizetype>(1, wanting.size());
        while (true) {
            const TResult<QStringList> series = SerialSeries(start, int(length));
            fresh.clear();
            // A failing series ends the loop with its reason; fresh was just cleared, so the
            // wanting rows get empty serials.
            if (!series) {
                why = series.Error().Text();
                break;
            }
            for (const QString &s : *series)
                if (!m_spent.contains(s))
                    fresh.append(s);
            if (fresh.size() >= wanting.size())
                break;
            length += wanting.size() - fresh.size();
        }
    }
    const bool ok = why.isEmpty();
    const QSignalBlocker quiet(ui->tbRadios);
    for (int r = 0; r < rows; ++r) {
        const QString port = ui->tbRadios->item(r, ColPort)->text();
        const qsizetype k = wanting.indexOf(r);
        // A row not wanting a number shows the number its port got in its last run, or nothing.
        ui->tbRadios->item(r, ColSerial)->setText(k >= 0 ? fresh.value(k) : m_given.value(port));
    }
    ui->lbSerialError->setText(ok ? QString() : Text("SerialStartWrong").arg(why));
    ui->lbSerialError->setVisible(!ok);
    return ok;
}

void TfWriteMany::UpdateButtons()
{
    const bool running = Running();
    // Serials are worked out on every update, so the serial column follows each change of checks
    // or start.
    const bool serialsOk = UpdateSerials();
    bool any = false;
    for (int r = 0; r < ui->tbRadios->rowCount(); ++r)
        any = any || ui->tbRadios->item(r, ColPort)->checkState() == Qt::Checked;
    // Start needs no run going, at least one checked row and a start that can give the numbers.
    ui->btStart->setEnabled(!running && any && serialsOk);
    ui->btStop->setEnabled(running);
    ui->btAddPort->setEnabled(!running);
    ui->btRefresh->setEnabled(!running);
    ui->edSerialStart->setEnabled(!running);
    ui->chVerify->setEnabled(!running);
    // The radios of a run stay as they are until it ends.
    const QSignalBlocker quiet(ui->tbRadios);
    // During a run the check box is taken off every port cell; the next update after the run puts
    // it back.
    for (int r = 0; r < ui->tbRadios->rowCount(); ++r)
        ui->tbRadios->item(r, ColPort)
            ->setFlags(running ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
}

void TfWriteMany::StartClicked()
{
    // The serials are worked out once more, so the numbers sent are those shown.
    if (Running() || !UpdateSerials())
        return;
    QList<TFleetRadio> radios;
    m_runRows.clear();
    for (int r = 0; r < ui->tbRadios->rowCount(); ++r) {
        if (ui->tbRadios->item(r, ColPort)->checkState() != Qt::Checked)
            continue;
        // Checked rows become radios in row order, each with the serial now in its cell; m_runRows
        // stores the row at the same index.
        radios.append({ui->tbRadios->item(r, ColPort)->text(), RowSerial(r)});
        m_runRows.append(r);
        Bar(r)->setValue(0);
        ui->tbRadios->item(r, ColStatus)->setText(Text("Waiting"));
        ui->tbRadios->item(r, ColStatus)->setToolTip(QString());
    }
    // With nothing checked nothing starts, and the summary and buttons stay as they were.
    if (radios.isEmpty())
        return;
    ui->lbSummary->clear();
    // The image and model are taken from the document at this point; the verify box is passed on
    // with them.
    m_fleet->Start(m_document.Image(), m_document.Model(), radios, ui->chVerify->isChecked());
    UpdateButtons();
}

void TfWriteMany::StopClicked()
{
    // Stop is disabled at once; the other buttons are reset by RunFinished.
    m_fleet->Stop();
    ui->btStop->setEnabled(false);
}

void TfWriteMany::ShowState(int radio, TRadioState state)
{
    const int row = m_runRows.value(radio, -1);
    if (row < 0)
        return;
    // The outcome is read in every state because the tooltip adds any backup failure, whatever the
    // state.
    const TFleetOutcome &o = m_fleet->Outcome(radio);
    QString text;
    switch (state) {
    case TRadioState::Waiting:
        text = Text("Waiting");
        break;
    case TRadioState::Writing:
        text = Text("Writing");
        break;
    case TRadioState::Verifying:
        text = Text("Verifying");
        // Verifying starts the bar again from zero for the read-back.
        Bar(row)->setValue(0);
        break;
    case TRadioState::Done:
        text = Text("Done");
        Bar(row)->setValue(TLinkSession::ProgressMax);
        break;
    case TRadioState::Stopped:
        text = Text("Stopped");
        break;
    case TRadioState::Failed: {
        // The reason is chosen in this order: the user declined the other model, then a count of
        // differing addresses, then the failure text. Line breaks become spaces so the reason fits
        // one cell.
        const QString why = o.Declined          ? Text("OtherModel")
                            : o.Differences > 0 ? Text("Differ").arg(o.Differences)
                                                : o.Failure.Text();
        text = Text("Failed").arg(QString(why).replace(u'\n', u' '));
        break;
    }
    }
    QTableWidgetItem *status = ui->tbRadios->item(row, ColStatus);
    status->setText(text);
    QString tip = text;
    // The backup failure goes only into the tooltip, under the status text.
    if (!o.BackupFailure.IsEmpty())
        tip += u'\n' + Text("BackupFailed").arg(o.BackupFailure.Text());
    status->setToolTip(tip);
}

void TfWriteMany::RunFinished()
{
    int written = 0;
    int failed = 0;
    int stopped = 0;
    {
        const QSignalBlocker quiet(ui->tbRadios);
        // Outcome index i matches m_runRows index i, the order in which the radios were handed to
        // the fleet.
        for (int i = 0; i < m_runRows.size(); ++i) {
            const int row = m_runRows.at(i);
            const TFleetOutcome &o = m_fleet->Outcome(i);
            const QString port = ui->tbRadios->item(row, ColPort)->text();
            const QString serial = RowSerial(row);
            // A sent serial is recorded as the port's given number and as spent, whatever the
            // outcome, so it is never handed out again. An empty serial drops the port's old
            // number.
            if (serial.isEmpty()) {
                m_given.remove(port);
            } else {
                m_given.insert(port, serial);
                m_spent.insert(serial);
            }
            // A finished radio clears its retry mark and is unchecked. Any other outcome marks the
            // port for retry with the same number.
            if (o.State == TRadioState::Done) {
                m_retry.remove(port);
                ++written;
                // Done: another run leaves this radio alone unless it is checked again.
                ui->tbRadios->item(row, ColPort)->setCheckState(Qt::Unchecked);
            } else {
                // Not done: checked again, the radio is tried with the number it had.
                m_retry.insert(port);
                if (o.State == TRadioState::Stopped)
                    ++stopped;
                else
                    ++failed;
            }
        }
    }
    // Example: 3 done, 1 failed and 1 stopped shows SummaryStopped with 3, 1, 1; with no radio
    // stopped the shorter Summary text is used.
    ui->lbSummary->setText(stopped > 0 ? Text("SummaryStopped").arg(written).arg(failed).arg(stopped)
                                       : Text("Summary").arg(written).arg(failed));
    UpdateButtons();
    // A close asked for during the run takes effect now, always as Rejected, by calling the base
    // done directly.
    if (m_closeWhenDone)
        QDialog::done(QDialog::Rejected);
}

void TfWriteMany::done(int result)
{
    // Every close, the Close button included, comes through done. During a run the close is put
    // off: the fleet is stopped, and RunFinished closes the window.
    if (Running()) {
        // The sessions still running end first; the window closes once they have.
        m_closeWhenDone = true;
        m_fleet->Stop();
        return;
    }
    QDialog::done(result);
}
