#include "All.h"
#include "app/SessionSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#endif

TMacList *myMacList = nullptr;
TFrqList *myFrqList = nullptr;
TLanguage *myLanguage = nullptr;

namespace {

QString &userConfigOverride()
{
    static QString folder;
    return folder;
}

// The radios of a write to several at once read the clock on threads of their own.
std::mutex clockMutex;

std::function<QDateTime()> &clockOverride()
{
    static std::function<QDateTime()> c;
    return c;
}

// The shipped data folder beside the program's bin folder: share/tq6105 next to bin/, as
// /usr/share/tq6105 is next to /usr/bin. A build tree has none; its shipped files lie
// beside the binaries.
QString installedDataFolder()
{
    return QDir::cleanPath(Session().AppPath() + QStringLiteral("../share/tq6105"));
}

// A per-user base folder. Where the XDG base directory variables apply, a relative value
// is ignored, as their rules say, and the folder under the home folder is taken instead:
// the settings and backups never land in whatever folder the program was started from.
QString perUserBaseFolder(QStandardPaths::StandardLocation type, const char *variable,
                          const QString &underHome)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isRelativePath(value))
        return QDir::cleanPath(QDir::homePath() + underHome);
#else
    Q_UNUSED(variable);
    Q_UNUSED(underHome);
#endif
    return QDir::cleanPath(QStandardPaths::writableLocation(type));
}

} // namespace

bool RunsInstalled()
{
    return QFileInfo(installedDataFolder()).isDir();
}

QString DataFolder()
{
    if (RunsInstalled())
        return installedDataFolder() + u'/';
    return QStringLiteral(TQ_DATADIR "/");
}

QString FindShippedFile(const QString &name)
{
    const QString local = Session().AppPath() + name;
    if (QFileInfo::exists(local))
        return local;
    const QString shared = DataFolder() + name;
    if (QFileInfo::exists(shared))
        return shared;
    return local;
}

void SetUserConfigFolder(const QString &folder)
{
    userConfigOverride() = folder;
}

QString UserConfigFolder()
{
    if (!userConfigOverride().isEmpty())
        return userConfigOverride();
    return perUserBaseFolder(QStandardPaths::GenericConfigLocation, "XDG_CONFIG_HOME",
                             QStringLiteral("/.config")) +
           QStringLiteral("/tq6105");
}

QString UserDataFolder()
{
    return perUserBaseFolder(QStandardPaths::GenericDataLocation, "XDG_DATA_HOME",
                             QStringLiteral("/.local/share"));
}

bool MakeFolder(const QString &path, QString *failed, QString *reason)
{
    const QString target = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(target).isDir())
        return true;
    // The missing folders, from the outermost in.
    QStringList missing;
    for (QString p = target; !QFileInfo::exists(p); p = QFileInfo(p).path()) {
        missing.prepend(p);
        if (QFileInfo(p).path() == p)
            break;
    }
    if (missing.isEmpty())
        missing.append(target); // something that is not a folder stands there
    for (const QString &folder : std::as_const(missing)) {
        QString why;
#ifdef Q_OS_UNIX
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) == 0)
            continue;
        const int code = errno;
        if (QFileInfo(folder).isDir())
            continue; // another program made it meanwhile
        // A file standing where the folder should be.
        why = qt_error_string(code == EEXIST ? ENOTDIR : code);
#else
        if (QDir().mkdir(folder) || QFileInfo(folder).isDir())
            continue;
        why = QFileInfo::exists(folder) ? QStringLiteral("it is not a folder")
                                        : QStringLiteral("the system refused to create it");
#endif
        if (failed)
            *failed = folder;
        if (reason)
            *reason = why;
        return false;
    }
    return true;
}

QDateTime CurrentDateTime()
{
    std::function<QDateTime()> clock;
    {
        const std::lock_guard<std::mutex> lock(clockMutex);
        clock = clockOverride();
    }
    return clock ? clock() : QDateTime::currentDateTime();
}

void SetClock(std::function<QDateTime()> c)
{
    const std::lock_guard<std::mutex> lock(clockMutex);
    clockOverride() = std::move(c);
}
