/*
 * Runs pdftotext twice on a PDF written into a temporary directory: once for plain text, split
 * into pages at form feeds, and once with -bbox-layout, whose XHTML is scanned for page and word
 * elements to build positioned words. Box coordinates arrive in points and are stored in
 * millimetres. The constructor does all the work; find and lines only read the public pages and
 * words afterwards. When pdftotext is absent, the file cannot be written or the text run yields
 * nothing, pages stays empty and available() reports false.
 */
#pragma once

// Reads a PDF back with poppler's pdftotext: the text of each page, and the words with
// their boxes in millimetres from the top left corner of the page.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <vector>

struct PdfWord
{
    int page = 0; // 1-based
    QString text;
    // Taken from the xMin, yMin, xMax and yMax attributes of pdftotext's word element, each
    // multiplied by mmPerPt.
    double left = 0, top = 0, right = 0, bottom = 0; // mm

    double centreX() const { return (left + right) / 2; }
    double centreY() const { return (top + bottom) / 2; }
};

class PdfText
{
public:
    // Empty when pdftotext is missing or fails.
    explicit PdfText(const QByteArray &pdf)
    {
        // Without the tool the object stays empty instead of failing, so callers decide through
        // available() whether to skip.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            return;
        // The PDF lives in dir, a QTemporaryDir member, so the file goes away with this object.
        const QString path = dir.path() + QStringLiteral("/report.pdf");
        QFile f(path);
        // A short write is treated like a failed open: nothing is parsed and pages stays empty.
        if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
            return;
        // Closing flushes the file before pdftotext reads it.
        f.close();
        // The output file "-" sends the text to standard output, which run captures.
        const QString text = QString::fromUtf8(run({path, QStringLiteral("-")}));
        // pdftotext ends every page with a form feed, so two pages give "p1\fp2\f", which splits
        // into three pieces; the blank last piece is dropped below.
        pages = text.split(u'\f');
        if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
            pages.removeLast();
        // The bbox run is parsed even when the text run gave no pages; words then simply stays
        // empty.
        parseWords(run({QStringLiteral("-bbox-layout"), path, QStringLiteral("-")}));
    }

    bool available() const { return !pages.isEmpty(); }

    // The words of a page whose text is text, in reading order.
    std::vector<PdfWord> find(int page, const QString &text) const
    {
        // A linear scan keeps the words in the order pdftotext wrote them; the whole word must
        // match exactly, case included.
        std::vector<PdfWord> out;
        for (const PdfWord &w : words) {
            if (w.page == page && w.text == text)
                out.push_back(w);
        }
        return out;
    }

    // The lines of a page's text, blank lines left out.
    QStringList lines(int page) const
    {
        QStringList out;
        // pages.value gives an empty string for a page number out of range (including 0), so such
        // a page yields an empty list.
        for (const QString &line : pages.value(page - 1).split(u'\n')) {
            if (!line.trimmed().isEmpty())
                out << line.trimmed();
        }
        return out;
    }

    QStringList pages;
    std::vector<PdfWord> words;

private:
    QByteArray run(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), args);
        p.waitForFinished(30000);
        // A non-zero exit code gives an empty array, which later parses as no pages or no words.
        return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
    }

    void parseWords(const QByteArray &xhtml)
    {
        // 72 points to the inch and 25.4 mm to the inch: a word at xMin 72 starts 25.4 mm from the
        // left edge.
        constexpr double mmPerPt = 25.4 / 72;
        QXmlStreamReader xml(xhtml);
        // Counts page elements as they open, so words of the first page get 1; a word before any
        // page element would get 0.
        int page = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("page")) {
                ++page;
            } else if (xml.name() == QLatin1String("word")) {
                const auto a = xml.attributes();
                PdfWord w;
                w.page = page;
                w.left = a.value(QLatin1String("xMin")).toDouble() * mmPerPt;
                w.top = a.value(QLatin1String("yMin")).toDouble() * mmPerPt;
                w.right = a.value(QLatin1String("xMax")).toDouble() * mmPerPt;
                w.bottom = a.value(QLatin1String("yMax")).toDouble() * mmPerPt;
                // readElementText comes after the attributes are copied, because it moves the
                // reader on to the word's end element.
                w.text = xml.readElementText();
                words.push_back(w);
            }
        }
    }

    QTemporaryDir dir;
};
