#include "CsvCommands.h"

#include "FileDialog.h"

#include "app/All.h"
#include "file/AtomicSave.h"
#include "interchange/ChannelCsv.h"
#include "interchange/ImportChannels.h"
#include "lang/Language.h"

#include <QDir>

void ImportChannelsFromCsv(QWidget *parent)
{
    const QString path = AskCsvFileName(parent, FileDialogKind::Open);
    if (!path.isEmpty())
        ImportChannelsFromCsvFile(parent, path);
}

void ImportChannelsFromCsvFile(QWidget *parent, const QString &path)
{
    OpenImportChannels(parent, path);
}

void ExportChannelsToCsv(QWidget *parent)
{
    const QString path = AskCsvFileName(parent, FileDialogKind::Save);
    if (path.isEmpty())
        return;
    QString why;
    if (!SaveFileAtomically(path, ExportChannelsCsv(myAll->RadioImage, CsvRadioOf(*myAll)).toUtf8(), &why))
        ShowError(InterchangeText("CannotWrite").arg(QDir::toNativeSeparators(path), why));
}
