#include "Backups.h"

#include "lib/base/AtomicSave.h"
#include "lib/base/Clock.h"
#include "lib/base/Folders.h"
#include "lib/file/DataFile.h"
#include "lib/link/LinkMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <mutex>

namespace {

// The radios of a write to several at once keep their backups on threads of their own.
std::mutex overrideMutex;

QString &folderOverride()
{
    static QString folder;
    return folder;
}

const QString stampFormat = QStringLiteral("yyyyMMdd-HHmmss");

// The real clock names the backups, whatever time a test or TQ6105_NOW gives the program.
TSettableClock &backupClock()
{
    static TSettableClock clock;
    return clock;
}

} // namespace

QString BackupFolder()
{
    {
        const std::lock_guard<std::mutex> lock(overrideMutex);
        if (!folderOverride().isEmpty())
            return folderOverride();
    }
    const QString fromEnvironment = qEnvironmentVariable("TQ6105_BACKUP_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // One folder for the desktop program and the command-line tool alike.
    return UserDataFolder() + QStringLiteral("/tq6105/backups");
}

QDateTime BackupClock()
{
    return backupClock().Now();
}

void SetBackupClock(std::function<QDateTime()> clock)
{
    backupClock().Set(std::move(clock));
}

void SetBackupFolder(const QString &folder)
{
    const std::lock_guard<std::mutex> lock(overrideMutex);
    folderOverride() = folder;
}

TResult<QString> SaveBackup(const QString &kind, const TImageBytes &image, bool prune)
{
    const QString folder = BackupFolder();
    QString failed;
    QString why;
    if (!MakeFolder(folder, &failed, &why))
        return TMessage(LinkText::BackupFolderFailed, {QDir::toNativeSeparators(failed), why});
    // Two reads may end within one second, in two programs: the name is taken at the
    // moment the backup appears, never over another backup.
    const QString base = folder + u'/' + kind + u'-' + BackupClock().toString(stampFormat);
    const QString path = SaveNewFileAtomically(
        [&base](int n) { return base + (n > 1 ? QStringLiteral("-%1.dat").arg(n) : QStringLiteral(".dat")); },
        BuildDataFile(image), &why);
    if (path.isEmpty())
        return TMessage(LinkText::BackupFailed,
                        {QDir::toNativeSeparators(base + QStringLiteral(".dat")), why});
    if (prune)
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
