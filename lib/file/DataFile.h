#pragma once

#include "model/RadioDocument.h"

#include <QByteArray>
#include <QString>

constexpr int DataFileSize = 448;
constexpr int DataFileHeaderSize = 16;

enum class TReadResult {
    Ok,
    ModelWrong, // "The model type is wrong.": the caller clears its file name
    Failed,     // the file could not be read or is not a data file; nothing changed
};

// What a data file's 16-byte header says: 'P', the model code, the band's lower and
// upper limits as three BCD bytes of six digits, and the save time (no seconds).
struct TDataFileHeader
{
    QString ModelCode;  // the four code characters, blanks trimmed, others as '?'
    QString BandDigits; // the six band digits as hexadecimal text, as stored
    QString Saved;      // "yyyy-MM-dd HH:mm"
};
// The header of a data file's first 16 bytes (fewer bytes give an empty header).
TDataFileHeader ReadDataFileHeader(const QByteArray &bytes);

// The 448 bytes of a data file holding an image, stamped with the clock's time. The
// header names the model and band of the image's own band byte.
QByteArray BuildDataFile(const TImageBytes &image);

// What the bytes of a data file hold: the image with the model and band its band byte
// names (settings forced into range, band byte made to agree), or why they are no image.
struct TParsedDataFile
{
    enum class Error {
        None,
        WrongSize,  // fewer or more bytes than a data file holds
        ModelWrong, // the header names no model of the catalogue
        BadBand,    // the header's band limits are no numbers
    };
    Error Failure = Error::None;
    int Size = 0;      // WrongSize: how many bytes there were
    QString BadDigits; // BadBand: the three digits that are no number
    TImageBytes Image{};
    TModelInfo Model;
    // What the header says, once the bytes are of a data file's size.
    TDataFileHeader Header;

    bool Ok() const { return Failure == Error::None; }
};
// Reads the bytes of a whole data file. Bytes of any other size than DataFileSize are no
// data file: nothing says which DataFileSize bytes of them were meant.
TParsedDataFile ParseDataFile(const QByteArray &bytes);

// Saves the document's image atomically (SaveFileAtomically), holding the file's lock
// while it saves, so a failed save leaves the previous file as it was. Clears the
// document's modified flag on success; on failure reports the file and the reason and
// leaves the flag set.
bool WriteDataFile(TRadioDocument &document, const QString &fileName);

// A data file read from disk into a value of its own: Result says whether File holds its
// image and model. File.Header is filled whenever the file was of a data file's size.
struct TLoadedDataFile
{
    TReadResult Result = TReadResult::Failed;
    TParsedDataFile File;
};
// Reads a data file once, as ReadDataFile does, into a value. On failure it reports why
// and nothing else changes.
TLoadedDataFile LoadDataFile(const QString &fileName);

// Puts a data file's image and model into the document, as one whole-image replacement.
// The file name and the modified flag are the caller's.
void PutDataFile(TRadioDocument &document, const TParsedDataFile &file);

// Reads a data file into the document's image and model, then normalises the settings.
// Refuses anything that is not a regular file before opening it, and a file of any size
// other than DataFileSize, saying how many bytes it holds. On failure it reports
// why and leaves the document as it was. Does not touch the modified flag, the file
// name or any window.
TReadResult ReadDataFile(TRadioDocument &document, const QString &fileName);
