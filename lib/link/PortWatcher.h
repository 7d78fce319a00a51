#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

// Watches the serial ports present while a window that lists them is open: once a second
// it asks the system for the names of the ports (without opening any) and signals when a
// cable was plugged in or pulled out. Nothing watches while no such window exists.
class TPortWatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int PollMilliseconds = 1000;

    explicit TPortWatcher(QObject *parent = nullptr);
    ~TPortWatcher() override;

    // How many watchers are alive now, in the whole program.
    static int Alive();
    // The object that signals every change that any watcher sees, for those that follow
    // the ports without polling themselves (the main window's status bar).
    static TPortWatcher *Events();

    // Looks at once, as the timer does.
    void Poll();
    // How often it looks, in milliseconds, while it polls.
    int Interval() const { return m_timer.isActive() ? m_timer.interval() : 0; }

Q_SIGNALS:
    // The names of the ports present changed.
    void PortsChanged(const QStringList &present);

private:
    struct TEventsOnly
    {
    };
    explicit TPortWatcher(TEventsOnly);

    QTimer m_timer;
    QStringList m_present;
    bool m_polls = false;
};
