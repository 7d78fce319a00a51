#include "Document.h"

#include "file/DataFile.h"
#include "functions/Settings.h"
#include "lang/Language.h"
#include "model/ImageEdit.h"
#include "model/ImageMap.h"
#include "model/RadioImage.h"

TSaveResult SaveDocument(TRadioDocument &document, const TNameAsker &askName)
{
    QString path = document.FileName();
    if (path.isEmpty()) {
        path = askName ? askName() : QString();
        if (path.isEmpty())
            return TSaveResult::Cancelled;
    }
    if (!WriteDataFile(document, path))
        return TSaveResult::Failed;
    document.SetFileName(path);
    document.MarkSaved();
    return TSaveResult::Saved;
}

TSaveResult SaveDocumentAs(TRadioDocument &document, const TNameAsker &askName)
{
    document.SetFileName(QString());
    return SaveDocument(document, askName);
}

bool OfferToSave(TRadioDocument &document, const TNameAsker &askName)
{
    if (!document.Modified() ||
        MsgBox(myLanguage->Confirmation, myLanguage->SaveProgram, MsgQuestion) != MsgYes)
        return true;
    return SaveDocument(document, askName) != TSaveResult::Failed;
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
        const TImageReplacement whole(document);
        const TImageBytes fresh = FreshImage(document.Model());
        // The bytes past the fresh fill are not part of a fresh image: they keep what they held.
        std::copy(fresh.begin(), fresh.begin() + FreshFillEnd, document.Bytes().begin());
    }
    document.Replaced(QString(), false);
}

void OpenDocument(TRadioDocument &document, const QString &path)
{
    switch (ReadDataFile(document, path)) {
    case TReadResult::Ok:
        document.Replaced(path, false);
        return;
    case TReadResult::ModelWrong:
        document.SetFileName(QString());
        return;
    case TReadResult::Failed:
        return;
    }
}
