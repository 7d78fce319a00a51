#include "FleetWrite.h"

#include "functions/SerialNumber.h"
#include "lang/Language.h"
#include "link/RadioCompare.h"
#include "link/ReadSession.h"
#include "link/WriteSession.h"
#include "model/RadioImage.h"

#include <QThread>

#include <condition_variable>
#include <mutex>

// One radio's write, and its read back, on a thread of its own. The sessions are made
// on that thread, so their port and timers live there; what the window needs to know is
// handed to the TFleetWrite's thread through its event loop.
class TRadioWorker : public QThread
{
public:
    TRadioWorker(TFleetWrite *fleet, int radio, const TImageBytes &image, const TMacType *model,
                 const QString &port, bool verify)
        : m_fleet(fleet), m_radio(radio), m_image(image), m_model(model), m_port(port), m_verify(verify)
    {
    }

    // Answers the question this radio's session waits on, if it waits (any thread).
    void GiveAnswer(int answer)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_answer = answer;
        m_answered.notify_all();
    }

    // Ends the radio's session: nothing more is sent, and a question waits no longer.
    void Stop()
    {
        requestInterruption();
        GiveAnswer(MsgNo);
    }

protected:
    void run() override
    {
        TFleetOutcome out;
        TImageBytes written = m_image;
        {
            TWriteSession write;
            write.UseImage(m_image, m_model);
            Wire(write);
            SetState(TRadioState::Writing);
            out.Written = RunToEnd(write);
            written = write.Image();
            if (!out.Written) {
                out.State = isInterruptionRequested() ? TRadioState::Stopped : TRadioState::Failed;
                if (write.FailureReported())
                    out.Message = m_lastMessage;
                else
                    out.Declined = out.State == TRadioState::Failed;
                Done(out);
                return;
            }
        }
        if (m_verify && !isInterruptionRequested()) {
            TReadSession read;
            read.SetBeyondRadio(written);
            Wire(read);
            SetState(TRadioState::Verifying);
            if (!RunToEnd(read)) {
                out.State = isInterruptionRequested() ? TRadioState::Stopped : TRadioState::Failed;
                out.Message = m_lastMessage;
                Done(out);
                return;
            }
            out.Differences = AddressDifferences(written, RadioBesideFile(written, read.Image())).size();
            out.State = out.Differences == 0 ? TRadioState::Done : TRadioState::Failed;
            Done(out);
            return;
        }
        out.State = m_verify ? TRadioState::Stopped : TRadioState::Done;
        Done(out);
    }

private:
    void Post(std::function<void()> call)
    {
        QMetaObject::invokeMethod(m_fleet, std::move(call), Qt::QueuedConnection);
    }

    void SetState(TRadioState state)
    {
        Post([fleet = m_fleet, radio = m_radio, state] { fleet->SetState(radio, state); });
    }

    void Done(TFleetOutcome out)
    {
        out.BackupError = m_backupError;
        Post([fleet = m_fleet, radio = m_radio, out] { fleet->WorkerDone(radio, out); });
    }

    void Wire(TLinkSession &session)
    {
        session.SetPortName(m_port);
        m_lastMessage.clear();
        session.SetMessageHook([this](const QString &text, int kind) { return Hear(text, kind); });
        QObject::connect(&session, &TLinkSession::ProgressChanged, &session, [this](int position) {
            Post([fleet = m_fleet, radio = m_radio, position] {
                Q_EMIT fleet->ProgressChanged(radio, position);
            });
        });
        QObject::connect(&session, &TLinkSession::BackupFailed, &session,
                         [this](const QString &reason) { m_backupError = reason; });
    }

    // A message of the session: kept as the radio's reason, or, for the question about
    // the other model, asked in the window's thread while this radio waits.
    int Hear(const QString &text, int kind)
    {
        if (kind != MsgQuestion) {
            m_lastMessage = text;
            return MsgOk;
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_answer = 0;
        }
        if (isInterruptionRequested())
            return MsgNo;
        Post([fleet = m_fleet, radio = m_radio] { fleet->Ask(radio); });
        std::unique_lock<std::mutex> lock(m_mutex);
        m_answered.wait(lock, [this] { return m_answer != 0; });
        return m_answer;
    }

    // Runs the session until it ends or the run is stopped. Returns whether it completed.
    bool RunToEnd(TLinkSession &session)
    {
        return session.RunToEnd([this] { return isInterruptionRequested(); });
    }

    TFleetWrite *m_fleet;
    int m_radio;
    TImageBytes m_image;
    const TMacType *m_model;
    QString m_port;
    bool m_verify;
    QString m_lastMessage;
    QString m_backupError;
    std::mutex m_mutex;
    std::condition_variable m_answered;
    int m_answer = 0;
};

TFleetWrite::TFleetWrite(QObject *parent) : QObject(parent) {}

TFleetWrite::~TFleetWrite()
{
    Stop();
    for (auto &w : m_workers)
        w->wait();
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
    m_answer = 0;
    m_asking = false;
    m_stopping = false;
    m_waiting.clear();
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
    for (auto &w : m_workers)
        w->start();
    if (m_running == 0)
        Q_EMIT Finished();
}

void TFleetWrite::Stop()
{
    m_stopping = true;
    for (auto &w : m_workers)
        w->Stop();
}

void TFleetWrite::Ask(int radio)
{
    if (m_stopping) {
        Answer(radio, MsgNo);
        return;
    }
    if (m_answer != 0) {
        Answer(radio, m_answer);
        return;
    }
    m_waiting.append(radio);
    if (m_asking)
        return;
    m_asking = true;
    m_answer = MsgBox(myLanguage->Confirmation, myLanguage->Modforce, MsgQuestion);
    m_asking = false;
    for (int r : std::exchange(m_waiting, {}))
        Answer(r, m_answer);
}

void TFleetWrite::Answer(int radio, int answer)
{
    if (radio >= 0 && size_t(radio) < m_workers.size())
        m_workers[size_t(radio)]->GiveAnswer(answer);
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
    Q_EMIT StateChanged(radio, outcome.State);
    if (--m_running == 0)
        Q_EMIT Finished();
}
