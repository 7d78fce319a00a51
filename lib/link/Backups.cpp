#include "Backups.h"

#include "app/All.h"
#include "file/AtomicSave.h"
#include "file/DataFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

QString &folderOverride()
{
    static QString folder;
    return folder;
}

const QString stampFormat = QStringLiteral("yyyyMMdd-HHmmss");

} // namespace

QString BackupFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    const QString fromEnvironment = qEnvironmentVariable("TQ6105_BACKUP_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // One folder for the desktop program and the command-line tool alike.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/tq6105/backups");
}

void SetBackupFolder(const QString &folder)
{
    folderOverride() = folder;
}

QString SaveBackup(const QString &kind, const TImageBytes &image, QString *error)
{
    const QString folder = BackupFolder();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error =
                QStringLiteral("Cannot create the backups folder %1.").arg(QDir::toNativeSeparators(folder));
        return QString();
    }
    // Two reads may end within one second, in two programs: the name is taken at the
    // moment the backup appears, never over another backup.
    const QString base = folder + u'/' + kind + u'-' + CurrentDateTime().toString(stampFormat);
    QString why;
    const QString path = SaveNewFileAtomically(
        [&base](int n) { return base + (n > 1 ? QStringLiteral("-%1.dat").arg(n) : QStringLiteral(".dat")); },
        BuildDataFile(image), &why);
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("Cannot save the backup %1: %2")
                         .arg(QDir::toNativeSeparators(base + QStringLiteral(".dat")), why);
        return QString();
    }
    PruneBackups();
    return path;
}

void PruneBackups()
{
    static const QRegularExpression name(QStringLiteral("^(read|write)-(\\d{8}-\\d{6})(-\\d+)?\\.dat$"));
    const QDateTime limit = CurrentDateTime().addDays(-BackupKeepDays);
    QDir dir(BackupFolder());
    for (const QString &entry : dir.entryList(QDir::Files)) {
        const QRegularExpressionMatch m = name.match(entry);
        if (!m.hasMatch())
            continue;
        const QDateTime stamp = QDateTime::fromString(m.captured(2), stampFormat);
        if (stamp.isValid() && stamp < limit)
            dir.remove(entry);
    }
}
