#pragma once

// Writing one data file into several radios at once: each radio in a session of its own,
// run by a child process of the tool, so that one radio's failure touches no other.

#include "JsonObject.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Radios written at the same time; further ports wait for a free place.
constexpr int MostRadiosAtOnce = 8;

// What became of one radio.
struct TRadioOutcome
{
    QString Port;
    QString Serial;
    bool Written = false;
    std::optional<bool> Verified; // nothing when no verify was asked for
    QString Error;                // the failure message; empty when all went well
    QString Text;                 // the outcome in one sentence

    TJsonObject Json() const;
    bool Succeeded() const { return Written && Verified.value_or(true); }
    // "PORT  SERIAL  outcome" on one line, whatever lines the outcome's message has.
    QString Line() const;
};

// Runs `program write --port PORT --json ... -- file` for each port, at most
// MostRadiosAtOnce at a time, serials.at(i) (when given) as the serial number of the
// radio on ports.at(i). Returns the outcomes in port order once every child has ended;
// a child that cannot be started fails its own radio only. A child that ends without its
// result (killed, crashed) gets an outcome that says so and how far it came.
QList<TRadioOutcome> WriteFleet(const QString &program, const QStringList &ports, const QStringList &serials,
                                const QString &file, bool force, bool verify);
