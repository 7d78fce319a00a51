#include "Clock.h"

namespace {

// The radios of a write to several at once read the clock on threads of their own.
TSettableClock &programClock()
{
    static TSettableClock clock;
    return clock;
}

} // namespace

QDateTime TSettableClock::Now() const
{
    std::function<QDateTime()> clock;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        clock = m_clock;
    }
    return clock ? clock() : QDateTime::currentDateTime();
}

void TSettableClock::Set(std::function<QDateTime()> clock)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_clock = std::move(clock);
}

QDateTime CurrentDateTime()
{
    return programClock().Now();
}

void SetClock(std::function<QDateTime()> clock)
{
    programClock().Set(std::move(clock));
}
