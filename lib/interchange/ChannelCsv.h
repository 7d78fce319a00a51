#pragma once

// Channels in and out as CSV, in the generic column layout that other radio programming
// tools and spreadsheets read and write, with three columns of our own after it
// (Compander, Scrambler, BusyLock) so that every field of a channel survives the trip.

#include <QList>
#include <QString>
#include <QStringList>

// The 21 generic columns and our three, in the order an export writes them.
const QStringList &ChannelCsvColumns();

// One CSV line per present channel of the current image, in channel order, after the
// header line. Line breaks are "\n".
QString ExportChannelsCsv();

// Something an import says about one line of the file.
struct TCsvIssue
{
    int Line = 0;
    QString Text;
};

struct TCsvImport
{
    QList<TCsvIssue> Invalid;  // rows (or the header) that cannot be taken, with the reason
    QList<TCsvIssue> Cautions; // values taken after a correction or with a warning
    int Rows = 0;              // channel rows in the file
    int Imported = 0;          // rows written into the image
    bool Changed = false;      // whether the image changed
};

// Sets the channels the file lists from its rows, through one edit of the image
// ("Import Channels"), so windows follow and the modified flag is set. Every row is
// checked first: when any row is invalid nothing is written, unless skipInvalid asks for
// the valid rows to be taken anyway. A file whose header is unusable writes nothing.
TCsvImport ImportChannelsCsv(const QString &text, bool skipInvalid = false);

// Reads a CSV file as text (UTF-8). Refuses what is not a regular file. Returns false
// with the message, naming the file and the reason, in *why.
bool ReadCsvFile(const QString &path, QString *text, QString *why);

// The import's issues as lines "Line N: reason", in the current language, invalid rows
// first.
QStringList CsvIssueLines(const QList<TCsvIssue> &issues);

// The texts of the CSV commands and their messages, from the [Interchange] section of the
// current language's file, or the built-in English text. key is a key of that section.
QString InterchangeText(const char *key);
