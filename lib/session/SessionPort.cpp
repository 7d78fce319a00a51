#include "SessionPort.h"

#include "lib/link/Ports.h"
#include "lib/session/SessionSettings.h"

int TSessionPort::Choose(QStringList *ports)
{
    const QList<TPortInfo> present = FindPorts();
    if (ports) {
        for (const TPortInfo &p : present)
            ports->append(p.Port);
    }
    const QString configured = Session().ComPort();
    const TPortChoice choice = ChoosePort(configured, present);
    // A configured port that is absent is kept in mind: its cable may come back.
    m_absent = choice.Index >= 0 && !SamePort(choice.Port, configured) ? configured : QString();
    Session().SetComPort(choice.Port);
    m_configured = choice.Port;
    m_chosen = true;
    // The run-only port overrides the session's port, while m_configured keeps the chosen one, so
    // KeepConfigured can put it back.
    if (!m_runOnly.isEmpty())
        Session().SetComPort(m_runOnly);
    return choice.Index;
}

void TSessionPort::SetRunOnly(const QString &port)
{
    m_runOnly = port;
    if (m_chosen && !port.isEmpty())
        Session().SetComPort(port);
}

bool TSessionPort::Follow(const QStringList &present)
{
    // While a run-only port is set, a returning cable never takes its place.
    if (m_absent.isEmpty() || !m_runOnly.isEmpty())
        return false;
    if (Session().ComPort() != m_configured) {
        // The user chose another port meanwhile.
        m_absent.clear();
        return false;
    }
    for (const QString &port : present) {
        if (SamePort(port, m_absent)) {
            m_configured = m_absent;
            m_absent.clear();
            Session().SetComPort(m_configured);
            return true;
        }
    }
    return false;
}

void TSessionPort::KeepConfigured()
{
    // Only a run-only port still in use is replaced. A port the user picked meanwhile stays.
    if (!m_runOnly.isEmpty() && Session().ComPort() == m_runOnly)
        Session().SetComPort(m_configured);
}
