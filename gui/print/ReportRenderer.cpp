/*
 * Lays out and paints the report on any paged device, measuring in millimetres from the top left
 * of the printable area. The constructor keeps the first header record and the rows, then Paginate
 * splits the rows into pages of bands, each a group heading or a data row with its top. Render
 * walks the chosen pages, and PaintPage draws the fixed page header, that page's bands and the
 * page number. Millimetres are converted with the device's dots per inch.
 */
#include "ReportRenderer.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

// The paper, in millimetres.
constexpr double PageHeight = 279.4;
// Also passed to ReportPageLayout, so the painter's origin sits at MarginLeft, MarginTop on the
// paper.
constexpr double MarginLeft = 10, MarginRight = 10, MarginTop = 2, MarginBottom = 10;
// The printable height and the bands' heights.
constexpr double BodyHeight = PageHeight - MarginTop - MarginBottom;
constexpr double PageHeaderHeight = 37;
constexpr double PageFooterHeight = 6;
constexpr double GroupHeaderHeight = 7;
constexpr double DataRowHeight = 7;
// Where the rows of a page end: the footer sits at the bottom of the printable area.
constexpr double BodyBottom = BodyHeight - PageFooterHeight;

constexpr double LineWidth = 0.25;

// A text box of the report: left, top, width and height in millimetres (the top from
// the top of its band).
struct TBox
{
    double Left, Top, Width, Height;
};

enum class TFace { Song, Sans };

QFont reportFont(TFace face, double points, bool bold)
{
    QFont font(face == TFace::Song ? ReportSongFamily() : ReportSansFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Millimetres to device units.
class TMmScale
{
public:
    TMmScale(double dotsPerMmX, double dotsPerMmY) : m_x(dotsPerMmX), m_y(dotsPerMmY) {}
    QRectF Rect(const TBox &box, double bandTop) const
    {
        return QRectF(box.Left * m_x, (bandTop + box.Top) * m_y, box.Width * m_x, box.Height * m_y);
    }
    QLineF HorizontalLine(double left, double top, double width) const
    {
        return QLineF(left * m_x, top * m_y, (left + width) * m_x, top * m_y);
    }
    double Y(double mm) const { return mm * m_y; }

private:
    double m_x, m_y;
};

void drawText(QPainter &painter, const TMmScale &mm, const TBox &box, double bandTop, const QFont &font,
              Qt::Alignment align, const QString &text)
{
    if (text.isEmpty())
        return;
    painter.setFont(font);
    // Text is vertically centred in its box and kept to one line, so text wider than the box is
    // not wrapped.
    painter.drawText(mm.Rect(box, bandTop), int(align | Qt::AlignVCenter) | Qt::TextSingleLine, text);
}

} // namespace

QPageLayout ReportPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(MarginLeft, MarginTop, MarginRight, MarginBottom), QPageLayout::Millimeter);
}

QString ReportSongFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &name : {QStringLiteral("宋体"), QStringLiteral("SimSun")}) {
        if (installed.contains(name, Qt::CaseInsensitive))
            return name;
    }
    return QStringLiteral("AR PL UMing CN");
}

QString ReportSansFamily()
{
    const QString arial = QStringLiteral("Arial");
    if (QFontDatabase::families().contains(arial, Qt::CaseInsensitive))
        return arial;
    QFont font(arial);
    font.setStyleHint(QFont::SansSerif);
    // With no Arial installed, the family that Qt's font matching picks for Arial with a
    // sans-serif hint is returned.
    return QFontInfo(font).family();
}

TReportRenderer::TReportRenderer(const TReportHeaders &header, const TReportRows &rows,
                                 const QDateTime &printed)
    : m_rows(rows.Records()), m_printed(printed)
{
    // Only the first header record is used; with none, m_header keeps its default, empty texts.
    if (!header.IsEmpty())
        m_header = header.Records().front();
    Paginate();
}

void TReportRenderer::Paginate()
{
    // There is always at least one page, so an empty report still prints one page with its header
    // and footer.
    m_pages.assign(1, TPage());
    double y = PageHeaderHeight;
    auto newPage = [&] {
        m_pages.emplace_back();
        y = PageHeaderHeight;
    };
    for (int i = 0; i < int(m_rows.size()); ++i) {
        // The first group stays on page 1, because that page is still empty when its heading
        // comes.
        if (i == 0 || m_rows[i].TypeID != m_rows[i - 1].TypeID) {
            // Every group starts on a page of its own.
            if (!m_pages.back().empty())
                newPage();
            m_pages.back().push_back({y, true, i});
            y += GroupHeaderHeight;
        }
        // BodyBottom is 279.4 − 2 − 10 − 6 = 261.4 mm, and 1e-9 absorbs rounding in the sums. On a
        // group's first page the rows start at 44, so 31 fit (the last one from 254 to 261).
        // Continuation pages start at 37 and hold 32.
        if (y + DataRowHeight > BodyBottom + 1e-9)
            newPage();
        m_pages.back().push_back({y, false, i});
        y += DataRowHeight;
    }
}

bool TReportRenderer::Render(QPagedPaintDevice *device, int first, int last) const
{
    // last is capped at PageCount, so m_pages is never indexed past its end; a first beyond last
    // paints no page.
    first = first > 0 ? first : 1;
    last = last > 0 ? std::min(last, PageCount()) : PageCount();
    // Set before painting starts, so every page, the first included, has the report's margins.
    device->setPageLayout(ReportPageLayout());
    QPainter painter;
    if (!painter.begin(device))
        return false;
    for (int number = first; number <= last; ++number) {
        if (number > first)
            device->newPage();
        PaintPage(painter, m_pages[number - 1], number);
    }
    return painter.end();
}

void TReportRenderer::PaintPage(QPainter &painter, const TPage &page, int number) const
{
    // The painter's origin is the top left corner of the printable area.
    const TMmScale mm(painter.device()->logicalDpiX() / 25.4, painter.device()->logicalDpiY() / 25.4);
    const QFont plain = reportFont(TFace::Song, 10, false);
    const QFont bold = reportFont(TFace::Song, 10, true);
    painter.setPen(QPen(Qt::black, mm.Y(LineWidth)));

    // Page header.
    drawText(painter, mm, {0, 0, 195, 11}, 0, reportFont(TFace::Song, 14, true), Qt::AlignHCenter,
             m_header.Title);
    drawText(painter, mm, {134, 11, 30, 5}, 0, plain, Qt::AlignRight,
             m_printed.toString(QStringLiteral("yyyy/MM/dd")));
    drawText(painter, mm, {165, 11, 25, 5}, 0, plain, Qt::AlignLeft,
             m_printed.toString(QStringLiteral("HH:mm:ss")));
    painter.drawLine(mm.HorizontalLine(0, 16, 195));
    const QString fields[] = {m_header.AField, m_header.BField, m_header.CField};
    const QString values[] = {m_header.AValue, m_header.BValue, m_header.CValue};
    for (int i = 0; i < 3; ++i) {
        // The three header lines sit at 18, 23 and 28 mm, between the rules at 16 and 36 mm.
        const double top = 18 + 5 * i;
        drawText(painter, mm, {0, top, 66, 5}, 0, bold, Qt::AlignRight, fields[i]);
        drawText(painter, mm, {67, top, 113, 5}, 0, bold, Qt::AlignLeft, values[i]);
    }
    painter.drawLine(mm.HorizontalLine(0, 36, 196));

    // Group headings and rows.
    for (const TBand &band : page) {
        const TReportRow &row = m_rows[band.Row];
        if (band.GroupHeader) {
            drawText(painter, mm, {0, 1, 51, 5}, band.Top, bold, Qt::AlignLeft, row.TypeName);
            continue;
        }
        drawText(painter, mm, {5, 1, 44, 5}, band.Top, plain, Qt::AlignLeft, row.AField);
        // Checked here because the two leading spaces would otherwise make an empty value look
        // non-empty to drawText.
        if (!row.AValue.isEmpty())
            drawText(painter, mm, {49, 1, 43, 5}, band.Top, plain, Qt::AlignLeft,
                     QStringLiteral("  ") + row.AValue);
        drawText(painter, mm, {94, 1, 48, 5}, band.Top, plain, Qt::AlignLeft, row.BField);
        drawText(painter, mm, {143, 1, 52, 5}, band.Top, plain, Qt::AlignLeft, row.BValue);
    }

    // Page footer.
    drawText(painter, mm, {80, 1, 20, 5}, BodyHeight - PageFooterHeight, reportFont(TFace::Sans, 10, true),
             Qt::AlignHCenter, QString::number(number));
}
