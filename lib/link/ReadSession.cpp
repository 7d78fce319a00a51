#include "ReadSession.h"

#include "functions/Settings.h"
#include "lang/Language.h"
#include "model/DocumentState.h"
#include "model/ImageEdit.h"
#include "model/ImageMap.h"
#include "model/MacType.h"
#include "model/RadioImage.h"

#include <algorithm>

TReadSession::TReadSession(std::unique_ptr<TLinkPort> port, QObject *parent)
    : TLinkSession(std::move(port), 50, 20, parent)
{
    ReTime.setInterval(500);
    ReTime.setSingleShot(true);
    ReTime.setTimerType(Qt::PreciseTimer);
    connect(&ReTime, &QTimer::timeout, this, [this] {
        ReTime.stop();
        if (!m_closed)
            Restart();
    });
}

bool TReadSession::Show()
{
    ReadDone = false;
    RetryLeft = true;
    if (OpenPort())
        return true;
    CloseTime.start();
    return false;
}

void TReadSession::Ok()
{
    ReadDone = false;
    Finished = false;
    Step = 0;
    ErrorShown = false;
    SetProgress(0);
    SetOkEnabled(false);
    Pause(450);
    RxLen = 0;
    if (!Port()->Clear()) {
        ShowFailure(PortErrorText(Port()->ErrorText()));
        return;
    }
    Pause(50);
    HeadTime.start();
    if (!SendHandshake())
        ShowFailure(PortErrorText(Port()->ErrorText()));
}

void TReadSession::HandleReply()
{
    switch (Step) {
    case 2:
        HeadTime.stop();
        CheckModel();
        break;
    case 3:
        TransferStep();
        break;
    default:
        TLinkSession::HandleReply();
        break;
    }
}

void TReadSession::CheckModel()
{
    const QString code = ReplyModelCode();
    if (myMacList->FindByCode(code)) {
        RadioModel = code;
        Step = 3;
        BlockAddr = -8;
        StoreLen = 0;
        AwaitAck = true;
        SendAck();
        return;
    }
    WantLen = 0;
    Send({LinkByte::End});
    // Nothing more is expected from this radio; later bytes must not send the end byte
    // again.
    Step = 0;
    ShowFailure(myLanguage->ModError);
}

void TReadSession::TransferStep()
{
    if (AwaitAck) {
        if (RxBuf[0] != LinkByte::Ack)
            return;
        TryTime.stop();
        BlockAddr += 8;
        if (BlockAddr == RadioExchangeSize) {
            Complete();
            return;
        }
        WantLen = 12;
        RxLen = 0;
        AwaitAck = false;
        Send({LinkByte::Read, uint8_t(BlockAddr >> 8), uint8_t(BlockAddr & 0xFF), LinkByte::BlockLength});
        WaitSent();
        TryTime.start();
        return;
    }
    TryTime.stop();
    // The four bytes ahead of the data are not looked at.
    if (StoreLen + 8 <= int(ReadStore.size())) {
        std::copy_n(RxBuf.begin() + 4, 8, ReadStore.begin() + StoreLen);
        StoreLen += 8;
    }
    SetProgress(Progress() + 1);
    AwaitAck = true;
    SendAck();
}

void TReadSession::Complete()
{
    Finished = true;
    WantLen = 1;
    RxLen = 0;
    AwaitAck = false;
    Send({LinkByte::End});
    WaitSent();
    Step = 0;
    SetProgress(ProgressMax);
    // The image changes only once the user has seen that the read is complete.
    Say(myLanguage->ReadOk, MsgInformation);
    if (m_closed)
        return;
    if (m_readApart) {
        std::copy_n(ReadStore.begin(), 0x1A0, m_apart.begin());
        KeepBackup(QStringLiteral("read"), m_apart);
        ReadDone = true;
        CloseTime.start();
        Q_EMIT SessionEnded(true);
        return;
    }
    const TImageReplacement whole;
    CopyToImage();
    KeepBackup(QStringLiteral("read"), myAll->RadioImage);
    NormaliseSettings();
    CheckBandCode();
    SetModified(true);
    ReadDone = true;
    CloseTime.start();
    Q_EMIT SessionEnded(true);
}

void TReadSession::ReadApart(const TImageBytes &base)
{
    m_readApart = true;
    m_apart = base;
}

void TReadSession::CopyToImage()
{
    // The transfer fills the store up to 0x16F, so 0x170 to 0x19F become zero;
    // 0x1A0 to 0x1AF keep what the image holds.
    std::copy_n(ReadStore.begin(), 0x1A0, myAll->RadioImage.begin());
    ApplyModelBand(myAll->RadioImage[BandCodeAddress], true);
}

void TReadSession::TryTimeExpired()
{
    Step = 0;
    if (ShowFailure(myLanguage->ComError))
        CloseTime.start();
}

void TReadSession::LineError()
{
    // The device failed or went away; a restart opens it afresh.
    Port()->Clear();
    Port()->Close();
    // The read is complete: what the radio sent is kept.
    if (Finished)
        return;
    Step = 0;
    // The failed attempt waits for nothing more.
    StopWaiting();
    if (RetryLeft) {
        // Nothing is reported before the restart has run.
        ErrorShown = true;
        RetryLeft = false;
        ReTime.start();
    } else {
        TryTime.start();
    }
}

void TReadSession::Restart()
{
    SetOkEnabled(true);
    if (!Port()->IsOpen()) {
        QString reason;
        if (!Port()->Open(PortName(), &reason)) {
            // The cable is still out: the restarted read fails as a second line error would.
            ReadDone = false;
            Step = 0;
            ErrorShown = false;
            SetProgress(0);
            SetOkEnabled(false);
            TryTime.start();
            return;
        }
    }
    Ok();
}

void TReadSession::Close()
{
    ReTime.stop();
    TLinkSession::Close();
}

bool TReadSession::TimerRunning() const
{
    return ReTime.isActive() || TLinkSession::TimerRunning();
}
