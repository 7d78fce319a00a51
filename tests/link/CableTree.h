#pragma once

// A copy of the system's folders as the cable's diagnosis reads them (TQ6105_ROOT): USB
// devices in sys/bus/usb/devices, their serial ports, device nodes in dev, and the braille
// display service's udev rule.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class CableTree
{
public:
    // A USB device: its IDs, and its serial port (tty, empty for none) with a device node
    // in dev when node is true.
    void AddDevice(const QString &name, const char *vid, const char *pid, const QString &tty = QString(),
                   bool node = true, const QByteArray &manufacturer = QByteArray())
    {
        const QString device = m_dir.path() + QStringLiteral("/sys/devices/usb1/") + name;
        QDir().mkpath(device + u'/' + name + QStringLiteral(":1.0"));
        Write(device + QStringLiteral("/idVendor"), QByteArray(vid) + '\n');
        Write(device + QStringLiteral("/idProduct"), QByteArray(pid) + '\n');
        if (!manufacturer.isEmpty())
            Write(device + QStringLiteral("/manufacturer"), manufacturer + '\n');
        if (!tty.isEmpty()) {
            QDir().mkpath(device + u'/' + name + QStringLiteral(":1.0/") + tty);
            if (node) {
                QDir().mkpath(Path(QStringLiteral("dev")));
                Write(Path(QStringLiteral("dev/") + tty), QByteArray());
            }
        }
        QDir().mkpath(Path(QStringLiteral("sys/bus/usb/devices")));
        QFile::link(QStringLiteral("../../../devices/usb1/") + name,
                    Path(QStringLiteral("sys/bus/usb/devices/") + name));
    }
    void AddBrailleRule(const QString &folder = QStringLiteral("usr/lib/udev/rules.d"))
    {
        QDir().mkpath(Path(folder));
        Write(Path(folder + QStringLiteral("/85-brltty.rules")), "# braille displays\n");
    }
    QString Path(const QString &inside) const { return m_dir.path() + u'/' + inside; }
    QString Root() const { return m_dir.path() + u'/'; }

    static void Write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

private:
    QTemporaryDir m_dir;
};
