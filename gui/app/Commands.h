#pragma once

// The user commands of the main window. A menu item's or toolbar button's "tag" and a
// tree node's command are these numbers, and RunCommand runs them.
enum TCommand : int {
    CmdNone = 0,
    CmdNew = 1,
    CmdOpen = 2,
    CmdSave = 3,
    CmdSaveAs = 4,
    CmdPrint = 5,
    CmdPreview = 6,
    CmdExit = 7,
    CmdImportChannels = 8,
    CmdExportChannels = 9,
    CmdChInfo = 10,
    CmdBInfoEdit = 11,
    CmdKeyFun = 12,
    CmdVoxFun = 13,
    CmdOptFun = 14,
    CmdInfoMsg = 15,
    CmdRead = 20,
    CmdWrite = 21,
    CmdModel = 30,
    CmdPort = 31,
    CmdLanguage = 32,
    CmdTreeView = 40,
    CmdToolbar = 41,
    CmdStatusBar = 42,
    CmdHelp = 60,
    CmdAbout = 61,
};
