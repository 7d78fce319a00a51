#include "ReadSession.h"

#include "app/All.h"
#include "functions/Settings.h"
#include "lang/Language.h"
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
    return TLinkSession::Show();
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
    if (ClearInput())
        BeginHandshake();
}

void TReadSession::IdentificationReply()
{
    const QString code = ReplyModelCode();
    if (!myMacList->FindByCode(code)) {
        RefuseRadio();
        return;
    }
    RadioModel = code;
    StoreLen = 0;
    AwaitAck = true;
    StartTransfer();
}

void TReadSession::TransferStep()
{
    if (AwaitAck) {
        if (!NextBlockAcknowledged())
            return;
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
    AwaitAck = false;
    // The image changes only once the user has seen that the read is complete.
    EndTransfer(myLanguage->ReadOk);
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
    if (m_document) {
        const TImageReplacement whole(*m_document);
        CopyToImage();
        KeepBackup(QStringLiteral("read"), m_document->Image());
        NormaliseSettings(m_document->Bytes());
        CheckBandCode(m_document->Bytes(), m_document->Model());
        m_document->SetModified(true);
    }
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
    if (!m_document)
        return;
    const TImageReplacement whole(*m_document);
    std::copy_n(ReadStore.begin(), 0x1A0, m_document->Bytes().begin());
    m_document->SetModel(ModelInfoOfBandCode(m_document->Image()[BandCodeAddress]));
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
