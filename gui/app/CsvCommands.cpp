#include "CsvCommands.h"

#include "FileDialog.h"

#include "app/All.h"
#include "interchange/ChannelCsv.h"
#include "lang/Language.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

void ImportChannelsFromCsv(QWidget *parent)
{
    const QString path = AskCsvFileName(parent, FileDialogKind::Open);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError(InterchangeText("CannotRead").arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    const TCsvImport r = ImportChannelsCsv(QString::fromUtf8(file.readAll()));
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
    QSaveFile file(path);
    const QByteArray bytes = ExportChannelsCsv().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        ShowError(InterchangeText("CannotWrite").arg(QDir::toNativeSeparators(path), file.errorString()));
}
