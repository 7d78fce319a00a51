#pragma once

#include "lib/interchange/ChannelCsv.h"
#include "lib/model/RadioDocument.h"

#include <QDialog>

#include <memory>

class QWidget;
class TImportRowsFilter;
class TImportRowsModel;
namespace Ui {
class TfImportChannels;
}

// "Import Channels": the rows of a CSV file of channels before anything changes. The user
// checks the rows to take and picks the first channel they go to; the rows land on that
// channel and the ones after it, in file order. Rows that cannot be used are greyed out
// with the reason and cannot be checked. The filter field shows only the rows whose name,
// frequency or comment holds its text; a click on a column title sorts the rows (again:
// the other way round, a third time: back to file order). Rows hidden by the filter stay
// checked and are counted. Import writes the checked rows as one change of the image (one
// undo step); Cancel changes nothing. Which rows can be used and where they land are the
// import's own rules (PlanCsvImport); the window only shows them.
class TfImportChannels : public QDialog
{
    Q_OBJECT

public:
    // file is the read file (no Problems); firstChannel the channel the rows go to first.
    TfImportChannels(TRadioDocument &document, const TCsvFile &file, const QString &path, int firstChannel,
                     QWidget *parent = nullptr);
    ~TfImportChannels() override;

    // The rows checked (indexes into the file's rows), in file order.
    QList<int> CheckedRows() const;
    // Checks every usable row the filter shows; unchecks every row, shown or not.
    void CheckAll();
    void CheckNone();

private:
    // The user checked or unchecked the file's row (a click, Space, assistive technology).
    // With Shift held, every row shown from the one last checked to this one takes the
    // state of that one.
    void RowChecked(int row, bool on);
    void Recount();
    void Import();

    std::unique_ptr<Ui::TfImportChannels> ui;
    TRadioDocument &m_document;
    TCsvFile m_file;
    TCsvRadio m_radio;
    TImportRowsModel *m_model = nullptr;
    TImportRowsFilter *m_shown = nullptr;
    int m_anchor = -1; // the file's row checked last, where a Shift-click range starts
};

// Reads the CSV file and opens the import window on it (modal, not blocking; it deletes
// itself when closed). The rows go first to the channel selected in the grid, or 1. A file
// that cannot be read or holds no rows is refused with a message and no window opens:
// nullptr. Dropping a .csv file on the program comes here too.
TfImportChannels *OpenImportChannels(QWidget *parent, TRadioDocument &document, const QString &csvPath);

// The texts of the window that are not captions of its controls, from its section of the
// current language's file.
QString ImportWindowText(const char *key);
