/*
 * Implements the edit guard by counting open edits on the document: the first edit snapshots the
 * image and opens the step, inner edits only widen its part, and the outermost commit compares
 * bytes and publishes the step. A replacement is only a counter on the document.
 */
#include "ImageEdit.h"

TImageEdit::TImageEdit(TRadioDocument &document, TImagePart part, int channel, const QString &description,
                       QObject *source, Kind kind)
    : m_document(document)
{
    TRadioDocument &d = m_document;
    // Only a channel edit names a channel; other parts record channel 0.
    const int stepChannel = part == TImagePart::Channel ? channel : 0;
    if (d.m_editDepth++ == 0) {
        m_outer = true;
        d.m_step = TImageStep();
        d.m_step.Description = description;
        d.m_step.Undoable = kind == Undoable;
        d.m_step.Part = part;
        d.m_step.Channel = stepChannel;
        d.m_step.Before = d.m_image;
        d.m_editSource = source;
    } else if (d.m_step.Part != part || d.m_step.Channel != stepChannel) {
        d.m_step.Part = TImagePart::All;
        d.m_step.Channel = 0;
    }
}

TImageEdit::~TImageEdit()
{
    Commit();
}

bool TImageEdit::Commit()
{
    if (m_done)
        return false;
    m_done = true;
    TRadioDocument &d = m_document;
    --d.m_editDepth;
    if (!m_outer)
        return false;
    d.m_step.After = d.m_image;
    // Unchanged bytes publish nothing and leave the modified flag alone.
    if (d.m_step.After == d.m_step.Before)
        return false;
    if (d.m_step.Undoable)
        d.SetModified(true);
    // Copies, so that a recorder or a listener may open an edit of its own.
    const TImageStep step = d.m_step;
    QObject *const source = d.m_editSource;
    if (d.m_recorder)
        d.m_recorder(step);
    Q_EMIT d.ImageChanged(step.Part, step.Channel, source);
    return true;
}

void TImageEdit::Cancel()
{
    if (m_done)
        return;
    m_done = true;
    TRadioDocument &d = m_document;
    --d.m_editDepth;
    // An inner edit cannot take back only its own writes; the outer edit still commits
    // whatever was written.
    if (m_outer)
        d.m_image = d.m_step.Before;
}

TImageReplacement::TImageReplacement(TRadioDocument &document) : m_document(document)
{
    ++m_document.m_replacing;
}

TImageReplacement::~TImageReplacement()
{
    --m_document.m_replacing;
}
