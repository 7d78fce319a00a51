#include "Clock.h"

namespace {

std::function<QDateTime()> &clockOverride()
{
    static std::function<QDateTime()> c;
    return c;
}

} // namespace

QDateTime CurrentDateTime()
{
    return clockOverride() ? clockOverride()() : QDateTime::currentDateTime();
}

void SetClock(std::function<QDateTime()> c)
{
    clockOverride() = std::move(c);
}
