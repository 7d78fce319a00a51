/*
 * Lists serial ports, from QSerialPortInfo or from a finder installed by SetPortFinder, and maps
 * port texts to device names and paths. FindPorts probes each system port by opening it, fills in
 * USB identity and cable chip, then sorts by group and by name with numbers compared by value.
 * PresentPortNames is the cheap, unprobed list used for polling. ChoosePort picks a starting port
 * from the configured text through ChooseAmong. PortTrouble and OpenFailureReason turn a failed
 * open into a reason for the user.
 */
#include "Ports.h"

#include "lib/link/CableDiagnosis.h"
#include "lib/link/UsbIdentity.h"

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

// Empty until SetPortFinder installs one; while set, both FindPorts and PresentPortNames take
// their ports from it instead of the system.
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
        // Digit runs are compared as numbers: "ttyS2" against "ttyS10" matches "ttyS", then
        // compares 2 with 10 and gives true.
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
    // When one text runs out, the shorter remainder sorts first; equal texts give false both ways,
    // as a strict ordering needs.
    return a.size() - i < b.size() - j;
}

QString DevicePath(const QString &device)
{
#if defined(Q_OS_WIN)
    return device;
#else
    // A bare name gets "/dev/" in front ("ttyUSB0" becomes "/dev/ttyUSB0"); an absolute path is
    // kept as it is.
    return device.startsWith(u'/') ? device : QStringLiteral("/dev/") + device;
#endif
}

QList<TPortInfo> SystemPorts()
{
    QList<TPortInfo> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        QString name = info.portName();
#if defined(Q_OS_WIN)
        // Only COM ports numbered 1 to 256 are kept, renamed to the upper-case form ("com7"
        // becomes "COM7").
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
        // The manufacturer stands in when the system gives no description.
        if (description.isEmpty())
            description = info.manufacturer();
        TPortInfo port{name, description};
        if (info.hasVendorIdentifier()) {
            port.Usb = true;
            port.Vid = info.vendorIdentifier();
            port.Pid = info.productIdentifier();
            port.Manufacturer = info.manufacturer();
            port.Serial = info.serialNumber();
#if !defined(Q_OS_WIN)
            // The release number is looked up from the system's unmodified port name.
            port.Release = UsbReleaseOfTty(SystemRoot(), info.portName());
#endif
        }
        ports.append(port);
    }
    return ports;
}

// USB adapters, then other ports, then the built-in UARTs.
int PortGroup(const TPortInfo &port)
{
    // Sort key: 0 for USB adapters, 2 for built-in UARTs, 1 for everything else.
    if (port.Usb)
        return 0;
    return PortIsBuiltIn(port) ? 2 : 1;
}

} // namespace

QList<TPortInfo> FindPorts()
{
    // Ports from an installed finder skip SystemPorts, so they are neither filtered nor probed by
    // opening.
    QList<TPortInfo> ports = portFinder() ? portFinder()() : SystemPorts();
    for (TPortInfo &p : ports) {
        // A nonzero vendor ID marks a port as USB even when the finder left Usb false.
        p.Usb = p.Usb || p.Vid != 0;
        // A chip already set, as a finder may give it, is kept; only an empty one is derived from
        // the IDs.
        if (p.Usb && p.Chip.isEmpty())
            p.Chip = CableChip({p.Vid, p.Pid, p.Release, p.Manufacturer, p.Description, p.Serial});
    }
    // Stable, so ports with equal keys keep their found order. For example, USB ports "ttyUSB1"
    // and "ttyACM0" plus a built-in "ttyS0" give "ttyACM0", "ttyUSB1", "ttyS0".
    std::stable_sort(ports.begin(), ports.end(), [](const TPortInfo &a, const TPortInfo &b) {
        const int ga = PortGroup(a);
        const int gb = PortGroup(b);
        return ga != gb ? ga < gb : NaturalLess(a.Port, b.Port);
    });
    return ports;
}

QStringList PresentPortNames()
{
    QStringList names;
    if (portFinder()) {
        for (const TPortInfo &p : portFinder()())
            names.append(p.Port);
    } else {
        // Unlike FindPorts, there is no open probe or COM filtering here, so this list may name
        // ports that FindPorts leaves out.
        for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
            names.append(info.portName());
    }
    // Sorting makes the list independent of enumeration order, so a watcher's == comparison sees
    // only real changes.
    names.sort();
    return names;
}

bool PortIsBuiltIn(const TPortInfo &port)
{
    // Any USB adapter, by flag or by vendor ID, is never built in; on Windows nothing is.
    if (port.Usb || port.Vid != 0)
        return false;
#if defined(Q_OS_WIN)
    Q_UNUSED(port);
    return false;
#else
    // Matches "ttyS0" or "/dev/ttyS0", but not "ttyS0a" or "/dev/pts/3".
    static const QRegularExpression uart(QStringLiteral("^(/dev/)?ttyS\\d+$"));
    return uart.match(port.Port).hasMatch();
#endif
}

QString PortDetails(const TPortInfo &port)
{
    QStringList parts;
    if (port.Usb || port.Vid != 0) {
        // The chip is derived again when empty, because a TPortInfo need not have passed through
        // FindPorts.
        QString chip = port.Chip;
        if (chip.isEmpty())
            chip = CableChip(
                {port.Vid, port.Pid, port.Release, port.Manufacturer, port.Description, port.Serial});
        if (!chip.isEmpty())
            parts.append(chip);
        // The manufacturer is preferred; the description appears only when there is neither a
        // manufacturer nor a chip. Chip "CH340" with no manufacturer therefore gives just "CH340".
        if (!port.Manufacturer.isEmpty())
            parts.append(port.Manufacturer);
        else if (chip.isEmpty() && !port.Description.isEmpty())
            parts.append(port.Description);
        if (!port.Serial.isEmpty())
            parts.append(MessageText(CableText::SerialNumber, {port.Serial}));
    } else if (PortIsBuiltIn(port)) {
        parts.append(MessageText(CableText::BuiltIn));
    } else if (!port.Description.isEmpty()) {
        parts.append(port.Description);
    }
    return parts.join(QStringLiteral(", "));
}

QString PortLabel(const TPortInfo &port)
{
    const QString details = PortDetails(port);
    // Two spaces separate name and details; with no details only the name is shown.
    return details.isEmpty() ? port.Port : QStringLiteral("%1  (%2)").arg(port.Port, details);
}

void ListPorts(QStringList *list)
{
    if (!list)
        return;
    // Appends without clearing what the list already holds.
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
    // The number is read from the fourth character on, so "Com01" gives "COM1". Text of three
    // characters or fewer, or with no valid number there, gives an empty string.
    const int number = comPort.mid(3).toInt(&ok, 10);
    if (comPort.size() <= 3 || !ok || number < 0)
        return QString();
    return QStringLiteral("COM%1").arg(number);
#else
    // Blank text trims to empty, which callers treat as naming no port.
    return comPort.trimmed();
#endif
}

QString PortDevicePath(const QString &comPort)
{
    const QString device = PortSystemName(comPort);
    if (device.isEmpty())
        return QString();
    // Outside Windows, canonicalFilePath resolves links, so a by-id link and "ttyUSB0" both reach
    // the same real device path.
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
    // An empty first text never matches, even against another empty one. Comparing full device
    // paths makes "ttyUSB0" and "/dev/ttyUSB0" equal.
    return !first.isEmpty() && DevicePath(first) == DevicePath(PortSystemName(b));
}

int PortNumber(const QString &comPort)
{
    bool ok = false;
    // "COM12" gives "12", so 12. "COM" gives an empty string, which fails to parse and gives 0.
    const int number = comPort.mid(3, 3).toInt(&ok, 10);
    return ok ? number : 0;
}

namespace {

// The choice among the ports present; standIn is the place of the port to take when the
// configured one is absent (-1: none).
TPortChoice ChooseAmong(const QString &configured, const QStringList &present, int standIn)
{
#if defined(Q_OS_WIN)
    // "Com1" and "COM1" are the same port there; device names elsewhere keep their case.
    const QString port = configured.toUpper();
#else
    const QString &port = configured;
#endif
    for (int i = 0; i < present.size(); ++i) {
        // A match returns the configured text, upper-cased on Windows, rather than the listed
        // name, together with the listed index.
        if (SamePort(present.at(i), port))
            return {port, i};
    }
    if (standIn >= 0)
        return {present.at(standIn), standIn};
#if !defined(Q_OS_WIN)
    // A fresh set-up carries the Windows default "Com1", which names nothing here.
    static const QRegularExpression windowsName(QStringLiteral("^COM\\d+$"),
                                                QRegularExpression::CaseInsensitiveOption);
    // Here the first port present is taken even when it is a built-in UART.
    if (windowsName.match(port.trimmed()).hasMatch())
        return present.isEmpty() ? TPortChoice{} : TPortChoice{present.constFirst(), 0};
#endif
    // A blank configured text also falls back to the first port present.
    if (port.trimmed().isEmpty() && !present.isEmpty())
        return {present.constFirst(), 0};
    // Otherwise the configured text is kept with index -1, so a later open can report that port
    // missing.
    return {port, -1};
}

} // namespace

TPortChoice ChoosePort(const QString &configured, const QStringList &present)
{
    int standIn = -1;
    for (int i = 0; i < present.size() && standIn < 0; ++i) {
        if (!PortIsBuiltIn({present.at(i), QString()}))
            standIn = i;
    }
    return ChooseAmong(configured, present, standIn);
}

TPortChoice ChoosePort(const QString &configured, const QList<TPortInfo> &present)
{
    // The first USB adapter; failing one, the first port that is not a built-in UART.
    QStringList names;
    int usb = -1;
    int other = -1;
    for (const TPortInfo &p : present) {
        // Indexes are taken before the append, so they point at the matching entry in names.
        if (usb < 0 && (p.Usb || p.Vid != 0))
            usb = int(names.size());
        if (other < 0 && !PortIsBuiltIn(p))
            other = int(names.size());
        names.append(p.Port);
    }
    return ChooseAmong(configured, names, usb >= 0 ? usb : other);
}

QString NoPortReason()
{
    return QStringLiteral("No serial port is chosen: choose one in Setup > Communication Port");
}

TPortTrouble PortTrouble(const QString &path, QSerialPort::SerialPortError error)
{
    // Only permission errors need telling apart; every other error is reported by its own text.
    if (error != QSerialPort::PermissionError)
        return TPortTrouble::Other;
#if defined(Q_OS_WIN)
    // Windows gives a port that another program holds as access denied.
    Q_UNUSED(path);
    return TPortTrouble::Busy;
#elif defined(Q_OS_UNIX)
    // O_NONBLOCK keeps the open from waiting on the line, and O_NOCTTY keeps the device from
    // becoming the controlling terminal.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        // The device itself opens: what stopped QSerialPort was another program's lock file.
        ::close(fd);
        return TPortTrouble::Busy;
    }
    if (errno == EBUSY)
        return TPortTrouble::Busy;
    // Both errno values mean the user lacks access; anything else stays Other.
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
        return MessageText(CableText::InUse, {path});
    QString reason = systemText.isEmpty() ? MessageText(CableText::CannotOpen) : systemText;
    // A full stop is ensured, giving, for example, "/dev/ttyUSB0: Device not found.".
    if (!reason.endsWith(u'.'))
        reason += u'.';
    QString text = QStringLiteral("%1: %2").arg(path, reason);
#if defined(Q_OS_WIN)
    // The driver that refuses a chip leaves its port listed, but it does not open.
    for (const TPortInfo &p : FindPorts()) {
        // Hints are added for each listed port that has the same name as path.
        if (SamePort(p.Port, path) && !PortHints(p).isEmpty())
            text += u'\n' + HintLines(PortHints(p));
    }
#else
    // For denied access only the hints are returned, built from the path, the reason and the
    // device's group.
    if (trouble == TPortTrouble::Denied)
        return HintLines(DeniedHints(path, reason, QFileInfo(path).group()));
    if (!QFileInfo::exists(path)) {
        // The cable is there but its port is not: say why, when a known trouble explains it.
        for (const TCableReport &cable : DiagnoseCables(SystemRoot())) {
            // Only a cable whose port is missing explains an absent device; the first such cable
            // with hints is used.
            if (cable.Device.isEmpty() && !cable.Hints.isEmpty()) {
                text += u'\n' + HintLines(cable.Hints);
                break;
            }
        }
    }
#endif
    return text;
}
