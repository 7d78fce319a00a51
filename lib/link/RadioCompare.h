#pragma once

// Comparing what a radio gave back with the image that was meant for it: the verify
// command, a write followed by a verify, and the desktop program's Verify Radio.

#include "model/ImageEdit.h"

#include <QString>
#include <QStringList>

// The summary of a radio that holds what was meant for it.
inline const char *const RadioHoldsFileText = "The radio holds the data of the file.";

// Whether every write rewrites the byte at this radio address (the model/band block and
// the write stamp), so that it may differ from the file.
bool RewrittenByWrite(int address);

// The radio's memory as an image beside file: radio addresses 0x000 to 0x16F from what
// the radio sent, except what a write rewrites, which is taken from file.
TImageBytes RadioBesideFile(const TImageBytes &file, const TImageBytes &radio);

// "0x010: file 10, radio 11" for each address from 0x000 to 0x16F where they differ.
QStringList AddressDifferences(const TImageBytes &file, const TImageBytes &radioBesideFile);

// RadioHoldsFileText when count is 0, else "1 address differs." or "N addresses differ.".
QString AddressSummary(qsizetype count);
