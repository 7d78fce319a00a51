/*
 * Routes every file question through AskFileName, which asks the installed responder when one is
 * set and a QFileDialog otherwise. Whatever answers, the path then gets the save extension when it
 * has none, is made absolute and clean, and its folder is remembered for the next dialog. The CSV
 * and PDF askers also refuse a save path that is the open data file.
 */
#include "FileDialog.h"

#include "gui/lang/MsgBox.h"
#include "lib/base/AtomicSave.h"
#include "lib/interchange/ChannelCsv.h"
#include "lib/lang/Language.h"
#include "lib/lang/Message.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

FileDialogResponder &responder()
{
    // Empty until SetFileDialogResponder installs one; an empty function makes AskFileName show
    // the real dialog.
    static FileDialogResponder r;
    return r;
}

// The folder the last dialog ended in, for the next one.
QString &lastFolder()
{
    static QString folder;
    return folder;
}

// The file dialogs' lists of file types.
constexpr TMessageKey dataFilter{"Files", "DataFilter", "Data Files (*.dat)"};
constexpr TMessageKey csvFilter{"Files", "CsvFilter", "CSV Files (*.csv)"};
constexpr TMessageKey pdfFilter{"Files", "PdfFilter", "PDF Files (*.pdf)"};

} // namespace

QString DataFileFilter()
{
    return MessageText(dataFilter);
}

QString WithDataExtension(const QString &path)
{
    // Any extension counts: "list.txt" stays as it is, "list" becomes "list.dat", and an empty
    // path stays empty.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QStringLiteral(".dat");
}

QString CsvFileFilter()
{
    return MessageText(csvFilter);
}

QString PdfFileFilter()
{
    return MessageText(pdfFilter);
}

QString AskDataFileName(QWidget *parent, FileDialogKind kind)
{
    return AskFileName(parent, kind, DataFileFilter(), QStringLiteral("dat"));
}

QString AskCsvFileName(QWidget *parent, FileDialogKind kind, const QString &dataFile)
{
    const QString path = AskFileName(parent, kind, CsvFileFilter(), QStringLiteral("csv"));
    // Only a save is checked against the data file; an opened path is returned unchecked.
    return kind == FileDialogKind::Save ? NotTheDataFile(path, dataFile) : path;
}

QString AskPdfFileName(QWidget *parent, const QString &dataFile)
{
    return NotTheDataFile(AskFileName(parent, FileDialogKind::Save, PdfFileFilter(), QStringLiteral("pdf")),
                          dataFile);
}

QString NotTheDataFile(const QString &path, const QString &dataFile)
{
    if (!IsSameFile(path, dataFile))
        return path;
    // The user is told here, and the empty answer reads to callers like a cancelled dialog.
    ShowError(InterchangeText("SameFile").arg(QDir::toNativeSeparators(path)));
    return QString();
}

QString AskFileName(QWidget *parent, FileDialogKind kind, const QString &filter, const QString &suffix)
{
    QString path;
    if (responder()) {
        path = responder()(kind);
    } else {
        QFileDialog dialog(parent);
        dialog.setNameFilter(filter);
        dialog.setDefaultSuffix(suffix);
        if (!lastFolder().isEmpty())
            dialog.setDirectory(lastFolder());
        if (kind == FileDialogKind::Open) {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        } else {
            // An existing file is replaced without a second question.
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        }
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().constFirst();
    }
    if (path.isEmpty())
        return QString();
    // Also covers a responder's answer, which no dialog completed: "out" with suffix "csv" becomes
    // "out.csv".
    if (kind == FileDialogKind::Save && QFileInfo(path).suffix().isEmpty())
        path += u'.' + suffix;
    // A relative answer resolves against the working directory, and cleanPath folds "." and ".."
    // segments.
    path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Shared by every kind of dialog, so a CSV export opens where the last data file was chosen.
    lastFolder() = QFileInfo(path).absolutePath();
    return path;
}

void SetFileDialogResponder(FileDialogResponder r)
{
    responder() = std::move(r);
}
