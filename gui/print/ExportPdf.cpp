/*
 * Exports the report from the command line without a window. It builds a fresh default image, or
 * reads the data file into it, and saves the report as a PDF. Any failure goes to stderr and gives
 * exit code 1. While it runs, a responder answers message boxes instead of showing them, and the
 * offscreen platform is chosen when nothing else can show a window.
 */
#include "ExportPdf.h"

#include "gui/lang/MsgBox.h"
#include "gui/print/PrintReport.h"
#include "lib/base/AtomicSave.h"
#include "lib/file/DataFile.h"
#include "lib/file/Document.h"
#include "lib/interchange/ChannelCsv.h"
#include "lib/lang/Language.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioImage.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

constexpr TMessageKey pdfCannotSave{"Files", "PdfCannotSave", "cannot save \"%1\": %2"};

void printError(const QString &text)
{
    // Flushed at once, so the reason is on stderr before the process exits.
    std::fprintf(stderr, "tq6105: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void UseOffscreenWithoutDisplay()
{
    if (!HasDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int RunExportPdf(const QString &outFile, const QString &dataFile)
{
    // Messages go to stderr; a question is answered No, so nothing is ever changed on
    // the user's behalf.
    QStringList messages;
    SetMsgBoxResponder([&messages](const QString &, const QString &text, int kind) {
        messages.append(text);
        return kind == MsgQuestion ? int(MsgNo) : int(MsgOk);
    });
    struct TRestore
    {
        // Removes the responder on every return path, including the early error returns below.
        ~TRestore() { SetMsgBoxResponder(nullptr); }
    } restore;

    // Checked before anything is read, so the PDF can never be written over the data file it is
    // made from.
    if (IsSameFile(outFile, dataFile)) {
        printError(InterchangeText("SameFile").arg(QDir::toNativeSeparators(outFile)));
        return 1;
    }

    // A fresh image of the default model, as the program starts with.
    TRadioDocument document;
    document.SetModel(StartModelInfo());
    NewDocument(document);

    if (!dataFile.isEmpty()) {
        if (const TStatus read = ReadDataFile(document, QFileInfo(dataFile).absoluteFilePath()); !read) {
            printError(read.Error().Text());
            return 1;
        }
    }
    QString error;
    if (!SaveReportPdf(document, outFile, &error)) {
        printError(MessageText(pdfCannotSave, {QDir::toNativeSeparators(outFile), FileReasonText(error)}));
        return 1;
    }
    return 0;
}
