#pragma once

#include "lib/model/RadioDocument.h"

#include "lib/link/FleetWrite.h"

#include <QDialog>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <memory>

class QProgressBar;
namespace Ui {
class TfWriteMany;
}

// "Write to Several Radios": writes the current image into every radio checked in the
// list at once, each in a session of its own, with serial numbers counting up in row
// order. The main window shows it modally; the image is never changed.
class TfWriteMany : public QDialog
{
    Q_OBJECT

public:
    enum Column { ColPort, ColSerial, ColProgress, ColStatus };

    explicit TfWriteMany(const TRadioDocument &document, QWidget *parent = nullptr);
    ~TfWriteMany() override;

    // Adds a port typed by hand (a row of its own, checked); a port listed already is
    // checked instead.
    void AddPort(const QString &port);
    // Lists the ports present again, keeping the ports added by hand and the checks.
    void RefreshPorts();
    // The serial number each row will get, or has got ("" for none).
    QString RowSerial(int row) const;
    QString RowStatus(int row) const;
    QString Summary() const;
    bool Running() const { return m_fleet->Running(); }
    TFleetWrite *Fleet() const { return m_fleet; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void AddPortClicked();
    void StartClicked();
    void StopClicked();
    void AddRow(const QString &port, const QString &description, bool checked);
    // Works out the serial numbers of the checked rows and shows them; false (with the
    // reason shown) when the start cannot give them.
    bool UpdateSerials();
    void UpdateButtons();
    void ShowState(int radio, TRadioState state);
    void RunFinished();
    int RowOfPort(const QString &port) const;
    QProgressBar *Bar(int row) const;
    QString Text(const char *key) const;

    std::unique_ptr<Ui::TfWriteMany> ui;
    const TRadioDocument &m_document;
    TFleetWrite *m_fleet;
    QStringList m_added;
    // The serial number each port got in its last run of this window, shown while its
    // row is not checked.
    QMap<QString, QString> m_given;
    // The ports whose radio did not finish its last run: checked again, each gets the
    // number it had, for another try.
    QSet<QString> m_retry;
    // Every number this window has sent to a radio. None is given out again while the
    // window is open, whatever start is typed: a radio that was written holds its number.
    QSet<QString> m_spent;
    QList<int> m_runRows; // the table row of each radio of the run
    bool m_shown = false;
    bool m_closeWhenDone = false;
};
