/*
 * Gathers the report's tables from the editor windows, lays them out in a TReportRenderer and
 * sends the result to a printer, the preview dialog or PDF bytes. Every path starts with reportOf.
 * Printing goes through the print dialog and printOn, the preview through TfPreview, and the PDF
 * paths through RenderPdf and an atomic save of its bytes.
 */
#include "PrintReport.h"

#include "gui/app/EditorWindow.h"
#include "gui/app/Editors.h"
#include "gui/lang/MsgBox.h"
#include "gui/print/Preview.h"
#include "gui/print/ReportRenderer.h"
#include "lib/base/AtomicSave.h"
#include "lib/base/Clock.h"
#include "lib/file/DataFile.h"
#include "lib/lang/Language.h"

#include <QBuffer>
#include <QDir>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace {

void fillFrom(const TEditorEntry *entry, TRadioDocument &document, TReportTables &tables)
{
    // In both branches, a window that is not a TEditorWindow adds no rows.
    if (QWidget *open = OpenEditor(entry->Command)) {
        if (auto *window = dynamic_cast<TEditorWindow *>(open))
            window->FillReportRows(tables);
        return;
    }
    // Made without a parent and never shown, so the user sees nothing of it.
    const std::unique_ptr<QWidget> hidden(entry->Create(document, nullptr));
    if (auto *window = dynamic_cast<TEditorWindow *>(hidden.get()))
        window->FillReportRows(tables);
}

TReportRenderer reportOf(TRadioDocument &document)
{
    const TReportTables tables = FillReportTables(document);
    return TReportRenderer(tables.Header, tables.Rows, CurrentDateTime());
}

// Prints on the printer the print dialog set up, within the pages it asks for. A PDF
// file is saved whole or not at all.
void printOn(QPrinter &printer, const TReportRenderer &report)
{
    // For a PDF target the page range is ignored, and a failed save is reported in an error box.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        QString error;
        const QString path = printer.outputFileName();
        if (!SaveFileAtomically(path, RenderPdf(report), &error))
            ShowError(
                TMessage(FileCannotSave, {QDir::toNativeSeparators(path), FileReasonText(error)}).Text());
        return;
    }
    // fromPage and toPage are 0 when the user chose no range, which Render reads as the first and
    // last page.
    report.Render(&printer, printer.fromPage(), printer.toPage());
}

} // namespace

TReportTables FillReportTables(TRadioDocument &document)
{
    TReportTables tables;
    for (const TEditorEntry *entry : PrintedEditors())
        fillFrom(entry, document, tables);
    return tables;
}

QByteArray RenderPdf(const TReportRenderer &report)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own block, so it is destroyed and done with the buffer before
        // the bytes are returned.
        QPdfWriter writer(&buffer);
        // Render scales by resolution / 25.4, so 1200 dpi gives about 47.2 device units per
        // millimetre.
        writer.setResolution(1200);
        writer.setCreator(ProductTitle());
        writer.setTitle(ProductTitle());
        report.Render(&writer);
    }
    return bytes;
}

bool SaveReportPdf(TRadioDocument &document, const QString &path, QString *error)
{
    return SaveFileAtomically(path, RenderPdf(reportOf(document)), error);
}

void PrintReport(TRadioDocument &document, bool preview, QWidget *parent)
{
    const TReportRenderer report = reportOf(document);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportPageLayout());
    printer.setDocName(ProductTitle());
    if (preview) {
        TfPreview dialog(&printer, report, document.FileName(), parent);
        dialog.exec();
        return;
    }
    QPrintDialog dialog(&printer, parent);
    // Limits the dialog's page range to the report's pages, for example 1 to 3 for a three-page
    // report.
    dialog.setMinMax(1, report.PageCount());
    if (dialog.exec() == QDialog::Accepted)
        printOn(printer, report);
}
