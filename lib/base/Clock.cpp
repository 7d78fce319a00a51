#include "Clock.h"

#include <mutex>

namespace {

// The radios of a write to several at once read the clock on threads of their own.
std::mutex clockMutex;

std::function<QDateTime()> &clockOverride()
{
    static std::function<QDateTime()> c;
    return c;
}

} // namespace

QDateTime CurrentDateTime()
{
    std::function<QDateTime()> clock;
    {
        const std::lock_guard<std::mutex> lock(clockMutex);
        clock = clockOverride();
    }
    return clock ? clock() : QDateTime::currentDateTime();
}

void SetClock(std::function<QDateTime()> c)
{
    const std::lock_guard<std::mutex> lock(clockMutex);
    clockOverride() = std::move(c);
}
