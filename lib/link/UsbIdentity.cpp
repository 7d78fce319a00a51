#include "UsbIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

struct TKnownChip
{
    quint16 vid;
    quint16 pid;
    const char *chip;
};

// The cables' chips. The udev rule in share/udev lists the same IDs.
constexpr std::array<TKnownChip, 16> KnownChips{{
    {0x067b, 0x2303, "PL2303"},
    {0x067b, 0x23a3, "PL2303G"},
    {0x067b, 0x23b3, "PL2303G"},
    {0x067b, 0x23c3, "PL2303G"},
    {0x067b, 0x23d3, "PL2303G"},
    {0x067b, 0x23e3, "PL2303G"},
    {0x067b, 0x23f3, "PL2303G"},
    {0x1a86, 0x7523, "CH340"},
    {0x1a86, 0x7522, "CH340"},
    {0x1a86, 0x5523, "CH341"},
    {0x0403, 0x6001, "FT232"},
    {0x0403, 0x6014, "FT232H"},
    {0x0403, 0x6015, "FT-X"},
    {0x10c4, 0xea60, "CP210x"},
    {0x10c4, 0xea70, "CP210x"},
    {0x10c4, 0xea71, "CP210x"},
}};

// The PL2303's first revisions give this release number; later ones (HXD and on) a higher one.
constexpr quint16 Pl2303OldRelease = 0x0300;

// Sysfs files hold a line or two; more is not a sysfs file.
constexpr qint64 MostBytesRead = 256;
// A tree holds a few dozen USB devices; a copy with more is not read to its end.
constexpr int MostEntries = 4096;

// The first line of a small regular file (symbolic links followed), trimmed; empty when
// it is not one.
QString ReadSmall(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QString();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.read(MostBytesRead);
    const qsizetype end = bytes.indexOf('\n');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end)).trimmed();
}

quint16 ReadHex(const QString &path)
{
    bool ok = false;
    const uint value = ReadSmall(path).toUInt(&ok, 16);
    return ok && value <= 0xffff ? quint16(value) : 0;
}

QStringList Entries(const QString &folder, QDir::Filters filters, const QStringList &patterns = {})
{
    QDir dir(folder);
    dir.setFilter(filters | QDir::NoDotAndDotDot);
    if (!patterns.isEmpty())
        dir.setNameFilters(patterns);
    dir.setSorting(QDir::Name);
    QStringList names = dir.entryList();
    if (names.size() > MostEntries)
        names.resize(MostEntries);
    return names;
}

// The serial devices of a USB device: usb-serial drivers put "ttyUSB0" in an interface's
// folder, the modem class driver "tty/ttyACM0".
QStringList SerialDevices(const QString &device, const QString &name)
{
    QStringList found;
    for (const QString &interface : Entries(device, QDir::Dirs, {name + QStringLiteral(":*")})) {
        const QString folder = device + u'/' + interface;
        found += Entries(folder, QDir::Dirs, {QStringLiteral("tty?*")});
        if (QFileInfo(folder + QStringLiteral("/tty")).isDir())
            found += Entries(folder + QStringLiteral("/tty"), QDir::Dirs, {QStringLiteral("tty?*")});
    }
    return found;
}

} // namespace

QString CableChip(const TUsbIdentity &id)
{
    for (const TKnownChip &k : KnownChips) {
        if (k.vid == id.Vid && k.pid == id.Pid) {
            if (IsRefusedPl2303(id))
                return QStringLiteral("PL2303HXA/XA");
            return QString::fromLatin1(k.chip);
        }
    }
    return QString();
}

QStringList KnownCableIds()
{
    QStringList ids;
    for (const TKnownChip &k : KnownChips)
        ids.append(
            QStringLiteral("%1:%2").arg(k.vid, 4, 16, QLatin1Char('0')).arg(k.pid, 4, 16, QLatin1Char('0')));
    return ids;
}

bool IsRefusedPl2303(const TUsbIdentity &id)
{
    if (id.Vid != 0x067b || id.Pid != 0x2303)
        return false;
    // Windows shows the refused chip under the driver's own warning.
    if (id.Product.contains(QStringLiteral("PHASED OUT"), Qt::CaseInsensitive) ||
        id.Product.contains(QStringLiteral("HXA")))
        return true;
    return id.Release == Pl2303OldRelease;
}

QString SystemRoot()
{
    QString root = qEnvironmentVariable("TQ6105_ROOT");
    if (root.isEmpty())
        root = QStringLiteral("/");
    if (!root.endsWith(u'/'))
        root += u'/';
    return root;
}

QList<TUsbAdapter> FindUsbAdapters(const QString &root)
{
    QList<TUsbAdapter> adapters;
    const QString devices = root + QStringLiteral("sys/bus/usb/devices");
    for (const QString &name : Entries(devices, QDir::Dirs)) {
        const QString device = devices + u'/' + name;
        TUsbIdentity id;
        id.Vid = ReadHex(device + QStringLiteral("/idVendor"));
        id.Pid = ReadHex(device + QStringLiteral("/idProduct"));
        if (id.Vid == 0)
            continue;
        id.Release = ReadHex(device + QStringLiteral("/bcdDevice"));
        id.Manufacturer = ReadSmall(device + QStringLiteral("/manufacturer"));
        id.Product = ReadSmall(device + QStringLiteral("/product"));
        id.Serial = ReadSmall(device + QStringLiteral("/serial"));
        QString chip = CableChip(id);
        const QStringList serial = SerialDevices(device, name);
        if (chip.isEmpty()) {
            if (serial.isEmpty())
                continue;
            chip = id.Product.isEmpty() ? QStringLiteral("%1:%2")
                                              .arg(id.Vid, 4, 16, QLatin1Char('0'))
                                              .arg(id.Pid, 4, 16, QLatin1Char('0'))
                                        : id.Product;
        }
        adapters.append({name, id, chip, serial});
    }
    return adapters;
}

quint16 UsbReleaseOfTty(const QString &root, const QString &tty)
{
    // sys/class/tty/ttyUSB0/device is the interface (or, for a usb-serial port, the port
    // below it); the USB device is the first folder above it with a release number.
    const QString device =
        QFileInfo(root + QStringLiteral("sys/class/tty/") + tty + QStringLiteral("/device"))
            .canonicalFilePath();
    if (device.isEmpty())
        return 0;
    QDir dir(device);
    for (int up = 0; up < 3 && dir.cdUp(); ++up) {
        if (QFileInfo(dir.filePath(QStringLiteral("bcdDevice"))).isFile())
            return ReadHex(dir.filePath(QStringLiteral("bcdDevice")));
    }
    return 0;
}

bool BrailleServiceInstalled(const QString &root)
{
    for (const char *folder : {"usr/lib/udev/rules.d", "lib/udev/rules.d", "etc/udev/rules.d"}) {
        if (!Entries(root + QLatin1String(folder), QDir::Files, {QStringLiteral("*brltty*")}).isEmpty())
            return true;
    }
    return false;
}
