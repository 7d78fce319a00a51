#pragma once

// Writing one image into several radios at once, as a dealer does with a box of radios
// on a hub of cables: every radio in a write session of its own, with its own backup,
// its own serial number and its own outcome, and a read back when asked. The desktop
// program's "Write to Several Radios" and the command-line tool's write with several
// ports both run it.

#include "lib/lang/Message.h"
#include "lib/model/ImageEdit.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TMacType;
class TRadioWorker;

enum class TRadioState { Waiting, Writing, Verifying, Done, Failed, Stopped };

// One radio of the run: its port, and the serial number it gets (empty: the image's own).
struct TFleetRadio
{
    QString Port;
    QString Serial;
};

// What became of one radio.
struct TFleetOutcome
{
    TRadioState State = TRadioState::Waiting;
    // The whole image went into the radio.
    bool Written = false;
    // The radio is of the other model and the answer was not to write it.
    bool Declined = false;
    // Why the radio failed: the failure its write or read-back session reported (a port
    // that cannot be opened, a radio that stopped answering), or "The radio could not be
    // read back."; empty when there was none, or the radio was declined or differs.
    TMessage Failure;
    // Addresses that differ after the read back; -1 when nothing was compared.
    qsizetype Differences = -1;
    // Why the backup of this radio's image could not be saved; the write went on.
    TMessage BackupFailure;

    // The write finished, and the read back asked for after it did not.
    bool ReadBackFailed() const { return Written && Differences < 0 && State == TRadioState::Failed; }
};

// Runs the radios' sessions side by side, each on a thread of its own, so one radio's
// pauses and waits hold up no other and the window stays responsive; at most
// MostAtOnce() radios are in session at one time, and the others wait for a place.
// Signals arrive in the thread that owns this object, and the question about a radio of
// the other model is asked there. The image is given when the run starts; the workers
// share nothing that changes, and hand up messages, never texts.
class TFleetWrite : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultAtOnce = 8;

    explicit TFleetWrite(QObject *parent = nullptr);
    // Stops what still runs and waits for it.
    ~TFleetWrite() override;

    // How many radios are in session at one time, at least 1. Takes effect at the next
    // start.
    void SetMostAtOnce(int radios);
    int MostAtOnce() const { return m_mostAtOnce; }

    // Asked, in this object's thread, whether to write radios of the other model of the
    // same size; true writes them. It is asked once a run, the first time such a radio
    // answers, and the answer holds for every radio of the run. Without it no such radio
    // is written.
    using TQuestion = std::function<bool(const TMessage &question)>;
    void SetOtherModelQuestion(TQuestion ask) { m_question = std::move(ask); }

    // Starts writing the image, meant for the model, into every radio; with verify, each
    // radio is read back after its write and compared. Old backups are removed once,
    // before the first radio starts. Does nothing while a run goes on.
    void Start(const TImageBytes &image, const TModelInfo &model, const QList<TFleetRadio> &radios,
               bool verify);
    // Ends the sessions still running (nothing more is sent to their radios), leaves the
    // finished ones as they are and starts no more.
    void Stop();
    bool Running() const { return m_running > 0; }

    qsizetype Count() const { return m_outcomes.size(); }
    const TFleetOutcome &Outcome(qsizetype radio) const { return m_outcomes.at(radio); }
    // The most radios that were in session at one time during the last run, as the radios'
    // threads counted themselves.
    int MostSeenAtOnce() const { return m_mostSeen.load(); }

Q_SIGNALS:
    void StateChanged(int radio, TRadioState state);
    // The position of the current stage (writing or verifying), 0 to ProgressMax.
    void ProgressChanged(int radio, int position);
    // Every radio has an outcome.
    void Finished();

private Q_SLOTS:
    // Takes what the workers handed up, in order.
    void TakeNotes();

private:
    friend class TRadioWorker;
    // What a worker hands up to this object's thread: its state, its progress, the
    // question, its outcome. Workers hand notes through a queue of this object's own
    // rather than posting calls, so that nothing of a worker's is touched by two threads
    // without a lock between them.
    struct TNote
    {
        enum Kind { StateNote, ProgressNote, AskNote, DoneNote } What = StateNote;
        TRadioState State = TRadioState::Waiting;
        int Position = 0;
        TFleetOutcome Outcome;
        int Radio = -1;
    };
    // Queues a note and has this object's thread take it (any thread).
    void Hand(TNote note);
    // A worker's session asks whether to write a radio of the other model. The question
    // is asked once for the whole run; the answer goes to every radio that asks.
    void Ask(int radio);
    void Answer(int radio, bool yes);
    void WorkerDone(int radio, const TFleetOutcome &outcome);
    void SetState(int radio, TRadioState state);
    // Starts waiting radios while there is room.
    void StartWaiting();
    // A worker enters or leaves its sessions (any thread).
    void Entered();
    void Left();

    std::vector<std::unique_ptr<TRadioWorker>> m_workers;
    QList<TFleetOutcome> m_outcomes;
    TQuestion m_question;
    int m_mostAtOnce = DefaultAtOnce;
    int m_next = 0;    // the next radio to start
    int m_active = 0;  // radios started and not yet done
    int m_running = 0; // radios without an outcome
    int m_answer = -1; // the answer to the question once given: 0 no, 1 yes
    bool m_asking = false;
    bool m_stopping = false;
    QList<int> m_waiting; // radios waiting for the answer
    std::mutex m_notesMutex;
    std::deque<TNote> m_notes;
    std::atomic<int> m_inSession{0};
    std::atomic<int> m_mostSeen{0};
};
