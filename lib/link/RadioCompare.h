#pragma once

// Comparing what a radio gave back with the image that was meant for it: the verify
// command, a write followed by a verify (one radio or several), and the desktop
// program's Verify Radio all read the radio and compare it here.

#include "lib/lang/Message.h"
#include "lib/model/ImageEdit.h"

#include <QString>
#include <QStringList>

#include <functional>

class TReadSession;

// Whether every write rewrites the byte at this radio address (the model/band block and
// the write stamp), so that it may differ from the file.
bool RewrittenByWrite(int address);

// The radio's memory as an image beside file: radio addresses 0x000 to 0x16F from what
// the radio sent, except what a write rewrites, which is taken from file.
TImageBytes RadioBesideFile(const TImageBytes &file, const TImageBytes &radio);

// "0x010: file 10, radio 11" for each address from 0x000 to 0x16F where they differ.
QStringList AddressDifferences(const TImageBytes &file, const TImageBytes &radioBesideFile);

// "The radio holds the data of the file." when count is 0, else "1 address differs." or
// "N addresses differ.".
TMessage AddressSummary(qsizetype count);

// A radio read back, beside the image meant for it.
struct TRadioCheck
{
    TImageBytes Expected{};   // the image meant for the radio
    TImageBytes Radio{};      // the radio's memory beside it (RadioBesideFile)
    QStringList AddressLines; // "0x010: file 10, radio 11", one per differing address

    bool Same() const { return AddressLines.isEmpty(); }
    TMessage Summary() const { return AddressSummary(AddressLines.size()); }
};

// Compares what a radio sent with the image meant for it, leaving out the model/band
// block and the write stamp, which every write rewrites.
TRadioCheck CheckRadio(const TImageBytes &expected, const TImageBytes &read);

// Reads the radio with the session and compares it with expected. run drives the session
// to its end (a dialog, the command-line tool's progress, a thread of a write to several
// radios) and says whether the read completed. Gives the comparison, or why the radio
// could not be read: the failure the session reported, else "The radio could not be read
// back." (the read was stopped).
TResult<TRadioCheck> VerifyRadio(TReadSession &session, const TImageBytes &expected,
                                 const std::function<bool()> &run);
