#include "UndoHistory.h"

#include <QAction>
#include <QRegularExpression>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>

namespace {

constexpr int SerialTyping = 1; // command id of the serial number's keystrokes

// A caption followed by the name of its step, when there is one. An accelerator written
// after the caption, as Chinese captions write it ("撤销(&U)"), stays at the end.
QString captionWithStep(const QString &caption, const QString &step)
{
    if (step.isEmpty())
        return caption;
    static const QRegularExpression trailingKey(QStringLiteral("\\(&[^&()]\\)$"));
    const QRegularExpressionMatch key = trailingKey.match(caption);
    if (key.hasMatch())
        return caption.left(key.capturedStart()) + u' ' + step + key.captured();
    return caption + u' ' + step;
}

} // namespace

// One committed edit of the image.
class TImageStepCommand : public QUndoCommand
{
public:
    TImageStepCommand(TUndoHistory *history, const TImageStep &step)
        : QUndoCommand(step.Description), m_history(history), m_step(step)
    {
    }

    void undo() override { m_history->Restore(m_step, true, m_history->m_stack->index() - 1); }
    void redo() override
    {
        // Pushing runs redo once; the edit has put the bytes in place already.
        if (m_pushed)
            m_history->Restore(m_step, false, m_history->m_stack->index() + 1);
        m_pushed = true;
    }
    // A change that is no step (a write's stamp) becomes part of both sides of this one.
    void Carry(const TImageStep &change)
    {
        for (size_t i = 0; i < change.After.size(); ++i) {
            if (change.Before[i] != change.After[i])
                m_step.Before[i] = m_step.After[i] = change.After[i];
        }
    }
    int id() const override { return m_step.Part == TImagePart::Serial ? SerialTyping : -1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const TImageStepCommand *>(other);
        if (next->m_step.Description != m_step.Description)
            return false;
        m_step.After = next->m_step.After;
        // Typing a serial number back to what it was leaves no step at all.
        setObsolete(m_step.After == m_step.Before);
        return true;
    }

private:
    TUndoHistory *m_history;
    TImageStep m_step;
    bool m_pushed = false;
};

TUndoHistory::TUndoHistory(TRadioDocument &document, QObject *parent)
    : QObject(parent), m_document(document), m_alive(&document), m_stack(new QUndoStack(this))
{
    m_document.SetStepRecorder([this](const TImageStep &step) { Record(step); });
    connect(m_stack, &QUndoStack::indexChanged, this, [this] { UpdateActions(); });
    connect(m_stack, &QUndoStack::cleanChanged, this, [this] { UpdateActions(); });
}

TUndoHistory::~TUndoHistory()
{
    // The main window's document is a member of it and goes before its child windows and
    // this history: only a document still there is told.
    if (m_alive)
        m_document.SetStepRecorder(nullptr);
}

void TUndoHistory::Record(const TImageStep &step)
{
    if (!step.Undoable) {
        // Every step keeps the change, so undo and redo never take it back.
        for (int i = 0; i < m_stack->count(); ++i)
            static_cast<TImageStepCommand *>(const_cast<QUndoCommand *>(m_stack->command(i)))->Carry(step);
        return;
    }
    m_stack->push(new TImageStepCommand(this, step));
    // The edit set the flag; a serial number typed back to its saved text clears it.
    m_document.SetModified(!m_stack->isClean());
    UpdateActions();
}

void TUndoHistory::Restore(const TImageStep &step, bool before, int index)
{
    m_document.SetModified(m_stack->cleanIndex() != index);
    if (step.Part == TImagePart::Channel)
        m_document.SetCurrentChannel(step.Channel);
    m_document.ApplyBytes(before ? step.Before : step.After);
    if (step.Part == TImagePart::Channel)
        Q_EMIT ChannelRestored(step.Channel);
}

void TUndoHistory::Undo()
{
    if (!m_document.EditOpen())
        m_stack->undo();
}

void TUndoHistory::Redo()
{
    if (!m_document.EditOpen())
        m_stack->redo();
}

void TUndoHistory::Restart(bool modified)
{
    m_stack->clear();
    if (modified)
        m_stack->resetClean();
    UpdateActions();
}

void TUndoHistory::MarkSaved()
{
    m_stack->setClean();
}

void TUndoHistory::AttachActions(QAction *undo, QAction *redo)
{
    m_undo = undo;
    m_redo = redo;
    TakeOwnCaptions();
}

void TUndoHistory::ShowOwnCaptions()
{
    if (m_undo)
        m_undo->setText(m_undoCaption);
    if (m_redo)
        m_redo->setText(m_redoCaption);
}

void TUndoHistory::TakeOwnCaptions()
{
    if (m_undo)
        m_undoCaption = m_undo->text();
    if (m_redo)
        m_redoCaption = m_redo->text();
    UpdateActions();
}

void TUndoHistory::UpdateActions()
{
    if (m_undo) {
        m_undo->setEnabled(m_stack->canUndo());
        m_undo->setText(captionWithStep(m_undoCaption, m_stack->undoText()));
    }
    if (m_redo) {
        m_redo->setEnabled(m_stack->canRedo());
        m_redo->setText(captionWithStep(m_redoCaption, m_stack->redoText()));
    }
}
