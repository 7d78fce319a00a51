#include "WriteFleet.h"

#include "CliSupport.h"
#include "RadioVerify.h"

#include "app/All.h"
#include "lang/Language.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The outcome a child printed with --json, or why there is none.
TRadioOutcome ChildOutcome(const QString &port, const QString &serial, QProcess &child)
{
    const QJsonDocument doc = QJsonDocument::fromJson(child.readAllStandardOutput());
    const QJsonObject o = doc.array().at(0).toObject();
    TRadioOutcome outcome;
    outcome.Port = port;
    outcome.Serial = serial;
    if (o.isEmpty()) {
        const QStringList said =
            QString::fromUtf8(child.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        outcome.Error = said.isEmpty()
                            ? QStringLiteral("%1 ended without a result.").arg(QLatin1String(CliName))
                            : said.last();
        outcome.Text = outcome.Error;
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
    // A message of several lines ("Cannot Open Commcmication Port." and the system's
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
            QObject::connect(child.get(), &QProcess::finished, &loop, [&, i] {
                childEnded(i, ChildOutcome(ports.at(i), serials.value(i), *children[size_t(i)]));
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
