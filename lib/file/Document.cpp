#include "Document.h"

#include "app/All.h"
#include "file/DataFile.h"
#include "lang/Language.h"
#include "model/DocumentState.h"
#include "model/RadioImage.h"

TDocument *TDocument::Instance()
{
    static TDocument document;
    return &document;
}

void TDocument::SetFileName(const QString &fileName)
{
    if (m_fileName == fileName)
        return;
    m_fileName = fileName;
    Q_EMIT FileNameChanged(fileName);
}

TDocument::SaveResult TDocument::Save(const TNameAsker &askName)
{
    QString path = m_fileName;
    if (path.isEmpty()) {
        path = askName ? askName() : QString();
        if (path.isEmpty())
            return SaveResult::Cancelled;
    }
    if (!WriteDataFile(path))
        return SaveResult::Failed;
    SetFileName(path);
    Q_EMIT Saved();
    return SaveResult::Saved;
}

TDocument::SaveResult TDocument::SaveAs(const TNameAsker &askName)
{
    SetFileName(QString());
    return Save(askName);
}

bool TDocument::OfferToSave(const TNameAsker &askName)
{
    if (!IsModified() || MsgBox(myLanguage->Confirmation, myLanguage->SaveProgram, MsgQuestion) != MsgYes)
        return true;
    return Save(askName) != SaveResult::Failed;
}

void TDocument::New()
{
    NewImage();
    Replaced(QString(), false);
}

void TDocument::Open(const QString &path)
{
    switch (ReadDataFile(path)) {
    case TReadResult::Ok:
        Replaced(path, false);
        return;
    case TReadResult::ModelWrong:
        SetFileName(QString());
        return;
    case TReadResult::Failed:
        return;
    }
}

void TDocument::Replaced(const QString &fileName, bool modified)
{
    m_fileName = fileName;
    SetModified(modified);
    Q_EMIT ImageReplaced(modified);
    Q_EMIT FileNameChanged(fileName);
}
