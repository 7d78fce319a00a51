/*
 * Saves, replaces and opens a document's image, with the questions to the user passed in as
 * callbacks so that nothing here needs a window. SaveDocument and SaveDocumentAs write through
 * WriteDataFile, OfferToSave runs before a replacement, NewDocument fills the image from
 * FreshImage, and OpenDocument reads through ReadDataFile.
 */
#include "Document.h"

#include "lib/file/DataFile.h"
#include "lib/functions/Settings.h"
#include "lib/model/ImageEdit.h"
#include "lib/model/ImageMap.h"
#include "lib/model/RadioImage.h"

TResult<TSaveResult> SaveDocument(TRadioDocument &document, const TNameAsker &askName)
{
    QString path = document.FileName();
    if (path.isEmpty()) {
        path = askName ? askName() : QString();
        if (path.isEmpty())
            return TSaveResult::Cancelled;
    }
    // SetFileName and MarkSaved run only after the write succeeds, so a failed save leaves the
    // saved mark as it was and returns the write's reason.
    if (const TStatus written = WriteDataFile(document, path); !written)
        return written.Error();
    document.SetFileName(path);
    document.MarkSaved();
    return TSaveResult::Saved;
}

TResult<TSaveResult> SaveDocumentAs(TRadioDocument &document, const TNameAsker &askName)
{
    document.SetFileName(QString());
    return SaveDocument(document, askName);
}

TStatus OfferToSave(TRadioDocument &document, const TSaveQuestion &askSave, const TNameAsker &askName)
{
    // No changes, no question to ask or a No answer all let the command go on; a Cancelled name
    // request also ends in an empty status, since Cancelled is no error.
    if (!document.Modified() || !askSave || !askSave())
        return {};
    const TResult<TSaveResult> saved = SaveDocument(document, askName);
    if (!saved)
        return saved.Error();
    return {};
}

TImageBytes FreshImage(const TModelInfo &model)
{
    TImageBytes image{};
    NewImage(image, model);
    WriteSettingsDefaults(image);
    return image;
}

void NewDocument(TRadioDocument &document)
{
    {
        // The inner block ends the replacement before Replaced runs, and only the bytes up to
        // FreshFillEnd are copied.
        const TImageReplacement whole(document);
        const TImageBytes fresh = FreshImage(document.Model());
        // The bytes past the fresh fill are not part of a fresh image: they keep what they held.
        std::copy(fresh.begin(), fresh.begin() + FreshFillEnd, document.Bytes().begin());
    }
    document.Replaced(QString(), false);
}

TStatus OpenDocument(TRadioDocument &document, const QString &path)
{
    const TStatus read = ReadDataFile(document, path);
    if (read)
        document.Replaced(path, false);
    else if (read.Error().Is(FileModelWrong))
        document.SetFileName(QString());
    return read;
}
