#include "WriteFleet.h"

#include "CliSupport.h"
#include "RadioVerify.h"

#include "session/SessionSettings.h"
#include "lang/Language.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <functional>
#include <memory>
#include <vector>

namespace {

// What a child that printed no result said last: its last message, and apart from that
// the last progress line ("Writing: 50%"), which tells how far it came but is no outcome.
struct TChildSaid
{
    QString Message;
    QString Progress;
};

TChildSaid LastSaid(const QByteArray &err)
{
    static const QRegularExpression progress(QStringLiteral("^(Reading|Writing): *\\d+%$"));
    TChildSaid said;
    const QStringList lines = QString::fromUtf8(err).split(u'\n', Qt::SkipEmptyParts);
    for (auto it = lines.crbegin();
         it != lines.crend() && (said.Message.isEmpty() || said.Progress.isEmpty()); ++it) {
        const QString line = it->trimmed();
        if (line.isEmpty())
            continue;
        if (progress.match(line).hasMatch()) {
            if (said.Progress.isEmpty())
                said.Progress = line;
        } else if (said.Message.isEmpty() && said.Progress.isEmpty()) {
            // Only a message after the last progress line is about how the child ended.
            said.Message = line;
        }
    }
    return said;
}

// The outcome of a radio whose child ended without printing its result: what its last
// lines tell, and how it ended.
void DescribeUnfinishedChild(QProcess &child, TRadioOutcome *outcome)
{
    const TChildSaid said = LastSaid(child.readAllStandardError());
    const QString tool = QLatin1String(CliName);
    QString &text = outcome->Text;
    if (child.exitStatus() == QProcess::CrashExit) {
        // Killed, or crashed: the session stopped wherever it was. A write child reads
        // only to check a write that has finished.
        if (said.Progress.startsWith(QLatin1String("Reading"))) {
            outcome->Written = true;
            text =
                QStringLiteral("The session stopped while the radio was being read back (%1): %2 crashed or "
                               "was killed. The write had finished; verify the radio.")
                    .arg(said.Progress, tool);
        } else {
            text =
                QStringLiteral("The write stopped before its end%1: %2 crashed or was killed. The radio may "
                               "hold only part of the data; write it again.")
                    .arg(said.Progress.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(said.Progress),
                         tool);
        }
    } else if (!said.Message.isEmpty()) {
        text = said.Message;
    } else {
        text = QStringLiteral("%1 ended without a result (exit status %2)%3.")
                   .arg(tool)
                   .arg(child.exitCode())
                   .arg(said.Progress.isEmpty() ? QString() : QStringLiteral(" after ") + said.Progress);
    }
    outcome->Error = text;
}

// The outcome a child printed with --json, or why there is none.
TRadioOutcome ChildOutcome(const QString &port, const QString &serial, bool verify, QProcess &child)
{
    const QJsonDocument doc = QJsonDocument::fromJson(child.readAllStandardOutput());
    const QJsonObject o = doc.array().at(0).toObject();
    TRadioOutcome outcome;
    outcome.Port = port;
    outcome.Serial = serial;
    if (o.isEmpty()) {
        DescribeUnfinishedChild(child, &outcome);
        if (verify)
            outcome.Verified = false;
        return outcome;
    }
    outcome.Serial = o.value(QStringLiteral("serial")).toString();
    outcome.Written = o.value(QStringLiteral("written")).toBool();
    if (o.value(QStringLiteral("verified")).isBool())
        outcome.Verified = o.value(QStringLiteral("verified")).toBool();
    outcome.Error = o.value(QStringLiteral("error")).toString();
    outcome.Text = !outcome.Error.isEmpty() ? outcome.Error
                   : outcome.Verified       ? QString::fromLatin1(RadioHoldsFileText)
                                            : myLanguage->WriteOk;
    return outcome;
}

} // namespace

TJsonObject TRadioOutcome::Json() const
{
    TJsonObject o;
    o.add("port", Port).add("serial", Serial).add("written", Written);
    if (Verified)
        o.add("verified", *Verified);
    else
        o.addNull("verified");
    if (Error.isEmpty())
        o.addNull("error");
    else
        o.add("error", Error);
    return o;
}

QString TRadioOutcome::Line() const
{
    // A message of several lines ("Cannot open the communication port." and the system's
    // reason) is joined, so that every radio keeps to its one line.
    const QString text = Text.split(u'\n', Qt::SkipEmptyParts).join(u' ');
    return QStringLiteral("%1  %2  %3").arg(Port, Serial.isEmpty() ? QStringLiteral("-") : Serial, text);
}

QList<TRadioOutcome> WriteFleet(const QString &program, const QStringList &ports, const QStringList &serials,
                                const QString &file, bool force, bool verify)
{
    QList<TRadioOutcome> outcomes(ports.size());
    std::vector<std::unique_ptr<QProcess>> children(size_t(ports.size()));
    QEventLoop loop;
    int next = 0;
    int running = 0;
    qsizetype ended = 0;
    std::function<void()> startNext;
    // Every child ends here, whether it ran or could not be started: its place goes to
    // the next port.
    const auto childEnded = [&](int i, const TRadioOutcome &outcome) {
        outcomes[i] = outcome;
        --running;
        if (++ended == ports.size())
            loop.quit();
        else
            QMetaObject::invokeMethod(
                &loop, [&] { startNext(); }, Qt::QueuedConnection);
    };
    QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
    if (!Session().LangName().isEmpty())
        childEnvironment.insert(QLatin1String(LanguageVariable), Session().LangName());
    startNext = [&] {
        while (running < MostRadiosAtOnce && next < ports.size()) {
            const int i = next++;
            QStringList args{QStringLiteral("write"), QStringLiteral("--port"), ports.at(i),
                             QStringLiteral("--json")};
            if (!serials.isEmpty())
                args << QStringLiteral("--serial-start") << serials.at(i);
            if (force)
                args << QStringLiteral("--force");
            if (verify)
                args << QStringLiteral("--verify");
            args << QStringLiteral("--") << file;
            auto &child = children[size_t(i)];
            child = std::make_unique<QProcess>();
            // Each radio's session speaks the language this run was started in.
            child->setProcessEnvironment(childEnvironment);
            QObject::connect(child.get(), &QProcess::finished, &loop, [&, i] {
                childEnded(i, ChildOutcome(ports.at(i), serials.value(i), verify, *children[size_t(i)]));
            });
            QObject::connect(child.get(), &QProcess::errorOccurred, &loop, [&, i](QProcess::ProcessError e) {
                // Any other error is followed by finished.
                if (e != QProcess::FailedToStart)
                    return;
                TRadioOutcome outcome;
                outcome.Port = ports.at(i);
                outcome.Serial = serials.value(i);
                outcome.Error = outcome.Text =
                    QStringLiteral("%1 could not be started: %2")
                        .arg(QLatin1String(CliName), children[size_t(i)]->errorString());
                childEnded(i, outcome);
            });
            ++running;
            child->start(program, args);
        }
    };
    startNext();
    if (ended < ports.size())
        loop.exec();
    return outcomes;
}
