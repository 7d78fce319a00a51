#pragma once

// What the write command says of each radio it wrote, and the write to several radios at
// once, which the library's engine runs on threads in this process.

#include "JsonObject.h"

#include "lib/link/FleetWrite.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The sentences the write command adds to the link's own.
namespace WriteText {
inline constexpr TMessageKey NotWrittenOtherModel{
    "Link", "NotWrittenOtherModel",
    "Nothing was written: the radio is of another model. Give --force to write anyway."};
inline constexpr TMessageKey WrittenNotReadBack{"Link", "WrittenNotReadBack",
                                                "The write finished, but the radio could not be read back."};
inline constexpr TMessageKey WrittenNotReadBackWhy{
    "Link", "WrittenNotReadBackWhy", "The write finished, but the radio could not be read back: %1"};
inline constexpr TMessageKey JobsWrong{"Link", "JobsWrong",
                                       "--jobs \"%1\" is not a whole number of 1 or more"};
inline constexpr TMessageKey PortTwice{"Cli", "PortTwice", "port \"%1\" is given twice"};
} // namespace WriteText

// One radio as the command reports it: its port, its serial number and what became of
// it. The texts are made here, in the language of the run.
struct TRadioReport
{
    QString Port;
    QString Serial;
    bool Verify = false; // whether a read back was asked for
    TFleetOutcome Outcome;

    bool Succeeded() const { return Outcome.Written && (!Verify || Outcome.State == TRadioState::Done); }
    // Nothing when no verify was asked for.
    std::optional<bool> Verified() const;
    // The outcome in one sentence (of several lines, when a system's reason follows).
    QString Text() const;
    // The failure message; empty when all went well.
    QString Error() const { return Succeeded() ? QString() : Text(); }
    // "port", "serial", "written", "verified" (null without verify) and "error" (null when
    // it succeeded).
    TJsonObject Json() const;
    // "PORT  SERIAL  outcome" on one line, whatever lines the outcome's message has.
    QString Line() const;
};

// Writes the image, meant for the model, into the radio on each port, at most atOnce at
// a time, serials.at(i) (when given) as the serial number of the radio on ports.at(i).
// A radio of the other model is written when force holds. Returns the reports in port
// order once every radio has an outcome; mostSeen (when given) gets the most radios that
// were in session at one time.
QList<TRadioReport> WriteFleet(const TImageBytes &image, const TModelInfo &model, const QStringList &ports,
                               const QStringList &serials, bool force, bool verify, int atOnce,
                               int *mostSeen = nullptr);
