#include "AtomicSave.h"

#include <filesystem>
#include <system_error>

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

qint64 &roomForTests()
{
    static qint64 room = -1;
    return room;
}

// Writes every byte and makes sure it reached the file. Qt keeps small writes in its
// own buffer, so a full disk only shows when that buffer is flushed; QSaveFile's commit
// flushes it but does not look at the result, and would put a short file in place of
// the old one.
bool writeAll(QFileDevice &file, const QByteArray &bytes, QString *error)
{
    const qint64 room = roomForTests();
    const QByteArray part = (room >= 0 && room < bytes.size()) ? bytes.left(room) : bytes;
    qint64 written = file.write(part);
    // A large block goes to the system directly. When the disk fills in the middle of
    // it, the system takes part of it and Qt sets no error; writing the rest again meets
    // the reason.
    if (written >= 0 && written < part.size()) {
        const qint64 more = file.write(part.mid(written));
        if (more > 0)
            written += more;
    }
    const bool flushed = file.flush();
    if (written != part.size() || !flushed || file.error() != QFileDevice::NoError) {
        // Flushing Qt's own buffer can come up short the same way; a second flush
        // meets the reason.
        if (!flushed)
            file.flush();
        *error = file.errorString();
        return false;
    }
    if (part.size() != bytes.size()) {
        *error = qt_error_string(ENOSPC);
        return false;
    }
#ifdef Q_OS_UNIX
    // Network file systems and quotas may only refuse the data when it is synced.
    // File systems that cannot sync at all answer EINVAL; that is no failure.
    if (::fsync(file.handle()) != 0 && errno != EINVAL) {
        *error = qt_error_string(errno);
        return false;
    }
#endif
    return true;
}

// Gives the finished temporary file the name, unless a file of that name exists: the
// check and the naming are one step, so two savers cannot both take the name.
// Returns 1 when named, 0 when the name is taken, -1 on another failure.
int nameWithoutReplacing(QTemporaryFile &temp, const QString &name, QString *error)
{
#ifdef Q_OS_UNIX
    const QByteArray from = QFile::encodeName(temp.fileName());
    if (::link(from.constData(), QFile::encodeName(name).constData()) == 0) {
        ::unlink(from.constData());
        temp.setAutoRemove(false);
        return 1;
    }
    if (errno == EEXIST)
        return 0;
    // File systems without hard links (FAT) fall back to Qt's rename, which does not
    // replace either.
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) {
        *error = qt_error_string(errno);
        return -1;
    }
#endif
    if (QFileInfo::exists(name) || QFileInfo(name).isSymLink())
        return 0;
    if (temp.rename(name)) {
        temp.setAutoRemove(false);
        return 1;
    }
    if (QFileInfo::exists(name))
        return 0;
    *error = temp.errorString();
    return -1;
}

} // namespace

QString NotRegularFileReason(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    if (info.isDir())
        return QString::fromUtf8(ReasonIsFolder.english);
    if (!info.isFile())
        return QString::fromUtf8(ReasonNotRegular.english);
    return QString();
}

bool SaveFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    QString why = NotRegularFileReason(path);
    if (why.isEmpty()) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            why = file.errorString();
        else if (!writeAll(file, bytes, &why))
            file.cancelWriting(); // the temporary file goes, the old file stays
        else if (!file.commit())
            why = file.errorString();
        else
            return true;
    }
    if (error)
        *error = why;
    return false;
}

QString SaveNewFileAtomically(const std::function<QString(int n)> &nameFor, const QByteArray &bytes,
                              QString *error)
{
    QString why;
    QTemporaryFile temp(QFileInfo(nameFor(1)).absolutePath() + QStringLiteral("/.saving-XXXXXX"));
    if (!temp.open()) {
        why = temp.errorString();
    } else if (writeAll(temp, bytes, &why)) {
        temp.close();
        // A thousand saves under one name in one second is no longer a race but a fault.
        for (int n = 1; n <= 1000; ++n) {
            const QString name = nameFor(n);
            const int named = nameWithoutReplacing(temp, name, &why);
            if (named == 1)
                return name;
            if (named < 0)
                break;
        }
        if (why.isEmpty())
            why = QString::fromUtf8(ReasonNamesTaken.english);
    }
    if (error)
        *error = why;
    return QString();
}

void SetSaveRoomForTests(qint64 bytes)
{
    roomForTests() = bytes;
}

bool IsSameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    std::error_code error;
    return std::filesystem::equivalent(QFileInfo(a).filesystemAbsoluteFilePath(),
                                       QFileInfo(b).filesystemAbsoluteFilePath(), error) &&
           !error;
}
