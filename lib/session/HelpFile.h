#pragma once

#include <QString>

// The help file of the current language: "<prefix>_<language>.chm" as SysInfo.Ini names
// it, found beside the program or in the installed data folder; where that is missing,
// the same name with ".html". The .chm path when neither exists.
QString HelpFilePath();
