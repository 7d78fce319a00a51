#pragma once

#include "lib/model/RadioDocument.h"

#include "lib/model/ImageEdit.h"

#include <QObject>
#include <QPointer>

class QAction;
class QUndoStack;

// The user's changes to the radio image, to be taken back and made again. Every edit
// that commits becomes one step here (the image's edit path hands it over), holding the
// whole image before and after. Undo and redo put those bytes back in place, which
// reloads every open window, and keep the modified flag true to the last save: back at
// the saved state it is clear, anywhere else it is set.
//
// Consecutive keystrokes in the serial number are one step.
class TUndoHistory : public QObject
{
    Q_OBJECT

public:
    explicit TUndoHistory(TRadioDocument &document, QObject *parent = nullptr);
    ~TUndoHistory() override;

    QUndoStack *Stack() const { return m_stack; }

    void Undo();
    void Redo();

    // The image was replaced (New, Open, a read, a model change): every step is
    // forgotten. With modified set the image has no saved state to return to.
    void Restart(bool modified);
    // The image was saved as it is now.
    void MarkSaved();

    // The Edit menu's items: enabled only when there is something to take back or make
    // again, their captions followed by the step's name.
    void AttachActions(QAction *undo, QAction *redo);
    // Around a translation of the menu: first show the items' own captions, then take
    // the (translated) captions as the items' own and name the steps again.
    void ShowOwnCaptions();
    void TakeOwnCaptions();

Q_SIGNALS:
    // Undo or redo put a channel's step back: the current channel is now that channel.
    void ChannelRestored(int channel);

private:
    TRadioDocument &m_document;
    QPointer<TRadioDocument> m_alive;
    friend class TImageStepCommand;
    void Record(const TImageStep &step);
    // Puts a step's bytes in place; the stack's index will then be index.
    void Restore(const TImageStep &step, bool before, int index);
    void UpdateActions();

    QUndoStack *m_stack = nullptr;
    QPointer<QAction> m_undo;
    QPointer<QAction> m_redo;
    QString m_undoCaption;
    QString m_redoCaption;
};
