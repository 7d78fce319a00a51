#pragma once

// Channels in and out as CSV, in the generic column layout that other radio programming
// tools and spreadsheets read and write, with three columns of our own after it
// (Compander, Scrambler, BusyLock) so that every field of a channel survives the trip.
//
// An import reads the whole file first (ReadChannelsCsv), decides which rows go to which
// channels (PlanCsvImport) and then writes them as one edit (ApplyCsvImport). The
// command line and the import window share these steps, so both take the same rows.

#include "model/ImageBytes.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class TRadioDocument;
struct TModelInfo;

// What the CSV code needs to know of the radio it reads for or writes to.
struct TCsvRadio
{
    int ChannelCount = 16;
    double ModelMinFreq = 0; // frequencies outside the model's range cannot be used
    double ModelMaxFreq = 0;
    double BandMinFreq = 0; // frequencies outside the band but in the model's range earn a caution
    double BandMaxFreq = 0;
};
// The radio a document is for.
TCsvRadio CsvRadioOf(const TModelInfo &model);

// The 21 generic columns and our three, in the order an export writes them.
const QStringList &ChannelCsvColumns();

// One CSV line per present channel of the image, in channel order, after the header line.
// Line breaks are "\n".
QString ExportChannelsCsv(const TImageBytes &image, const TCsvRadio &radio);

// Something an import says about one line of the file.
struct TCsvIssue
{
    int Line = 0;
    QString Text;
};

// What a usable row sets, as the texts SetChannelField takes.
struct TCsvChannel
{
    QString Rx, Tx, Decode, Encode;
    bool BusyLock = false, Narrow = false, High = true, Scan = true, Compander = false, Scrambler = false;
};

// One channel row of the file, read and checked against the radio.
struct TCsvRow
{
    int Line = 0;
    QString Location;          // as the file gives it
    std::optional<int> Number; // Location as a whole number
    // The cells as the file gives them (the import window shows them).
    QString Name, Frequency, Mode, Power, Comment;
    // The frequencies and tones the row sets, as the channel grid shows them (usable rows).
    QString Tx, Decode, Encode;
    // The frequency a receive frequency off the channel raster becomes; empty when on it.
    QString RxBecomes;
    QString Why; // why the row cannot be used (outside the band, unreadable, ...); empty when it can
    QList<TCsvIssue> Cautions;
    TCsvChannel Channel;

    bool Usable() const { return Why.isEmpty(); }
};

// A CSV file of channels, read.
struct TCsvFile
{
    QList<TCsvIssue> Problems; // why the file as a whole cannot be imported (the header, no rows)
    QList<TCsvIssue> Cautions; // about the whole file (the columns it lacks)
    QList<TCsvRow> Rows;       // every channel row, in file order
};

// Reads and checks every row. Comment rows (#) and blank lines are passed over anywhere.
// Files separated by ';' (locales with a decimal comma) are read as well.
TCsvFile ReadChannelsCsv(const QString &text, const TCsvRadio &radio);

// "0-7,12,40-43" as Location values, in the order given. Nothing when the text is not
// such a list.
std::optional<QList<int>> ParseLocationList(const QString &text);
// The indexes of the rows whose Location is one of locations, in file order. Locations
// that no row has go to *missing.
QList<int> RowsWithLocations(const TCsvFile &file, const QList<int> &locations, QList<int> *missing);

// Which rows go to which channel.
struct TCsvPlan
{
    QList<QPair<int, int>> Writes; // (row index, channel), in file order
    QList<TCsvIssue> Invalid;      // chosen rows that cannot be used
    QList<TCsvIssue> Cautions;     // the file's and the written rows', and rows replaced by later ones
    QList<TCsvIssue> DidNotFit;    // usable rows left out because no channel was left for them
    QString Hint;                  // said once after the invalid rows (how to place rows by order)
    QString Refused;               // why nothing can be written although the rows can be used
    int Taken = 0;                 // rows chosen
    int Free = 0;                  // channels from the first one to the last (by order)

    // Whether the plan may be written as it is (skipInvalid: the invalid rows left out).
    bool Writable(bool skipInvalid) const
    {
        return Refused.isEmpty() && (skipInvalid || Invalid.isEmpty()) && !Writes.isEmpty();
    }
};

// Places the chosen rows (indexes into file.Rows, in file order). With firstChannel 0
// each row goes to the channel its Location names, and a later row of the same Location
// wins. Otherwise the rows go to firstChannel, firstChannel + 1, ... in file order,
// whatever their Location. More usable rows than channels from firstChannel refuse the
// plan, unless skipInvalid asks for the rows that do not fit to be left out (DidNotFit).
TCsvPlan PlanCsvImport(const TCsvFile &file, const QList<int> &rows, int firstChannel, bool skipInvalid,
                       const TCsvRadio &radio);
// Every row of the file.
QList<int> AllCsvRows(const TCsvFile &file);

// Writes the plan's rows as one edit of the image ("Import Channels"), so windows follow,
// undo takes it back as one step and the modified flag is set. Returns whether the image
// changed.
bool ApplyCsvImport(TRadioDocument &document, const TCsvFile &file, const TCsvPlan &plan,
                    QObject *source = nullptr);

// The whole import of the command line in one call.
struct TCsvImportOptions
{
    bool SkipInvalid = false;
    std::optional<QList<int>> Locations; // the rows to take by Location; nothing: every row
    int FirstChannel = 0;                // 0: each row to its Location
};

struct TCsvImport
{
    QList<TCsvIssue> Problems; // the file cannot be imported at all
    QString Usage;             // the options ask for something the file does not have
    TCsvPlan Plan;
    int Rows = 0;         // channel rows in the file
    int Imported = 0;     // rows written into the image
    bool Changed = false; // whether the image changed
};

// Reads the text and writes the rows it places, unless something forbids it.
TCsvImport ImportChannelsCsv(TRadioDocument &document, const QString &text,
                             const TCsvImportOptions &options = {});

// The largest CSV file that is read: real channel lists are far smaller.
constexpr qint64 CsvFileCap = 16 * 1024 * 1024;

// Reads a CSV file as text (UTF-8). Refuses what is not a regular file and files over the
// cap. Returns false with the message, naming the file and the reason, in *why.
bool ReadCsvFile(const QString &path, QString *text, QString *why);

// Issues as lines "Line N: reason", in the current language; past limit issues, one line
// "and N more".
QStringList CsvIssueLines(const QList<TCsvIssue> &issues, int limit = 100);

// The texts of the CSV commands and their messages, from the [Interchange] section of the
// current language's file, or the built-in English text. key is a key of that section.
QString InterchangeText(const char *key);

// The import's messages as the command line prints them and the desktop program shows
// them: the invalid rows, the hint, the rows that did not fit and why nothing was written.
QString CsvImportRefusalText(const TCsvImport &import);
// The cautions of a plan in one message, or empty.
QString CsvImportCautionText(const TCsvPlan &plan);
