#pragma once

// What the read, write and verify commands share: running a link session from opening
// the port to its end, with its progress on stderr.

#include "CliSupport.h"

#include "lib/link/LinkSession.h"
#include "lib/link/Ports.h"
#include "lib/session/SessionSettings.h"

// The --port option of the commands that talk to a radio; note is what the command adds
// to its help (a sentence, or nothing).
inline QCommandLineOption AddPortOption(TCommandLine &cl, const QString &note = QString())
{
    return cl.addOption(QStringLiteral("port"),
                        QStringLiteral("The serial port of the programming cable, for example ttyUSB0, "
                                       "/dev/ttyUSB0 or COM3 (see the ports command). %1Without it, the port "
                                       "the desktop program would use: the one chosen there when it is "
                                       "present, else the first port present.")
                            .arg(note.isEmpty() ? QString() : note + u' '),
                        QStringLiteral("PORT"));
}

// The port given with --port, else the one the desktop program would start with. Empty
// when there is none: the session then says that no port is chosen.
inline QString ChosenPort(const TCommandLine &cl, const QCommandLineOption &option)
{
    if (cl.isSet(option))
        return cl.value(option).trimmed();
    QStringList present;
    ListPorts(&present);
    return ChoosePort(Session().ComPort(), present).Port;
}

// Opens the port, starts the session as the Ok button would and waits until it ends.
// Every message of the session goes to stderr. Returns whether the session completed;
// the session's Failure() says why it did not.
inline bool RunLinkSession(TLinkSession &session, const QString &port, const QString &doing)
{
    SetSessionPort(port);
    session.SetPortName(port);
    const bool terminal = ErrIsTerminal();
    int shownQuarter = 0;
    QObject::connect(&session, &TLinkSession::ProgressChanged, &session, [&](int position) {
        if (position == 0)
            return;
        const int percent = position * 100 / TLinkSession::ProgressMax;
        if (terminal) {
            Err(QStringLiteral("\r%1: %2%").arg(doing).arg(percent, 3));
            if (position == TLinkSession::ProgressMax)
                Err(QStringLiteral("\n"));
        } else if (percent / 25 > shownQuarter) {
            shownQuarter = percent / 25;
            Err(QStringLiteral("%1: %2%\n").arg(doing).arg(shownQuarter * 25));
        }
    });

    QObject::connect(&session, &TLinkSession::Reported, &session,
                     [](const TMessage &message) { Err(message.Text() + u'\n'); });
    QObject::connect(&session, &TLinkSession::BackupFailed, &session,
                     [](const TMessage &failure) { Err(failure.Text() + u'\n'); });

    return session.RunToEnd();
}
