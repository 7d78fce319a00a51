#pragma once

#include <QDateTime>

#include <functional>
#include <mutex>

// The one clock of the program: the write stamp, the file save time and the status bar
// read it. Tests fix it.
QDateTime CurrentDateTime();
void SetClock(std::function<QDateTime()> clock);

// A clock that tests can fix: the time of day until a function is installed, and again
// once nullptr is. Threads may read it while another installs a function.
class TSettableClock
{
public:
    QDateTime Now() const;
    void Set(std::function<QDateTime()> clock);

private:
    mutable std::mutex m_lock;
    std::function<QDateTime()> m_clock;
};
