#pragma once

// Channels in and out as CSV, in the generic column layout that other radio programming
// tools and spreadsheets read and write, with three columns of our own after it
// (Compander, Scrambler, BusyLock) so that every field of a channel survives the trip.
//
// An import reads the whole file first (ReadChannelsCsv), decides which rows go to which
// channels (PlanCsvImport) and then writes them as one edit (ApplyCsvImport). The
// command line and the import window share these steps, so both take the same rows.

#include "lib/model/ImageBytes.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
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
Q_DECLARE_TYPEINFO(TCsvIssue, Q_RELOCATABLE_TYPE);

// What a usable row sets. Kept small, since a file may have many rows: frequencies as
// numbers, tones as short texts.
struct TCsvChannel
{
    qint32 Rx = 0;  // units of 10 Hz
    qint32 Tx = -1; // units of 10 Hz; -1: no transmit frequency
    // Tones as the channel grid shows them ("67.0", "D023N"); empty: none.
    std::array<char, 6> Decode{}, Encode{};
    bool BusyLock = false, Narrow = false, High = true, Scan = true, Compander = false, Scrambler = false;

    // The frequencies and tones as the channel grid shows them and SetChannelField takes
    // them; empty: none.
    QString RxText() const;
    QString TxText() const;
    QString DecodeText() const { return QString::fromLatin1(Decode.data()); }
    QString EncodeText() const { return QString::fromLatin1(Encode.data()); }
};

// One channel row of the file, read and checked against the radio. A file may hold many
// rows, so a row keeps only what the import window shows of it and, when it can be used,
// what it sets.
struct TCsvRow
{
    // The cells the import window shows, and the transmit frequency as the file gives it
    // (a split's Offset, or the frequency worked out from an offset).
    enum Cell { Location, Name, Frequency, Mode, Power, Comment, TxTyped, CellCount };

    // What the cautions about a frequency of a usable row say: kept as facts and written
    // out by Cautions(), since a file may have a caution on every row.
    struct FrequencyCaution
    {
        double Typed = 0;         // the frequency the file gives
        bool OutsideBand = false; // within the model's range but outside the band
        bool Moved = false;       // off the channel raster: the channel's frequency is the one taken
    };

    int Line = 0;
    std::optional<int> Number; // Location as a whole number
    QString Why;         // why the row cannot be used (outside the band, unreadable, ...); empty when it can
    TCsvChannel Channel; // what a usable row sets
    FrequencyCaution RxCaution, TxCaution;

    bool Usable() const { return Why.isEmpty(); }
    // The cautions about a usable row, in the current language.
    QList<TCsvIssue> Cautions() const;
    // A cell as the file gives it, but on one line and cut to a length a table cell can
    // show (ShownCsvText).
    QString Shown(Cell cell) const;
    // Keeps the cells (in the order of Cell), as much of each as Shown can show.
    void SetCells(const std::array<QString, CellCount> &cells);

private:
    QStringView cell(Cell cell) const;

    QString m_cells; // the cells one after another: one block of memory for them all
    std::array<quint16, CellCount> m_ends{};
};
Q_DECLARE_TYPEINFO(TCsvRow, Q_RELOCATABLE_TYPE);

// A CSV file of channels, read.
struct TCsvFile
{
    QList<TCsvIssue> Problems; // why the file as a whole cannot be imported (the header, no rows)
    QList<TCsvIssue> Cautions; // about the whole file (the columns it lacks)
    QList<TCsvRow> Rows;       // every channel row, in file order
};

// The most channel rows a file may have: real lists have hundreds.
constexpr int CsvRowCap = 100000;
// The most columns a header may name: real lists have some twenty.
constexpr int CsvColumnCap = 1000;

// Reads and checks every row. Comment rows (#), blank lines and rows of nothing but
// separators (a spreadsheet's empty rows) are passed over anywhere. Files separated by ';'
// (locales with a decimal comma) are read as well. A file of more than CsvRowCap rows is
// refused as a whole.
TCsvFile ReadChannelsCsv(const QString &text, const TCsvRadio &radio);

// Location values from From to To.
struct TLocationRange
{
    int From = 0;
    int To = 0;
};
// The Location values a user chose, as the ranges typed: a range is never expanded.
using TLocationList = QList<TLocationRange>;

// "0-7,12,40-43" as Location values, in the order given. Nothing when the text is not
// such a list, or names a Location outside 0 to CsvRowCap, which no file can hold.
std::optional<TLocationList> ParseLocationList(const QString &text);
// The indexes of the rows whose Location is one of locations, in file order. The
// Locations that no row has go to *missing, in the order given and each once; no more than
// limit + 1 of them, so that the first limit can be named and the rest said to exist.
QList<int> RowsWithLocations(const TCsvFile &file, const TLocationList &locations, QList<int> *missing,
                             int limit = 20);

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
    std::optional<TLocationList> Locations; // the rows to take by Location; nothing: every row
    int FirstChannel = 0;                   // 0: each row to its Location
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
