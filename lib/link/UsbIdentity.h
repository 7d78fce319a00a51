#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a USB serial adapter tells about itself, and the chip families of the programming
// cables that the program knows by their vendor and product IDs.
struct TUsbIdentity
{
    quint16 Vid = 0;
    quint16 Pid = 0;
    quint16 Release = 0; // the device's release number (bcdDevice); 0 when unknown
    QString Manufacturer;
    QString Product;
    QString Serial;
};

// The chip of a known cable ("CH340", "PL2303", "PL2303HXA/XA", "FT232", "CP210x"); empty
// for any other device. The release number and the product text tell the PL2303's older
// revisions apart where the system gives them.
QString CableChip(const TUsbIdentity &id);

// The vendor and product IDs of the known cable chips, as "067b:2303".
QStringList KnownCableIds();

// Whether the chip is a PL2303 of the older revisions that the Windows driver refuses.
bool IsRefusedPl2303(const TUsbIdentity &id);

// The folder under which the device tree is looked at: TQ6105_ROOT when set, else "/".
// Always ends in "/".
QString SystemRoot();

// A USB serial adapter, as the device tree under a root folder shows it.
struct TUsbAdapter
{
    QString Name; // the USB device's name in the tree ("1-1.2")
    TUsbIdentity Id;
    QString Chip;        // a known cable chip, else the product's name or its IDs
    QStringList Devices; // its serial devices ("ttyUSB0"), none when the system made none
};

// Every USB serial adapter under root's sys/bus/usb/devices, in the order of their names:
// each device whose IDs name a known cable chip, with or without a serial port, and any
// other device that has a serial port. Reads only small regular files, a bounded number of
// entries.
QList<TUsbAdapter> FindUsbAdapters(const QString &root);

// The release number of the USB device that a serial device ("ttyUSB0") belongs to, under
// root's sys/class/tty; 0 when the tree does not say.
quint16 UsbReleaseOfTty(const QString &root, const QString &tty);

// Whether the braille-display service's udev rules are installed under root.
bool BrailleServiceInstalled(const QString &root);
