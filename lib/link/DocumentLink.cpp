/*
 * Connects a document to the read and write sessions. ReadIntoDocument gives the session the bytes
 * past the radio's memory, and on ImageRead, TakeRead copies the read in. WriteFromDocument gives
 * the session the image at once, and again on each WriteStarting after renewing the model/band
 * block. It also copies the stamp from each Stamped signal back into the document.
 */
#include "DocumentLink.h"

#include "lib/functions/Settings.h"
#include "lib/link/ReadSession.h"
#include "lib/link/WriteSession.h"
#include "lib/model/ImageEdit.h"
#include "lib/model/ImageMap.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioDocument.h"
#include "lib/model/RadioImage.h"

#include <algorithm>

void TakeRead(TRadioDocument &document, const TImageBytes &read)
{
    // Held for the whole function, so every change below forms the one whole-image replacement.
    const TImageReplacement whole(document);
    TImageBytes &image = document.Bytes();
    std::copy_n(read.begin(), FreshFillEnd, image.begin());
    // The model comes from the band code before CheckBandCode, which checks the image against it.
    document.SetModel(ModelInfoOfBandCode(image[BandCodeAddress]));
    NormaliseSettings(image);
    CheckBandCode(image, document.Model());
    document.SetModified(true);
}

void ReadIntoDocument(TReadSession &session, TRadioDocument &document)
{
    session.SetBeyondRadio(document.Image());
    QObject::connect(&session, &TReadSession::ImageRead, &session,
                     [&document](const TImageBytes &read) { TakeRead(document, read); });
}

void WriteFromDocument(TWriteSession &session, TRadioDocument &document)
{
    const auto give = [&session, &document] {
        session.UseImage(document.Image(), document.Model().CurMacType);
    };
    give();
    // The edit's scope closes before give(), so the session receives the image with the renewed
    // block.
    QObject::connect(&session, &TWriteSession::WriteStarting, &session, [&document, give] {
        {
            const TImageEdit edit(document, TImagePart::Written, 0, QStringLiteral("Write"), nullptr,
                                  TImageEdit::Kept);
            WriteModelBand(document.Bytes(), document.Model());
        }
        give();
    });
    QObject::connect(&session, &TWriteSession::Stamped, &session, [&document](const TImageBytes &stamped) {
        const TImageEdit edit(document, TImagePart::Written, 0, QStringLiteral("Write"), nullptr,
                              TImageEdit::Kept);
        // Only StampLength bytes from StampAddress are copied; the rest of the document stays as
        // it is.
        std::copy_n(stamped.begin() + StampAddress, StampLength, document.Bytes().begin() + StampAddress);
    });
}
