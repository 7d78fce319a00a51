#pragma once

#include "lib/model/RadioDocument.h"

#include <QObject>
#include <QString>

// The one way a user's change reaches a document's image. Open an edit, write fields with
// SetChannelField, the settings functions or WriteSerialNumber, and let it commit (at the
// end of the scope, or with Commit()). When the bytes changed, the commit sets the
// modified flag, hands the step to the document's undo recorder and signals the change
// once; when nothing changed it does none of these.
//
// Edits nest: an edit opened while another is open on the same document joins it, and
// only the outermost one commits. The outer edit then reports TImagePart::All when the
// parts differ.
//
// An edit that is not undoable (TImageEdit::Kept) signals like any other but leaves the
// modified flag alone and becomes no step of its own.
class TImageEdit
{
public:
    enum Kind { Undoable, Kept };
    TImageEdit(TRadioDocument &document, TImagePart part, int channel, const QString &description,
               QObject *source = nullptr, Kind kind = Undoable);
    ~TImageEdit();
    TImageEdit(const TImageEdit &) = delete;
    TImageEdit &operator=(const TImageEdit &) = delete;

    // Commits now; returns whether the image changed. Later calls do nothing.
    bool Commit();
    // Puts the bytes back as they were when the edit opened and records nothing.
    void Cancel();

private:
    TRadioDocument &m_document;
    bool m_outer = false;
    bool m_done = false;
};

// Marks a whole-image replacement of a document (New, open, read) for as long as it
// lives: the bytes may then change without an edit.
class TImageReplacement
{
public:
    explicit TImageReplacement(TRadioDocument &document);
    ~TImageReplacement();
    TImageReplacement(const TImageReplacement &) = delete;
    TImageReplacement &operator=(const TImageReplacement &) = delete;

private:
    TRadioDocument &m_document;
};
