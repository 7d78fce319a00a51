#include "WriteSession.h"

#include "lib/base/Clock.h"
#include "lib/link/LinkMessages.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioImage.h"

TWriteSession::TWriteSession(std::unique_ptr<TLinkPort> port, QObject *parent)
    : TLinkSession(std::move(port), 100, 50, parent)
{
}

void TWriteSession::UseImage(const TImageBytes &image, const TMacType *model)
{
    m_image = image;
    m_model = model;
}

void TWriteSession::Ok()
{
    // The cable may have been pulled after the last write; it may be back by now.
    if (!Port()->IsOpen()) {
        AllowFailures();
        if (!OpenPort())
            return;
    }
    Q_EMIT WriteStarting();
    Pause(450);
    StartWrite();
}

void TWriteSession::StartWrite()
{
    SetStep(TLinkStep::Idle);
    ResetOutcome();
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
    const TMacType *image = m_model;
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
            CloseTimer().start();
        return;
    case ModelAnswer::Ask: {
        m_asking = true;
        const bool yes = m_otherModelQuestion && m_otherModelQuestion(TMessage(LinkText::OtherModel));
        m_asking = false;
        // A line error while the question was open has ended the session already.
        if (m_closed || Step() != TLinkStep::Identification)
            return;
        if (yes) {
            BeginTransfer();
        } else {
            // Nothing more is sent, not even the end byte; the user closes the dialog.
            SetStep(TLinkStep::Idle);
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
    WriteStamp(m_image, stamp);
    Q_EMIT Stamped(m_image);
    KeepBackup(QStringLiteral("write"), m_image);
    StartTransfer();
}

void TWriteSession::TransferStep()
{
    if (!NextBlockAcknowledged())
        return;
    QByteArray frame;
    frame.append(char(LinkByte::Write));
    const int address = BlockAddress();
    frame.append(char(address >> 8));
    frame.append(char(address & 0xFF));
    frame.append(char(LinkByte::BlockLength));
    frame.append(reinterpret_cast<const char *>(m_image.data()) + address, 8);
    Expect(1);
    Send(frame);
    WaitSent();
    ReplyTimer().start();
    SetProgress(Progress() + 1);
}

void TWriteSession::Complete()
{
    EndTransfer(LinkText::WriteOk);
    // The same image can go to a further radio with Ok.
    SetProgress(0);
    SetOkEnabled(true);
    Q_EMIT SessionEnded(true);
}

void TWriteSession::ReplyTimedOut()
{
    SetStep(TLinkStep::Idle);
    if (FailureReported())
        return;
    SetOkEnabled(true);
    if (ReportFailure(TMessage(LinkText::ComError)))
        CloseTimer().start();
}

void TWriteSession::LineError()
{
    Port()->Close();
    // The radio has the whole image: nothing failed. Ok opens the port again.
    if (Finished())
        return;
    SetStep(TLinkStep::Idle);
    // The dialog stays with Ok disabled; the write waits for nothing more.
    StopWaiting();
    ReportFailure(LineFailure());
}
