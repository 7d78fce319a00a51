#pragma once

#include <QDateTime>

#include <functional>

// The one clock of the program: the write stamp, the file save time and the status bar
// read it. Tests fix it.
QDateTime CurrentDateTime();
void SetClock(std::function<QDateTime()> clock);
