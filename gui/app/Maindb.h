#pragma once

#include "print/PrintTables.h"

#include <QObject>
#include <QString>

// The data module: created first at start-up, before any window. Its creation runs the
// start-up steps that need no window (the session state, the band table and catalogue,
// SysInfo.Ini and the message table) for the program in folder appPath.
class TfMaindb : public QObject
{
    Q_OBJECT

public:
    explicit TfMaindb(const QString &appPath, QObject *parent = nullptr);

    void DataModuleCreate(const QString &appPath);

    // The printout's tables: the page header's record and the report's rows. The editor
    // windows fill them just before each print; they are never saved.
    TMainTable myMain;
    TAdoTable myAdo;
};

extern TfMaindb *fMaindb;
