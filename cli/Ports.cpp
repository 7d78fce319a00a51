// ports [--json] [--check]: the serial ports present that can be opened now, and what
// keeps a cable in the USB device tree from use.

#include "CliSupport.h"
#include "Commands.h"

#include "lib/lang/Message.h"
#include "lib/link/CableDiagnosis.h"
#include "lib/link/Ports.h"

namespace {

constexpr TMessageKey checkWithJson{"Cli", "CheckWithJson", "--check and --json do not go together."};
constexpr TMessageKey noPorts{"Cli", "NoPorts", "No serial port found."};

// Gives four lowercase hex digits, zero-padded: 0x403 gives "0403" and 0x1A86 gives "1a86".
QString Hex4(quint16 value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

// Every known cable in the device tree, its serial port or that it has none, and the
// sentence that explains its trouble. Done (0) when the user may open every cable's port.
int CheckCables()
{
    // The device tree is looked up under SystemRoot() rather than a fixed /, as the --check help
    // describes for TQ6105_ROOT.
    const QList<TCableReport> cables = DiagnoseCables(SystemRoot());
    // With no cable found the note is printed and the result is still 0, because allUsable starts
    // true.
    if (cables.isEmpty())
        Out(MessageText(CableText::CheckNoAdapter) + u'\n');
    bool allUsable = true;
    for (const TCableReport &c : cables) {
        // A cable without a serial device is named by its chip, so every cable still gets a line.
        // Its USB identity fills the rest, so PortDetails describes it the same way the plain list
        // does.
        TPortInfo port{c.Device.isEmpty() ? c.Adapter.Chip : c.Device};
        port.Usb = true;
        port.Vid = c.Adapter.Id.Vid;
        port.Pid = c.Adapter.Id.Pid;
        port.Release = c.Adapter.Id.Release;
        port.Manufacturer = c.Adapter.Id.Manufacturer;
        port.Serial = c.Adapter.Id.Serial;
        port.Chip = c.Adapter.Chip;
        const QString device = c.Device.isEmpty() ? MessageText(CableText::CheckNoDevice) : c.Device;
        Out(MessageText(CableText::CheckAdapter,
                        {PortDetails(port),
                         c.Adapter.Name + QStringLiteral(" %1:%2").arg(Hex4(port.Vid), Hex4(port.Pid)),
                         device}) +
            u'\n');
        for (const TMessage &hint : c.Hints)
            Out(QStringLiteral("  ") + hint.Text() + u'\n');
        // One unusable cable makes the result 1, but the loop goes on, so every cable is still
        // listed.
        allUsable = allUsable && c.Usable;
    }
    return allUsable ? ExitDone : ExitFailed;
}

} // namespace

int RunPorts(const QStringList &args)
{
    TCommandLine cl(
        QStringLiteral("ports"),
        QStringLiteral("Lists the serial ports present that can be opened now, with what the system "
                       "says each device is: USB adapters first, with their chip, manufacturer and serial "
                       "number, then built-in ports. A port held by another program is not listed."));
    const auto json =
        cl.addOption(QStringLiteral("json"),
                     QStringLiteral("Print a JSON array of objects with \"port\", \"description\", "
                                    "\"usb\" (true or false), \"vid\" and \"pid\" (four hex digits), "
                                    "\"chip\" and \"serial\" (null where there is none)."));
    const auto check = cl.addOption(
        QStringLiteral("check"),
        QStringLiteral(
            "Instead of the list: every USB serial adapter of a known chip in the system's USB device "
            "tree, with its serial port or that it has none, and what keeps it from use. Exit status "
            "0 when the user may open every adapter's port, 1 otherwise. TQ6105_ROOT names a copy of "
            "the system's folders to look at instead of /."));
    // ports takes no positionals.
    if (const auto done = cl.parse(args, 0, 0))
        return *done;
    // --check prints only text, so asking for it together with --json is a usage error rather than
    // one option silently winning.
    if (cl.isSet(check) && cl.isSet(json))
        return UsageError(QStringLiteral("ports"), TMessage(checkWithJson));
    if (cl.isSet(check))
        return CheckCables();

    const QList<TPortInfo> ports = FindPorts();
    // In JSON, vid and pid are null for non-USB ports, and chip and serial are null when empty,
    // never "". No ports gives [] with status 0.
    if (cl.isSet(json)) {
        QList<TJsonObject> items;
        for (const TPortInfo &p : ports) {
            TJsonObject item;
            item.add("port", p.Port).add("description", p.Description).add("usb", p.Usb);
            if (p.Usb)
                item.add("vid", Hex4(p.Vid)).add("pid", Hex4(p.Pid));
            else
                item.addNull("vid").addNull("pid");
            if (p.Chip.isEmpty())
                item.addNull("chip");
            else
                item.add("chip", p.Chip);
            if (p.Serial.isEmpty())
                item.addNull("serial");
            else
                item.add("serial", p.Serial);
            items.append(item);
        }
        Out(JsonArray(items) + u'\n');
        return ExitDone;
    }
    // An empty list is only noted on stderr, and the status stays 0.
    if (ports.isEmpty())
        Err(MessageText(noPorts) + u'\n');
    for (const TPortInfo &p : ports) {
        const QString details = PortDetails(p);
        // A tab separates the port from its details, and a port without details is printed alone.
        Out(details.isEmpty() ? p.Port + u'\n' : QStringLiteral("%1\t%2\n").arg(p.Port, details));
        // On stderr: scripts and the shell's completion read the list from stdout.
        for (const TMessage &hint : PortHints(p))
            Err(p.Port + QStringLiteral(": ") + hint.Text() + u'\n');
    }
    return ExitDone;
}
