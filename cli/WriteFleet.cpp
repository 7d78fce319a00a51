#include "WriteFleet.h"

#include "lib/functions/SerialNumber.h"
#include "lib/link/LinkMessages.h"
#include "lib/link/RadioCompare.h"

#include <QEventLoop>

std::optional<bool> TRadioReport::Verified() const
{
    if (!Verify)
        return std::nullopt;
    return Outcome.Written && Outcome.State == TRadioState::Done;
}

QString TRadioReport::Text() const
{
    const TFleetOutcome &o = Outcome;
    if (!o.Written) {
        // Declining the question is no failure message of its own; say how to go on.
        if (o.Declined || o.Failure.IsEmpty())
            return MessageText(WriteText::NotWrittenOtherModel);
        return o.Failure.Text();
    }
    if (!Verify)
        return MessageText(LinkText::WriteOk);
    // A radio whose read back failed has been written all the same: the outcome says so,
    // as "written" does, so that nobody takes it for a radio that still holds its old data.
    if (o.Differences < 0) {
        if (o.Failure.IsEmpty() || o.Failure.Is(LinkText::NotReadBack))
            return MessageText(WriteText::WrittenNotReadBack);
        return MessageText(WriteText::WrittenNotReadBackWhy, {o.Failure.Text()});
    }
    return AddressSummary(o.Differences).Text();
}

TJsonObject TRadioReport::Json() const
{
    TJsonObject o;
    o.add("port", Port).add("serial", Serial).add("written", Outcome.Written);
    if (const std::optional<bool> verified = Verified())
        o.add("verified", *verified);
    else
        o.addNull("verified");
    const QString error = Error();
    if (error.isEmpty())
        o.addNull("error");
    else
        o.add("error", error);
    return o;
}

QString TRadioReport::Line() const
{
    // A message of several lines ("Cannot open the communication port." and the system's
    // reason) is joined, so that every radio keeps to its one line.
    const QString text = Text().split(u'\n', Qt::SkipEmptyParts).join(u' ');
    return QStringLiteral("%1  %2  %3").arg(Port, Serial.isEmpty() ? QStringLiteral("-") : Serial, text);
}

QList<TRadioReport> WriteFleet(const TImageBytes &image, const TModelInfo &model, const QStringList &ports,
                               const QStringList &serials, bool force, bool verify, int atOnce, int *mostSeen)
{
    QList<TFleetRadio> radios;
    for (int i = 0; i < ports.size(); ++i)
        radios.append({ports.at(i), serials.value(i)});
    TFleetWrite fleet;
    fleet.SetMostAtOnce(atOnce);
    fleet.SetOtherModelQuestion([force](const TMessage &) { return force; });
    QEventLoop loop;
    QObject::connect(&fleet, &TFleetWrite::Finished, &loop, &QEventLoop::quit);
    fleet.Start(image, model, radios, verify);
    if (fleet.Running())
        loop.exec();

    // Without a serial number of its own, a radio has the image's.
    const QString ownSerial = SerialText(image).trimmed();
    QList<TRadioReport> reports;
    for (int i = 0; i < ports.size(); ++i)
        reports.append(
            {ports.at(i), serials.isEmpty() ? ownSerial : serials.at(i), verify, fleet.Outcome(i)});
    if (mostSeen)
        *mostSeen = fleet.MostSeenAtOnce();
    return reports;
}
