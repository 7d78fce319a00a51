#pragma once

// Comma-separated text as spreadsheets and other radio programming tools write it:
// fields may be quoted, a quote inside a quoted field is doubled, and a quoted field may
// hold commas and line breaks. A quote inside an unquoted field is an ordinary character.
// Spreadsheets in locales with a decimal comma separate fields with ';' instead.

#include <QString>
#include <QStringList>

// One record of the file and the line it starts on (from 1).
struct TCsvRecord
{
    int Line = 0;
    QStringList Fields;
    // The file ended inside a quoted field. The record then holds only its first line, and
    // the reader goes on with the next line, so one stray quote loses one row, not the rest.
    bool Unterminated = false;
};

// Reads records one by one. Line breaks may be LF, CRLF or CR.
class TCsvReader
{
public:
    explicit TCsvReader(const QString &text, QChar separator = u',');

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // The line the next record starts on.
    int Line() const { return m_line; }
    // The rest of the current physical line, unparsed (to recognise comments).
    QString PeekLine() const;
    // Passes over the current physical line.
    void SkipLine();
    TCsvRecord Next();

private:
    void skipBreak();

    QString m_text;
    QChar m_separator;
    qsizetype m_pos = 0;
    int m_line = 1;
};

// Fields joined into one line, each quoted only when it needs to be.
QString CsvLine(const QStringList &fields);
