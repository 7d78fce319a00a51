/*
 * Extends Qt's print preview dialog. The preview repaints by rendering the shared report onto the
 * dialog's printer, and a Save as PDF action is appended to the dialog's own toolbar. The view
 * opens at actual size in a window sized to the page. Saving renders the whole report to PDF bytes
 * and writes them through an atomic save, showing any failure in an error box.
 */
#include "Preview.h"

#include "gui/app/Artwork.h"
#include "gui/app/FileDialog.h"
#include "gui/lang/MsgBox.h"
#include "gui/lang/TranslateForm.h"
#include "gui/print/PrintReport.h"
#include "gui/print/ReportRenderer.h"
#include "lib/base/AtomicSave.h"
#include "lib/file/DataFile.h"
#include "lib/lang/Language.h"
#include "lib/model/RadioDocument.h"
#include "lib/session/SessionSettings.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QToolBar>

TfPreview::TfPreview(QPrinter *printer, const TReportRenderer &report, const QString &dataFile,
                     QWidget *parent)
    : QPrintPreviewDialog(printer, parent), m_report(report), m_dataFile(dataFile)
{
    setObjectName(QStringLiteral("fPreview"));
    setWindowTitle(ProductTitle());
    // Runs whenever the preview needs its pages drawn; only a reference to the report is kept, so
    // the report must outlive the dialog.
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *target) { m_report.Render(target); });

    m_exportPdf = new QAction(ImageListGlyph(GlyphSave), QStringLiteral("Save as PDF"), this);
    m_exportPdf->setObjectName(QStringLiteral("nExportPdf"));
    m_exportPdf->setToolTip(QStringLiteral("Save the report as a PDF file"));
    connect(m_exportPdf, &QAction::triggered, this, [this] { ExportPdf(); });
    // When no toolbar is found, the action still exists but has no button.
    if (auto *toolbar = findChild<QToolBar *>()) {
        toolbar->addSeparator();
        toolbar->addAction(m_exportPdf);
    }
    if (Session().LangIndex() > 0)
        TranslateForm(this, Session().LangName(), false);

    // Actual size; the fit buttons no longer show as chosen.
    if (auto *view = findChild<QPrintPreviewWidget *>())
        view->setZoomFactor(1.0);
    for (const char *name : {"fitWidthAction", "fitPageAction"}) {
        if (auto *fit = findChild<QAction *>(QLatin1String(name))) {
            // The group is made non-exclusive before unchecking, so neither fit action is left
            // checked while the zoom is 100 %.
            if (fit->actionGroup())
                fit->actionGroup()->setExclusive(false);
            fit->setChecked(false);
        }
    }
    // Wide enough for the whole width of the page at 100 %, where the screen allows.
    const QRect room = screen()->availableGeometry();
    const int pageWidth = qRound(ReportPageLayout().fullRect(QPageLayout::Inch).width() * logicalDpiX());
    // At 96 dpi a Letter page is 8.5 × 96 = 816 px, so the window is 936 px wide unless the screen
    // is narrower, and 90 % of the available height high.
    resize(std::min(room.width(), pageWidth + 120), std::min(room.height(), qRound(room.height() * 0.9)));
}

void TfPreview::ExportPdf()
{
    const QString path = AskPdfFileName(this, m_dataFile);
    if (path.isEmpty())
        return;
    QString error;
    if (!SaveFileAtomically(path, RenderPdf(m_report), &error))
        ShowError(TMessage(FileCannotSave, {QDir::toNativeSeparators(path), FileReasonText(error)}).Text());
}
