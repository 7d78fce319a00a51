#pragma once

#include "lib/lang/Message.h"
#include "lib/link/LinkPort.h"
#include "lib/model/ImageBytes.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// Bytes on the wire.
namespace LinkByte {
constexpr uint8_t Ack = 0x06;
constexpr uint8_t Identify = 0x02;
constexpr uint8_t Read = 0x52;
constexpr uint8_t Write = 0x57;
constexpr uint8_t End = 0x45;
constexpr uint8_t BlockLength = 0x08;
} // namespace LinkByte
inline constexpr char LinkHandshake[] = "PROGRAM";

// The blocking pauses of a session. Tests install their own to record them and keep
// their runs short; nullptr restores the real sleep. Sessions on several threads may
// pause at once: the function installed must allow that.
void Pause(int ms);
void SetPauseFunction(std::function<void(int ms)> pause);

// What the read and write sessions share: the serial port, the receive assembly, the
// drain wait, the handshake and identification, the timers and the error latch. A
// session is the working part of a link dialog; the dialog (or the command-line tool)
// shows its progress, enables its Ok button and closes when asked.
//
// The program always speaks first and the radio only answers: a send, then a wait for a
// reply of known length, bounded by a timer. A missing or wrong reply ends the session
// with one message.
//
// Where the exchange stands: nothing awaited, the handshake's acknowledge, the
// identification reply, or the blocks of the transfer.
enum class TLinkStep { Idle, Handshake, Identification, Transfer };

class TLinkSession : public QObject
{
    Q_OBJECT

public:
    static constexpr int ProgressMax = 44;
    static constexpr int RxBufSize = 51;
    static constexpr int RxStoreLimit = 48; // the last index a received byte is stored at

    ~TLinkSession() override;

    // The dialog is shown: opens the port. On failure the dialog closes shortly after.
    virtual bool Show();
    // The Ok button: starts a transfer.
    virtual void Ok() = 0;
    // Stops every timer and closes the port: the dialog is closing. No end byte is sent.
    virtual void Close();
    // Whether one of the session's timers runs. While none does, nothing more happens
    // until the user or the radio does something.
    virtual bool TimerRunning() const;

    // Runs a whole session without a dialog (the command-line tool, a write to several
    // radios): opens the port, starts as the Ok button would and waits in an event loop of
    // its own until the session ends, or until stopRequested (when given) says to stop.
    // Closes the session and returns whether it completed.
    bool RunToEnd(const std::function<bool()> &stopRequested = {});

    TLinkPort *Port() const { return m_port.get(); }

    // The port to open ("Com1" on Windows, a device name or a path elsewhere); empty when
    // no port was chosen. The owner (a dialog, the command-line tool, a write to several
    // radios) gives it before the session opens.
    void SetPortName(const QString &port) { m_portName = port; }
    QString PortName() const { return m_portName; }
    // Whether each backup this session keeps also removes the old ones (the default). A
    // write to several radios removes them once for the whole run instead.
    void SetPruneBackups(bool prune) { m_pruneBackups = prune; }
    int Progress() const { return m_progress; }
    bool OkEnabled() const { return m_okEnabled; }
    // Where the exchange with the radio stands.
    TLinkStep Step() const { return m_step; }
    // Whether this session has reported a failure (or holds one back for a restart);
    // every later failure path stays quiet.
    bool FailureReported() const { return m_errorShown; }
    // The failure reported in this attempt; empty when there was none.
    const TMessage &Failure() const { return m_failure; }
    // Bytes received since the last send, as far as they were kept.
    int ReceivedCount() const { return m_rxLen; }

Q_SIGNALS:
    void ProgressChanged(int position);
    void OkEnabledChanged(bool enabled);
    // The dialog should close now.
    void CloseRequested();
    // A session came to an end: completed, or a failure was reported (or the user
    // declined to go on). The command-line tool waits for this.
    void SessionEnded(bool completed);
    // What the user should be told: a failure (reported once per attempt, before
    // SessionEnded) or the completion of the transfer. The owner of the session (a
    // dialog, the command-line tool, a write to several radios) shows it; the session
    // goes on as soon as the connected slots return.
    void Reported(const TMessage &message);
    // The backup of a read or of an image about to be written could not be saved. The
    // session goes on; the owner shows why.
    void BackupFailed(const TMessage &message);

protected:
    // Configures and opens the port; on failure reports "Cannot open the communication
    // port." with the system's reason under the error latch and returns false.
    bool OpenPort();
    // Sends "PROGRAM", one byte at a time.
    bool SendHandshake();
    // Sends an acknowledge and waits for the radio's.
    void SendAck();
    // Waits until the bytes written have left the port, within a bound of pauses.
    void WaitSent();
    TLinkSession(std::unique_ptr<TLinkPort> port, int drainBound, int drainPauseMs, QObject *parent);

    bool Send(const QByteArray &bytes);
    bool Send(std::initializer_list<uint8_t> bytes);
    void SetProgress(int position);
    void SetOkEnabled(bool enabled);
    // Reports a failure unless one was reported in this attempt already. Returns whether
    // it was reported.
    bool ReportFailure(const TMessage &failure);
    // "Cannot open the communication port." with the system's reason.
    static TMessage PortError(const QString &reason);
    // The device the port opened is gone from the system: the cable was pulled out.
    bool DeviceVanished() const;
    // What a failed line means: the cable pulled out, or the usual check of connections.
    TMessage LineFailure() const;
    // The model code in an identification reply (bytes 1 to 4).
    QString ReplyModelCode() const;
    // Saves the image as a backup of the given kind ("read", "write"); a failure is
    // passed on by BackupFailed.
    void KeepBackup(const QString &kind, const TImageBytes &image);
    // Stops the timers that wait for the radio: the transfer ended or failed.
    void StopWaiting();

    // The step hooks. The identification reply is in (its timer is stopped).
    virtual void IdentificationReply() = 0;
    // A reply of the transfer is in.
    virtual void TransferStep() = 0;
    // Every block has gone out or come in: the end byte follows.
    virtual void Complete() = 0;
    // Replies wait while this holds (the user is being asked).
    virtual bool RepliesOnHold() const { return false; }

    // Discards stale input before a transfer; a port that fails shows its reason.
    bool ClearInput();
    // Sends the handshake once the radio had a moment; a port that fails shows its reason.
    void BeginHandshake();
    // Refuses the radio that answered: the end byte, and "The model type is wrong." unless a
    // failure was shown already (returns whether it was shown).
    bool RefuseRadio();
    // The transfer starts with an acknowledge, before the first block.
    void StartTransfer();
    // An acknowledge during the transfer moves on to the next block. False when the
    // reply is no acknowledge, or when that was the last block (Complete has run).
    bool NextBlockAcknowledged();
    // Sends the end byte after the last block and reports that the transfer is complete
    // (done).
    void EndTransfer(const TMessageKey &done);

    // The radio gave no acknowledge to the handshake, or no identification, in time.
    virtual void IdentificationTimedOut();
    // A reply of the transfer did not come in time.
    virtual void ReplyTimedOut() = 0;
    virtual void LineError() = 0;
    // The read dialog closes the port and discards stale input before opening.
    virtual bool ClearsOnOpen() const { return false; }
    // Acts on a complete reply, by step: the handshake's acknowledge here, the
    // identification and the transfer in the session's step hooks.
    void HandleReply();

    void SetStep(TLinkStep step) { m_step = step; }
    // Awaits a reply of this many bytes: the reply handler runs once they are in.
    void Expect(int length)
    {
        m_wantLen = length;
        m_rxLen = 0;
    }
    // The bytes received since the last send.
    const std::array<uint8_t, RxBufSize> &Reply() const { return m_rxBuf; }
    // The radio address of the block in transfer.
    int BlockAddress() const { return m_blockAddr; }
    // The end byte of a complete transfer has gone out.
    bool Finished() const { return m_finished; }
    // A new attempt: nothing has failed and nothing is finished yet.
    void ResetOutcome()
    {
        m_errorShown = false;
        m_failure = TMessage();
        m_finished = false;
    }
    // Keeps later failures quiet without a message (a restart is about to run).
    void HoldFailures() { m_errorShown = true; }
    void AllowFailures()
    {
        m_errorShown = false;
        m_failure = TMessage();
    }

    // Waits for each reply during the transfer.
    QTimer &ReplyTimer() { return m_replyTimer; }
    // Closes the dialog after a failure or a completed read.
    QTimer &CloseTimer() { return m_closeTimer; }

    bool m_closed = false;

private:
    void DataAvailable();

    TLinkStep m_step = TLinkStep::Idle;
    // Length of the awaited reply; the reply handler runs once this many bytes are in.
    int m_wantLen = 0;
    // Bytes stored in m_rxBuf since the last send.
    int m_rxLen = 0;
    // Received bytes. Not cleared between replies; only m_rxLen is reset.
    std::array<uint8_t, RxBufSize> m_rxBuf{};
    // The error latch: the first failure message of a session sets it, and every later
    // failure path stays quiet.
    bool m_errorShown = false;
    TMessage m_failure;
    // Radio address of the block in transfer.
    int m_blockAddr = 0;
    // The end byte of a complete transfer has gone out: the radio holds what it should,
    // or the program all it asked for. A line error from then on (the cable pulled while
    // the success message shows) is no failure of this transfer and is not reported.
    bool m_finished = false;
    // Waits for the handshake acknowledge and for the identification reply.
    QTimer m_identifyTimer;
    QTimer m_replyTimer;
    QTimer m_closeTimer;

    std::unique_ptr<TLinkPort> m_port;
    QString m_portName;
    QString m_openedDevice; // the port's device when it last opened; empty for no device
    bool m_pruneBackups = true;
    int m_drainBound;
    int m_drainPauseMs;
    int m_progress = 0;
    bool m_okEnabled = true;
};
