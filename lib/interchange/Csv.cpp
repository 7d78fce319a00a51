#include "Csv.h"

namespace {

bool isBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

} // namespace

TCsvReader::TCsvReader(const QString &text, QChar separator) : m_text(text), m_separator(separator)
{
    if (m_text.startsWith(QChar(0xFEFF)))
        m_pos = 1;
}

QString TCsvReader::PeekLine() const
{
    qsizetype end = m_pos;
    while (end < m_text.size() && !isBreak(m_text.at(end)))
        ++end;
    return m_text.mid(m_pos, end - m_pos);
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
    if (m_text.at(m_pos) == u'\r' && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == u'\n')
        ++m_pos;
    ++m_pos;
    ++m_line;
}

TCsvRecord TCsvReader::Next()
{
    TCsvRecord record;
    record.Line = m_line;
    const qsizetype start = m_pos;
    QString field;
    bool quoted = false;
    bool atFieldStart = true;
    while (m_pos < m_text.size()) {
        const QChar c = m_text.at(m_pos);
        if (quoted) {
            if (c == u'"') {
                if (m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == u'"') {
                    field += u'"';
                    m_pos += 2;
                } else {
                    quoted = false;
                    ++m_pos;
                }
            } else if (isBreak(c)) {
                // A line break inside quotes belongs to the field; count its line.
                const qsizetype before = m_pos;
                skipBreak();
                field += m_text.mid(before, m_pos - before);
            } else {
                field += c;
                ++m_pos;
            }
            continue;
        }
        if (c == u'"' && atFieldStart) {
            quoted = true;
            atFieldStart = false;
            ++m_pos;
        } else if (c == m_separator) {
            record.Fields.append(field);
            field.clear();
            atFieldStart = true;
            ++m_pos;
        } else if (isBreak(c)) {
            skipBreak();
            record.Fields.append(field);
            return record;
        } else {
            field += c;
            atFieldStart = false;
            ++m_pos;
        }
    }
    if (quoted) {
        // The quote was never closed: keep the record's first line only and read on
        // from the line after it.
        m_pos = start;
        m_line = record.Line;
        record.Fields = PeekLine().split(m_separator);
        record.Unterminated = true;
        SkipLine();
        return record;
    }
    record.Fields.append(field);
    return record;
}

QString CsvLine(const QStringList &fields)
{
    QStringList out;
    for (const QString &f : fields) {
        const bool needsQuotes = f.contains(u',') || f.contains(u'"') || f.contains(u'\n') ||
                                 f.contains(u'\r') || f != f.trimmed();
        out.append(needsQuotes ? u'"' + QString(f).replace(u'"', QStringLiteral("\"\"")) + u'"' : f);
    }
    return out.join(u',');
}
