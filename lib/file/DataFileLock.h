#pragma once

#include "lib/lang/Message.h"

#include <QString>

#include <memory>

class QLockFile;

// How long an editor waits for another one to finish with a data file before it
// reports the file busy.
constexpr int DataFileLockWaitMs = 2000;

// Holds "<data file>.lock" beside a data file while one editor reads, changes and saves
// it, so that two editors of one file at once cannot lose each other's change: the
// second waits for the first, briefly, then gives up: IsLocked() is false and Error()
// says the file is busy (FileBusy).
//
// Locks of one file nest within the program (they are taken on one thread):
// WriteDataFile takes the lock for its save, and a command that already holds it for
// its whole edit keeps it. Where no lock file can be made (a folder that cannot be
// written) nobody else can lock the file either; the edit goes on and the save reports
// what is wrong.
// %1 the data file, %2 its lock file.
inline constexpr TMessageKey FileBusy{"Files", "Busy",
                                      "\"%1\" is busy: another program is changing it. Try again when it has "
                                      "finished.\n(The lock file is \"%2\".)"};

class TDataFileLock
{
public:
    explicit TDataFileLock(const QString &dataFile);
    ~TDataFileLock();
    TDataFileLock(const TDataFileLock &) = delete;
    TDataFileLock &operator=(const TDataFileLock &) = delete;

    bool IsLocked() const { return m_locked; }
    // Why the file could not be locked; empty when it is locked.
    const TMessage &Error() const { return m_error; }

    // Tests: how long to wait for another editor (DataFileLockWaitMs unless set; a
    // negative value restores it).
    static void SetWaitForTests(int ms);

private:
    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    bool m_locked = false;
    TMessage m_error;
};
