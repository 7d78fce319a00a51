#include "CsvCommands.h"

#include "FileDialog.h"

#include "app/All.h"
#include "file/AtomicSave.h"
#include "interchange/ChannelCsv.h"
#include "lang/Language.h"

#include <QDir>

void ImportChannelsFromCsv(QWidget *parent)
{
    const QString path = AskCsvFileName(parent, FileDialogKind::Open);
    if (!path.isEmpty())
        ImportChannelsFromCsvFile(parent, path);
}

void ImportChannelsFromCsvFile(QWidget *, const QString &path)
{
    QString text, why;
    if (!ReadCsvFile(path, &text, &why)) {
        ShowError(why);
        return;
    }
    const TCsvImport r = ImportChannelsCsv(text);
    if (r.Invalid.isEmpty() && r.Cautions.isEmpty())
        return;
    QStringList parts;
    if (!r.Invalid.isEmpty())
        parts.append(InterchangeText("NotImported") + u'\n' + CsvIssueLines(r.Invalid).join(u'\n'));
    else
        parts.append(InterchangeText("Imported").arg(r.Imported));
    if (!r.Cautions.isEmpty())
        parts.append(InterchangeText("Cautions") + u'\n' + CsvIssueLines(r.Cautions).join(u'\n'));
    MsgBox(r.Invalid.isEmpty() ? myLanguage->Caution : myLanguage->Confirmation,
           parts.join(QStringLiteral("\n\n")), MsgInformation);
}

void ExportChannelsToCsv(QWidget *parent)
{
    const QString path = AskCsvFileName(parent, FileDialogKind::Save);
    if (path.isEmpty())
        return;
    QString why;
    if (!SaveFileAtomically(path, ExportChannelsCsv().toUtf8(), &why))
        ShowError(InterchangeText("CannotWrite").arg(QDir::toNativeSeparators(path), why));
}
