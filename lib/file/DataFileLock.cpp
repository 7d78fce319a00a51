#include "DataFileLock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QThread>

namespace {

int &waitForTests()
{
    static int ms = -1;
    return ms;
}

// How many TDataFileLock objects of this program hold each lock file.
QHash<QString, int> &held()
{
    static QHash<QString, int> counts;
    return counts;
}

} // namespace

TDataFileLock::TDataFileLock(const QString &dataFile)
    : m_key(QFileInfo(dataFile).absoluteFilePath() + QStringLiteral(".lock"))
{
    int &count = held()[m_key];
    if (count > 0) {
        ++count;
        m_locked = true;
        return;
    }
    m_lock = std::make_unique<QLockFile>(m_key);
    // QLockFile's own wait doubles its pauses (100 ms, 200 ms, ...) and would look only
    // a few times within the wait; an edit holds the lock for milliseconds, so look often.
    const QDeadlineTimer deadline(waitForTests() >= 0 ? waitForTests() : DataFileLockWaitMs);
    while (!m_lock->tryLock(0) && m_lock->error() == QLockFile::LockFailedError && !deadline.hasExpired())
        QThread::msleep(20);
    if (m_lock->isLocked() || m_lock->error() != QLockFile::LockFailedError) {
        // Where no lock file can be made (no right to write the folder, no folder at
        // all) nobody else can lock the file either; the save will say what is wrong.
        count = 1;
        m_locked = true;
        return;
    }
    held().remove(m_key);
    m_lock.reset();
    m_error = TMessage(FileBusy, {QDir::toNativeSeparators(dataFile), QDir::toNativeSeparators(m_key)});
}

TDataFileLock::~TDataFileLock()
{
    if (!m_locked)
        return;
    const auto it = held().find(m_key);
    if (it != held().end() && --*it <= 0)
        held().erase(it);
    // The outermost holder owns the QLockFile; it unlocks when it goes.
}

void TDataFileLock::SetWaitForTests(int ms)
{
    waitForTests() = ms;
}
