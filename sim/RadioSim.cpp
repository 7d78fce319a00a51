/*
 * Simulates a radio that speaks a programming protocol over a pseudo-terminal. Bytes read from the
 * master side are stamped with due times in the rx queue, so each one is handed to the protocol
 * state machine only when a real line of the set speed would have delivered it. Replies pass
 * through the tx queue the same way and are written once due. The serving loop in Run sleeps in
 * pselect until the next due time, terminal input, or a byte on the wake pipe. The memory image,
 * the received log and the counters are shared with other threads under the mutex; all the other
 * state belongs to the serving thread.
 */
#include "RadioSim.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint8_t Ack = 0x06;
constexpr uint8_t Identify = 0x02;
constexpr uint8_t ReadCommand = 0x52;
constexpr uint8_t WriteCommand = 0x57;
constexpr uint8_t EndByte = 0x45;
constexpr uint8_t StrayByte = 0x00;
constexpr char Handshake[] = "PROGRAM";
constexpr int HandshakeLength = 7;
constexpr int GarbageLength = 100;
// The block number of a hang-up just after the end byte: the cable pulled once the
// transfer is complete.
constexpr int AfterEndBlock = 46;
// A re-plugged cable: the new terminal appears this long after the hang-up.
constexpr auto ReplugDelay = std::chrono::milliseconds(100);
// A session the program abandoned without the end byte ends after this much silence.
constexpr auto SessionSilence = std::chrono::seconds(30);
// Pieces of a split reply are this far apart, on top of the line's own pace.
constexpr auto SplitGap = std::chrono::milliseconds(3);

// One row of the fault table: the name used on the command line, whether "@N" is accepted, the
// block used when it is not given, and the help line.
struct FaultName
{
    TRadioSim::FaultKind kind;
    const char *name;
    bool takesBlock;
    int defaultBlock;
    const char *help;
};

// Read by ParseFault to turn names into faults and by FaultHelp to list them, so a fault added
// here appears in both.
const FaultName faultNames[] = {
    {TRadioSim::FaultKind::NoHandshakeAck, "no-handshake-ack", false, 0, "\"PROGRAM\" is not acknowledged"},
    {TRadioSim::FaultKind::NoIdent, "no-ident", false, 0, "the identification request is not answered"},
    {TRadioSim::FaultKind::UnknownModel, "unknown-model", false, 0, "the radio reports the model code 0000"},
    {TRadioSim::FaultKind::NoAck, "no-ack", true, 0, "no acknowledge for block N"},
    {TRadioSim::FaultKind::StrayHandshakeAck, "stray-handshake-ack", false, 0,
     "a stray byte ahead of the handshake acknowledge"},
    {TRadioSim::FaultKind::StrayAck, "stray-ack", true, -1,
     "a stray byte ahead of the acknowledge for block N (without @N: of the transfer start)"},
    {TRadioSim::FaultKind::Split, "split", false, 0, "every reply comes in pieces"},
    {TRadioSim::FaultKind::Garbage, "garbage", true, 0,
     "100 bytes of noise in place of the data reply for block N"},
    {TRadioSim::FaultKind::Hangup, "hangup", true, 0,
     "the line goes dead at block N (the cable pulled); N 46: just after the end byte"},
};

} // namespace

// Serving-thread state plus the part shared under mutex.
struct TRadioSim::Private
{
    enum class State { Idle, WaitIdent, WaitStart, Transfer };
    // A byte on the simulated line together with the moment it counts as having arrived or left.
    struct Timed
    {
        uint8_t byte;
        Clock::time_point due;
    };

    // Settings.
    QByteArray modelCode = "6105";
    // Zero turns pacing off, and every queued byte is due at once.
    Clock::duration byteTime{0};
    QList<Fault> faults;
    // -1 lets faults act in every session; otherwise FaultOn compares it with sessionIndex.
    int faultSessions = -1;
    QString link;

    // The terminal.
    int master = -1;
    int slave = -1; // held open so that the terminal lives between the program's sessions
    // Read end [0] is watched by pselect; RequestStop writes to end [1] to cut a sleep short.
    int wake[2] = {-1, -1};
    QString path;
    // Set by HangUp; Run opens a new terminal once reopenAt has passed.
    bool reopenPending = false;
    Clock::time_point reopenAt;

    // The line in both directions, paced to deadlines.
    std::deque<Timed> rx;
    // Replies waiting to be written to the master, in order of their due times.
    std::deque<Timed> tx;
    // Due times of the last byte queued in each direction; the next byte is spaced one byteTime
    // after it.
    Clock::time_point rxLast;
    Clock::time_point txLast;

    // The radio's side of the protocol.
    State state = State::Idle;
    // Number of "PROGRAM" characters matched so far while Idle.
    int handshakePos = 0;
    // The read or write command being collected, starting with its command byte; empty between
    // commands.
    QByteArray frame;
    // -2 means no read reply is waiting for an acknowledge.
    int pendingReadAck = -2; // the block whose data reply awaits the program's acknowledge
    // Set by any stored write command, so that EndSession reports the memory only after a write.
    bool wrote = false;
    // Raised by each handshake; FaultOn uses it to limit faults to the first sessions.
    int sessionIndex = 0;
    // Updated on every processed byte; Run ends a session after SessionSilence with no bytes.
    Clock::time_point lastActivity;

    // Shared with other threads.
    mutable std::mutex mutex;
    QByteArray memory = QByteArray(MemorySize, char(0xFF));
    QByteArray received;
    int sessionsEnded = 0;
    int hangups = 0;
    std::atomic<bool> stopRequested{false};
    std::thread thread;

    TRadioSim *q = nullptr;

    bool OpenTerminal(QString *error);
    void CloseTerminal();
    bool UpdateLink(QString *error);
    // The default -3 means "at any block", used for faults that take none.
    bool FaultOn(FaultKind kind, int block = -3) const;
    void Queue(const QByteArray &bytes);
    void Process(uint8_t b);
    void MatchHandshake(uint8_t b);
    void RestartHandshake();
    void BeginSession();
    void EndSession(bool withEndByte);
    void AckBlock(int block);
    void HangUp(bool endSession = true);
    void WriteDue(Clock::time_point now);
    void ReadAvailable(Clock::time_point now);
};

// Splits at the first '@'. For example, "no-ack@5" gives NoAck at block 5, and "stray-ack" alone
// keeps its default -1. "split@3" fails because split takes no block, and "garbage@46" fails
// because only hangup accepts 46.
bool TRadioSim::ParseFault(const QString &text, Fault *fault, QString *error)
{
    const int at = text.indexOf(u'@');
    const QString name = at < 0 ? text : text.left(at);
    for (const FaultName &f : faultNames) {
        if (name != QLatin1String(f.name))
            continue;
        Fault parsed{f.kind, f.defaultBlock};
        if (at >= 0) {
            bool ok = false;
            const int block = text.mid(at + 1).toInt(&ok, 10);
            // Hangup alone may use AfterEndBlock; every other fault stops at 45.
            const int last = f.kind == TRadioSim::FaultKind::Hangup ? AfterEndBlock : AfterEndBlock - 1;
            // An empty or non-numeric N, such as "no-ack@", leaves ok false and is rejected.
            if (!f.takesBlock || !ok || block < 0 || block > last) {
                if (error)
                    *error = f.takesBlock ? QStringLiteral("%1: the block must be a number from 0 to %2")
                                                .arg(text)
                                                .arg(last)
                                          : QStringLiteral("%1: this fault takes no block").arg(text);
                return false;
            }
            parsed.block = block;
        }
        *fault = parsed;
        return true;
    }
    if (error)
        *error = QStringLiteral("%1: no such fault").arg(text);
    return false;
}

QString TRadioSim::FaultHelp()
{
    QString out;
    for (const FaultName &f : faultNames) {
        // Names that take a block are shown with "[@N]" and padded to 23 columns, so the help
        // texts line up.
        const QString name = QLatin1String(f.name) + (f.takesBlock ? QStringLiteral("[@N]") : QString());
        out += QStringLiteral("  %1  %2\n").arg(name.leftJustified(23), QLatin1String(f.help));
    }
    out += QStringLiteral(
        "N counts the blocks from 0 (radio address 8 x N, up to 45, 46 for hangup); it is 0 when not "
        "given.\n");
    return out;
}

TRadioSim::TRadioSim() : d(std::make_unique<Private>())
{
    d->q = this;
    // Both pipe ends are non-blocking: RequestStop's write never waits, and Run's drain loop stops
    // once the pipe is empty.
    if (::pipe(d->wake) == 0) {
        ::fcntl(d->wake[0], F_SETFL, O_NONBLOCK);
        ::fcntl(d->wake[1], F_SETFL, O_NONBLOCK);
    }
}

TRadioSim::~TRadioSim()
{
    // The serving thread must be joined before the terminal it reads is closed.
    Stop();
    d->CloseTerminal();
    if (!d->link.isEmpty()) {
        // Only our own link goes; another radio may have taken the name since.
        if (QFile::symLinkTarget(d->link) == d->path || d->path.isEmpty())
            QFile::remove(d->link);
    }
    for (int fd : d->wake)
        if (fd >= 0)
            ::close(fd);
}

void TRadioSim::SetMemory(const QByteArray &memory)
{
    std::lock_guard lock(d->mutex);
    // Cuts the image to MemorySize and pads a short one with 0xFF. An empty array therefore gives
    // an erased radio.
    d->memory = memory.left(MemorySize);
    if (d->memory.size() < MemorySize)
        d->memory.append(QByteArray(MemorySize - d->memory.size(), char(0xFF)));
}

QByteArray TRadioSim::Memory() const
{
    std::lock_guard lock(d->mutex);
    return d->memory;
}

void TRadioSim::SetModelCode(const QByteArray &code)
{
    // Cuts to four characters and pads with spaces, so "61" becomes "61  ".
    d->modelCode = code.left(4).leftJustified(4, ' ');
}

void TRadioSim::SetBaud(int baud)
{
    using namespace std::chrono;
    // Eleven bits per byte. At 2400 baud this is 11,000,000,000 / 2400 = 4,583,333 ns, about 4.6
    // ms per byte.
    d->byteTime =
        baud > 0 ? duration_cast<Clock::duration>(nanoseconds(11'000'000'000LL / baud)) : Clock::duration(0);
}

void TRadioSim::AddFault(const Fault &fault)
{
    d->faults.append(fault);
}

void TRadioSim::SetFaultSessions(int sessions)
{
    d->faultSessions = sessions;
}

bool TRadioSim::Open(QString *error)
{
    return d->OpenTerminal(error);
}

QString TRadioSim::TerminalPath() const
{
    return d->path;
}

bool TRadioSim::SetLink(const QString &path, QString *error)
{
    d->link = path;
    return d->UpdateLink(error);
}

QByteArray TRadioSim::Received() const
{
    std::lock_guard lock(d->mutex);
    return d->received;
}

void TRadioSim::ClearReceived()
{
    std::lock_guard lock(d->mutex);
    d->received.clear();
}

int TRadioSim::SessionsEnded() const
{
    std::lock_guard lock(d->mutex);
    return d->sessionsEnded;
}

int TRadioSim::Hangups() const
{
    std::lock_guard lock(d->mutex);
    return d->hangups;
}

void TRadioSim::Start()
{
    d->stopRequested = false;
    // Run gets no error string on this thread, so a failure just ends the thread.
    d->thread = std::thread([this] { Run(false, nullptr); });
}

void TRadioSim::RequestStop()
{
    // Only an atomic store and a single write, which is what lets the signal handler in main call
    // this.
    d->stopRequested = true;
    if (d->wake[1] >= 0) {
        const char b = 1;
        [[maybe_unused]] ssize_t n = ::write(d->wake[1], &b, 1);
    }
}

void TRadioSim::Stop()
{
    RequestStop();
    if (d->thread.joinable())
        d->thread.join();
}

bool TRadioSim::Run(bool once, QString *error)
{
    // A terminal already opened by Open is kept; the same holds during a pending reopen after a
    // hang-up.
    if (d->master < 0 && !d->reopenPending && !d->OpenTerminal(error))
        return false;
    // Starts the silence timer from now rather than from an old value.
    d->lastActivity = Clock::now();
    while (!d->stopRequested) {
        Clock::time_point now = Clock::now();
        // The replug half of a hang-up: a new terminal, the link pointed at it, and the caller
        // told its path.
        if (d->master < 0 && d->reopenPending && now >= d->reopenAt) {
            d->reopenPending = false;
            if (!d->OpenTerminal(error) || !d->UpdateLink(error))
                return false;
            if (OnNewTerminal)
                OnNewTerminal(d->path);
        }
        // Only bytes whose due time has come are processed, which paces the program's input to the
        // line speed.
        while (!d->rx.empty() && d->rx.front().due <= now) {
            const uint8_t b = d->rx.front().byte;
            d->rx.pop_front();
            d->Process(b);
        }
        d->WriteDue(now);
        // Ends a session the program abandoned without the end byte, so the next handshake starts
        // cleanly.
        if (d->state != Private::State::Idle && now - d->lastActivity > SessionSilence)
            d->EndSession(false);
        // With once, the loop leaves only after the last acknowledge has gone out, so the program
        // is not cut off mid-reply.
        if (once && SessionsEnded() > 0 && d->tx.empty())
            break;

        // Sleep until the next byte is due, something arrives or a stop is asked for.
        Clock::time_point next = now + std::chrono::seconds(1);
        if (!d->rx.empty())
            next = std::min(next, d->rx.front().due);
        if (!d->tx.empty())
            next = std::min(next, d->tx.front().due);
        if (d->reopenPending)
            next = std::min(next, d->reopenAt);
        const auto wait = std::max(Clock::duration(0), next - now);
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
        timespec timeout{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
        // pselect rather than poll: it sleeps to the nanosecond, and every Unix has it.
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(d->wake[0], &readable);
        int highest = d->wake[0];
        if (d->master >= 0) {
            FD_SET(d->master, &readable);
            highest = std::max(highest, d->master);
        }
        if (::pselect(highest + 1, &readable, nullptr, nullptr, &timeout, nullptr) < 0) {
            // A signal interrupted the wait; the loop goes round again and sees stopRequested if
            // the handler set it.
            if (errno == EINTR)
                continue;
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        // Drains every wake byte, so later waits are not woken by stale ones.
        if (FD_ISSET(d->wake[0], &readable)) {
            char buf[64];
            while (::read(d->wake[0], buf, sizeof buf) > 0) {
            }
        }
        if (d->master >= 0 && FD_ISSET(d->master, &readable))
            d->ReadAvailable(Clock::now());
    }
    return true;
}

bool TRadioSim::Private::OpenTerminal(QString *error)
{
    // Reports errno from the call that just failed and closes whatever was already opened.
    const auto fail = [&](const char *what) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QLatin1String(what),
                                                  QString::fromLocal8Bit(std::strerror(errno)));
        CloseTerminal();
        return false;
    };
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return fail("Cannot create a pseudo-terminal");
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return fail("Cannot unlock the pseudo-terminal");
    const char *name = ::ptsname(master);
    if (!name)
        return fail("Cannot name the pseudo-terminal");
    path = QString::fromLocal8Bit(name);
    // Opening the slave here keeps the terminal alive while the program has it closed.
    slave = ::open(name, O_RDWR | O_NOCTTY);
    if (slave < 0)
        return fail("Cannot open the pseudo-terminal");
    // A raw line: no echo, no line editing, no translation of bytes.
    termios tio{};
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // A new terminal starts with empty queues and pacing clocks reset to now.
    rx.clear();
    tx.clear();
    rxLast = txLast = Clock::now();
    return true;
}

void TRadioSim::Private::CloseTerminal()
{
    if (master >= 0)
        ::close(master);
    if (slave >= 0)
        ::close(slave);
    master = slave = -1;
}

bool TRadioSim::Private::UpdateLink(QString *error)
{
    if (link.isEmpty())
        return true;
    // Replace the link in one step, so the program never finds it missing.
    const QByteArray target = path.toLocal8Bit();
    const QByteArray name = QFile::encodeName(link);
    // The link is first made under name + ".new" and then renamed over the old one; a leftover
    // ".new" is removed first so symlink does not fail on it.
    const QByteArray temp = name + ".new";
    ::unlink(temp.constData());
    if (::symlink(target.constData(), temp.constData()) != 0 ||
        ::rename(temp.constData(), name.constData()) != 0) {
        if (error)
            *error = QStringLiteral("Cannot link %1 to %2: %3")
                         .arg(link, path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

bool TRadioSim::Private::FaultOn(FaultKind kind, int block) const
{
    // sessionIndex counts from 1 at the first handshake, so a value of 2 limits faults to sessions
    // 1 and 2.
    if (faultSessions >= 0 && sessionIndex > faultSessions)
        return false;
    for (const Fault &f : faults)
        if (f.kind == kind && (block == -3 || f.block == block))
            return true;
    return false;
}

void TRadioSim::Private::Queue(const QByteArray &bytes)
{
    const Clock::time_point now = Clock::now();
    const bool split = FaultOn(FaultKind::Split);
    int piece = 0;
    int pieceSize = 1;
    for (int i = 0; i < bytes.size(); ++i) {
        // Each byte starts when the line is free, at now or after the previous byte, whichever is
        // later.
        Clock::time_point start = std::max(now, txLast);
        // With Split, the pieces grow 1, 2, 3, 3, …, each after a SplitGap. A 12-byte read reply
        // goes out as 1, 2, 3, 3 and 3 bytes.
        if (split && i > 0 && piece == pieceSize) {
            start += SplitGap;
            piece = 0;
            pieceSize = std::min(pieceSize + 1, 3);
        }
        ++piece;
        txLast = start + byteTime;
        tx.push_back({uint8_t(bytes[i]), txLast});
    }
}

void TRadioSim::Private::WriteDue(Clock::time_point now)
{
    if (master < 0 || tx.empty())
        return;
    QByteArray out;
    // Collects the due bytes from the front of the queue; tx is in due order, so the first byte
    // not yet due ends the run.
    for (const Timed &t : tx) {
        if (t.due > now)
            break;
        out.append(char(t.byte));
    }
    if (out.isEmpty())
        return;
    const ssize_t n = ::write(master, out.constData(), size_t(out.size()));
    // Drops only what write accepted. If it returned -1, nothing is dropped and the bytes are
    // tried again on the next pass.
    for (ssize_t i = 0; i < n; ++i)
        tx.pop_front();
}

void TRadioSim::Private::ReadAvailable(Clock::time_point now)
{
    char buf[4096];
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) {
        // Nothing there although the terminal woke us: do not spin on it.
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return;
    }
    for (ssize_t i = 0; i < n; ++i) {
        // Each byte from one read is spaced one byteTime apart, as if it had come over the line
        // one after another.
        rxLast = std::max(now, rxLast) + byteTime;
        rx.push_back({uint8_t(buf[i]), rxLast});
    }
}

void TRadioSim::Private::Process(uint8_t b)
{
    {
        std::lock_guard lock(mutex);
        // Every byte is logged, in every state and under every fault.
        received.append(char(b));
    }
    lastActivity = Clock::now();
    switch (state) {
    case State::Idle:
        MatchHandshake(b);
        return;
    case State::WaitIdent:
        if (b == Identify) {
            // The state moves on even under NoIdent, so a later acknowledge still starts the
            // transfer.
            state = State::WaitStart;
            if (FaultOn(FaultKind::NoIdent))
                return;
            // A 16-byte reply: the Identify byte, the four-character code, then eleven zero bytes.
            QByteArray reply(16, '\0');
            reply[0] = char(Identify);
            const QByteArray code = FaultOn(FaultKind::UnknownModel) ? QByteArray("0000") : modelCode;
            reply.replace(1, 4, code);
            Queue(reply);
        } else if (b == uint8_t(Handshake[0])) {
            RestartHandshake();
        }
        return;
    case State::WaitStart:
        if (b == Ack) {
            state = State::Transfer;
            // -1 is the block that StrayAck and NoAck use for the transfer start.
            AckBlock(-1);
        } else if (b == uint8_t(Handshake[0])) {
            RestartHandshake();
        }
        return;
    case State::Transfer:
        break;
    }

    if (frame.isEmpty()) {
        if (b == ReadCommand || b == WriteCommand) {
            frame.append(char(b));
        } else if (b == Ack && pendingReadAck > -2) {
            const int block = pendingReadAck;
            pendingReadAck = -2;
            AckBlock(block);
        } else if (b == EndByte) {
            EndSession(true);
            // Block 46 is a hang-up just after the end byte; EndSession has already counted the
            // session, so HangUp must not end it again.
            if (FaultOn(FaultKind::Hangup, AfterEndBlock))
                HangUp(false);
        } else if (b == uint8_t(Handshake[0])) {
            RestartHandshake();
        }
        return;
    }
    frame.append(char(b));
    const uint8_t command = uint8_t(frame[0]);
    // A read is four bytes: command, address high, address low, and a fourth byte that the reply
    // does not use. For address 0x0010 the block is 16 / 8 = 2.
    if (command == ReadCommand && frame.size() == 4) {
        const int address = (uint8_t(frame[1]) << 8) | uint8_t(frame[2]);
        const int block = address / 8;
        frame.clear();
        if (FaultOn(FaultKind::Hangup, block)) {
            HangUp();
            return;
        }
        // Set even for garbage, so the program's acknowledge of the noise is still answered.
        pendingReadAck = block;
        if (FaultOn(FaultKind::Garbage, block)) {
            QByteArray noise;
            for (int i = 0; i < GarbageLength; ++i)
                noise.append(char((i * 37 + 11) & 0xFF));
            Queue(noise);
            return;
        }
        // The reply has the form of a write command: 'W', the address, the length 8, then eight
        // memory bytes, with 0xFF past MemorySize.
        QByteArray reply;
        reply.append(char(WriteCommand));
        reply.append(char(address >> 8));
        reply.append(char(address & 0xFF));
        reply.append(char(8));
        {
            std::lock_guard lock(mutex);
            for (int i = 0; i < 8; ++i)
                reply.append(address + i < MemorySize ? memory[address + i] : char(0xFF));
        }
        Queue(reply);
    } else if (command == WriteCommand && frame.size() == 12) {
        const int address = (uint8_t(frame[1]) << 8) | uint8_t(frame[2]);
        const int block = address / 8;
        const QByteArray data = frame.mid(4, 8);
        frame.clear();
        if (FaultOn(FaultKind::Hangup, block)) {
            HangUp();
            return;
        }
        {
            std::lock_guard lock(mutex);
            for (int i = 0; i < 8 && address + i < MemorySize; ++i)
                memory[address + i] = data[i];
        }
        wrote = true;
        AckBlock(block);
    }
}

void TRadioSim::Private::MatchHandshake(uint8_t b)
{
    // After a mismatch, the position drops back to 1 on a 'P', which is the only place 'P' occurs
    // in "PROGRAM", and to 0 otherwise.
    if (b == uint8_t(Handshake[handshakePos])) {
        if (++handshakePos < HandshakeLength)
            return;
        handshakePos = 0;
        BeginSession();
        state = State::WaitIdent;
        if (FaultOn(FaultKind::NoHandshakeAck))
            return;
        if (FaultOn(FaultKind::StrayHandshakeAck))
            Queue(QByteArray(1, char(StrayByte)));
        Queue(QByteArray(1, char(Ack)));
        return;
    }
    handshakePos = b == uint8_t(Handshake[0]) ? 1 : 0;
}

void TRadioSim::Private::RestartHandshake()
{
    EndSession(false);
    // The 'P' that triggered the restart counts as already matched.
    handshakePos = 1;
}

void TRadioSim::Private::BeginSession()
{
    ++sessionIndex;
    wrote = false;
    frame.clear();
    pendingReadAck = -2;
}

void TRadioSim::Private::EndSession(bool withEndByte)
{
    state = State::Idle;
    handshakePos = 0;
    frame.clear();
    pendingReadAck = -2;
    // The memory is reported only for a session closed by the end byte after at least one write.
    // The copy is taken under the lock, and the callback runs outside it.
    const bool saved = withEndByte && wrote;
    wrote = false;
    QByteArray copy;
    {
        std::lock_guard lock(mutex);
        ++sessionsEnded;
        copy = memory;
    }
    if (saved && q->OnWritten)
        q->OnWritten(copy);
}

void TRadioSim::Private::AckBlock(int block)
{
    if (FaultOn(FaultKind::NoAck, block))
        return;
    if (FaultOn(FaultKind::StrayAck, block))
        Queue(QByteArray(1, char(StrayByte)));
    Queue(QByteArray(1, char(Ack)));
}

void TRadioSim::Private::HangUp(bool endSession)
{
    // The slave is closed as well, so the program's side of the line goes dead as with a pulled
    // cable. Queued bytes in both directions are lost.
    CloseTerminal();
    rx.clear();
    tx.clear();
    {
        std::lock_guard lock(mutex);
        ++hangups;
    }
    if (endSession)
        EndSession(false);
    // The cable goes back in a moment later, on a new terminal.
    reopenPending = true;
    reopenAt = Clock::now() + ReplugDelay;
}
