#pragma once

#include <QList>
#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <functional>

#include "lib/lang/Message.h"

// A serial port that is present, as the port dialog and the command-line tool show it.
struct TPortInfo
{
    QString Port = {};        // the port text a session opens: "COM3", "ttyUSB0"
    QString Description = {}; // what the system says the device is, for instance a USB adapter's product name
    // A USB adapter's identity; a port with a vendor ID is a USB adapter.
    bool Usb = false;
    quint16 Vid = 0;
    quint16 Pid = 0;
    quint16 Release = 0; // the adapter's release number, where the system gives it
    QString Manufacturer = {};
    QString Serial = {};
    QString Chip = {}; // the cable chip its IDs name ("CH340"); FindPorts fills it in
};

// The serial ports present that can be opened now: the USB adapters first, then other
// ports, then the built-in UARTs, each group in ascending order. A port held open by
// another program is left out. On Windows the names are "COM" and the number; elsewhere
// the device names as the system lists them ("ttyUSB0").
QList<TPortInfo> FindPorts();

// The names of the serial ports present, without opening any: cheap enough to ask once
// a second, to see a cable plugged in or pulled out.
QStringList PresentPortNames();

// Whether a port is a UART built into the computer ("ttyS0"), which is there with nothing
// attached.
bool PortIsBuiltIn(const TPortInfo &port);

// What the lists say about a port beside its name: the chip, the manufacturer and the
// serial number of a USB adapter, or that it is built in, or the system's description.
QString PortDetails(const TPortInfo &port);
// How the lists show a port: its name and, in brackets, its details.
QString PortLabel(const TPortInfo &port);

// Appends the names of the ports that FindPorts finds to the list; does nothing when
// given no list.
void ListPorts(QStringList *list);

// Replaces the search for ports (tests); nullptr restores the real one.
void SetPortFinder(std::function<QList<TPortInfo>()> finder);

// The device that a port text names, in the form QSerialPort takes; empty when the text
// names none. On Windows the text is "COM" and a number from its fourth character on, in
// any case ("Com1", "COM12"). Elsewhere it is a device name ("ttyUSB0") or a full path
// ("/dev/ttyUSB0", "/dev/pts/3").
QString PortSystemName(const QString &comPort);

// The device a port text names as the sessions open and lock it: outside Windows its full
// path with symbolic links resolved, so that two names of one port ("/dev/serial/by-id/...",
// "/dev/ttyUSB0") lead to the same device and the same lock. Empty when the text names none.
QString PortDevicePath(const QString &comPort);

// Whether two port texts name the same port ("ttyUSB0" and "/dev/ttyUSB0", "Com3" and
// "COM3" on Windows). Links are not followed: this compares names, as lists show them.
bool SamePort(const QString &a, const QString &b);

// The port number in characters 4 to 6 of a port text ("COM12" gives 12); 0 when they
// hold no number.
int PortNumber(const QString &comPort);

// The port the program starts with, from the configured port text and the ports present
// (as ListPorts gives them), and its place in that list (-1 when it is not listed):
// - the configured port when it is present;
// - else the first USB adapter, or failing one (or by name only) the first port that is not
//   a built-in UART;
// - else the configured port, unless it is a Windows port name ("COM" and a number, in any
//   case) on a system that has no such ports: that names nothing there, and the first
//   port present is chosen, or none (an empty text).
// On Windows the configured text is upper-cased first.
struct TPortChoice
{
    QString Port;
    int Index = -1;
};
TPortChoice ChoosePort(const QString &configured, const QStringList &present);
TPortChoice ChoosePort(const QString &configured, const QList<TPortInfo> &present);

// The reason a session gives when no port is chosen.
QString NoPortReason();

// Why a port could not be opened, as far as the user can do something about it.
enum class TPortTrouble {
    Other,  // the system's reason says it (no such device, an I/O error)
    Busy,   // another program holds the port: its lock file, or the device in exclusive use
    Denied, // the user may not open the device
};

// Sorts out a failed opening of the device at path. QSerialPort reports a lock file held
// by another program, a device in exclusive use (EBUSY) and a real lack of permission
// (EACCES) all as PermissionError; outside Windows the device is tried once more directly
// to tell them apart.
TPortTrouble PortTrouble(const QString &path, QSerialPort::SerialPortError error);

// The reason why the device at path could not be opened, for the line under
// "Cannot open the communication port.". A port in use says so; a permission problem says how
// to fix it; a device that is not there says why, when a known trouble explains it; anything
// else gives the system's text.
QString OpenFailureReason(const QString &path, TPortTrouble trouble, const QString &systemText);
