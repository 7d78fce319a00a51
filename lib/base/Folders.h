#pragma once

#include <QString>

// The program folder: where the running program lies, with a trailing separator. The
// session sets it at start-up; shipped files are looked up there first.
void SetProgramFolder(const QString &folder);
QString ProgramFolder();

// Finds a shipped file (language file, help, defaults): the program folder first,
// then the installed data folder. Returns the program folder's path when neither has it.
QString FindShippedFile(const QString &name);
// The installed data folder (share/tq6105 next to the program's bin folder, or the
// configured install prefix).
QString DataFolder();
// Whether this copy runs installed: its binary sits in a bin folder beside its data folder
// (share/tq6105). An installed copy never writes into its program folder, whoever runs
// it (root can write into /usr/bin); a copy run from its build folder may.
bool RunsInstalled();
// Overrides the per-user configuration folder (tests).
void SetUserConfigFolder(const QString &folder);
// The per-user configuration folder, "tq6105" in $XDG_CONFIG_HOME (~/.config).
QString UserConfigFolder();
// The per-user data folder, $XDG_DATA_HOME (~/.local/share).
QString UserDataFolder();

// Makes a folder and any parents it lacks. When that fails, returns false with the first
// folder that could not be made in *failed and the system's reason in *reason
// ("Permission denied", "Not a directory"), so a message can name the real cause.
bool MakeFolder(const QString &path, QString *failed = nullptr, QString *reason = nullptr);
