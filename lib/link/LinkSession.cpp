/*
 * Carries out the steps every radio read or write session shares: it opens the port, sends the
 * handshake one byte at a time, gathers replies into a fixed buffer and sends each reply on by
 * step, with timers that bound each wait. DataAvailable stores bytes until the awaited length is
 * in. HandleReply then deals with the handshake's acknowledge itself and passes identification and
 * transfer replies to the subclass hooks. Every failure goes through ReportFailure, whose latch
 * lets only the first one out and ends the session. RunToEnd drives a session without a dialog.
 */
#include "LinkSession.h"

#include "lib/link/Backups.h"
#include "lib/link/CableDiagnosis.h"
#include "lib/link/LinkMessages.h"
#include "lib/link/Ports.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <mutex>

namespace {

// Sessions on several threads pause at once while a test may install its own pause.
std::mutex pauseMutex;

// A function-local static, built on first use; it is read and replaced only under pauseMutex.
std::function<void(int)> &pauseFunction()
{
    static std::function<void(int)> pause;
    return pause;
}

} // namespace

void Pause(int ms)
{
    // The function is copied under the lock and called outside it, so one long pause does not keep
    // sessions on other threads from pausing at the same time.
    std::function<void(int)> pause;
    {
        const std::lock_guard<std::mutex> lock(pauseMutex);
        pause = pauseFunction();
    }
    if (pause)
        pause(ms);
    else
        QThread::msleep(ulong(ms));
}

void SetPauseFunction(std::function<void(int ms)> pause)
{
    const std::lock_guard<std::mutex> lock(pauseMutex);
    pauseFunction() = std::move(pause);
}

TLinkSession::TLinkSession(std::unique_ptr<TLinkPort> port, int drainBound, int drainPauseMs, QObject *parent)
    : QObject(parent), m_port(port ? std::move(port) : CreateSerialPort()), m_drainBound(drainBound),
      m_drainPauseMs(drainPauseMs)
{
    // The unique_ptr alone owns the port; no Qt parent may delete it as well.
    m_port->setParent(nullptr);
    const auto setUp = [](QTimer &timer, int ms) {
        timer.setInterval(ms);
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
    };
    // The identification timer bounds both the handshake's acknowledge and the identification
    // reply; the reply timer bounds each transfer reply; the close timer delays closing after a
    // failure.
    setUp(m_identifyTimer, 500);
    setUp(m_replyTimer, 450);
    setUp(m_closeTimer, 300);
    connect(&m_identifyTimer, &QTimer::timeout, this, [this] {
        m_identifyTimer.stop();
        if (!m_closed)
            IdentificationTimedOut();
    });
    connect(&m_replyTimer, &QTimer::timeout, this, [this] {
        m_replyTimer.stop();
        if (!m_closed)
            ReplyTimedOut();
    });
    connect(&m_closeTimer, &QTimer::timeout, this, [this] {
        m_closeTimer.stop();
        if (!m_closed)
            Q_EMIT CloseRequested();
    });
    connect(m_port.get(), &TLinkPort::DataAvailable, this, &TLinkSession::DataAvailable);
    connect(m_port.get(), &TLinkPort::LineError, this, [this] {
        if (!m_closed)
            LineError();
    });
}

TLinkSession::~TLinkSession()
{
    m_identifyTimer.stop();
    m_replyTimer.stop();
    m_closeTimer.stop();
    m_port->Close();
}

bool TLinkSession::OpenPort()
{
    // A reopened session acts on its timers and replies again.
    m_closed = false;
    if (ClearsOnOpen())
        m_port->Close();
    Pause(50);
    m_step = TLinkStep::Idle;
    QString reason;
    bool opened = m_port->Open(PortName(), &reason);
    // A port that opens but cannot be cleared counts as not opened; the clear's reason replaces
    // the open's.
    if (opened && ClearsOnOpen() && !m_port->Clear()) {
        reason = m_port->ErrorText();
        m_port->Close();
        opened = false;
    }
    if (!opened)
        ReportFailure(PortError(reason));
    // The device behind the port, as it was when the port opened, to tell later whether
    // it went away.
    const QString path = opened && !PortName().isEmpty() ? PortDevicePath(PortName()) : QString();
    // A device path is kept only if it exists at open time, so DeviceVanished stays false for a
    // port with no device file.
    m_openedDevice = !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
    return opened;
}

bool TLinkSession::SendHandshake()
{
    m_step = TLinkStep::Handshake;
    m_wantLen = 1;
    m_rxLen = 0;
    // Seven bytes go out with 2 ms between them and none after the last; a failed write stops the
    // handshake at once.
    for (int i = 0; i < 7; ++i) {
        if (!Send({uint8_t(LinkHandshake[i])}))
            return false;
        if (i < 6)
            Pause(2);
    }
    return true;
}

void TLinkSession::SendAck()
{
    m_wantLen = 1;
    m_rxLen = 0;
    Send({LinkByte::Ack});
    // The reply timer starts only after the acknowledge has drained, so its 450 ms count from the
    // wire, not from the queue.
    WaitSent();
    m_replyTimer.start();
}

void TLinkSession::WaitSent()
{
    int pauses = 0;
    // At most m_drainBound + 1 pauses: with a bound of 10 and 5 ms pauses, the wait ends after 55
    // ms even if bytes remain.
    while (m_port->OutputCount() != 0 && pauses <= m_drainBound) {
        Pause(m_drainPauseMs);
        ++pauses;
    }
}

bool TLinkSession::Show()
{
    if (OpenPort())
        return true;
    // The failure was reported by OpenPort; the dialog closes 300 ms later.
    m_closeTimer.start();
    return false;
}

void TLinkSession::HandleReply()
{
    // The received bytes and their count are left as they are while the user is asked.
    if (RepliesOnHold())
        return;
    switch (m_step) {
    case TLinkStep::Handshake:
        // A radio may send one stray byte ahead of its acknowledge.
        if (m_rxBuf[0] != LinkByte::Ack && m_rxBuf[1] != LinkByte::Ack)
            return;
        m_identifyTimer.stop();
        m_step = TLinkStep::Identification;
        // The identification reply is 16 bytes long; its timer restarts, so it gets a fresh 500 ms
        // after the identify byte has drained.
        m_wantLen = 16;
        m_rxLen = 0;
        Pause(5);
        Send({LinkByte::Identify});
        WaitSent();
        m_identifyTimer.start();
        break;
    case TLinkStep::Identification:
        m_identifyTimer.stop();
        IdentificationReply();
        break;
    case TLinkStep::Transfer:
        TransferStep();
        break;
    // Bytes that come in while nothing is awaited, such as after a refused radio, are ignored.
    case TLinkStep::Idle:
        break;
    }
}

bool TLinkSession::ClearInput()
{
    if (Port()->Clear())
        return true;
    ReportFailure(PortError(Port()->ErrorText()));
    return false;
}

void TLinkSession::BeginHandshake()
{
    m_rxLen = 0;
    Pause(50);
    m_identifyTimer.start();
    if (!SendHandshake())
        ReportFailure(PortError(Port()->ErrorText()));
}

bool TLinkSession::RefuseRadio()
{
    m_wantLen = 0;
    Send({LinkByte::End});
    // Nothing more is expected from this radio; later bytes must not send the end byte
    // again.
    m_step = TLinkStep::Idle;
    return ReportFailure(TMessage(LinkText::ModError));
}

void TLinkSession::StartTransfer()
{
    m_step = TLinkStep::Transfer;
    // The first acknowledge adds 8, so the first block gets address 0.
    m_blockAddr = -8;
    SendAck();
}

bool TLinkSession::NextBlockAcknowledged()
{
    if (m_rxBuf[0] != LinkByte::Ack)
        return false;
    m_replyTimer.stop();
    m_blockAddr += 8;
    // Once the address reaches RadioExchangeSize every block is done; Complete runs and false
    // keeps the caller from sending another block.
    if (m_blockAddr == RadioExchangeSize) {
        Complete();
        return false;
    }
    return true;
}

void TLinkSession::EndTransfer(const TMessageKey &done)
{
    // Set before the end byte goes out, so a line error from here on is not reported as a failure.
    m_finished = true;
    m_wantLen = 1;
    m_rxLen = 0;
    Send({LinkByte::End});
    WaitSent();
    m_step = TLinkStep::Idle;
    SetProgress(ProgressMax);
    Q_EMIT Reported(TMessage(done));
}

void TLinkSession::Close()
{
    // Set first, so timeouts and data that arrive while closing find the session closed.
    m_closed = true;
    StopWaiting();
    m_closeTimer.stop();
    m_port->Close();
}

bool TLinkSession::TimerRunning() const
{
    return m_identifyTimer.isActive() || m_replyTimer.isActive() || m_closeTimer.isActive();
}

void TLinkSession::StopWaiting()
{
    m_identifyTimer.stop();
    m_replyTimer.stop();
}

void TLinkSession::KeepBackup(const QString &kind, const TImageBytes &image)
{
    // With pruning off, old backups stay; a failed save is passed on and the session goes on.
    const TResult<QString> saved = SaveBackup(kind, image, m_pruneBackups);
    if (!saved)
        Q_EMIT BackupFailed(saved.Error());
}

bool TLinkSession::Send(const QByteArray &bytes)
{
    return m_port->Write(bytes);
}

bool TLinkSession::Send(std::initializer_list<uint8_t> bytes)
{
    QByteArray frame;
    for (uint8_t b : bytes)
        frame.append(char(b));
    return Send(frame);
}

void TLinkSession::SetProgress(int position)
{
    // Clamped to 0..44, so 50 becomes 44; an unchanged value emits nothing.
    position = qBound(0, position, ProgressMax);
    if (position == m_progress)
        return;
    m_progress = position;
    Q_EMIT ProgressChanged(position);
}

void TLinkSession::SetOkEnabled(bool enabled)
{
    if (enabled == m_okEnabled)
        return;
    m_okEnabled = enabled;
    Q_EMIT OkEnabledChanged(enabled);
}

bool TLinkSession::ReportFailure(const TMessage &failure)
{
    // A second failure in the same attempt emits nothing and returns false.
    if (m_errorShown)
        return false;
    m_errorShown = true;
    m_failure = failure;
    // Reported comes before SessionEnded, so the owner has the message before RunToEnd's loop
    // quits.
    Q_EMIT Reported(failure);
    Q_EMIT SessionEnded(false);
    return true;
}

TMessage TLinkSession::PortError(const QString &reason)
{
    return TMessage(LinkText::PortError, {}, reason);
}

bool TLinkSession::DeviceVanished() const
{
    return !m_openedDevice.isEmpty() && !QFileInfo::exists(m_openedDevice);
}

TMessage TLinkSession::LineFailure() const
{
    return DeviceVanished() ? TMessage(CableText::PortVanished, {PortName()}) : TMessage(LinkText::ComError);
}

QString TLinkSession::ReplyModelCode() const
{
    // The first eight bytes as characters, one per byte; the code is characters 2 to 5.
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(m_rxBuf.data()), 8);
    // Characters at indexes 1 to 4.
    return text.mid(1, 4);
}

void TLinkSession::IdentificationTimedOut()
{
    m_step = TLinkStep::Idle;
    if (m_errorShown)
        return;
    // Blocks this thread for 2.5 s before reporting; the close timer starts only if this report
    // was the first.
    Pause(2500);
    // The port opened, so the cable is there: the radio is off or not plugged in fully.
    if (ReportFailure(TMessage(LinkText::ComError).WithLine(CableText::NoAnswer)))
        m_closeTimer.start();
}

void TLinkSession::DataAvailable()
{
    if (m_closed)
        return;
    const QByteArray data = m_port->ReadAll();
    if (data.isEmpty())
        return;
    // At most 49 bytes are kept since the last send; the rest is dropped, and a reply
    // handler that waits for them is not run again until the next send.
    for (char c : data) {
        // Indexes 0 to 48 hold 49 bytes; once m_rxLen passes 48, HandleReply is no longer called.
        // With 16 awaited and 20 arriving, all 20 are stored and the handler runs.
        if (m_rxLen <= RxStoreLimit)
            m_rxBuf[size_t(m_rxLen++)] = uint8_t(c);
    }
    if (m_rxLen >= m_wantLen && m_rxLen <= RxStoreLimit)
        HandleReply();
}

bool TLinkSession::RunToEnd(const std::function<bool()> &stopRequested)
{
    QEventLoop loop;
    bool ended = false;
    bool completed = false;
    // Connected before Show, so a SessionEnded emitted inside Show or Ok is caught; then the loop
    // is not entered at all.
    const auto connection = connect(this, &TLinkSession::SessionEnded, &loop, [&](bool ok) {
        ended = true;
        completed = ok;
        loop.quit();
    });
    const auto stopping = [&] { return stopRequested && stopRequested(); };
    QTimer poll;
    if (stopRequested) {
        // A stop request is checked every 20 ms; stopping leaves completed false.
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (stopping())
                loop.quit();
        });
        poll.start();
    }
    if (Show()) {
        Ok();
        if (!ended && !stopping())
            loop.exec();
    }
    disconnect(connection);
    // The session is closed whether it ended, failed or was stopped.
    Close();
    return completed;
}
