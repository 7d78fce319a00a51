#include "ReadSession.h"

#include "lib/link/LinkMessages.h"
#include "lib/model/ImageMap.h"
#include "lib/model/MacType.h"

#include <algorithm>

TReadSession::TReadSession(std::unique_ptr<TLinkPort> port, QObject *parent)
    : TLinkSession(std::move(port), 50, 20, parent)
{
    m_restartTimer.setInterval(500);
    m_restartTimer.setSingleShot(true);
    m_restartTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_restartTimer, &QTimer::timeout, this, [this] {
        m_restartTimer.stop();
        if (!m_closed)
            Restart();
    });
}

bool TReadSession::Show()
{
    m_readDone = false;
    m_retryLeft = true;
    return TLinkSession::Show();
}

void TReadSession::Ok()
{
    m_readDone = false;
    ResetOutcome();
    SetStep(TLinkStep::Idle);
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
    m_radioModel = code;
    m_storeLen = 0;
    m_awaitAck = true;
    StartTransfer();
}

void TReadSession::TransferStep()
{
    if (m_awaitAck) {
        if (!NextBlockAcknowledged())
            return;
        Expect(12);
        m_awaitAck = false;
        const int address = BlockAddress();
        Send({LinkByte::Read, uint8_t(address >> 8), uint8_t(address & 0xFF), LinkByte::BlockLength});
        WaitSent();
        ReplyTimer().start();
        return;
    }
    ReplyTimer().stop();
    // The four bytes ahead of the data are not looked at.
    if (m_storeLen + 8 <= int(m_store.size())) {
        std::copy_n(Reply().begin() + 4, 8, m_store.begin() + m_storeLen);
        m_storeLen += 8;
    }
    SetProgress(Progress() + 1);
    m_awaitAck = true;
    SendAck();
}

void TReadSession::Complete()
{
    m_awaitAck = false;
    // The image is handed over only once the user has seen that the read is complete.
    EndTransfer(LinkText::ReadOk);
    if (m_closed)
        return;
    // The transfer fills the store up to 0x16F, so 0x170 to 0x19F become zero; 0x1A0 to
    // 0x1AF keep what lies past the radio's memory.
    std::copy_n(m_store.begin(), FreshFillEnd, m_image.begin());
    KeepBackup(QStringLiteral("read"), m_image);
    m_readDone = true;
    Q_EMIT ImageRead(m_image);
    CloseTimer().start();
    Q_EMIT SessionEnded(true);
}

void TReadSession::ReplyTimedOut()
{
    SetStep(TLinkStep::Idle);
    // After a restart that found the port gone, the cable is still out: that is said.
    if (ReportFailure(LineFailure()))
        CloseTimer().start();
}

void TReadSession::LineError()
{
    // The device failed or went away; a restart opens it afresh.
    Port()->Clear();
    Port()->Close();
    // The read is complete: what the radio sent is kept.
    if (Finished())
        return;
    SetStep(TLinkStep::Idle);
    // The failed attempt waits for nothing more.
    StopWaiting();
    if (m_retryLeft) {
        // Nothing is reported before the restart has run.
        HoldFailures();
        m_retryLeft = false;
        m_restartTimer.start();
    } else {
        ReplyTimer().start();
    }
}

void TReadSession::Restart()
{
    SetOkEnabled(true);
    if (!Port()->IsOpen()) {
        QString reason;
        if (!Port()->Open(PortName(), &reason)) {
            // The cable is still out: the restarted read fails as a second line error would.
            m_readDone = false;
            SetStep(TLinkStep::Idle);
            AllowFailures();
            SetProgress(0);
            SetOkEnabled(false);
            ReplyTimer().start();
            return;
        }
    }
    Ok();
}

void TReadSession::Close()
{
    m_restartTimer.stop();
    TLinkSession::Close();
}

bool TReadSession::TimerRunning() const
{
    return m_restartTimer.isActive() || TLinkSession::TimerRunning();
}
