/*
 * Runs the File menu's CSV channel import and export. The import asks for a path and hands it to
 * the import window. The export asks for a path, writes the image's channels as CSV in one atomic
 * save, and reports a failed write.
 */
#include "CsvCommands.h"

#include "FileDialog.h"
#include "lib/file/DataFile.h"

#include "gui/interchange/ImportChannels.h"
#include "gui/lang/MsgBox.h"
#include "lib/base/AtomicSave.h"
#include "lib/interchange/ChannelCsv.h"
#include "lib/lang/Language.h"
#include "lib/model/RadioDocument.h"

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
    // Passing the document's own file name lets the save dialog refuse the open data file; a
    // refused or cancelled name comes back empty and nothing is written.
    const QString path = AskCsvFileName(parent, FileDialogKind::Save, document.FileName());
    if (path.isEmpty())
        return;
    QString why;
    if (!SaveFileAtomically(path, ExportChannelsCsv(document.Image(), CsvRadioOf(document.Model())).toUtf8(),
                            &why))
        ShowError(InterchangeText("CannotWrite").arg(QDir::toNativeSeparators(path), FileReasonText(why)));
}
