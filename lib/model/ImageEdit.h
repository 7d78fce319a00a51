#pragma once

#include "app/All.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// What an edit of the image changed, so that the windows showing it can follow.
enum class TImagePart {
    Channel,  // one channel's record
    Settings, // the function settings block
    Serial,   // the serial number
    Written,  // the model/band block and the stamp, as a write to a radio renews them
    All,      // anything, or more than one of the above
};

// One committed change of the image: what it was called and the bytes on either side.
struct TImageStep
{
    QString Description;
    TImagePart Part = TImagePart::All;
    int Channel = 0;
    // False for a change that undo does not take back (a write renewing the stamp): the
    // recorder carries it into the steps it holds instead of making it a step.
    bool Undoable = true;
    TImageBytes Before{};
    TImageBytes After{};
};

// Tells whoever shows the image that an edit changed it. One instance for the program.
class TImageEvents : public QObject
{
    Q_OBJECT

public:
    static TImageEvents *Instance();

Q_SIGNALS:
    // channel is the channel number for TImagePart::Channel, else 0. source is the window
    // (or other object) that made the change: it already shows the new bytes, so the
    // others reload and it need not. nullptr when no window made it (undo, a paste, the
    // command line).
    void Changed(TImagePart part, int channel, QObject *source);
};

// The one way a user's change reaches the image. Open an edit, write fields with
// SetChannelField, the settings functions or WriteSerialNumber, and let it commit (at the
// end of the scope, or with Commit()). When the bytes changed, the commit sets the
// modified flag, hands the step to the undo recorder and signals the change once; when
// nothing changed it does none of these.
//
// Edits nest: an edit opened while another is open joins it, and only the outermost one
// commits. The outer edit then reports TImagePart::All when the parts differ.
//
// An edit that is not undoable (TImageEdit::Kept) signals like any other but leaves the
// modified flag alone and becomes no step of its own.
class TImageEdit
{
public:
    enum Kind { Undoable, Kept };
    TImageEdit(TImagePart part, int channel, const QString &description, QObject *source = nullptr,
               Kind kind = Undoable);
    ~TImageEdit();
    TImageEdit(const TImageEdit &) = delete;
    TImageEdit &operator=(const TImageEdit &) = delete;

    // Commits now; returns whether the image changed. Later calls do nothing.
    bool Commit();
    // Puts the bytes back as they were when the edit opened and records nothing.
    void Cancel();

private:
    bool m_outer = false;
    bool m_done = false;
};

// Whether an edit is open (a window's store is under way).
bool ImageEditOpen();

// Marks a whole-image replacement (New, open, read, undo) for as long as it lives: the
// bytes may then change without an edit.
class TImageReplacement
{
public:
    TImageReplacement();
    ~TImageReplacement();
    TImageReplacement(const TImageReplacement &) = delete;
    TImageReplacement &operator=(const TImageReplacement &) = delete;
};

// Whether the image may change now: an edit or a whole-image replacement is open. Every
// function that writes image bytes asserts this in debug builds.
bool ImageChangeAllowed();
#define TQ_ASSERT_IMAGE_CHANGE()                                                                             \
    Q_ASSERT_X(ImageChangeAllowed(), Q_FUNC_INFO, "image bytes change only in an edit or a replacement")

// Receives every committed step (the undo stack). Nothing is recorded when no recorder
// is installed. Pass an empty function to remove it.
void SetImageStepRecorder(std::function<void(const TImageStep &)> recorder);

// Puts whole image bytes in place (undo, redo) without recording a step, and signals
// TImagePart::All. The caller decides what the modified flag becomes.
void ApplyImageBytes(const TImageBytes &bytes);
