#include "ImageEdit.h"

#include "model/DocumentState.h"

namespace {

// The open edit, if any: the bytes before it and what it touches so far.
struct OpenEdit
{
    int depth = 0;
    int replacing = 0; // open whole-image replacements
    TImageStep step;
    QObject *source = nullptr;
};

OpenEdit &openEdit()
{
    static OpenEdit e;
    return e;
}

std::function<void(const TImageStep &)> &recorder()
{
    static std::function<void(const TImageStep &)> r;
    return r;
}

} // namespace

TImageEvents *TImageEvents::Instance()
{
    static TImageEvents events;
    return &events;
}

TImageEdit::TImageEdit(TImagePart part, int channel, const QString &description, QObject *source, Kind kind)
{
    OpenEdit &e = openEdit();
    if (e.depth++ == 0) {
        m_outer = true;
        e.step = TImageStep();
        e.step.Description = description;
        e.step.Undoable = kind == Undoable;
        e.step.Part = part;
        e.step.Channel = part == TImagePart::Channel ? channel : 0;
        e.step.Before = myAll->RadioImage;
        e.source = source;
    } else if (e.step.Part != part || e.step.Channel != (part == TImagePart::Channel ? channel : 0)) {
        e.step.Part = TImagePart::All;
        e.step.Channel = 0;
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
    OpenEdit &e = openEdit();
    --e.depth;
    if (!m_outer)
        return false;
    e.step.After = myAll->RadioImage;
    if (e.step.After == e.step.Before)
        return false;
    if (e.step.Undoable)
        SetModified(true);
    // Copies, so that a recorder or a listener may open an edit of its own.
    const TImageStep step = e.step;
    QObject *const source = e.source;
    if (recorder())
        recorder()(step);
    Q_EMIT TImageEvents::Instance()->Changed(step.Part, step.Channel, source);
    return true;
}

void TImageEdit::Cancel()
{
    if (m_done)
        return;
    m_done = true;
    OpenEdit &e = openEdit();
    --e.depth;
    // An inner edit cannot take back only its own writes; the outer edit still commits
    // whatever was written.
    if (m_outer)
        myAll->RadioImage = e.step.Before;
}

bool ImageEditOpen()
{
    return openEdit().depth > 0;
}

TImageReplacement::TImageReplacement()
{
    ++openEdit().replacing;
}

TImageReplacement::~TImageReplacement()
{
    --openEdit().replacing;
}

bool ImageChangeAllowed()
{
    return openEdit().depth > 0 || openEdit().replacing > 0;
}

void SetImageStepRecorder(std::function<void(const TImageStep &)> r)
{
    recorder() = std::move(r);
}

void ApplyImageBytes(const TImageBytes &bytes)
{
    const TImageReplacement whole;
    myAll->RadioImage = bytes;
    Q_EMIT TImageEvents::Instance()->Changed(TImagePart::All, 0, nullptr);
}
