// The printout: the print tables, the report's pages read back out of the PDF with
// poppler's pdftotext (texts, order, page numbers and positions against the template),
// the rows the windows give, the Print and Print Preview commands, and the
// --export-pdf run of the program.

#include "GuiTestSupport.h"
#include "PdfText.h"
#include "lib/model/ImageEdit.h"
#include "lib/session/SessionSettings.h"

#include "gui/app/MainFrm.h"
#include "gui/print/Preview.h"
#include "gui/print/PrintReport.h"
#include "gui/print/ReportRenderer.h"
#include "lib/channels/Channel.h"
#include "lib/lang/IniFile.h"
#include "lib/model/RadioImage.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QToolBar>

#include <cmath>

namespace {

constexpr double Tolerance = 0.5; // mm

// Where the printable area starts on the paper (the margins).
constexpr double Left = 10, Top = 2;
// Top of a page's first band under the page header, and of the footer.
constexpr double BodyTop = Top + 37;
constexpr double FooterTop = 279.4 - 10 - 6;

TReportHeader englishHeader()
{
    return {QStringLiteral("TQ-6105s"),
            QStringLiteral("Model Type"),
            QStringLiteral("TQ-6105s(UHF)"),
            QStringLiteral("Frequency (MHz)"),
            QStringLiteral("450 - 470MHz"),
            QStringLiteral("Serial Number"),
            QStringLiteral("AB12CD34        "),
            QString(),
            QString()};
}

// 16 function rows and the rows of 16 channels, as the windows give them.
TReportRows fullRows(const QString &functions, const QString &channels)
{
    TReportRows rows;
    for (int i = 1; i <= 16; ++i)
        rows.Append({FunctionRowsTypeID, functions, QStringLiteral("Label%1").arg(i),
                     QStringLiteral("Value%1").arg(i), QString(), QString()});
    rows.Append({ChannelRowsTypeID, channels, QString(), QString(), QString(), QString()});
    for (int c = 1; c <= 16; ++c) {
        rows.Append({ChannelRowsTypeID, channels, QStringLiteral("Channel No.%1").arg(c), QString(),
                     QString(), QString()});
        for (int k = 1; k <= 5; ++k)
            rows.Append({ChannelRowsTypeID, channels, QStringLiteral("A%1").arg(k),
                         QStringLiteral("446.00625"), QStringLiteral("B%1").arg(k), QStringLiteral("High")});
    }
    return rows;
}

QByteArray renderPdf(const TReportHeader &header, const TReportRows &rows, int *pages = nullptr)
{
    TReportHeaders main;
    main.Append(header);
    const TReportRenderer report(main, rows, FixedTestTime());
    if (pages)
        *pages = report.PageCount();
    return RenderPdf(report);
}

// The words of each visual line of a page, top to bottom, left to right.
QStringList visualLines(const PdfText &pdf, int page)
{
    std::vector<PdfWord> words;
    for (const PdfWord &w : pdf.words) {
        if (w.page == page)
            words.push_back(w);
    }
    std::stable_sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) {
        if (std::abs(a.centreY() - b.centreY()) > 1)
            return a.centreY() < b.centreY();
        return a.left < b.left;
    });
    QStringList lines;
    double y = -100, right = 0;
    for (const PdfWord &w : words) {
        if (std::abs(w.centreY() - y) > 1)
            lines << w.text;
        else
            lines.last() += (w.left - right > 0.3 ? QStringLiteral(" ") : QString()) + w.text;
        y = w.centreY();
        right = w.right;
    }
    return lines;
}

// The width of two blanks in the report's 10 point face, in mm.
double twoBlanksMm()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    QFont font(ReportSongFamily());
    font.setPointSizeF(10);
    return QFontMetricsF(font, &writer).horizontalAdvance(QStringLiteral("  ")) * 25.4 / 1200;
}

enum Edge { LeftEdge, RightEdge, CentreX };

// A copy of the desktop program in a folder of its own with the shipped files, set to a
// language, so that a run reads its own SysInfo.Ini.
class CopiedProgramFolder
{
public:
    explicit CopiedProgramFolder(int langIndex)
    {
        for (const QString &name :
             {QStringLiteral("SysInfo.Ini"), QStringLiteral("English.Ini"), QStringLiteral("Chinese.Ini")})
            QFile::copy(QStringLiteral(TQ_SHARE_DIR "/") + name, path(name));
        QFile::copy(QStringLiteral(TQ_GUI_EXE), path(QFileInfo(QStringLiteral(TQ_GUI_EXE)).fileName()));
        TIniFile ini;
        ini.Load(path(QStringLiteral("SysInfo.Ini")));
        ini.SetValue(QStringLiteral("SysInfo"), QStringLiteral("DefaultLanguage"),
                     QString::number(langIndex));
        ini.Save(path(QStringLiteral("SysInfo.Ini")));
    }
    QString path(const QString &name) const { return dir.path() + u'/' + name; }

    struct Run
    {
        int exitCode = -1;
        QString err;
    };
    // Runs the program with no display and no platform named.
    Run run(const QStringList &args) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        p.setProcessEnvironment(env);
        p.start(path(QFileInfo(QStringLiteral(TQ_GUI_EXE)).fileName()), args);
        if (!p.waitForFinished(60000))
            return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromLocal8Bit(p.readAllStandardError())};
    }

    QTemporaryDir dir;
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The printouts are checked by their text: without the reader they would not be.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext is missing: scripts/setup.sh installs it (poppler-utils)");
        QApplication::setQuitOnLastWindowClosed(false);
        session = std::make_unique<GuiSession>();
    }
    void cleanupTestCase() { session.reset(); }

    // Every text is cut to its field's length when it is stored.
    void tablesCutTextsToTheirFields()
    {
        const QString long120 = QString(120, u'x');
        TReportRows rows;
        rows.Append(
            {9, QStringLiteral("A window caption longer than twenty"), long120, long120, long120, long120});
        const TReportRow &row = rows.Records().front();
        QCOMPARE(row.TypeName, QStringLiteral("A window caption lon"));
        for (const QString &field : {row.AField, row.AValue, row.BField, row.BValue})
            QCOMPARE(field.size(), 100);

        TReportHeaders main;
        main.Append({long120, long120, long120, long120, long120, long120, long120, long120, long120});
        const TReportHeader &m = main.Records().front();
        QCOMPARE(m.Title.size(), 20);
        for (const QString &field : {m.AField, m.AValue, m.BField, m.BValue})
            QCOMPARE(field.size(), 100);
        for (const QString &field : {m.CField, m.CValue, m.DFiled, m.DValue})
            QCOMPARE(field.size(), 30);

        // A character outside the basic plane is never split.
        const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");
        QCOMPARE(CutToLength(QString(19, u'a') + clef, 20), QString(19, u'a'));
        QCOMPARE(CutToLength(QStringLiteral("short"), 20), QStringLiteral("short"));

        rows.Clear();
        QVERIFY(rows.IsEmpty());
    }

    // The functions fill page 1; the channels start on page 2 and run on over pages 3 to
    // 5, 31 rows under the heading and 32 on a page without it.
    void pagesTextsAndPageNumbers()
    {
        int pageCount = 0;
        const PdfText pdf(renderPdf(
            englishHeader(), fullRows(QStringLiteral("Key Function"), QStringLiteral("Channel Information")),
            &pageCount));
        QVERIFY(pdf.available());
        QCOMPARE(pageCount, 5);
        QCOMPARE(pdf.pages.size(), 5);

        const QStringList header = {QStringLiteral("TQ-6105s"), QStringLiteral("2024/05/17 13:45:09"),
                                    QStringLiteral("Model Type TQ-6105s(UHF)"),
                                    QStringLiteral("Frequency (MHz) 450 - 470MHz"),
                                    QStringLiteral("Serial Number AB12CD34")};
        QStringList page1 = header;
        page1 << QStringLiteral("Key Function");
        for (int i = 1; i <= 16; ++i)
            page1 << QStringLiteral("Label%1 Value%1").arg(i);
        page1 << QStringLiteral("1");
        QCOMPARE(visualLines(pdf, 1), page1);

        QStringList page2 = header;
        page2 << QStringLiteral("Channel Information") << QStringLiteral("Channel No.1");
        for (int k = 1; k <= 5; ++k)
            page2 << QStringLiteral("A%1 446.00625 B%1 High").arg(k);
        QCOMPARE(visualLines(pdf, 2).mid(0, page2.size()), page2);

        // Rows per page: the heading and the empty first channel row take room on page 2.
        int channelRows = 0;
        for (int page = 2; page <= 5; ++page) {
            const QStringList lines = visualLines(pdf, page);
            QCOMPARE(lines.mid(0, header.size()), header);
            QCOMPARE(lines.last(), QString::number(page));
            // Every line but the header and the page number is a row; on page 2 the
            // heading's line stands for the empty first row, which prints no line.
            const int rows = int(lines.size() - header.size()) - 1;
            channelRows += rows;
            QCOMPARE(rows, page == 2 ? 31 : page == 5 ? 2 : 32);
        }
        QCOMPARE(channelRows, 1 + 6 * 16);
        QCOMPARE(visualLines(pdf, 5).at(header.size()), QStringLiteral("A4 446.00625 B4 High"));
    }

    // Boxes of the page header, the heading, the first data row and the footer, where the
    // template puts them on the paper.
    void positionsFollowTheTemplate_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("edge");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("centreY");

        const double row1 = BodyTop + 7; // the first data row, under the heading
        QTest::newRow("title") << 1 << "TQ-6105s" << int(CentreX) << Left + 97.5 << Top + 5.5;
        QTest::newRow("date") << 1 << "2024/05/17" << int(RightEdge) << Left + 164 << Top + 13.5;
        QTest::newRow("time") << 1 << "13:45:09" << int(LeftEdge) << Left + 165 << Top + 13.5;
        QTest::newRow("model caption") << 1 << "Type" << int(RightEdge) << Left + 66 << Top + 20.5;
        QTest::newRow("band caption") << 1 << "(MHz)" << int(RightEdge) << Left + 66 << Top + 25.5;
        QTest::newRow("serial caption") << 1 << "Number" << int(RightEdge) << Left + 66 << Top + 30.5;
        QTest::newRow("model") << 1 << "TQ-6105s(UHF)" << int(LeftEdge) << Left + 67 << Top + 20.5;
        QTest::newRow("band") << 1 << "450" << int(LeftEdge) << Left + 67 << Top + 25.5;
        QTest::newRow("serial") << 1 << "AB12CD34" << int(LeftEdge) << Left + 67 << Top + 30.5;
        QTest::newRow("heading") << 1 << "Key" << int(LeftEdge) << Left << BodyTop + 3.5;
        QTest::newRow("first label") << 1 << "Label1" << int(LeftEdge) << Left + 5 << row1 + 3.5;
        QTest::newRow("first value") << 1 << "Value1" << int(LeftEdge) << Left + 49 + twoBlanksMm()
                                     << row1 + 3.5;
        QTest::newRow("page number") << 1 << "1" << int(CentreX) << Left + 90 << FooterTop + 3.5;
        QTest::newRow("channel heading") << 2 << "Channel" << int(LeftEdge) << Left << BodyTop + 3.5;
        // Page 2: the heading, the empty first row, "Channel No.1", then its first pair.
        QTest::newRow("second label") << 2 << "B1" << int(LeftEdge) << Left + 94 << row1 + 2 * 7 + 3.5;
        QTest::newRow("second value") << 2 << "High" << int(LeftEdge) << Left + 143 << row1 + 2 * 7 + 3.5;
        QTest::newRow("top of page 3") << 3 << "Channel" << int(LeftEdge) << Left + 5 << BodyTop + 3.5;
        QTest::newRow("last page number") << 5 << "5" << int(CentreX) << Left + 90 << FooterTop + 3.5;
    }
    void positionsFollowTheTemplate()
    {
        QFETCH(int, page);
        QFETCH(QString, word);
        QFETCH(int, edge);
        QFETCH(double, x);
        QFETCH(double, centreY);
        static const PdfText pdf(renderPdf(englishHeader(), fullRows(QStringLiteral("Key Function"),
                                                                     QStringLiteral("Channel Information"))));
        const std::vector<PdfWord> found = pdf.find(page, word);
        QVERIFY2(!found.empty(), qPrintable(word));
        const PdfWord &w = found.front();
        const double gotX = edge == LeftEdge ? w.left : edge == RightEdge ? w.right : w.centreX();
        QVERIFY2(std::abs(gotX - x) <= Tolerance,
                 qPrintable(QStringLiteral("x %1, expected %2").arg(gotX).arg(x)));
        QVERIFY2(std::abs(w.centreY() - centreY) <= Tolerance,
                 qPrintable(QStringLiteral("y %1, expected %2").arg(w.centreY()).arg(centreY)));
    }

    // Chinese captions and values come back out of the PDF as Chinese text, and bold
    // digits as digits.
    void chineseExtractsAsChinese()
    {
        TReportHeader header = englishHeader();
        header.AField = QStringLiteral("机型");
        header.BField = QStringLiteral("频率[MHz]");
        header.CField = QStringLiteral("序列号");
        TReportRows rows;
        rows.Append({9, QStringLiteral("按键功能"), QStringLiteral("侧键"), QStringLiteral("监听"), QString(),
                     QString()});
        rows.Append({8, QStringLiteral("信道信息"), QStringLiteral("发射功率"), QStringLiteral("高"),
                     QStringLiteral("带宽"), QStringLiteral("宽带")});
        const PdfText pdf(renderPdf(header, rows));
        QCOMPARE(pdf.pages.size(), 2);
        QCOMPARE(visualLines(pdf, 1),
                 (QStringList{"TQ-6105s", "2024/05/17 13:45:09", "机型 TQ-6105s(UHF)",
                              "频率[MHz] 450 - 470MHz", "序列号 AB12CD34", "按键功能", "侧键 监听", "1"}));
        QCOMPARE(visualLines(pdf, 2).mid(5), (QStringList{"信道信息", "发射功率 高 带宽 宽带", "2"}));
    }

    // Without rows the report is one page with the page header and footer.
    void emptyReportIsOnePage()
    {
        const PdfText pdf(renderPdf(englishHeader(), TReportRows()));
        QCOMPARE(pdf.pages.size(), 1);
        QCOMPARE(visualLines(pdf, 1).last(), QStringLiteral("1"));
    }

    // --export-pdf without a display: 0 and a whole PDF, or 1 with the reason on stderr
    // and the file that was there left as it was.
    void exportPdfCommand_data()
    {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("reason");

        QTest::newRow("fresh image") << "out.pdf"
                                     << "" << 0 << "";
        QTest::newRow("data file") << "out.pdf"
                                   << "radio.dat" << 0 << "";
        QTest::newRow("missing data file") << "out.pdf"
                                           << "missing.dat" << 1 << "missing.dat";
        QTest::newRow("not a data file") << "out.pdf"
                                         << "short.dat" << 1 << "is not a data file";
        QTest::newRow("model unknown") << "out.pdf"
                                       << "other.dat" << 1 << "The model type is wrong.";
        QTest::newRow("output is a folder") << "folder"
                                            << "radio.dat" << 1 << "folder";
        QTest::newRow("output folder missing") << "none/out.pdf"
                                               << "" << 1 << "none/out.pdf";
        QTest::newRow("output is the data file") << "radio.dat"
                                                 << "radio.dat" << 1 << "is the data file being read";
    }
    void exportPdfCommand()
    {
        QFETCH(QString, out);
        QFETCH(QString, data);
        QFETCH(int, exitCode);
        QFETCH(QString, reason);
        static const CopiedProgramFolder program(0);
        QTemporaryDir work;
        const auto at = [&](const QString &name) { return work.path() + u'/' + name; };
        QVERIFY(WriteBytes(at(QStringLiteral("radio.dat")), DataFileWithCode("6105", 0)));
        QVERIFY(WriteBytes(at(QStringLiteral("short.dat")), QByteArray(100, 'x')));
        QVERIFY(WriteBytes(at(QStringLiteral("other.dat")), DataFileWithCode("9999", 0)));
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("folder")));
        const QByteArray before = "an earlier report";
        if (exitCode != 0 && out == QLatin1String("out.pdf"))
            QVERIFY(WriteBytes(at(out), before));

        QStringList args = {QStringLiteral("--export-pdf"), at(out)};
        if (!data.isEmpty())
            args << at(data);
        const CopiedProgramFolder::Run run = program.run(args);
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
        if (exitCode == 0) {
            const PdfText pdf(readAll(at(out)));
            QCOMPARE(pdf.pages.size(), 2);
            QCOMPARE(pdf.lines(1).constFirst(), QStringLiteral("TQ-6105s"));
        } else {
            QVERIFY2(run.err.contains(reason), qPrintable(run.err));
            if (out == QLatin1String("out.pdf"))
                QCOMPARE(readAll(at(out)), before);
            QCOMPARE(readAll(at(QStringLiteral("radio.dat"))), DataFileWithCode("6105", 0));
            QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
                     out == QLatin1String("out.pdf") ? 4 : 3);
        }
    }

    // Print Preview: the report at 100 %, and its toolbar button saves it as PDF through
    // the file dialog (nothing when the dialog is cancelled).
    void previewShowsTheReportAndSavesPdf()
    {
        MainWindow main;
        FileDialogScript files;
        const QString saved = session->path(QStringLiteral("preview.pdf"));
        files.answers = {QString(), saved};
        // Looked at while the preview is up, checked once it is closed.
        bool shown = false, buttonOnToolbar = false, savedOnCancel = true;
        QPrintPreviewWidget::ZoomMode zoomMode = QPrintPreviewWidget::FitInView;
        qreal zoom = 0;
        int pages = 0;
        OnModal<TfPreview>([&](TfPreview *preview) {
            shown = true;
            if (const auto *view = preview->findChild<QPrintPreviewWidget *>()) {
                zoomMode = view->zoomMode();
                zoom = view->zoomFactor();
                pages = view->pageCount();
            }
            if (auto *button = preview->findChild<QAction *>(QStringLiteral("nExportPdf"))) {
                buttonOnToolbar = preview->findChild<QToolBar *>()->actions().contains(button);
                button->trigger(); // cancelled
                savedOnCancel = QFile::exists(saved);
                button->trigger();
            }
            preview->reject();
        });
        main.win->RunCommand(CmdPreview);
        QVERIFY(shown);
        QCOMPARE(zoomMode, QPrintPreviewWidget::CustomZoom);
        QCOMPARE(zoom, 1.0);
        QCOMPARE(pages, 2);
        QVERIFY(buttonOnToolbar);
        QVERIFY(!savedOnCancel);
        QCOMPARE(files.asked.size(), size_t(2));
        const PdfText pdf(readAll(saved));
        QCOMPARE(pdf.pages.size(), 2);
    }

    // Print: the print dialog, then the printer chosen there. Without printers the
    // dialog offers a PDF file.
    void printGoesToThePrinterChosen()
    {
        MainWindow main;
        const QString saved = session->path(QStringLiteral("printed.pdf"));
        bool shown = false;
        QPrinter::OutputFormat offered = QPrinter::NativeFormat;
        OnModal<QPrintDialog>([&](QPrintDialog *dialog) {
            shown = true;
            offered = dialog->printer()->outputFormat();
            // The dialog's file box names the file it prints to.
            if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                file->setText(saved);
            dialog->accept();
        });
        main.win->RunCommand(CmdPrint);
        QVERIFY(shown);
        if (QPrinterInfo::availablePrinters().isEmpty())
            QCOMPARE(offered, QPrinter::PdfFormat);
        const PdfText pdf(readAll(saved));
        QCOMPARE(pdf.pages.size(), 2);
        QCOMPARE(pdf.lines(2).last(), QStringLiteral("2"));
    }

    // The rows the windows give: the header record, 16 function rows and 1 + 6 x 3
    // channel rows for three channels, the same from two prints in a row. An open window
    // stays open with its values; the others are made for the rows and freed again.
    void rowsFromTheWindows()
    {
        MainWindow main;
        TRadioDocument &doc = main.win->Document();
        {
            const TImageReplacement fixture(doc); // bytes put in place as a file or a radio would
            for (int channel : {1, 5, 16}) {
                SetChannelField(doc, channel, FieldRx, QStringLiteral("446.00625"));
                SetChannelField(doc, channel, FieldTx, QStringLiteral("446.00625"));
                SetChannelField(doc, channel, FieldBandwidth, QStringLiteral("0")); // Wide
            }
            SetChannelField(doc, 5, FieldDecode, QStringLiteral("67.0"));
        }
        main.win->RunCommand(CmdKeyFun);
        QWidget *key = main.win->EditorWindow(CmdKeyFun);
        QVERIFY(key);
        auto *side = key->findChild<QComboBox *>(QStringLiteral("cbKey1"));
        side->setCurrentIndex(3); // the user picks Alarm
        QCOMPARE(side->currentText(), QStringLiteral("Alarm"));

        const TReportTables tables = FillReportTables(main.win->Document());
        const QStringList first = tableLines(tables);
        QCOMPARE(tables.Header.Count(), 1);
        const TReportHeader &head = tables.Header.Records().front();
        QCOMPARE(QStringList({head.Title, head.AField, head.AValue, head.BField, head.BValue, head.CField}),
                 QStringList({"TQ-6105s", "Model Type", doc.Model().ModelName, "Frequency (MHz)",
                              doc.Model().BandText, "Serial Number"}));
        QVERIFY(head.DFiled.isEmpty() && head.DValue.isEmpty());
        // The write time is not printed.
        QVERIFY(!first.join(u'\n').contains(StampText(doc.Image())));

        const std::vector<TReportRow> &rows = tables.Rows.Records();
        QCOMPARE(int(rows.size()), 16 + 1 + 6 * 3);
        QStringList functions;
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(rows[i].TypeID, FunctionRowsTypeID);
            QVERIFY(rows[i].BField.isEmpty() && rows[i].BValue.isEmpty());
            functions << rows[i].TypeName + u'|' + rows[i].AField;
        }
        QCOMPARE(functions, QStringList({"Key Function|Side Key", "VOX Function|VOX Function",
                                         "VOX Function|VOX Gain Level", "VOX Function|VOX Inhibit on Receive",
                                         "Optional Function|Squelch Level", "Optional Function|TX Timeout",
                                         "Optional Function|Voice", "Optional Function|Voice Annunciation",
                                         "Optional Function|Scan", "Optional Function|FM Function",
                                         "Optional Function|Incept Alarm", "Optional Function|Epilogue",
                                         "Optional Function|Battery Save", "Optional Function|Clew Voice",
                                         "Optional Function|High Vol Inhibit TX",
                                         "Optional Function|Low Vol Inhibit TX"}));
        // Fresh settings: side key Alarm (picked above), VOX off, gain 5, inhibit on.
        QCOMPARE(rows[0].AValue, QStringLiteral("Alarm"));
        QCOMPARE(QStringList({rows[1].AValue, rows[2].AValue, rows[3].AValue}),
                 QStringList({"Off", "5", "On"}));
        for (size_t i = 16; i < rows.size(); ++i) {
            QCOMPARE(rows[i].TypeID, ChannelRowsTypeID);
            QCOMPARE(rows[i].TypeName, QStringLiteral("Channel Information"));
        }
        QCOMPARE(first.mid(16, 7),
                 QStringList({"8|Channel Information||||", "8|Channel Information|Channel No.1|||",
                              "8|Channel Information|RX Frequency|446.00625|TX Frequency|446.00625",
                              "8|Channel Information|QT/DQT Dec|None|QT/DQT Enc|None",
                              "8|Channel Information|TX Power|High|W/N|Wide",
                              "8|Channel Information|Scan Add|No|Compander|No",
                              "8|Channel Information|Scrambler|No|Busy Lock|No"}));
        QCOMPARE(first.at(16 + 1 + 6), QStringLiteral("8|Channel Information|Channel No.5|||"));
        QCOMPARE(first.at(16 + 1 + 8),
                 QStringLiteral("8|Channel Information|QT/DQT Dec|67.0|QT/DQT Enc|None"));
        QCOMPARE(first.at(16 + 1 + 12), QStringLiteral("8|Channel Information|Channel No.16|||"));

        // The same rows again; the key window still open with its value, the others gone.
        QCOMPARE(tableLines(FillReportTables(main.win->Document())), first);
        QCOMPARE(main.win->EditorWindow(CmdKeyFun), key);
        QCOMPARE(side->currentText(), QStringLiteral("Alarm"));
        QVERIFY(key->isVisible());
        QVERIFY(main.win->EditorWindow(CmdChInfo));
        for (TCommand closed : {CmdInfoMsg, CmdVoxFun, CmdOptFun})
            QVERIFY(!main.win->EditorWindow(closed));
        QStringList leftOver;
        for (QWidget *w : QApplication::allWidgets()) {
            const QString name = QLatin1String(w->metaObject()->className());
            if (name == QLatin1String("TfInfoMsg") || name == QLatin1String("TfVoxFun") ||
                name == QLatin1String("TfOptFun"))
                leftOver << name;
        }
        QCOMPARE(leftOver, QStringList());
    }

    // A translated caption longer than its field is cut to the field's length.
    void longCaptionIsCut()
    {
        MainWindow main;
        QVERIFY(WriteBytes(session->path(QStringLiteral("Long.Ini")),
                           "[fOptFun]\nfOptFun.Caption=Optional Function Settings\n"));
        const QString langName = Session().LangName();
        const int langIndex = Session().LangIndex();
        Session().SetLangName(QStringLiteral("Long"));
        Session().SetLangIndex(1);
        const TReportTables tables = FillReportTables(main.win->Document());
        Session().SetLangName(langName);
        Session().SetLangIndex(langIndex);
        QCOMPARE(tables.Rows.Records().at(4).TypeName, QStringLiteral("Optional Function Se"));
    }

    // A whole report in Chinese: the windows' captions and the message table's words.
    void chineseReport()
    {
        static const CopiedProgramFolder program(1);
        TIniFile chinese;
        chinese.Load(program.path(QStringLiteral("Chinese.Ini")));
        const auto text = [&](const char *section, const char *key) {
            return chinese.Value(QLatin1String(section), QLatin1String(key), QString());
        };
        QTemporaryDir work;
        const QString data = work.path() + QStringLiteral("/radio.dat");
        const QString out = work.path() + QStringLiteral("/radio.pdf");
        QVERIFY(WriteBytes(data, DataFileWithCode("6105", 0)));
        const CopiedProgramFolder::Run run = program.run({QStringLiteral("--export-pdf"), out, data});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const PdfText pdf(readAll(out));
        QCOMPARE(pdf.pages.size(), 2);
        const QString page1 = pdf.pages.at(0), page2 = pdf.pages.at(1);
        const QStringList expected1 = {text("fInfoMsg", "Label1.Caption"), text("fInfoMsg", "Label2.Caption"),
                                       text("fInfoMsg", "Label3.Caption"), text("fKeyFun", "fKeyFun.Caption"),
                                       text("fKeyFun", "L1.Caption"),      text("fOptFun", "L1.Caption")};
        for (const QString &t : expected1) {
            QVERIFY2(!t.isEmpty() && t.at(0).script() == QChar::Script_Han, qPrintable(t));
            QVERIFY2(page1.contains(t), qPrintable(t));
        }
        // The check boxes print the message table's words.
        const QString opened = text("Language", "Open"), closed = text("Language", "Close");
        QVERIFY(opened.at(0).script() == QChar::Script_Han && closed.at(0).script() == QChar::Script_Han);
        QVERIFY(page1.contains(opened) || page1.contains(closed));
        const QString channels = text("Language", "Channel") + text("Language", "Info");
        QVERIFY2(page2.contains(channels), qPrintable(channels));
        QVERIFY(page1.contains(QStringLiteral("TQ-6105s")));
    }

private:
    // The rows table as text, one line a record.
    static QStringList tableLines(const TReportTables &tables)
    {
        QStringList out;
        for (const TReportRow &r : tables.Rows.Records())
            out << QStringList(
                       {QString::number(r.TypeID), r.TypeName, r.AField, r.AValue, r.BField, r.BValue})
                       .join(u'|');
        return out;
    }

    // The main window, shown, as the program has it.
    struct MainWindow
    {
        MainWindow()
        {
            win = new TfMainFrm;
            win->show();
        }
        ~MainWindow() { delete win; }
        MsgRecorder messages;
        TfMainFrm *win = nullptr;
    };

    std::unique_ptr<GuiSession> session;
};

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
