#include "Maindb.h"

#include "app/All.h"
#include "app/Startup.h"

TfMaindb *fMaindb = nullptr;

TfMaindb::TfMaindb(const QString &appPath, QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fMaindb"));
    DataModuleCreate(appPath);
}

void TfMaindb::DataModuleCreate(const QString &appPath)
{
    // The print tables start empty; the printout fills them each time it runs. The rest
    // is the core's start-up: the four global objects, the program folder, the band
    // table and catalogue, SysInfo.Ini and the message table.
    StartCore(appPath);
}
