#pragma once

#include "lib/codec/Frequency.h"
#include "lib/model/ImageBytes.h"

#include <QObject>
#include <QString>

#include <functional>

class TMacType;

// The product line's name, as the windows and the printout show it.
inline QString ProductTitle()
{
    return QStringLiteral("TQ-6105s");
}

// The model and band an image is for, with the limits a frequency entry is held to.
struct TModelInfo
{
    QString Title = ProductTitle();
    const TMacType *CurMacType = nullptr;
    QString ModelName;
    QString ModelCode;
    QString BandText;
    int ChannelCount = 0;
    double ModelMinFreq = 0;
    double ModelMaxFreq = 0;
    double BandMinFreq = 0;
    double BandMaxFreq = 0;
    // Whether the radio information window lets the user type a serial number.
    bool SerialEditable = true;

    TFrequencyLimits Limits() const { return {ModelMinFreq, ModelMaxFreq, BandMinFreq, BandMaxFreq}; }
    bool operator==(const TModelInfo &) const = default;
};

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

// One radio's programming as the user works on it: the image bytes, the model and band
// they are for, the file that holds them, whether they have unsaved changes and which
// channel the windows are on. The document is the one owner of these: every change goes
// through it, and each setter signals only when the value really changes, so that a
// window listens instead of being told by whoever made the change.
//
// The bytes change only inside an edit (TImageEdit) or a whole-image replacement
// (TImageReplacement) of this document. Each document has its own edit state and undo
// recorder: two documents (two threads, a second file) share nothing.
class TRadioDocument : public QObject
{
    Q_OBJECT

public:
    explicit TRadioDocument(QObject *parent = nullptr);

    const TImageBytes &Image() const { return m_image; }
    // The bytes to change. Debug builds assert that an edit or a replacement is open.
    TImageBytes &Bytes();

    const TModelInfo &Model() const { return m_model; }
    void SetModel(const TModelInfo &model);

    // The path of the data file; empty when the image has no file.
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &fileName);

    bool Modified() const { return m_modified; }
    void SetModified(bool modified);

    // The current channel, from 1. source is the window that chose the channel (it
    // already shows it), or nullptr.
    int CurrentChannel() const { return m_channel; }
    void SetCurrentChannel(int channel, QObject *source = nullptr);

    // Whether an edit is open (a window's store is under way).
    bool EditOpen() const { return m_editDepth > 0; }
    // Whether the bytes may change now: an edit or a whole-image replacement is open.
    bool ChangeAllowed() const { return m_editDepth > 0 || m_replacing > 0; }

    // Receives every committed step (the undo stack). Nothing is recorded when no
    // recorder is installed. Pass an empty function to remove it.
    void SetStepRecorder(std::function<void(const TImageStep &)> recorder);

    // Puts whole image bytes in place (undo, redo) without recording a step, and signals
    // TImagePart::All. The caller decides what the modified flag becomes.
    void ApplyBytes(const TImageBytes &bytes);
    // The image now holds something else (new, opened, read): it belongs to this file
    // (none when empty), the modified flag is set as told, and every view reloads.
    void Replaced(const QString &fileName, bool modified);
    // The image was saved as it is now.
    void MarkSaved();

Q_SIGNALS:
    // An edit changed the image. channel is the channel number for TImagePart::Channel,
    // else 0. source is the window (or other object) that made the change: it already
    // shows the new bytes, so the others reload and it need not. nullptr when no window
    // made it (undo, a paste, the command line).
    void ImageChanged(TImagePart part, int channel, QObject *source);
    // The image was replaced: every view reloads and the undo history starts again.
    void ImageReplaced(bool modified);
    void Saved();
    void ModelChanged();
    void FileNameChanged(const QString &fileName);
    void ModifiedChanged(bool modified);
    void CurrentChannelChanged(int channel, QObject *source);

private:
    friend class TImageEdit;
    friend class TImageReplacement;

    TImageBytes m_image{};
    TModelInfo m_model;
    QString m_fileName;
    bool m_modified = false;
    int m_channel = 1;

    // The open edit, if any: its depth, the bytes before it and what it touches so far.
    int m_editDepth = 0;
    int m_replacing = 0;
    TImageStep m_step;
    QObject *m_editSource = nullptr;
    std::function<void(const TImageStep &)> m_recorder;
};
