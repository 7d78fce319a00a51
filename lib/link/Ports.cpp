#include "Ports.h"

#include "session/SessionSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>

#include <algorithm>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

std::function<QList<TPortInfo>()> &portFinder()
{
    static std::function<QList<TPortInfo>()> finder;
    return finder;
}

// Orders "ttyS2" before "ttyS10" and "COM3" before "COM12".
bool NaturalLess(const QString &a, const QString &b)
{
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int ei = i;
            int ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            const qulonglong na = a.mid(i, ei - i).toULongLong();
            const qulonglong nb = b.mid(j, ej - j).toULongLong();
            if (na != nb)
                return na < nb;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

QString DevicePath(const QString &device)
{
#if defined(Q_OS_WIN)
    return device;
#else
    return device.startsWith(u'/') ? device : QStringLiteral("/dev/") + device;
#endif
}

QList<TPortInfo> SystemPorts()
{
    QList<TPortInfo> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        QString name = info.portName();
#if defined(Q_OS_WIN)
        if (!name.startsWith(QStringLiteral("COM"), Qt::CaseInsensitive))
            continue;
        const int number = PortNumber(name);
        if (number < 1 || number > 256)
            continue;
        name = QStringLiteral("COM%1").arg(number);
#endif
        // Only a port that can be opened now is of use; one held by another program is not.
        QSerialPort probe(info);
        if (!probe.open(QIODevice::ReadWrite))
            continue;
        probe.close();
        QString description = info.description();
        if (description.isEmpty())
            description = info.manufacturer();
        ports.append({name, description});
    }
    std::sort(ports.begin(), ports.end(),
              [](const TPortInfo &a, const TPortInfo &b) { return NaturalLess(a.Port, b.Port); });
    return ports;
}

} // namespace

QList<TPortInfo> FindPorts()
{
    return portFinder() ? portFinder()() : SystemPorts();
}

void ListPorts(QStringList *list)
{
    if (!list)
        return;
    for (const TPortInfo &p : FindPorts())
        list->append(p.Port);
}

void SetPortFinder(std::function<QList<TPortInfo>()> finder)
{
    portFinder() = std::move(finder);
}

QString PortSystemName(const QString &comPort)
{
#if defined(Q_OS_WIN)
    bool ok = false;
    const int number = comPort.mid(3).toInt(&ok, 10);
    if (comPort.size() <= 3 || !ok || number < 0)
        return QString();
    return QStringLiteral("COM%1").arg(number);
#else
    return comPort.trimmed();
#endif
}

QString PortDevicePath(const QString &comPort)
{
    const QString device = PortSystemName(comPort);
    if (device.isEmpty())
        return QString();
    const QString path = DevicePath(device);
#if defined(Q_OS_WIN)
    return path;
#else
    // A device that is not there keeps its name, for the message that says so.
    const QString real = QFileInfo(path).canonicalFilePath();
    return real.isEmpty() ? path : real;
#endif
}

bool SamePort(const QString &a, const QString &b)
{
    const QString first = PortSystemName(a);
    return !first.isEmpty() && DevicePath(first) == DevicePath(PortSystemName(b));
}

int PortNumber(const QString &comPort)
{
    bool ok = false;
    const int number = comPort.mid(3, 3).toInt(&ok, 10);
    return ok ? number : 0;
}

TPortChoice ChoosePort(const QString &configured, const QStringList &present)
{
#if defined(Q_OS_WIN)
    // "Com1" and "COM1" are the same port there; device names elsewhere keep their case.
    const QString port = configured.toUpper();
#else
    const QString &port = configured;
#endif
    for (int i = 0; i < present.size(); ++i) {
        if (SamePort(present.at(i), port))
            return {port, i};
    }
    if (!present.isEmpty())
        return {present.constFirst(), 0};
#if !defined(Q_OS_WIN)
    // A fresh set-up carries the Windows default "Com1", which names nothing here.
    static const QRegularExpression windowsName(QStringLiteral("^COM\\d+$"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (windowsName.match(port.trimmed()).hasMatch())
        return {};
#endif
    return {port, -1};
}

QString NoPortReason()
{
    return QStringLiteral("No serial port is chosen: choose one in Setup > Communication Port");
}

TPortTrouble PortTrouble(const QString &path, QSerialPort::SerialPortError error)
{
    if (error != QSerialPort::PermissionError)
        return TPortTrouble::Other;
#if defined(Q_OS_WIN)
    // Windows gives a port that another program holds as access denied.
    Q_UNUSED(path);
    return TPortTrouble::Busy;
#elif defined(Q_OS_UNIX)
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        // The device itself opens: what stopped QSerialPort was another program's lock file.
        ::close(fd);
        return TPortTrouble::Busy;
    }
    if (errno == EBUSY)
        return TPortTrouble::Busy;
    if (errno == EACCES || errno == EPERM)
        return TPortTrouble::Denied;
    return TPortTrouble::Other;
#else
    Q_UNUSED(path);
    return TPortTrouble::Denied;
#endif
}

QString OpenFailureReason(const QString &path, TPortTrouble trouble, const QString &systemText)
{
    if (trouble == TPortTrouble::Busy)
        return QStringLiteral("%1: Another program is using the port. Close it, or choose another port.")
            .arg(path);
    QString reason = systemText.isEmpty() ? QStringLiteral("The port could not be opened.") : systemText;
    if (!reason.endsWith(u'.'))
        reason += u'.';
    if (trouble == TPortTrouble::Denied) {
#if defined(Q_OS_WIN)
        return QStringLiteral("%1: %2").arg(path, reason);
#else
        QString group = QFileInfo(path).group();
        if (group.isEmpty() || group == QStringLiteral("root"))
            group = QStringLiteral("dialout");
        return QStringLiteral("%1: %2 Join the group \"%3\" that owns the port (sudo usermod -aG %3 $USER), "
                              "then log in again.")
            .arg(path, reason, group);
#endif
    }
    return QStringLiteral("%1: %2").arg(path, reason);
}

int TSessionPort::Choose(QStringList *ports)
{
    ListPorts(ports);
    const TPortChoice choice = ChoosePort(Session().ComPort(), ports ? *ports : QStringList());
    Session().SetComPort(choice.Port);
    m_configured = choice.Port;
    m_chosen = true;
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

void TSessionPort::KeepConfigured()
{
    if (!m_runOnly.isEmpty() && Session().ComPort() == m_runOnly)
        Session().SetComPort(m_configured);
}
