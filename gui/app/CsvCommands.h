#pragma once

#include <QString>

class QWidget;
class TRadioDocument;

// The File menu's "Import Channels..." and "Export Channels...": the channels of the
// image from and to a CSV file that other radio programming tools and spreadsheets read.

// Asks for a CSV file and opens the import window on it, where the user chooses the rows
// and the channels they go to.
void ImportChannelsFromCsv(QWidget *parent, TRadioDocument &document);
// The same for a file already chosen (a file dropped on the window).
void ImportChannelsFromCsvFile(QWidget *parent, TRadioDocument &document, const QString &path);
// Asks for a CSV file and writes the present channels into it.
void ExportChannelsToCsv(QWidget *parent, const TRadioDocument &document);
