#pragma once

#include "model/ImageBytes.h"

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

// Saves the image atomically (SaveFileAtomically), holding the file's lock while it
// saves, so a failed save leaves the previous file as it was. Clears the modified flag
// on success; on failure reports the file and the reason and leaves the flag set.
bool WriteDataFile(const QString &fileName);

// Reads a data file into the image and applies its band and model, then normalises
// the settings. Refuses anything that is not a regular file before opening it, and a
// file of any size other than DataFileSize, saying how many bytes it holds. On
// failure it reports why and leaves the image and the session as they were. Does not
// touch the modified flag or any window.
TReadResult ReadDataFile(const QString &fileName);
