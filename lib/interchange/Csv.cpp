/*
 * Splits comma-separated text into records and writes it back. TCsvReader keeps one read position,
 * m_pos, and a line count, m_line, over the text it holds. Next, SkipLine and PeekLine all work
 * from that position, so a caller can peek at a physical line and skip it before it asks for a
 * record. Quoted fields run across line breaks. A quote left open to the end makes Next fall back
 * to the record's first line and sets a flag that later records check. CsvLine quotes fields for
 * output, and ShownCsvText turns text into a short, one-line display string.
 */
#include "Csv.h"

namespace {

bool isBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

} // namespace

TCsvReader::TCsvReader(const QString &text, QChar separator) : m_text(text), m_separator(separator)
{
    // A leading byte order mark is stepped over so it never becomes part of the first field, and
    // the line count stays at 1.
    if (m_text.startsWith(QChar(0xFEFF)))
        m_pos = 1;
}

QStringView TCsvReader::PeekLine() const
{
    qsizetype end = m_pos;
    while (end < m_text.size() && !isBreak(m_text.at(end)))
        ++end;
    // m_pos does not move, and the break itself is left out. A blank line, or a read position at
    // the end, gives an empty view.
    return QStringView(m_text).mid(m_pos, end - m_pos);
}

void TCsvReader::SkipLine()
{
    while (m_pos < m_text.size() && !isBreak(m_text.at(m_pos)))
        ++m_pos;
    skipBreak();
}

void TCsvReader::skipBreak()
{
    if (m_pos >= m_text.size())
        return;
    // CRLF is one break, so the line count stays right. "\r\r" is two breaks and counts two lines.
    // At the end of the text nothing is counted.
    if (m_text.at(m_pos) == u'\r' && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == u'\n')
        ++m_pos;
    ++m_pos;
    ++m_line;
}

TCsvRecord TCsvReader::Next()
{
    TCsvRecord record;
    record.Line = m_line;
    // Kept so an unterminated quote can rewind to the record's start.
    const qsizetype start = m_pos;
    QString field;
    bool quoted = false;
    bool atFieldStart = true;
    // Past the field limit, text is thrown away. Only whether it held anything but blanks is
    // recorded.
    const auto add = [&](QStringView text) {
        if (record.FieldCount < m_fieldLimit)
            field += text;
        else if (!record.TextPastLimit && !text.trimmed().isEmpty())
            record.TextPastLimit = true;
    };
    // Every field is counted, but only those under the limit are stored.
    const auto endField = [&] {
        if (record.FieldCount < m_fieldLimit)
            record.Fields.append(field);
        ++record.FieldCount;
        field.clear();
    };
    const QStringView text(m_text);
    while (m_pos < text.size()) {
        if (quoted) {
            // Up to the next quote, everything belongs to the field, line breaks too; each
            // counts its line.
            qsizetype end = m_pos;
            bool openToEnd = false;
            for (; end < text.size() && text.at(end) != u'"'; ++end) {
                if (!isBreak(text.at(end)))
                    continue;
                // An earlier record already found a quote open to the end, so this break can never
                // be followed by a closing quote. Stopping here, instead of scanning to the end
                // again, keeps reading linear.
                if (m_quoteOpenToEnd) {
                    openToEnd = true; // this quote runs to the end as well
                    break;
                }
                if (text.at(end) == u'\r' && end + 1 < text.size() && text.at(end + 1) == u'\n')
                    ++end;
                ++m_line;
            }
            if (openToEnd)
                break;
            // For the field "a""b", end stops at the first inner quote. The slice taken is a plus
            // one quote, and m_pos skips both quotes. Then b is read up to the closing quote, so
            // the field is a"b.
            if (end + 1 < text.size() && text.at(end) == u'"' && text.at(end + 1) == u'"') {
                // A doubled quote: one of them is text.
                add(text.sliced(m_pos, end + 1 - m_pos));
                m_pos = end + 2;
                continue;
            }
            add(text.sliced(m_pos, end - m_pos));
            m_pos = end;
            // If end reached the end of the text, quoted stays true and the loop ends. The code
            // after the loop handles that case.
            if (m_pos < text.size()) {
                quoted = false; // the closing quote
                ++m_pos;
            }
            continue;
        }
        const QChar c = text.at(m_pos);
        // A quote opens a field only at its start, so ab"c keeps its quote. After a closing quote
        // atFieldStart is false, so "a"b gives ab.
        if (c == u'"' && atFieldStart) {
            quoted = true;
            atFieldStart = false;
            ++m_pos;
        } else if (c == m_separator) {
            endField();
            atFieldStart = true;
            ++m_pos;
        } else if (isBreak(c)) {
            // The break is consumed before the last field is closed, so Line() already names the
            // next record's line.
            skipBreak();
            endField();
            return record;
        } else {
            // Up to the next separator or line break: a quote here is text.
            qsizetype end = m_pos + 1;
            while (end < text.size() && text.at(end) != m_separator && !isBreak(text.at(end)))
                ++end;
            add(text.sliced(m_pos, end - m_pos));
            atFieldStart = false;
            m_pos = end;
        }
    }
    if (quoted) {
        // The quote was never closed: keep the record's first line only and read on
        // from the line after it.
        m_quoteOpenToEnd = true;
        // The read goes back to the record's start and its line number. The first physical line is
        // then split on the separator alone, with quotes kept as text.
        m_pos = start;
        m_line = record.Line;
        TCsvRecord first;
        first.Line = record.Line;
        first.Unterminated = true;
        for (const QStringView f : PeekLine().tokenize(m_separator)) {
            if (first.FieldCount < m_fieldLimit)
                first.Fields.append(f.toString());
            else if (!f.trimmed().isEmpty())
                first.TextPastLimit = true;
            ++first.FieldCount;
        }
        // The read goes on from the line after the one the stray quote opened.
        SkipLine();
        return first;
    }
    // Text that ends without a break still closes its last field. Called at the end of the text,
    // Next returns one empty field.
    endField();
    return record;
}

QString CsvLine(const QStringList &fields)
{
    QStringList out;
    for (const QString &f : fields) {
        // Fields are quoted when they hold a comma, a quote or a line break, or when they have
        // leading or trailing blanks, which a reader that trims would lose. For example, say "hi"
        // becomes "say ""hi""". The separator written is always a comma.
        const bool needsQuotes = f.contains(u',') || f.contains(u'"') || f.contains(u'\n') ||
                                 f.contains(u'\r') || f != f.trimmed();
        out.append(needsQuotes ? u'"' + QString(f).replace(u'"', QStringLiteral("\"\"")) + u'"' : f);
    }
    return out.join(u',');
}

QString ShownCsvText(QStringView text, qsizetype limit)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        QString escaped;
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            escaped = c == u'\n'   ? QStringLiteral("\\n")
                      : c == u'\r' ? QStringLiteral("\\r")
                      : c == u'\t' ? QStringLiteral("\\t")
                                   : (c.unicode() < 0x100 ? QStringLiteral("\\x") : QStringLiteral("\\u")) +
                                         QString::number(c.unicode(), 16)
                                             .toUpper()
                                             .rightJustified(c.unicode() < 0x100 ? 2 : 4, u'0');
            break;
        default:
            break;
        }
        // A character outside the first plane is two code units, kept together.
        const qsizetype width =
            !escaped.isEmpty()                                                              ? escaped.size()
            : c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2
                                                                                            : 1;
        // The limit counts output characters. An escape or a surrogate pair is counted at its full
        // width, so it is never cut in half. The "..." comes on top of the limit.
        if (shown.size() + width > limit) {
            shown += QLatin1String("...");
            break;
        }
        if (!escaped.isEmpty()) {
            shown += escaped;
        } else {
            shown += text.sliced(i, width);
            // Steps over the low surrogate that was just copied.
            i += width - 1;
        }
    }
    return shown;
}
