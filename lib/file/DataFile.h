#pragma once

#include "lib/lang/Language.h"
#include "lib/lang/Message.h"
#include "lib/model/RadioDocument.h"

#include <QByteArray>
#include <QString>

constexpr int DataFileSize = 448;
constexpr int DataFileHeaderSize = 16;

// A reason a file function gave, in the user's language: the program's own reasons
// (ReasonIsFolder...) from the language file, the system's as they are.
QString FileReasonText(const QString &reason);

// Why a data file could not be read or saved. The file name comes first (%1), shown with
// the system's separators; the system's reason, where there is one, is %2.
inline constexpr TMessageKey FileCannotOpen{"Files", "CannotOpen", "Cannot open \"%1\": %2"};
inline constexpr TMessageKey FileCannotRead{"Files", "CannotRead", "Cannot read \"%1\": %2"};
inline constexpr TMessageKey FileCannotSave{"Files", "CannotSave", "Cannot save \"%1\": %2"};
// The file is a folder, or no regular file (a FIFO, a device, a socket).
inline constexpr TMessageKey FileOpenFolder{"Files", "OpenFolder", "Cannot open \"%1\": it is a folder"};
inline constexpr TMessageKey FileOpenNotRegular{"Files", "OpenNotRegular",
                                                "Cannot open \"%1\": it is not a regular file (it may be a "
                                                "FIFO, a device or a socket)"};
inline constexpr TMessageKey FileSaveFolder{"Files", "SaveFolder", "Cannot save \"%1\": it is a folder"};
inline constexpr TMessageKey FileSaveNotRegular{"Files", "SaveNotRegular",
                                                "Cannot save \"%1\": it is not a regular file (it may be a "
                                                "FIFO, a device or a socket)"};
// %2 the bytes the file holds, %3 the bytes of a data file.
inline constexpr TMessageKey FileNotDataFile{
    "Files", "NotDataFile",
    "\"%1\" is not a data file: a data file holds %3 bytes, this one "
    "holds %2."};
// %2 the three header digits that are no number.
inline constexpr TMessageKey FileBadBand{
    "Files", "BadBand",
    "\"%1\" cannot be read: its header gives the band limit \"%2\", which "
    "is not a number."};
// The header names no model of the catalogue: %1 the file, %2 the model code it names
// (the sentence itself names neither).
inline constexpr const TMessageKey &FileModelWrong = LanguageKey::ModError;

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
// document's modified flag on success; on failure returns why (the file busy, or
// FileCannotSave) and leaves the flag set.
TStatus WriteDataFile(TRadioDocument &document, const QString &fileName);

// Reads a data file once, as ReadDataFile does, into a value of its own, or says why it
// is none: FileCannotOpen, FileCannotRead, FileNotDataFile, FileBadBand or
// FileModelWrong (whose arguments are the file and the model code its header names).
TResult<TParsedDataFile> LoadDataFile(const QString &fileName);

// Puts a data file's image and model into the document, as one whole-image replacement.
// The file name and the modified flag are the caller's.
void PutDataFile(TRadioDocument &document, const TParsedDataFile &file);

// Reads a data file into the document's image and model, then normalises the settings.
// Refuses anything that is not a regular file before opening it, and a file of any size
// other than DataFileSize, saying how many bytes it holds. On failure it reports
// why and leaves the document as it was. Does not touch the modified flag, the file
// name or any window.
TStatus ReadDataFile(TRadioDocument &document, const QString &fileName);
