#pragma once

// A document and the sessions that read a radio into it or write it into one. The
// sessions only take and hand back bytes; what a read or a write changes in the document
// happens here, on the side of whoever runs the session.

#include "lib/model/ImageBytes.h"

class TRadioDocument;
class TReadSession;
class TWriteSession;

// The document takes a completed read: one whole-image replacement that puts in the
// radio's memory (up to 0x19F), makes the band and model of the read current and sets
// the modified flag.
void TakeRead(TRadioDocument &document, const TImageBytes &read);

// The read hands its image to the document (TakeRead); what lies past the radio's
// memory is the document's own.
void ReadIntoDocument(TReadSession &session, TRadioDocument &document);

// The write sends the document's image: each Ok renews the document's model/band block
// and gives the session the image, and the stamp of each write goes into the document.
// Both are changes the windows show, which undo does not take back and which leave the
// modified flag alone.
void WriteFromDocument(TWriteSession &session, TRadioDocument &document);
