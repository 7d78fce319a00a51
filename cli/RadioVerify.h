#pragma once

// Reading a radio back and comparing it with the image that was meant for it: what the
// verify command does, and what write --verify does after each write.

#include "link/RadioCompare.h"
#include "model/ImageEdit.h"

#include <QString>
#include <QStringList>

struct TVerifyResult
{
    bool Read = false;        // whether the radio could be read
    QStringList AddressLines; // "0x010: file 10, radio 11", one per differing address
    QStringList FieldLines;   // the same differences named field by field
    QString Summary;          // what the outcome is, in one sentence
    QString Reason;           // when the radio could not be read: the message that said why

    bool Same() const { return Read && AddressLines.isEmpty(); }
};

// Reads the radio on the port and compares radio addresses 0x000 to 0x16F with file,
// leaving out the model/band block and the write stamp, which every write rewrites.
TVerifyResult VerifyRadio(const QString &port, const TImageBytes &file);
