#pragma once

// Every file the program writes (data files, backups, SysInfo.Ini) is saved the same
// way: the bytes go to a temporary file beside the target, and only once every byte is
// known to have reached the disk does the temporary file take the target's name. A full
// disk, a quota or a failing device therefore leaves the old file whole, and the caller
// gets the system's reason ("No space left on device") to show the user.

#include "lib/base/MessageKey.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Saves bytes as path, replacing the file there. Something that is not a regular file
// (a folder, a FIFO, a device) is never replaced. Returns false with the reason in *error.
bool SaveFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Saves bytes under the first of nameFor(1), nameFor(2), ... that is free at the moment
// the file appears, so that two programs saving at once never take the same name.
// Returns the name taken, or an empty text with the reason in *error.
QString SaveNewFileAtomically(const std::function<QString(int n)> &nameFor, const QByteArray &bytes,
                              QString *error = nullptr);

// Why path cannot be opened or replaced as a file: empty for a regular file (or a link
// to one) and for a missing file, else a reason such as "it is a folder". Opening a FIFO
// would wait for a writer for ever, so callers ask this before they open anything.
QString NotRegularFileReason(const QString &path);

// The reasons the program gives of its own, where the system has none; FileReasonText
// (file/DataFile.h) shows them in the user's language.
inline constexpr TMessageKey ReasonIsFolder{"Files", "IsFolder", "it is a folder"};
inline constexpr TMessageKey ReasonNotRegular{
    "Files", "NotRegular", "it is not a regular file (it may be a FIFO, a device or a socket)"};
inline constexpr TMessageKey ReasonNamesTaken{"Files", "NamesTaken", "every name is taken"};

// Whether a and b name the same existing file, however they are spelt: through links,
// relative paths or another letter case on a file system that ignores it. Before writing
// an output, commands check that it is not the file they read from.
bool IsSameFile(const QString &a, const QString &b);

// Tests: lets at most `bytes` bytes reach a temporary file, as a disk with that much
// room left would, and fails the save with the system's text for a full disk. A
// negative value lifts the limit.
void SetSaveRoomForTests(qint64 bytes);
