#pragma once

// Reading a radio back and comparing it with the image that was meant for it: what the
// verify command does, and what write --verify does after a write to one radio.

#include "lib/link/RadioCompare.h"
#include "lib/model/ImageEdit.h"

#include <QString>
#include <QStringList>

// Reads the radio on the port, with the progress and the session's messages on stderr,
// and compares radio addresses 0x000 to 0x16F with file, leaving out the model/band
// block and the write stamp, which every write rewrites. Gives the comparison, or why
// the radio could not be read.
TResult<TRadioCheck> ReadBackRadio(const QString &port, const TImageBytes &file);

// The differences of a comparison named field by field, as "diff" shows them
// (file -> radio).
QStringList FieldLines(const TRadioCheck &check);
