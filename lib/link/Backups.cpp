#include "Backups.h"

#include "base/Folders.h"
#include "base/AtomicSave.h"
#include "file/DataFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString &folderOverride()
{
    static QString folder;
    return folder;
}

const QString stampFormat = QStringLiteral("yyyyMMdd-HHmmss");

std::function<QDateTime()> &clockOverride()
{
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

QString BackupFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    const QString fromEnvironment = qEnvironmentVariable("TQ6105_BACKUP_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // One folder for the desktop program and the command-line tool alike.
    return UserDataFolder() + QStringLiteral("/tq6105/backups");
}

QDateTime BackupClock()
{
    return clockOverride() ? clockOverride()() : QDateTime::currentDateTime();
}

void SetBackupClock(std::function<QDateTime()> clock)
{
    clockOverride() = std::move(clock);
}

void SetBackupFolder(const QString &folder)
{
    folderOverride() = folder;
}

QString SaveBackup(const QString &kind, const TImageBytes &image, QString *error)
{
    const QString folder = BackupFolder();
    QString failed;
    QString why;
    if (!MakeFolder(folder, &failed, &why)) {
        if (error)
            *error = QStringLiteral("Cannot create the folder %1 for the backups: %2")
                         .arg(QDir::toNativeSeparators(failed), why);
        return QString();
    }
    // Two reads may end within one second, in two programs: the name is taken at the
    // moment the backup appears, never over another backup.
    const QString base = folder + u'/' + kind + u'-' + BackupClock().toString(stampFormat);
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
    const QDateTime limit = BackupClock().addDays(-BackupKeepDays);
    QDir dir(BackupFolder());
    const QFileInfoList entries = dir.entryInfoList(QDir::Files);
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch m = name.match(entry.fileName());
        if (!m.hasMatch())
            continue;
        const QDateTime stamp = QDateTime::fromString(m.captured(2), stampFormat);
        const QDateTime written = entry.lastModified();
        if (stamp.isValid() && stamp < limit && written.isValid() && written < limit)
            dir.remove(entry.fileName());
    }
}
