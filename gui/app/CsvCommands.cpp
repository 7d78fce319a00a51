#include "CsvCommands.h"

#include "FileDialog.h"
#include "file/DataFile.h"

#include "base/AtomicSave.h"
#include "interchange/ChannelCsv.h"
#include "interchange/ImportChannels.h"
#include "lang/Language.h"
#include "model/RadioDocument.h"

#include <QDir>

void ImportChannelsFromCsv(QWidget *parent, TRadioDocument &document)
{
    const QString path = AskCsvFileName(parent, FileDialogKind::Open);
    if (!path.isEmpty())
        ImportChannelsFromCsvFile(parent, document, path);
}

void ImportChannelsFromCsvFile(QWidget *parent, TRadioDocument &document, const QString &path)
{
    OpenImportChannels(parent, document, path);
}

void ExportChannelsToCsv(QWidget *parent, const TRadioDocument &document)
{
    const QString path = AskCsvFileName(parent, FileDialogKind::Save, document.FileName());
    if (path.isEmpty())
        return;
    QString why;
    if (!SaveFileAtomically(path, ExportChannelsCsv(document.Image(), CsvRadioOf(document.Model())).toUtf8(),
                            &why))
        ShowError(InterchangeText("CannotWrite").arg(QDir::toNativeSeparators(path), FileReasonText(why)));
}
