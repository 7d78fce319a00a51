/*
 * Tracks the ports present by polling: each watcher made with the public constructor counts itself
 * in a shared counter and compares the sorted port names with its last list every
 * PollMilliseconds. On a change it signals, and forwards to the single Events() object, which
 * never polls.
 */
#include "PortWatcher.h"

#include "lib/link/Ports.h"

namespace {

int alive = 0;

} // namespace

TPortWatcher::TPortWatcher(QObject *parent) : QObject(parent), m_present(PresentPortNames()), m_polls(true)
{
    ++alive;
    m_timer.setInterval(PollMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &TPortWatcher::Poll);
    m_timer.start();
}

TPortWatcher::TPortWatcher(TEventsOnly) : QObject(nullptr) {}

TPortWatcher::~TPortWatcher()
{
    // Only polling watchers were counted, so the events-only object leaves the count untouched.
    if (m_polls)
        --alive;
}

int TPortWatcher::Alive()
{
    return alive;
}

TPortWatcher *TPortWatcher::Events()
{
    static TPortWatcher *events = new TPortWatcher(TEventsOnly{});
    return events;
}

void TPortWatcher::Poll()
{
    QStringList present = PresentPortNames();
    if (present == m_present)
        return;
    m_present = std::move(present);
    Q_EMIT PortsChanged(m_present);
    if (this != Events())
        Q_EMIT Events()->PortsChanged(m_present);
}
