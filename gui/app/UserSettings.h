#pragma once

// What the desktop program keeps for its user beside the system settings in SysInfo.Ini:
// the recent files, the window's placement. Read from and written to the same file as
// SaveSysInfo writes, each key changed in place.

#include <QList>
#include <QPair>
#include <QString>

// The value of a key of the settings file; fallback when it has none.
QString UserSetting(const QString &section, const QString &key, const QString &fallback = QString());
// Writes the keys of one section at once. False, with the reason shown, when the file
// cannot be written.
bool SetUserSettings(const QString &section, const QList<QPair<QString, QString>> &values);
