#pragma once

#include "lib/lang/Message.h"
#include "lib/model/ImageBytes.h"

#include <QDateTime>
#include <QString>

#include <functional>

// Every completed read and every image about to be written is also kept as a data file
// in a backups folder, so a pristine copy of what was in a radio survives whatever the
// user does next. Backups older than a year are removed.
//
// Backups keep time by the system clock, never by the program's clock (CurrentDateTime),
// which a user may set to any time to make reproducible files: a run with that clock a
// year ahead must not take every backup for a year old, nor one set in the past leave a
// backup that the next run removes at once.

constexpr int BackupKeepDays = 365;

// The backups folder: $TQ6105_BACKUP_DIR when set, else "tq6105/backups" in the
// per-user data folder ($XDG_DATA_HOME when it is an absolute path, else ~/.local/share).
QString BackupFolder();
// Overrides the folder (tests); an empty text restores the default.
void SetBackupFolder(const QString &folder);

// The clock that names backups and ages them: the system clock unless tests fix it.
QDateTime BackupClock();
// Fixes the backups' clock (tests); an empty function restores the system clock.
void SetBackupClock(std::function<QDateTime()> clock);

// Saves an image as "<kind>-yyyyMMdd-HHmmss.dat" (kind "read" or "write"),
// named by the backups' clock, or "<kind>-yyyyMMdd-HHmmss-N.dat" (N from 2) when
// that name is taken, even by another program saving at the same moment. Then, with
// prune, removes backups older than BackupKeepDays (a run that keeps many backups at once
// removes them once, before it starts).
// Returns the file written, or the message that says why it could not be saved.
TResult<QString> SaveBackup(const QString &kind, const TImageBytes &image, bool prune = true);

// Removes the backups that are more than BackupKeepDays old by the backups' clock: both
// the time in the name and the time the file was last written lie further back. A
// backup named by a wrong clock is therefore kept a year from when it was written. Other
// files in the folder are left alone.
void PruneBackups();
