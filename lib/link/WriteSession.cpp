#include "WriteSession.h"

#include "app/All.h"
#include "lang/Language.h"
#include "model/ImageEdit.h"
#include "model/MacType.h"
#include "model/RadioDocument.h"
#include "model/RadioImage.h"

namespace {

// A write renews the model/band block and the stamp: a change the windows show, which
// undo does not take back and which leaves the modified flag alone.
template <typename Change> void renew(TRadioDocument *document, Change change)
{
    if (!document)
        return;
    const TImageEdit edit(*document, TImagePart::Written, 0, QStringLiteral("Write"), nullptr,
                          TImageEdit::Kept);
    change(document->Bytes());
}

} // namespace

TWriteSession::TWriteSession(std::unique_ptr<TLinkPort> port, QObject *parent)
    : TLinkSession(std::move(port), 100, 50, parent)
{
}

void TWriteSession::UseImage(const TImageBytes &image, const TMacType *model)
{
    m_own = true;
    m_image = image;
    m_model = model;
}

void TWriteSession::Ok()
{
    // The cable may have been pulled after the last write; it may be back by now.
    if (!Port()->IsOpen()) {
        ErrorShown = false;
        if (!OpenPort())
            return;
    }
    // One radio's copy in a write to several comes with its model/band block.
    if (!m_own)
        renew(m_document, [this](TImageBytes &image) { WriteModelBand(image, m_document->Model()); });
    Pause(450);
    StartWrite();
}

void TWriteSession::StartWrite()
{
    Step = 0;
    ErrorShown = false;
    Finished = false;
    SetProgress(0);
    // Ok stays available when the port cannot even be cleared.
    if (!ClearInput())
        return;
    SetOkEnabled(false);
    BeginHandshake();
}

TWriteSession::ModelAnswer TWriteSession::CheckModel() const
{
    const TMacType *radio = myMacList->FindByCode(ReplyModelCode());
    const TMacType *image = m_own ? m_model : m_document ? m_document->Model().CurMacType : nullptr;
    if (!radio || !image)
        return ModelAnswer::Refuse;
    if (radio->Code == image->Code)
        return ModelAnswer::Write;
    if (radio->ChannelCount == image->ChannelCount)
        return ModelAnswer::Ask;
    return ModelAnswer::Refuse;
}

void TWriteSession::IdentificationReply()
{
    switch (CheckModel()) {
    case ModelAnswer::Refuse:
        if (RefuseRadio())
            CloseTime.start();
        return;
    case ModelAnswer::Ask: {
        m_asking = true;
        const int answer = Say(myLanguage->Modforce, MsgQuestion);
        m_asking = false;
        // A line error while the question was open has ended the session already.
        if (m_closed || Step != 2)
            return;
        if (answer == MsgYes) {
            BeginTransfer();
        } else {
            // Nothing more is sent, not even the end byte; the user closes the dialog.
            Step = 0;
            Q_EMIT SessionEnded(false);
        }
        return;
    }
    case ModelAnswer::Write:
        BeginTransfer();
        return;
    }
}

void TWriteSession::BeginTransfer()
{
    const QString stamp = CurrentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (m_own)
        WriteStamp(m_image, stamp);
    else
        renew(m_document, [&stamp](TImageBytes &image) { WriteStamp(image, stamp); });
    KeepBackup(QStringLiteral("write"), Image());
    StartTransfer();
}

void TWriteSession::TransferStep()
{
    if (!NextBlockAcknowledged())
        return;
    QByteArray frame;
    frame.append(char(LinkByte::Write));
    frame.append(char(BlockAddr >> 8));
    frame.append(char(BlockAddr & 0xFF));
    frame.append(char(LinkByte::BlockLength));
    frame.append(reinterpret_cast<const char *>(Image().data()) + BlockAddr, 8);
    WantLen = 1;
    RxLen = 0;
    Send(frame);
    WaitSent();
    TryTime.start();
    SetProgress(Progress() + 1);
}

void TWriteSession::Complete()
{
    EndTransfer(myLanguage->WriteOk);
    // The same image can go to a further radio with Ok.
    SetProgress(0);
    SetOkEnabled(true);
    Q_EMIT SessionEnded(true);
}

void TWriteSession::TryTimeExpired()
{
    Step = 0;
    if (ErrorShown)
        return;
    SetOkEnabled(true);
    if (ShowFailure(myLanguage->ComError))
        CloseTime.start();
}

void TWriteSession::LineError()
{
    Port()->Close();
    // The radio has the whole image: nothing failed. Ok opens the port again.
    if (Finished)
        return;
    Step = 0;
    // The dialog stays with Ok disabled; the write waits for nothing more.
    StopWaiting();
    ShowFailure(myLanguage->ComError);
}
