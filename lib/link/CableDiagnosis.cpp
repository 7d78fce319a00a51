/*
 * Turns the USB adapters found under a device-tree root into reports with hint messages.
 * DiagnoseCables walks FindUsbAdapters and blames the braille service, or a missing port, for an
 * adapter without a serial device. For an adapter that has a device, it checks whether the user
 * may open it and uses DeniedHints when the node exists but is closed to them. PortHints adds the
 * Windows PL2303 refusal, and HintLines joins any hint list into lines of text.
 */
#include "CableDiagnosis.h"

#include "lib/link/Ports.h"

#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <unistd.h>
#endif

namespace {

// Whether the user may read and write the device at path; the system's reason when not.
bool MayOpen(const QString &path, QString *reason)
{
#if defined(Q_OS_UNIX)
    // On Unix, access checks read and write permission for the real user, and errno then carries
    // the system's reason.
    if (::access(QFile::encodeName(path).constData(), R_OK | W_OK) == 0)
        return true;
    *reason = qt_error_string(errno);
    return false;
#else
    *reason = QString();
    // Elsewhere only the device's existence is checked, with no reason text.
    return QFileInfo::exists(path);
#endif
}

} // namespace

QList<TCableReport> DiagnoseCables(const QString &root)
{
    QList<TCableReport> reports;
    const bool braille = BrailleServiceInstalled(root);
    for (const TUsbAdapter &adapter : FindUsbAdapters(root)) {
        TCableReport report;
        report.Adapter = adapter;
        if (adapter.Devices.isEmpty()) {
            // Only a chip whose name starts with CH34, with brltty installed, is blamed on the
            // braille service; any other case gets the missing-port sentence.
            const bool ch34x = adapter.Chip.startsWith(QStringLiteral("CH34"));
            report.Hints.append(TMessage(
                ch34x && braille ? CableText::BrailleTook : CableText::NoSerialDevice, {adapter.Chip}));
        } else {
            report.Device = QStringLiteral("/dev/") + adapter.Devices.constFirst();
            // The device is looked up under root, which must end in a slash: root "/" gives
            // "/dev/ttyUSB0".
            const QString path = root + QStringLiteral("dev/") + adapter.Devices.constFirst();
            QString reason;
            report.Usable = MayOpen(path, &reason);
            if (!report.Usable) {
                // A node that exists but cannot be opened is a permission trouble; a node that
                // does not exist is reported like a missing port.
                if (QFileInfo::exists(path))
                    report.Hints += DeniedHints(report.Device, reason, QFileInfo(path).group());
                else
                    report.Hints.append(TMessage(CableText::NoSerialDevice, {adapter.Chip}));
            }
        }
        reports.append(report);
    }
    return reports;
}

QList<TMessage> PortHints(const TPortInfo &port, bool windows)
{
    QList<TMessage> hints;
    if (windows) {
        const TUsbIdentity id{port.Vid,          port.Pid,         port.Release,
                              port.Manufacturer, port.Description, port.Serial};
        if (IsRefusedPl2303(id))
            hints.append(TMessage(CableText::WindowsRefusesChip, {CableChip(id)}));
    }
    return hints;
}

QList<TMessage> DeniedHints(const QString &path, const QString &reason, const QString &group)
{
    // The reason is made to end in a full stop so that %2 reads as a sentence before "Join the
    // group".
    QString why = reason.isEmpty() ? MessageText(CableText::CannotOpen) : reason;
    if (!why.endsWith(u'.'))
        why += u'.';
    // An unknown or root group becomes "dialout": group "root" gives "sudo usermod -aG dialout
    // $USER".
    const QString owner =
        group.isEmpty() || group == QStringLiteral("root") ? QStringLiteral("dialout") : group;
    return {TMessage(CableText::Denied, {path, why, owner}), TMessage(CableText::PackageRule)};
}

QString HintLines(const QList<TMessage> &hints)
{
    QStringList lines;
    for (const TMessage &m : hints)
        lines.append(m.Text());
    return lines.join(u'\n');
}
