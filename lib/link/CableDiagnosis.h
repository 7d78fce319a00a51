#pragma once

#include "lib/lang/Message.h"
#include "lib/link/UsbIdentity.h"

#include <QList>
#include <QString>

struct TPortInfo;

// The sentences about the cable: what the lists show, and the known troubles, one sentence
// each, where they bite.
namespace CableText {
inline constexpr TMessageKey BuiltIn{"Cable", "BuiltIn", "built-in serial port"};
inline constexpr TMessageKey SerialNumber{"Cable", "SerialNumber", "serial number %1"};
inline constexpr TMessageKey InUse{
    "Cable", "InUse", "%1: Another program is using the port. Close it, or choose another port."};
inline constexpr TMessageKey CannotOpen{"Cable", "CannotOpen", "The port could not be opened."};
inline constexpr TMessageKey Denied{
    "Cable", "Denied",
    "%1: %2 Join the group \"%3\" that owns the port (sudo usermod -aG %3 $USER), then log in again."};
inline constexpr TMessageKey PackageRule{
    "Cable", "PackageRule",
    "Or install this program's package, then unplug the cable and plug it in again: its rule lets the user "
    "at the computer open the cable without joining a group."};
inline constexpr TMessageKey BrailleTook{
    "Cable", "BrailleTook",
    "The braille display service (brltty) took the %1 cable, so the system made no serial port for it. "
    "If you use no braille display, remove it (sudo apt remove brltty), then unplug the cable and plug it in "
    "again."};
inline constexpr TMessageKey NoSerialDevice{
    "Cable", "NoSerialDevice",
    "The system made no serial port for the %1 cable. Unplug it and plug it in again; if the port is still "
    "missing, the system lacks a driver for the chip."};
inline constexpr TMessageKey WindowsRefusesChip{
    "Cable", "WindowsRefusesChip",
    "The Windows driver for the PL2303 will not run this older chip (%1). Install the chip maker's older "
    "driver that still runs it and keep Windows Update from replacing it, or use a cable with another chip."};
// The radio link's own troubles: a port that opens but no radio answers, and a cable pulled
// out during a read or write.
inline constexpr TMessageKey NoAnswer{
    "Cable", "NoAnswer", "The radio did not answer: it may be off, or the plug is not pushed fully home."};
inline constexpr TMessageKey PortVanished{
    "Cable", "PortVanished",
    "The port %1 went away during the transfer: the cable was pulled out. Plug it in again and start over."};
// tq6105-cli ports --check
inline constexpr TMessageKey CheckAdapter{"Cable", "CheckAdapter", "%1 (USB device %2): %3"};
inline constexpr TMessageKey CheckNoDevice{"Cable", "CheckNoDevice", "no serial port"};
inline constexpr TMessageKey CheckNoAdapter{"Cable", "CheckNoAdapter", "No USB serial adapter was found."};
} // namespace CableText

#if defined(Q_OS_WIN)
inline constexpr bool RunningOnWindows = true;
#else
inline constexpr bool RunningOnWindows = false;
#endif

// A cable in the USB device tree, and what stands between it and the user.
struct TCableReport
{
    TUsbAdapter Adapter;
    QString Device;      // "/dev/ttyUSB0"; empty when the system made no serial port
    bool Usable = false; // the user may open the device
    QList<TMessage> Hints;
};

// Every known cable under root's device tree (FindUsbAdapters), with its serial port and
// the one-sentence explanation of what keeps it from use: the braille display service that
// took a CH340/CH341, a missing serial port, a device the user may not open.
QList<TCableReport> DiagnoseCables(const QString &root);

// What the system says about a port the lists show: on Windows (windows true), the PL2303
// revision that its driver refuses. Empty when nothing is to be said.
QList<TMessage> PortHints(const TPortInfo &port, bool windows = RunningOnWindows);

// The permission trouble of the device at path, whose group is group (empty: unknown),
// with the system's reason: the group to join, and the package's rule as the other cure.
QList<TMessage> DeniedHints(const QString &path, const QString &reason, const QString &group);

// The sentences of messages, one a line, in the current language.
QString HintLines(const QList<TMessage> &hints);
