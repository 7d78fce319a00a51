#pragma once

#include <QPrintPreviewDialog>

class QAction;
class TReportRenderer;

// The print preview: the report at 100 %, with printing, zoom and page navigation, and a
// toolbar button that saves the report as a PDF file.
class TfPreview : public QPrintPreviewDialog
{
    Q_OBJECT

public:
    // dataFile is the open data file, which the report must not be saved over.
    TfPreview(QPrinter *printer, const TReportRenderer &report, const QString &dataFile,
              QWidget *parent = nullptr);

    // The toolbar button's command: asks for a file name and saves the report there.
    void ExportPdf();

private:
    const TReportRenderer &m_report;
    QString m_dataFile;
    QAction *m_exportPdf = nullptr;
};
