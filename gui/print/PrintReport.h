#pragma once

#include <QByteArray>
#include <QString>

#include "lib/print/PrintTables.h"

class TRadioDocument;

class QWidget;
class TReportRenderer;

// The tables of a printout, filled from the windows that print, in their order in the
// editor registry: Radio Information (the page header's record), Key Function, Vox
// Function, Optional Function and Channel Information (the rows). An open window gives its rows and stays as
// it is; a window that is not open is made for this, hidden, and freed again.
TReportTables FillReportTables(TRadioDocument &document);

// A laid-out report as the bytes of a PDF file.
QByteArray RenderPdf(const TReportRenderer &report);

// Fills the tables and saves the report as a PDF file, atomically. Returns false with
// the reason in *error.
bool SaveReportPdf(TRadioDocument &document, const QString &path, QString *error = nullptr);

// The Print command (preview false) and the Print Preview command (preview true): fills
// the tables, then prints through the print dialog or shows the preview.
void PrintReport(TRadioDocument &document, bool preview, QWidget *parent);
