#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The start-up steps that need no window: creates the three global tables (once),
// resets the session settings, fills the band table and the catalogue, reads SysInfo.Ini
// and loads the message table. appPath is the program folder.
void StartCore(const QString &appPath);

// Reads SysInfo.Ini into the session state.
void LoadSysInfo();
// Writes "Com", "DefaultLanguage" and "PicID" to SysInfo.Ini, keeping every other line.
// Reports "Unable to write to %s" through MsgBox and returns false when that fails.
bool SaveSysInfo();
// Writes the keys of one section of SysInfo.Ini at once, keeping every other line; false,
// with the reason reported as SaveSysInfo reports it, when that fails.
bool SaveSysInfoValues(const QString &section, const QList<QPair<QString, QString>> &values);
// The SysInfo.Ini as it stands for this user: the per-user copy once there is one.
QString SysInfoCurrentPath();
// The SysInfo.Ini that LoadSysInfo reads and SaveSysInfo writes.
QString SysInfoReadPath();
QString SysInfoWritePath();
