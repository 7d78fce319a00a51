#pragma once

#include <QString>

#include <functional>

class QWidget;

// The open and save dialogs of the data files. Every file dialog of the program goes
// through here, so tests can answer it.
enum class FileDialogKind { Open, Save };

// The Qt name filter of the data files.
QString DataFileFilter();

// The Qt name filter of the channel lists in CSV.
QString CsvFileFilter();
// The Qt name filter of the printout's PDF files.
QString PdfFileFilter();

// Asks the user for a data file to open or to save into. Returns the chosen path, or an
// empty text when the user cancelled. A save name typed without an extension gets ".dat".
QString AskDataFileName(QWidget *parent, FileDialogKind kind);
// The same for a CSV file of channels (".csv"). A save name that is the open data file is
// refused (NotTheDataFile), as for the PDF below.
QString AskCsvFileName(QWidget *parent, FileDialogKind kind, const QString &dataFile = QString());
// The same for the printout as a PDF file (".pdf"); kind is Save.
QString AskPdfFileName(QWidget *parent, const QString &dataFile);
// An export's output name: empty, after telling the user, when it is the open data file,
// which an export must never replace.
QString NotTheDataFile(const QString &path, const QString &dataFile);
// The same for any filter; suffix is the extension a save name gets, without the dot.
QString AskFileName(QWidget *parent, FileDialogKind kind, const QString &filter, const QString &suffix);

// Who answers the dialogs: a function returning a path, or "" for Cancel. Tests install
// one; nullptr restores the real dialogs.
using FileDialogResponder = std::function<QString(FileDialogKind kind)>;
void SetFileDialogResponder(FileDialogResponder responder);

// Appends ".dat" to a file name that has no extension.
QString WithDataExtension(const QString &path);
