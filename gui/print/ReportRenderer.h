#pragma once

#include "lib/print/PrintTables.h"

#include <QDateTime>
#include <QPageLayout>
#include <QString>

#include <vector>

class QPagedPaintDevice;
class QPainter;

// The report's paper: Letter, portrait, margins left and right 10 mm, top 2 mm, bottom
// 10 mm.
QPageLayout ReportPageLayout();

// The report's faces. The Song face is "宋体" where it is installed, else "AR PL UMing CN",
// a TrueType Ming face whose digits and letters come back out of a PDF as text. The sans
// face (the page numbers) is the platform's face for "Arial".
QString ReportSongFamily();
QString ReportSansFamily();

// Lays the report out in bands and paints it, page by page, on a printer, a preview or
// a PDF writer. Every page has the page header (title, date, time and the radio's
// information) and the page footer (the page number); the rows follow in groups, a new
// group whenever TypeID changes, each group on a new page under the TypeName of its
// first row.
class TReportRenderer
{
public:
    TReportRenderer(const TReportHeaders &header, const TReportRows &rows, const QDateTime &printed);

    int PageCount() const { return int(m_pages.size()); }
    // Sets the report's page layout on device and paints pages first to last (1-based;
    // 0 for either means from the first or to the last page). Returns false when the
    // device cannot be painted on.
    bool Render(QPagedPaintDevice *device, int first = 0, int last = 0) const;

private:
    // What one page holds below its header: group headings and data rows, each at its
    // top (mm from the top of the printable area).
    struct TBand
    {
        double Top = 0;
        bool GroupHeader = false;
        int Row = 0; // index into the rows table
    };
    using TPage = std::vector<TBand>;

    void Paginate();
    void PaintPage(QPainter &painter, const TPage &page, int number) const;

    TReportHeader m_header;
    std::vector<TReportRow> m_rows;
    QDateTime m_printed;
    std::vector<TPage> m_pages;
};
