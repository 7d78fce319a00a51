#pragma once

#include <QString>
#include <QStringList>

// The port of a session of the desktop program: the configured port (SysInfo.Ini's) and a
// port given for this run only (on the command line), which is shown and used but never
// written back unless the user chooses another port.
class TSessionPort
{
public:
    // Lists the ports present into *ports and makes the session's port the configured port or
    // its stand-in (ChoosePort), or the run-only port when there is one. Returns the
    // chosen configured port's place in the list (-1 when it is not listed).
    int Choose(QStringList *ports);
    // Uses this port for this run only; at once when the port was chosen already.
    void SetRunOnly(const QString &port);
    // Before SysInfo.Ini is written: a run-only port still in use gives way to the
    // configured one.
    void KeepConfigured();
    // The ports present have changed: when the configured port was absent at the start and
    // its cable is back, the session goes back to it from the stand-in, unless the user has
    // chosen another port meanwhile. Returns whether the session's port changed.
    bool Follow(const QStringList &present);

private:
    QString m_configured;
    QString m_absent; // the configured port, absent at the start
    QString m_runOnly;
    bool m_chosen = false;
};
