/*
 * Implements the document's setters and notifications: each setter compares first and signals only
 * on a real change, so listeners never react to a repeated value. Bytes() is the only writable way
 * into the image, and ApplyBytes and Replaced put whole images in place and tell the views.
 */
#include "RadioDocument.h"

TRadioDocument::TRadioDocument(QObject *parent) : QObject(parent) {}

TImageBytes &TRadioDocument::Bytes()
{
    Q_ASSERT_X(ChangeAllowed(), Q_FUNC_INFO, "image bytes change only in an edit or a replacement");
    return m_image;
}

void TRadioDocument::SetModel(const TModelInfo &model)
{
    if (m_model == model)
        return;
    m_model = model;
    Q_EMIT ModelChanged();
}

void TRadioDocument::SetFileName(const QString &fileName)
{
    if (m_fileName == fileName)
        return;
    m_fileName = fileName;
    Q_EMIT FileNameChanged(fileName);
}

void TRadioDocument::SetModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    Q_EMIT ModifiedChanged(modified);
}

void TRadioDocument::SetCurrentChannel(int channel, QObject *source)
{
    if (m_channel == channel)
        return;
    m_channel = channel;
    Q_EMIT CurrentChannelChanged(channel, source);
}

void TRadioDocument::SetStepRecorder(std::function<void(const TImageStep &)> recorder)
{
    m_recorder = std::move(recorder);
}

void TRadioDocument::ApplyBytes(const TImageBytes &bytes)
{
    m_image = bytes;
    // The source is nullptr, so every window reloads, including the one that asked for the undo or
    // redo.
    Q_EMIT ImageChanged(TImagePart::All, 0, nullptr);
}

void TRadioDocument::Replaced(const QString &fileName, bool modified)
{
    // The name is assigned directly rather than through SetFileName, so FileNameChanged fires even
    // when the name is unchanged, and only after ImageReplaced.
    m_fileName = fileName;
    SetModified(modified);
    Q_EMIT ImageReplaced(modified);
    Q_EMIT FileNameChanged(fileName);
}

void TRadioDocument::MarkSaved()
{
    SetModified(false);
    Q_EMIT Saved();
}
