#pragma once

// Writing one image into several radios at once, as a dealer does with a box of radios
// on a hub of cables: every radio in a write session of its own, with its own backup,
// its own serial number and its own outcome, and a read back when asked.

#include "model/ImageEdit.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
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
    bool Written = false;
    // The failure message the session gave (a port that cannot be opened, a radio that
    // stopped answering, a read back that failed); empty when there was none.
    QString Message;
    // The radio is of the other model and the user chose not to write it.
    bool Declined = false;
    // Addresses that differ after the read back; -1 when nothing was compared.
    qsizetype Differences = -1;
    // Why the backup of this radio's image could not be saved; the write went on.
    QString BackupError;
};

// Runs the radios' sessions side by side, each on a thread of its own, so one radio's
// pauses and waits hold up no other and the window stays responsive. Signals arrive in
// the thread that owns this object. The session state (the image, the model, the modified
// flag) is read when the run starts and never changed.
class TFleetWrite : public QObject
{
    Q_OBJECT

public:
    explicit TFleetWrite(QObject *parent = nullptr);
    // Stops what still runs and waits for it.
    ~TFleetWrite() override;

    // Starts writing the image, meant for the model, into every radio; with verify, each radio is read
    // back after its write and compared. Does nothing while a run goes on.
    void Start(const TImageBytes &image, const TModelInfo &model, const QList<TFleetRadio> &radios,
               bool verify);
    // Ends the sessions still running (nothing more is sent to their radios) and leaves
    // the finished ones as they are.
    void Stop();
    bool Running() const { return m_running > 0; }

    qsizetype Count() const { return m_outcomes.size(); }
    const TFleetOutcome &Outcome(qsizetype radio) const { return m_outcomes.at(radio); }

Q_SIGNALS:
    void StateChanged(int radio, TRadioState state);
    // The position of the current stage (writing or verifying), 0 to ProgressMax.
    void ProgressChanged(int radio, int position);
    // Every radio has an outcome.
    void Finished();

private:
    friend class TRadioWorker;
    // A worker's session asks whether to write a radio of the other model. The question
    // is asked once for the whole run; the answer goes to every radio that asks.
    void Ask(int radio);
    void Answer(int radio, int answer);
    void WorkerDone(int radio, const TFleetOutcome &outcome);
    void SetState(int radio, TRadioState state);

    std::vector<std::unique_ptr<TRadioWorker>> m_workers;
    QList<TFleetOutcome> m_outcomes;
    int m_running = 0;
    int m_answer = 0; // the answer to the question, once given
    bool m_asking = false;
    bool m_stopping = false;
    QList<int> m_waiting; // radios waiting for the answer
};
