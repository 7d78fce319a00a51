#include "FleetWrite.h"

#include "lib/functions/SerialNumber.h"
#include "lib/link/Backups.h"
#include "lib/link/LinkMessages.h"
#include "lib/link/RadioCompare.h"
#include "lib/link/ReadSession.h"
#include "lib/link/WriteSession.h"
#include "lib/model/RadioImage.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// One radio's write, and its read back, on a thread of its own. The sessions are made
// on that thread, so their port and timers live there; what the window needs to know is
// handed to the TFleetWrite's thread through its event loop. The worker owns its image,
// its port name and its sessions; it hands up messages and never makes a text.
//
// The thread is a std::thread that runs the sessions' event loop itself: joining it
// orders everything the worker did before whatever follows, in a way that race checkers
// see too.
class TRadioWorker
{
public:
    TRadioWorker(TFleetWrite *fleet, int radio, const TImageBytes &image, const TMacType *model,
                 const QString &port, bool verify)
        : m_fleet(fleet), m_radio(radio), m_image(image), m_model(model), m_port(port), m_verify(verify)
    {
    }

    // Answers the question this radio's session waits on, if it waits (any thread).
    void GiveAnswer(bool yes)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_answer = yes ? 1 : 0;
        m_answered.notify_all();
    }

    ~TRadioWorker() { wait(); }
    TRadioWorker(const TRadioWorker &) = delete;
    TRadioWorker &operator=(const TRadioWorker &) = delete;

    void start()
    {
        m_thread = std::thread([this] { run(); });
    }
    // Waits until the thread has ended (at once when it never started).
    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    // Ends the radio's session: nothing more is sent, and a question waits no longer.
    void Stop()
    {
        m_stop = true;
        GiveAnswer(false);
    }

private:
    bool isInterruptionRequested() const { return m_stop.load(); }

    void run()
    {
        m_fleet->Entered();
        TFleetOutcome out = Work();
        m_fleet->Left();
        out.BackupFailure = m_backupFailure;
        Hand({TFleetWrite::TNote::DoneNote, TRadioState::Waiting, 0, out});
    }

    TFleetOutcome Work()
    {
        TFleetOutcome out;
        TImageBytes written = m_image;
        {
            TWriteSession write;
            write.UseImage(m_image, m_model);
            write.SetOtherModelQuestion([this](const TMessage &) { return Ask(); });
            Wire(write);
            SetState(TRadioState::Writing);
            out.Written = RunToEnd(write);
            written = write.Image();
            if (!out.Written) {
                out.State = isInterruptionRequested() ? TRadioState::Stopped : TRadioState::Failed;
                out.Failure = write.Failure();
                // A write that ends without a failure and unstopped was declined.
                out.Declined = out.Failure.IsEmpty() && out.State == TRadioState::Failed;
                return out;
            }
        }
        if (!m_verify) {
            out.State = TRadioState::Done;
            return out;
        }
        if (isInterruptionRequested()) {
            out.State = TRadioState::Stopped;
            return out;
        }
        TReadSession read;
        Wire(read);
        SetState(TRadioState::Verifying);
        const TResult<TRadioCheck> check = VerifyRadio(read, written, [&] { return RunToEnd(read); });
        if (!check) {
            out.State = isInterruptionRequested() ? TRadioState::Stopped : TRadioState::Failed;
            out.Failure = check.Error();
            return out;
        }
        out.Differences = check->AddressLines.size();
        out.State = check->Same() ? TRadioState::Done : TRadioState::Failed;
        return out;
    }

    void Hand(TFleetWrite::TNote note)
    {
        note.Radio = m_radio;
        m_fleet->Hand(std::move(note));
    }

    void SetState(TRadioState state) { Hand({TFleetWrite::TNote::StateNote, state, 0, {}}); }

    void Wire(TLinkSession &session)
    {
        session.SetPortName(m_port);
        // The run removed the old backups before it started.
        session.SetPruneBackups(false);
        QObject::connect(&session, &TLinkSession::ProgressChanged, &session, [this](int position) {
            Hand({TFleetWrite::TNote::ProgressNote, TRadioState::Waiting, position, {}});
        });
        QObject::connect(&session, &TLinkSession::BackupFailed, &session,
                         [this](const TMessage &failure) { m_backupFailure = failure; });
    }

    // The question about the other model, asked in the fleet's thread while this radio
    // waits.
    bool Ask()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_answer = -1;
        }
        if (isInterruptionRequested())
            return false;
        Hand({TFleetWrite::TNote::AskNote, TRadioState::Waiting, 0, {}});
        std::unique_lock<std::mutex> lock(m_mutex);
        m_answered.wait(lock, [this] { return m_answer >= 0; });
        return m_answer == 1;
    }

    // Runs the session until it ends or the run is stopped. Returns whether it completed.
    bool RunToEnd(TLinkSession &session)
    {
        return session.RunToEnd([this] { return isInterruptionRequested(); });
    }

    TFleetWrite *const m_fleet;
    const int m_radio;
    const TImageBytes m_image;
    const TMacType *const m_model;
    const QString m_port;
    const bool m_verify;
    TMessage m_backupFailure;
    std::mutex m_mutex;
    std::condition_variable m_answered;
    int m_answer = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TFleetWrite::TFleetWrite(QObject *parent) : QObject(parent) {}

TFleetWrite::~TFleetWrite()
{
    // Nobody is told any more: the owner is going.
    blockSignals(true);
    Stop();
    for (auto &w : m_workers)
        w->wait();
}

void TFleetWrite::SetMostAtOnce(int radios)
{
    m_mostAtOnce = std::max(1, radios);
}

void TFleetWrite::Start(const TImageBytes &source, const TModelInfo &model, const QList<TFleetRadio> &radios,
                        bool verify)
{
    if (Running())
        return;
    for (auto &w : m_workers)
        w->wait();
    m_workers.clear();
    m_outcomes = QList<TFleetOutcome>(radios.size());
    m_answer = -1;
    m_asking = false;
    m_stopping = false;
    m_waiting.clear();
    m_next = 0;
    m_active = 0;
    m_inSession = 0;
    m_mostSeen = 0;
    {
        // What the workers of the last run handed up and nobody took is of no concern now.
        const std::lock_guard<std::mutex> lock(m_notesMutex);
        m_notes.clear();
    }
    // Once for the whole run, before any radio keeps a backup.
    PruneBackups();
    for (int i = 0; i < radios.size(); ++i) {
        // Each radio gets its own copy: the model/band block as a single write sends it,
        // and its serial number.
        TImageBytes image = source;
        WriteModelBand(image, model);
        if (!radios.at(i).Serial.isEmpty())
            WriteSerialNumber(image, radios.at(i).Serial);
        m_workers.push_back(
            std::make_unique<TRadioWorker>(this, i, image, model.CurMacType, radios.at(i).Port, verify));
    }
    m_running = int(radios.size());
    if (m_running == 0) {
        Q_EMIT Finished();
        return;
    }
    StartWaiting();
}

void TFleetWrite::StartWaiting()
{
    while (!m_stopping && m_active < m_mostAtOnce && m_next < int(m_workers.size())) {
        ++m_active;
        m_workers[size_t(m_next++)]->start();
    }
}

void TFleetWrite::Stop()
{
    m_stopping = true;
    for (int i = 0; i < m_next; ++i)
        m_workers[size_t(i)]->Stop();
    // The radios still waiting for a place are not started at all.
    const int unstarted = int(m_workers.size()) - m_next;
    if (unstarted <= 0)
        return;
    for (int i = m_next; i < int(m_workers.size()); ++i) {
        m_outcomes[i].State = TRadioState::Stopped;
        Q_EMIT StateChanged(i, TRadioState::Stopped);
    }
    m_next = int(m_workers.size());
    m_running -= unstarted;
    if (m_running == 0)
        Q_EMIT Finished();
}

void TFleetWrite::Entered()
{
    const int now = ++m_inSession;
    int seen = m_mostSeen.load();
    while (now > seen && !m_mostSeen.compare_exchange_weak(seen, now)) {
    }
}

void TFleetWrite::Left()
{
    --m_inSession;
}

void TFleetWrite::Hand(TNote note)
{
    bool first = false;
    {
        const std::lock_guard<std::mutex> lock(m_notesMutex);
        first = m_notes.empty();
        m_notes.push_back(std::move(note));
    }
    // One call takes every note handed up until it runs.
    if (first)
        QMetaObject::invokeMethod(this, "TakeNotes", Qt::QueuedConnection);
}

void TFleetWrite::TakeNotes()
{
    // One note at a time: the question opens a window of its own, whose event loop may
    // take the notes that follow it, and they are taken in order all the same.
    while (true) {
        TNote note;
        {
            const std::lock_guard<std::mutex> lock(m_notesMutex);
            if (m_notes.empty())
                return;
            note = std::move(m_notes.front());
            m_notes.pop_front();
        }
        switch (note.What) {
        case TNote::StateNote:
            SetState(note.Radio, note.State);
            break;
        case TNote::ProgressNote:
            Q_EMIT ProgressChanged(note.Radio, note.Position);
            break;
        case TNote::AskNote:
            Ask(note.Radio);
            break;
        case TNote::DoneNote:
            WorkerDone(note.Radio, note.Outcome);
            break;
        }
    }
}

void TFleetWrite::Ask(int radio)
{
    if (m_stopping) {
        Answer(radio, false);
        return;
    }
    if (m_answer >= 0) {
        Answer(radio, m_answer == 1);
        return;
    }
    m_waiting.append(radio);
    if (m_asking)
        return;
    m_asking = true;
    const bool yes = m_question && m_question(TMessage(LinkText::OtherModel));
    m_answer = yes ? 1 : 0;
    m_asking = false;
    for (int r : std::exchange(m_waiting, {}))
        Answer(r, yes && !m_stopping);
}

void TFleetWrite::Answer(int radio, bool yes)
{
    if (radio >= 0 && size_t(radio) < m_workers.size())
        m_workers[size_t(radio)]->GiveAnswer(yes);
}

void TFleetWrite::SetState(int radio, TRadioState state)
{
    if (radio < 0 || radio >= m_outcomes.size())
        return;
    m_outcomes[radio].State = state;
    Q_EMIT StateChanged(radio, state);
}

void TFleetWrite::WorkerDone(int radio, const TFleetOutcome &outcome)
{
    if (radio < 0 || radio >= m_outcomes.size())
        return;
    m_outcomes[radio] = outcome;
    --m_active;
    --m_running;
    Q_EMIT StateChanged(radio, outcome.State);
    StartWaiting();
    if (m_running == 0)
        Q_EMIT Finished();
}
